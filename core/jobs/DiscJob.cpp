#include "core/jobs/DiscJob.h"

#include "core/drives/DriveStatus.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "core/tools/TranscoderParsing.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

// How long a transcoder asked to stop may take before it is killed.
constexpr int transcoderGraceMs = 3000;
// A utility asked to stop finishes the step it is in (a write's abort can take a while on a
// real drive); it is killed only when it has not ended after this.
constexpr int utilityGraceMs = 120000;

QString lastLinesOf(const QStringList& lines, int count)
{
    QStringList kept;
    for (qsizetype i = lines.size() - 1; i >= 0 && kept.size() < count; --i)
        if (!lines[i].trimmed().isEmpty())
            kept.prepend(lines[i].trimmed());
    return kept.join('\n');
}

// A transcoder's half-written file is removed afterwards; it, and whatever it started, may
// simply be ended.
void endTranscoder(QProcess* p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    const pid_t pid = pid_t(p->processId());
    ::kill(-pid, SIGTERM);
    QTimer::singleShot(transcoderGraceMs, p, [pid] { ::kill(-pid, SIGKILL); });
}

// A group of its own: ending a child ends whatever it started.
void startInItsOwnGroup(QProcess* p, const ToolCommand& command)
{
    p->setStandardInputFile(QProcess::nullDevice());
    p->setChildProcessModifier([] { ::setpgid(0, 0); });
    p->start(command.program, command.arguments);
}

}  // namespace

DiscJob::DiscJob(QString what, JobDrive drive, QObject* parent)
    : QObject(parent), m_what(std::move(what)), m_drive(std::move(drive))
{
}

DiscJob::~DiscJob()
{
    if (m_process) {
        m_process->disconnect(this);
        stopChild();
        m_process->waitForFinished(utilityGraceMs);
    }
    const QList<Running> running = m_running;
    m_running.clear();
    for (const Running& run : running) {
        if (!run->process)
            continue;
        run->process->disconnect(this);
        endTranscoder(run->process);
        run->process->waitForFinished(transcoderGraceMs);
    }
}

void DiscJob::start()
{
    if (m_started)
        return;
    m_started = true;
    m_clock.start();
    // From the event loop, so that whoever started the job has connected to it and put up its
    // window first.
    QTimer::singleShot(0, this, [this] {
        if (!m_ended)
            run();
    });
}

void DiscJob::cancel()
{
    if (!isRunning() || m_cancelRequested)
        return;
    m_cancelRequested = true;
    // Between two steps, the next one sees the request before it starts anything.
    if (m_process)
        stopChild();
    stopConversions();
}

QString DiscJob::cancelWarning() const
{
    const QString medium = m_drive.mediumKind.isEmpty() ? QStringLiteral("disc") : m_drive.mediumKind;
    if (m_drive.writeOnce && !writeHasBegun())
        return m_drive.blank ? QStringLiteral("Cancel now and the %1 stays blank.").arg(medium)
                             : QStringLiteral("Cancel now and the %1 stays as it is: nothing of this burn has been "
                                              "written to it yet.")
                                   .arg(medium);
    if (m_drive.writeOnce)
        return QStringLiteral("A %1 that is cancelled while it is written cannot be used again.").arg(medium);
    return QStringLiteral("The disc will be left blank or unreadable.");
}

void DiscJob::stopChild()
{
    QProcess* p = m_process;
    if (!p || p->state() == QProcess::NotRunning)
        return;
    // The utilities end a write, a read or a build cleanly on SIGTERM: the disc's write is
    // aborted through libburn, files they were making are removed.
    const pid_t pid = pid_t(p->processId());
    ::kill(pid, SIGTERM);
    QTimer::singleShot(utilityGraceMs, p, [pid] { ::kill(-pid, SIGKILL); });
}

QString DiscJob::ask(const ToolCommand& command) { return ToolRunner::query(command); }

QString DiscJob::discStateLine() const
{
    const DriveStatus status = parseDriveStatus(ask(DriveUtility::mediumFacts(m_drive.number)));
    if (status.isEmpty())
        return QStringLiteral("no disc");
    if (status.type.isEmpty())
        return {};
    // The state as the status text words it.
    const QString state = status.state == QLatin1String("unformatted")
                              ? QStringLiteral("unformatted (formatted when first written)")
                              : status.state;
    return state.isEmpty() ? status.type : status.type + ", " + state;
}

