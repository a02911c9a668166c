#pragma once
// One child of a job: started in a process group of its own with nothing on its standard
// input, its output handed on in whole lines (standard error's progress lines parsed), and
// stopped with a grace period: a signal first, then SIGKILL to the whole group once the grace
// is over. It ends exactly once, with how it ended.

#include "core/tools/ProgressLines.h"
#include "core/tools/ToolCommand.h"
#include "core/tools/ToolRunner.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <signal.h>

class ChildProcess : public QObject {
    Q_OBJECT
public:
    // How the child is asked to stop.
    struct Stopping {
        int signal = SIGTERM;
        // The signal goes to the whole group; otherwise only to the child, which then ends
        // what it started itself (the utilities abort a write through libburn).
        bool wholeGroup = true;
        // After this the group is killed.
        std::chrono::milliseconds grace{3000};
    };
    // A utility of ours finishes the step it is in on SIGTERM (a write's abort can take a
    // while on a real drive).
    static Stopping utilityStopping() { return {SIGTERM, false, std::chrono::milliseconds(120000)}; }
    // A transcoder's half-written file is removed afterwards; it, and whatever it started, may
    // simply be ended.
    static Stopping transcoderStopping() { return {SIGTERM, true, std::chrono::milliseconds(3000)}; }

    explicit ChildProcess(Stopping stopping = transcoderStopping(), QObject* parent = nullptr);
    // A child still running is stopped and waited for (at most its grace, then it is killed);
    // nothing is emitted any more.
    ~ChildProcess() override;

    // Once only. A program that cannot be started ends from the event loop, not inside start.
    void start(const ToolCommand& command);
    // Asks the child to stop; it ends (and ended comes) once it has gone.
    void stop();
    bool isRunning() const { return m_started && !m_ended; }
    bool stopRequested() const { return m_stopRequested; }
    qint64 processId() const { return m_pid; }

signals:
    // A line of standard output, without its end of line.
    void outputLine(const QString& line);
    // A line of standard error that is not a progress line.
    void errorLine(const QString& line);
    void progressed(const ProgressLine& line);
    // Once, after every line; outcome.output holds all of standard output.
    void ended(const ToolOutcome& outcome);

private:
    void readOutput(bool all);
    void readErrors(bool all);
    void end(ToolOutcome outcome);
    void killGroup();

    Stopping m_stopping;
    QPointer<QProcess> m_process;
    QTimer m_killTimer;
    qint64 m_pid = 0;
    bool m_started = false;
    bool m_ended = false;
    bool m_stopRequested = false;
    QByteArray m_output;         // all of standard output, for the outcome
    QByteArray m_pendingOutput;  // standard output after its last end of line
    ProgressLineReader m_errors;
};
