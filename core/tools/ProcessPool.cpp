/*
 * Works through a list of commands with at most m_atOnce children side by side. fill() starts
 * commands from m_next on until the places are taken, and the end of a child frees its place and
 * calls fill() again. fill() ends in finishWhenIdle(), which emits finished once nothing runs and
 * nothing more is to start.
 */
#include "core/tools/ProcessPool.h"

#include <QMetaObject>

#include <algorithm>

ProcessPool::ProcessPool(int atOnce, ChildProcess::Stopping stopping, QObject* parent)
    : QObject(parent), m_atOnce(std::max(1, atOnce)), m_stopping(stopping)
{
}

ProcessPool::~ProcessPool()
{
    for (ChildProcess* child : std::as_const(m_running))
        child->stop();
}

void ProcessPool::start(QList<ToolCommand> commands)
{
    if (m_started)
        return;
    m_started = true;
    m_commands = std::move(commands);
    fill();
}

void ProcessPool::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // A copy, because the ended handler takes entries out of m_running.
    const QList<ChildProcess*> running = m_running.values();
    for (ChildProcess* child : running)
        child->stop();
    // Told from the event loop when nothing was running: the caller finishes its turn first.
    if (m_started && !m_filling)
        QMetaObject::invokeMethod(this, &ProcessPool::finishWhenIdle, Qt::QueuedConnection);
}

void ProcessPool::fill()
{
    if (m_finished)
        return;
    m_filling = true;
    while (!m_stopped && m_running.size() < m_atOnce && m_next < m_commands.size()) {
        const qsizetype index = m_next++;
        // m_next has already moved on, so a command held back by a receiver's stop() still counts
        // in startedCount().
        emit starting(index);
        if (m_stopped)
            break;
        auto* child = new ChildProcess(m_stopping, this);
        m_running.insert(index, child);
        connect(child, &ChildProcess::errorLine, this,
                [this, index](const QString& line) { emit errorLine(index, line); });
        connect(child, &ChildProcess::ended, this, [this, index, child](const ToolOutcome& outcome) {
            m_running.remove(index);
            // The child is still emitting this signal, so it may only be deleted later, from the
            // event loop.
            child->deleteLater();
            emit ended(index, outcome);
            fill();
        });
        child->start(m_commands[index]);
    }
    m_filling = false;
    finishWhenIdle();
}

void ProcessPool::finishWhenIdle()
{
    if (m_finished || !m_started || !m_running.isEmpty())
        return;
    if (!m_stopped && m_next < m_commands.size())
        return;
    m_finished = true;
    emit finished();
}