void DiscJob::startProcess(const ToolCommand& command)
{
    auto* p = new QProcess(this);
    m_process = p;
    p->setProcessChannelMode(QProcess::SeparateChannels);
    m_reader = ProgressLineReader();
    m_stdout.clear();
    m_toolLines.clear();
    m_phase.clear();
    m_phaseClock.start();
    connect(p, &QProcess::readyReadStandardError, this, &DiscJob::readErrors);
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        const QByteArray bytes = p->readAllStandardOutput();
        m_stdout += bytes;
        for (const QString& line : QString::fromUtf8(bytes).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts)) {
            m_toolLines << line;
            m_log << line;
            emit logLine(line);
        }
    });
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
        if (p != m_process)
            return;
        toolEnded(code, status, true, QString());
    });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart || p != m_process)
            return;
        toolEnded(-1, QProcess::NormalExit, false, p->errorString());
    });
    startInItsOwnGroup(p, command);
}

void DiscJob::readErrors()
{
    if (!m_process)
        return;
    const QByteArray bytes = m_process->readAllStandardError();
    const ProgressLineReader::Arrival a = m_reader.feed(bytes);
    for (const QString& line : a.otherLines) {
        if (m_tool.progressOf)
            if (const std::optional<ProgressLine> own = m_tool.progressOf(line)) {
                report(*own);
                continue;
            }
        m_toolLines << line;
        m_log << line;
        emit logLine(line);
    }
    for (const ProgressLine& line : a.progress)
        report(line);
}

void DiscJob::report(const ProgressLine& line)
{
    // The utility says "starting" while it prepares (walks the folders, reads the disc's
    // sessions, the drive's lead-in) and "writing" from the moment blocks go to the disc.
    if (m_tool.writes && (line.phase == QLatin1String("writing") || line.phase == QLatin1String("closing")))
        m_writeBegun = true;
    if (line.phase != m_phase) {
        m_phase = line.phase;
        m_phaseClock.start();
        emit phaseChanged(m_tool.phasePrefix + phaseTitle(line.phase));
    }
    JobProgress p;
    p.phase = m_tool.phasePrefix + phaseTitle(line.phase);
    p.measured = line.measured();
    p.percent = line.percent.value_or(0);
    p.done = line.done;
    p.total = line.total;
    p.bytesPerSecond = line.bytesPerSecond.value_or(0);
    p.speedX = line.speedX.value_or(0);
    p.bufferFill = line.bufferFill.value_or(-1);
    if (p.measured) {
        if (p.bytesPerSecond > 0 && p.total > 0 && p.done >= 0)
            p.secondsLeft = double(std::max<qint64>(0, p.total - p.done)) / p.bytesPerSecond;
        else if (p.percent > 0.5)
            p.secondsLeft = double(m_phaseClock.elapsed()) / 1000.0 * (100.0 - p.percent) / p.percent;
        if (m_tool.writes && line.phase == QLatin1String("writing") && p.total > 0)
            m_bytesWritten = std::max(m_bytesWritten, p.total);
    }
    emit progressed(p);
}

void DiscJob::runTool(const Tool& tool, std::function<void(const QString& output)> then)
{
    if (m_ended)
        return;
    if (m_cancelRequested) {
        cancelledDuringTool(tool);
        return;
    }
    m_tool = tool;
    m_then = std::move(then);
    m_stepWrites = tool.writes;
    m_writeBegun = false;
    const QString line = QStringLiteral("Running %1 %2").arg(tool.command.program, tool.command.arguments.join(' '));
    m_log << line;
    emit logLine(line);
    if (m_cancelRequested) {
        m_stepWrites = false;
        cancelledDuringTool(Tool{});
        return;
    }
    // Announced before the child starts, so that a window (or a test) has the phase before
    // the child touches its first block.
    if (!tool.firstPhase.isEmpty())
        emit phaseChanged(tool.phasePrefix + phaseTitle(tool.firstPhase));
    startProcess(tool.command);
    m_phase = tool.firstPhase;
}

void DiscJob::toolEnded(int exitCode, QProcess::ExitStatus status, bool started, const QString& errorText)
{
    QProcess* p = m_process;
    m_process = nullptr;
    if (p) {
        if (started) {
            const QByteArray rest = p->readAllStandardError();
            if (!rest.isEmpty()) {
                const ProgressLineReader::Arrival a = m_reader.feed(rest);
                for (const QString& l : a.otherLines)
                    m_toolLines << l, m_log << l;
            }
            const ProgressLineReader::Arrival a = m_reader.finish();
            for (const QString& l : a.otherLines)
                m_toolLines << l, m_log << l;
            m_stdout += p->readAllStandardOutput();
        }
        p->deleteLater();
    }
    if (m_ended)
        return;
    m_stepWrites = false;
    ToolOutcome o;
    o.started = started;
    o.errorText = errorText;
    o.crashed = status == QProcess::CrashExit;
    o.exitCode = o.crashed ? -1 : exitCode;

    if (m_cancelRequested) {
        cancelledDuringTool(m_tool);
        return;
    }
    if (!started)
        qWarning().noquote() << "The tool could not be started:" << errorText;
    if (!o.succeeded()) {
        QString informative = o.failureSummary();
        const QString last = lastLinesOf(m_toolLines, 6);
        if (!last.isEmpty())
            informative += "\n\n" + last;
        fail(m_tool.failureMessage, informative);
        return;
    }
    auto then = std::move(m_then);
    m_then = nullptr;
    if (then)
        then(QString::fromUtf8(m_stdout));
}

