/*
 * Runs one outside program through QProcess and turns its two output streams into line signals,
 * followed by a single ended signal. start connects the handlers before launching; when the
 * process finishes, both streams are drained and the outcome goes to end, the one place that emits
 * ended. stop sends the configured signal and arms a timer, whose timeout kills the group. The
 * process id is kept in m_pid because the group may need a signal after QProcess has forgotten it.
 */
#include "core/tools/ChildProcess.h"

#include <QMetaObject>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

// How long a child killed with SIGKILL may take to be gone; one stuck in the kernel takes longer.
constexpr int killedChildGraceMs = 5000;

// Sends a signal to the child's group, or to the child alone when its group is not set up
// yet (it is made between fork and exec).
void signalGroup(pid_t pid, int sig)
{
    // kill with 0 would reach the application's own process group, so an unset id must stop here.
    if (pid <= 0)
        return;
    if (::kill(-pid, sig) != 0 && errno == ESRCH)
        ::kill(pid, sig);
}

// Whatever a child asked to stop left running in its group does not outlive it.
void killLeftovers(pid_t pid)
{
    if (pid > 0)
        ::kill(-pid, SIGKILL);
}

}  // namespace

ChildProcess::ChildProcess(Stopping stopping, QObject* parent) : QObject(parent), m_stopping(stopping)
{
    m_killTimer.setSingleShot(true);
    connect(&m_killTimer, &QTimer::timeout, this, &ChildProcess::killGroup);
}

ChildProcess::~ChildProcess()
{
    m_killTimer.stop();
    QProcess* p = m_process;
    if (!p)
        return;
    // With the handlers cut off, the finished handler cannot run during the waits below; killing
    // the leftovers is therefore repeated at the end of this destructor.
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        stop();
        // The timer needs the event loop, which does not run here; waitForFinished measures the
        // grace instead.
        m_killTimer.stop();
        if (!p->waitForFinished(int(m_stopping.grace.count()))) {
            killGroup();
            p->waitForFinished(killedChildGraceMs);
        }
    }
    if (m_stopRequested)
        killLeftovers(pid_t(m_pid));
}

void ChildProcess::start(const ToolCommand& command)
{
    if (m_started)
        return;
    m_started = true;
    auto* p = new QProcess(this);
    m_process = p;
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    // A group of its own: ending the child ends whatever it started.
    p->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(p, &QProcess::readyReadStandardOutput, this, [this] { readOutput(false); });
    connect(p, &QProcess::readyReadStandardError, this, [this] { readErrors(false); });
    // Both streams are drained before end, which copies m_output and disconnects the process.
    // Leftovers are killed only after a requested stop: a child that ends by itself leaves its
    // group alone.
    connect(p, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        readErrors(true);
        readOutput(true);
        m_killTimer.stop();
        if (m_stopRequested)
            killLeftovers(pid_t(m_pid));
        ToolOutcome o;
        o.started = true;
        o.crashed = status == QProcess::CrashExit;
        o.exitCode = o.crashed ? -1 : code;
        end(o);
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // A crash also arrives through finished, which reports it with the remaining output; only
        // a failed start has no finished signal.
        if (e != QProcess::FailedToStart)
            return;
        ToolOutcome o;
        o.started = false;
        o.errorText = p->errorString();
        // Told from the event loop: whoever started it has finished its own turn first.
        QMetaObject::invokeMethod(
            this, [this, o] { end(o); }, Qt::QueuedConnection);
    });
    p->start(command.program, command.arguments);
    if (p->state() != QProcess::NotRunning)
        m_pid = p->processId();
}

void ChildProcess::stop()
{
    if (!isRunning() || m_stopRequested)
        return;
    m_stopRequested = true;
    // A failed start whose end is still queued has nothing to signal, yet the request stays
    // recorded.
    if (!m_process || m_process->state() == QProcess::NotRunning || m_pid <= 0)
        return;
    if (m_stopping.wholeGroup)
        signalGroup(pid_t(m_pid), m_stopping.signal);
    else
        ::kill(pid_t(m_pid), m_stopping.signal);
    m_killTimer.start(m_stopping.grace);
}

void ChildProcess::killGroup()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        signalGroup(pid_t(m_pid), SIGKILL);
}

// Splits at either '\r' or '\n' and skips empty lines: "ab\r\ncd" emits "ab", finds nothing
// between the two end characters, and keeps "cd" pending until its end arrives or all is true.
void ChildProcess::readOutput(bool all)
{
    if (!m_process)
        return;
    const QByteArray bytes = m_process->readAllStandardOutput();
    m_output += bytes;
    m_pendingOutput += bytes;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = m_pendingOutput.indexOf('\n', start);
        const qsizetype cr = m_pendingOutput.indexOf('\r', start);
        if (cr >= 0 && (end < 0 || cr < end))
            end = cr;
        if (end < 0) {
            if (!all || start >= m_pendingOutput.size())
                break;
            end = m_pendingOutput.size();
        }
        const qsizetype from = start;
        start = end + 1;
        if (end > from)
            emit outputLine(QString::fromUtf8(m_pendingOutput.constData() + from, end - from));
    }
    // A last line without an end sets start one past the size, hence the limit.
    m_pendingOutput.remove(0, std::min(start, m_pendingOutput.size()));
}

void ChildProcess::readErrors(bool all)
{
    if (!m_process)
        return;
    ProgressLineReader::Arrival a = m_errors.feed(m_process->readAllStandardError());
    if (all) {
        ProgressLineReader::Arrival rest = m_errors.finish();
        a.otherLines << rest.otherLines;
        a.progress << rest.progress;
    }
    // Within one batch the ordinary lines go out before the progress lines, so their order
    // relative to each other is not kept.
    for (const QString& line : std::as_const(a.otherLines))
        emit errorLine(line);
    for (const ProgressLine& line : std::as_const(a.progress))
        emit progressed(line);
}

void ChildProcess::end(ToolOutcome outcome)
{
    if (m_ended)
        return;
    // Set before emitting, so a receiver of ended already sees isRunning as false. The process is
    // deleted later because this can run inside one of its own signals.
    m_ended = true;
    m_killTimer.stop();
    outcome.output = m_output;
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
    }
    emit ended(outcome);
}
