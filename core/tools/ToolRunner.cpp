#include "core/tools/ToolRunner.h"

#include "core/tools/ProgressLines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>

QString ToolOutcome::lastLines(int count) const
{
    const QString text = QString::fromUtf8(output);
    QStringList lines = text.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    // The utilities' progress lines say nothing about why a tool failed.
    lines.removeIf([](const QString& l) { return parseProgressLine(l).has_value(); });
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join('\n');
}

QString ToolOutcome::failureSummary() const
{
    if (!started)
        return errorText.isEmpty()
                   ? QCoreApplication::translate("ToolRunner", "The program could not be started.")
                   : QCoreApplication::translate("ToolRunner", "The program could not be started: %1").arg(errorText);
    if (crashed)
        return QCoreApplication::translate("ToolRunner", "The program was stopped before it finished.");
    if (exitCode != 0)
        return QCoreApplication::translate("ToolRunner", "The program ended with exit status %1.").arg(exitCode);
    return {};
}

namespace {

std::atomic<qint64> queryLimitMs{ToolRunner::defaultQueryTimeLimit.count()};

// How long a killed child may take to be gone; one stuck in the kernel takes longer.
constexpr int killedChildGraceMs = 5000;

}  // namespace

void ToolRunner::setQueryTimeLimit(std::chrono::milliseconds limit) { queryLimitMs = limit.count(); }

std::chrono::milliseconds ToolRunner::queryTimeLimit() { return std::chrono::milliseconds(queryLimitMs.load()); }

QString ToolRunner::query(const ToolCommand& command) { return ask(command).text; }

namespace {

void startQuery(QProcess& p, const ToolCommand& command)
{
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // A process group of its own, so that ending it also ends what it started: a program
    // left behind would hold the pipe open.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(command.program, command.arguments);
}

QueryAnswer finishQuery(QProcess& p, const ToolCommand& command, const ToolRunner::OutputWatcher& watcher = {})
{
    QueryAnswer answer;
    // One started ahead may have ended already, while an event loop ran.
    const bool ended = p.state() == QProcess::NotRunning && p.error() != QProcess::FailedToStart;
    if (!ended && !p.waitForStarted(-1)) {
        answer.errorText = p.errorString();
        return answer;
    }
    answer.started = true;
    const qint64 limit = queryLimitMs.load();
    const QDeadlineTimer deadline(limit);
    const auto remaining = [&deadline] {
        return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
    };
    QByteArray output;
    if (watcher) {
        // Each arrival is handed on; once the child has closed its output, its end is waited for.
        while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            if (p.waitForReadyRead(remaining())) {
                output += p.readAll();
                watcher(output);
            } else if (p.state() != QProcess::NotRunning) {
                p.waitForFinished(remaining());
            }
        }
    } else if (!ended) {
        p.waitForFinished(remaining());
    }
    if (p.state() != QProcess::NotRunning) {
        qWarning().noquote() << QStringLiteral("%1 %2 did not answer within %3 s; it was ended.")
                                    .arg(command.program, command.arguments.join(' '))
                                    .arg(double(limit) / 1000.0);
        ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
        p.waitForFinished(killedChildGraceMs);
        answer.timedOut = true;
        return answer;
    }
    answer.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    answer.text = QString::fromUtf8(output + p.readAll());
    return answer;
}

}  // namespace

QueryAnswer ToolRunner::ask(const ToolCommand& command, const OutputWatcher& watcher)
{
    QProcess p;
    startQuery(p, command);
    return finishQuery(p, command, watcher);
}

QueryAhead::QueryAhead(const ToolCommand& command)
    : m_command(command), m_environment(QProcess::systemEnvironment()), m_process(std::make_unique<QProcess>())
{
    startQuery(*m_process, command);
}

namespace {

void endEarly(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(p.processId()), SIGKILL);
    p.kill();
    p.waitForFinished(killedChildGraceMs);
}

}  // namespace

QueryAhead::~QueryAhead()
{
    if (m_process)
        endEarly(*m_process);
}

QueryAnswer QueryAhead::take(const ToolCommand& command)
{
    // The run started ahead answers once, for the same command in the same environment.
    if (const std::unique_ptr<QProcess> p = std::move(m_process)) {
        if (command == m_command && QProcess::systemEnvironment() == m_environment)
            return finishQuery(*p, command);
        endEarly(*p);
    }
    return ToolRunner::ask(command);
}