void DiscJob::cancelledDuringTool(const Tool& tool)
{
    if (tool.writes) {
        const QString state = discStateLine();
        endCancelled(QStringLiteral("The %1 was cancelled.").arg(m_what),
                     state.isEmpty() ? QStringLiteral("The write was stopped; the drive did not say what the disc holds now.")
                                     : QStringLiteral("The write was stopped. The disc in %1 is now: %2.").arg(m_drive.title, state));
        return;
    }
    endCancelled(QStringLiteral("The %1 was cancelled.").arg(m_what), QStringLiteral("Nothing was written."));
}

void DiscJob::convert(QList<Conversion> conversions, int atOnce, std::function<void()> then)
{
    m_conversions = std::move(conversions);
    m_conversionsAtOnce = std::max(1, atOnce);
    m_conversionsStarted = 0;
    m_conversionsFinished = 0;
    m_followed.reset();
    m_conversionFailed = false;
    m_secondsDone = 0;
    m_secondsTotal = 0;
    for (const Conversion& c : std::as_const(m_conversions))
        m_secondsTotal += std::max<quint64>(c.seconds, 1);
    m_afterConversions = std::move(then);
    m_stepWrites = false;
    startConversions();
}

void DiscJob::startConversions()
{
    if (m_ended)
        return;
    if (m_cancelRequested || m_conversionFailed) {
        endWhenConversionsHaveStopped();
        return;
    }
    if (m_conversionsFinished >= m_conversions.size()) {
        auto then = std::move(m_afterConversions);
        m_afterConversions = nullptr;
        if (then)
            then();
        return;
    }
    // A transcoder that cannot be started fails at once, inside the loop: each turn looks again.
    while (!m_ended && !m_cancelRequested && !m_conversionFailed && m_running.size() < m_conversionsAtOnce &&
           m_conversionsStarted < m_conversions.size())
        startConversion(m_conversionsStarted++);
}

void DiscJob::startConversion(qsizetype index)
{
    const Conversion& c = m_conversions[index];
    m_madeFiles << c.output;
    auto run = std::make_shared<RunningConversion>();
    run->index = index;
    auto* p = new QProcess(this);
    run->process = p;
    m_running << run;
    p->setProcessChannelMode(QProcess::SeparateChannels);
    connect(p, &QProcess::readyReadStandardError, this, [this, run] { readConversionErrors(run); });
    connect(p, &QProcess::readyReadStandardOutput, this, [p] { p->readAllStandardOutput(); });
    connect(p, &QProcess::finished, this, [this, run](int code, QProcess::ExitStatus status) {
        conversionEnded(run, code, status, true, QString());
    });
    connect(p, &QProcess::errorOccurred, this, [this, run, p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            conversionEnded(run, -1, QProcess::NormalExit, false, p->errorString());
    });
    emit phaseChanged(QStringLiteral("Converting %1 of %2").arg(index + 1).arg(m_conversions.size()));
    reportConversion();
    // A cancel from a window that took the report: the file is not begun.
    if (m_ended || m_cancelRequested) {
        m_running.removeOne(run);
        p->deleteLater();
        endWhenConversionsHaveStopped();
        return;
    }
    startInItsOwnGroup(p, c.command);
}

void DiscJob::readConversionErrors(const Running& run)
{
    if (!run->process)
        return;
    const QString arrival = QString::fromUtf8(run->process->readAllStandardError());
    run->lines << arrival.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    if (run->lines.size() > 200)
        run->lines = run->lines.mid(run->lines.size() - 100);
    if (const std::optional<float> percent = progressOfArrival(arrival, m_conversions[run->index].seconds)) {
        run->percent = std::clamp(double(*percent), 0.0, 100.0);
        reportConversion();
    }
}

