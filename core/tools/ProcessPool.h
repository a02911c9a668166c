#pragma once
// Several children at once (the transcoders of a job's files): the commands are started in
// their list's order, at most so many at a time, each told apart by its place in the list.
// Stopping the pool stops every child under way and starts no other; it finishes once the
// last child has gone.

#include "core/tools/ChildProcess.h"

#include <QList>
#include <QMap>
#include <QObject>

class ProcessPool : public QObject {
    Q_OBJECT
public:
    ProcessPool(int atOnce, ChildProcess::Stopping stopping, QObject* parent = nullptr);
    // The children still running are all asked to stop before each is waited for.
    ~ProcessPool() override;

    // Once only.
    void start(QList<ToolCommand> commands);
    // A receiver of ended that finds a failure stops the pool, so that the first failure
    // stops the rest.
    void stop();
    bool isStopped() const { return m_stopped; }
    // How many commands were begun (or are about to be, while starting is told).
    qsizetype startedCount() const { return m_next; }
    bool isFinished() const { return m_finished; }

signals:
    // Before the command at index starts; a receiver that stops the pool keeps it from starting.
    void starting(qsizetype index);
    // A line the command printed on standard error (its standard output is passed over).
    void errorLine(qsizetype index, const QString& line);
    void ended(qsizetype index, const ToolOutcome& outcome);
    // Once: every command has ended, or the pool was stopped and no child is left.
    void finished();

private:
    void fill();
    void finishWhenIdle();

    int m_atOnce = 1;
    ChildProcess::Stopping m_stopping;
    QList<ToolCommand> m_commands;
    QMap<qsizetype, ChildProcess*> m_running;
    qsizetype m_next = 0;
    bool m_started = false;
    bool m_stopped = false;
    bool m_filling = false;
    bool m_finished = false;
};