void DiscJob::conversionEnded(const Running& run, int exitCode, QProcess::ExitStatus status, bool started,
                              const QString& errorText)
{
    if (!m_running.removeOne(run))
        return;
    if (QProcess* p = run->process) {
        if (started)
            run->lines << QString::fromUtf8(p->readAllStandardError()).split(QRegularExpression("[\r\n]+"),
                                                                             Qt::SkipEmptyParts);
        p->disconnect(this);
        p->deleteLater();
    }
    if (m_ended)
        return;
    if (m_cancelRequested || m_conversionFailed) {
        endWhenConversionsHaveStopped();
        return;
    }
    const Conversion& c = m_conversions[run->index];
    ToolOutcome o;
    o.started = started;
    o.errorText = errorText;
    o.crashed = status == QProcess::CrashExit;
    o.exitCode = o.crashed ? -1 : exitCode;
    const QFileInfo made(c.output);
    if (!o.succeeded() || !made.isFile() || made.size() == 0) {
        QString why = o.failureSummary();
        if (why.isEmpty())
            why = QStringLiteral("The converter wrote no file.");
        // The transcoder's own words on what went wrong, not its banner or stream reports.
        const QString last = lastLinesOf(transcoderErrorLines(run->lines), 4);
        m_conversionFailed = true;
        m_failureMessage = QStringLiteral("The file %1 could not be converted.").arg(c.name);
        m_failureInformative =
            c.input + "\n\n" + why + (last.isEmpty() ? QString() : "\n\n" + last) + "\n\nNothing was burnt.";
        stopConversions();
        endWhenConversionsHaveStopped();
        return;
    }
    m_secondsDone += std::max<quint64>(c.seconds, 1);
    ++m_conversionsFinished;
    reportConversion();
    startConversions();
}

void DiscJob::stopConversions()
{
    for (const Running& run : std::as_const(m_running))
        endTranscoder(run->process);
}

void DiscJob::endWhenConversionsHaveStopped()
{
    // What a transcoder still running could write after the removal would be left behind.
    if (m_ended || !m_running.isEmpty())
        return;
    if (m_conversionFailed)
        fail(m_failureMessage, m_failureInformative);
    else
        endCancelled(QStringLiteral("The %1 was cancelled.").arg(m_what),
                     QStringLiteral("Nothing was written; the files made for it were removed."));
}

void DiscJob::reportConversion()
{
    const qsizetype n = m_conversions.size();
    JobProgress p;
    p.phase = QStringLiteral("Converting %1 of %2").arg(std::max<qsizetype>(1, std::min(m_conversionsStarted, n))).arg(n);
    p.measured = true;
    double runningSeconds = 0;
    for (const Running& run : std::as_const(m_running))
        runningSeconds += double(std::max<quint64>(m_conversions[run->index].seconds, 1)) * run->percent / 100.0;
    // The file followed stays the same until it is done, so that its name and bar do not jump
    // between files that run side by side.
    if (!m_running.contains(m_followed)) {
        m_followed.reset();
        for (const Running& run : std::as_const(m_running))
            if (!m_followed || run->percent > m_followed->percent)
                m_followed = run;
    }
    const double filePercent = m_followed ? m_followed->percent : 0;
    if (m_followed)
        p.file = m_conversions[m_followed->index].name;
    const double total = double(std::max<quint64>(m_secondsTotal, 1));
    p.percent = std::clamp((double(m_secondsDone) + runningSeconds) * 100.0 / total, 0.0, 100.0);
    const double elapsed = elapsedSeconds();
    if (p.percent > 0.5)
        p.secondsLeft = elapsed * (100.0 - p.percent) / p.percent;
    // The file's share first: a window shows both figures from the whole job's report.
    emit fileProgressed(filePercent);
    emit progressed(p);
}

void DiscJob::removeWhatWasMade()
{
    for (const QString& f : std::as_const(m_madeFiles))
        QFile::remove(f);
    m_madeFiles.clear();
}

void DiscJob::succeed(JobResult result)
{
    if (m_ended)
        return;
    m_ended = true;
    result.kind = JobResult::Kind::Done;
    result.seconds = elapsedSeconds();
    emit finished(result);
}

void DiscJob::fail(const QString& message, const QString& informative)
{
    endWith(JobResult::Kind::Failed, message, informative);
}

void DiscJob::endCancelled(const QString& message, const QString& informative)
{
    endWith(JobResult::Kind::Cancelled, message, informative);
}

void DiscJob::endWith(JobResult::Kind kind, const QString& message, const QString& informative)
{
    if (m_ended)
        return;
    removeWhatWasMade();
    m_ended = true;
    JobResult r;
    r.kind = kind;
    r.message = message;
    r.informative = informative;
    r.seconds = elapsedSeconds();
    r.bytesWritten = m_bytesWritten;
    emit finished(r);
}
