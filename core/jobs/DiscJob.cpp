/*
 * Runs a job's steps one after another without blocking the event loop. runSteps() takes steps
 * until one leaves a child process, a conversion pool or a question pending; the handler of that
 * event then calls runSteps() again or ends the job. A cancel mostly sets a flag and stops what is
 * running, and the handlers turn it into an ending. Receivers of the signals may cancel in the
 * middle of a step, so the flags are checked again after many emits. Each ending passes through
 * succeed() or endWith(), of which only the first takes effect.
 */
#include "core/jobs/DiscJob.h"

#include "core/drives/DriveStatus.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "core/tools/TranscoderParsing.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// Collects from the end and prepends, so the kept lines stay in their order: of "a", "", "b", "c"
// the last two are "b" and "c".
QString lastLinesOf(const QStringList& lines, int count)
{
    QStringList kept;
    for (qsizetype i = lines.size() - 1; i >= 0 && kept.size() < count; --i)
        if (!lines[i].trimmed().isEmpty())
            kept.prepend(lines[i].trimmed());
    return kept.join('\n');
}

}  // namespace

DiscJob::DiscJob(QString what, JobDrive drive, QObject* parent)
    : QObject(parent), m_what(std::move(what)), m_drive(std::move(drive))
{
}

DiscJob::~DiscJob()
{
    // Stopped and waited for here, while the job they report to is still whole.
    delete m_child.data();
    delete m_pool.data();
}

void DiscJob::start()
{
    // A second start would queue the steps twice.
    if (m_started)
        return;
    m_started = true;
    m_clock.start();
    // From the event loop, so that whoever started the job has connected to it and put up its
    // window first.
    QTimer::singleShot(0, this, [this] {
        if (m_ended)
            return;
        buildSteps();
        runSteps();
    });
}

// Does not end the job itself. A stopped child reports through toolEnded() and a stopped pool
// through conversionsFinished(), so the files are removed only after their writers have gone.
// Further calls do nothing.
void DiscJob::cancel()
{
    if (!isRunning() || m_cancelRequested)
        return;
    m_cancelRequested = true;
    // Between two steps, the next one sees the request before it starts anything.
    if (m_child)
        m_child->stop();
    if (m_pool)
        m_pool->stop();
    // A question waiting for its answer is answered no; an answer that comes later is too late.
    if (m_waitingForBlank) {
        m_waitingForBlank = false;
        // Queued, so that cancel() returns to its caller before the job ends and finished is
        // emitted.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_ended)
                    return;
                if (const auto declined = m_step.declined)
                    declined();
            },
            Qt::QueuedConnection);
    }
}

// The tool comes as a function that is called when the step's turn comes, so its command can
// depend on what earlier steps left, such as the current copy or a cue sheet. The callbacks may be
// empty.
void DiscJob::addTool(std::function<Tool()> tool, std::function<void(const QString&)> then,
                      std::function<void()> cancelled)
{
    Step step;
    step.tool = std::move(tool);
    step.then = std::move(then);
    step.cancelled = std::move(cancelled);
    addStep(std::move(step));
}

void DiscJob::addCall(std::function<void()> call)
{
    Step step;
    step.call = std::move(call);
    addStep(std::move(step));
}

void DiscJob::runSteps()
{
    // Plain calls run back to back in this loop; a started tool, a pool or an open question breaks
    // it, and its handler enters it again.
    while (!m_ended && !m_child && !m_pool && !m_waitingForBlank) {
        // Running out is a failure because a job must end itself, as BurnJob does with its last
        // call.
        if (m_nextStep >= m_steps.size()) {
            qWarning().noquote() << "The" << m_what << "job ran out of steps without an end.";
            fail(tr("The %1 was not finished.").arg(m_what), QString());
            return;
        }
        // The step is copied into a member because its then, cancelled and declined callbacks are
        // needed after this function has returned. The index moves on first, so a nested
        // runSteps() takes the following step.
        m_step = m_steps[m_nextStep++];
        if (m_step.call)
            m_step.call();
        else if (m_step.tool)
            runTool(m_step);
        else if (m_step.conversions)
            convert(m_step);
        else if (m_step.blank)
            askForBlank(m_step);
    }
}

bool DiscJob::isConversionPhase(const QString& phase)
{
    // The words before the file's number, in English and as translated.
    const auto startsLike = [&phase](const QString& title) {
        // "Converting %1 of %2" leaves "Converting ", which "Converting 3 of 12" starts with. A
        // translation that begins with the number leaves nothing and is refused, since every phase
        // starts with an empty text.
        const QString words = title.left(title.indexOf(QLatin1String("%1")));
        return !words.isEmpty() && phase.startsWith(words);
    };
    return startsLike(QStringLiteral("Converting %1 of %2")) || startsLike(tr("Converting %1 of %2"));
}

QString DiscJob::cancelWarning() const
{
    const QString medium = m_drive.mediumKind.isEmpty() ? tr("disc") : m_drive.mediumKind;
    // Until blocks reach a write-once disc a cancel costs nothing, so this case must come before
    // the warning that the disc is lost.
    if (m_drive.writeOnce && !writeHasBegun())
        return m_drive.blank ? tr("Cancel now and the %1 stays blank.").arg(medium)
                             : tr("Cancel now and the %1 stays as it is: nothing of this burn has been "
                                  "written to it yet.")
                                   .arg(medium);
    if (m_drive.writeOnce)
        return tr("A %1 that is cancelled while it is written cannot be used again.").arg(medium);
    return tr("The disc will be left blank or unreadable.");
}

QString DiscJob::ask(const ToolCommand& command) { return ToolRunner::query(command); }

// Asks the drive afresh. An empty status gives "no disc", while a status without a type gives an
// empty text, which the caller words as the drive not having said.
QString DiscJob::discStateLine() const
{
    const DriveStatus status = parseDriveStatus(ask(DriveUtility::mediumFacts(m_drive.number)));
    if (status.isEmpty())
        return tr("no disc");
    if (status.type.isEmpty())
        return {};
    // The state as the status text words it.
    const QString state =
        status.state == QLatin1String("unformatted") ? tr("unformatted (formatted when first written)") : status.state;
    return state.isEmpty() ? status.type : status.type + ", " + state;
}

void DiscJob::runTool(const Step& step)
{
    const Tool tool = step.tool();
    if (m_cancelRequested) {
        toolCancelled(tool);
        return;
    }
    // Kept because report() and toolEnded() need its prefix, failure message and write flag while
    // the child runs.
    m_tool = tool;
    m_stepWrites = tool.writes;
    // Cleared for each tool; report() sets it once this tool says it is writing or closing, so an
    // earlier copy's write does not count for this one.
    m_writeBegun = false;
    const QString running = QStringLiteral("Running %1 %2").arg(tool.command.program, tool.command.arguments.join(' '));
    m_log << running;
    emit logLine(running);
    // A cancel from whoever took the line: the tool is not started.
    if (m_cancelRequested) {
        m_stepWrites = false;
        toolCancelled(Tool{});
        return;
    }
    // Announced before the child starts, so that a window (or a test) has the phase before
    // the child touches its first block.
    if (!tool.firstPhase.isEmpty())
        emit phaseChanged(tool.phasePrefix + phaseTitle(tool.firstPhase));
    m_toolLines.clear();
    m_phaseClock.start();
    // The signals are connected before the start, so no early line or end is lost.
    auto* child = new ChildProcess(ChildProcess::utilityStopping(), this);
    m_child = child;
    connect(child, &ChildProcess::outputLine, this, &DiscJob::logToolLine);
    connect(child, &ChildProcess::errorLine, this, [this](const QString& line) {
        // A line that the tool's own parser understands becomes progress and stays out of the log.
        if (m_tool.progressOf)
            if (const std::optional<ProgressLine> own = m_tool.progressOf(line)) {
                report(*own);
                return;
            }
        logToolLine(line);
    });
    connect(child, &ChildProcess::progressed, this, &DiscJob::report);
    connect(child, &ChildProcess::ended, this, &DiscJob::toolEnded);
    child->start(tool.command);
    // The phase was announced above, so report() announces only a change from it.
    m_phase = tool.firstPhase;
    // Shows an unmeasured bar until the tool's first report, unless the start has already ended
    // the job.
    if (tool.reportsFirstPhase && isRunning()) {
        JobProgress p;
        p.phase = tool.phasePrefix + phaseTitle(tool.firstPhase);
        p.measured = false;
        emit progressed(p);
    }
}

void DiscJob::logToolLine(const QString& line)
{
    m_toolLines << line;
    m_log << line;
    emit logLine(line);
}

void DiscJob::report(const ProgressLine& line)
{
    // The utility says "starting" while it prepares (walks the folders, reads the disc's
    // sessions, the drive's lead-in) and "writing" from the moment blocks go to the disc.
    if (m_tool.writes && (line.phase == QLatin1String("writing") || line.phase == QLatin1String("closing")))
        m_writeBegun = true;
    if (line.phase != m_phase) {
        m_phase = line.phase;
        // The clock restarts with each phase, so the estimate from the percentage counts only the
        // time spent in this one.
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
    // An unknown buffer fill is -1, since 0 would mean an empty buffer.
    p.bufferFill = line.bufferFill.value_or(-1);
    if (p.measured) {
        // With a known rate the rest is divided by it: 3,000 MB left at 10 MB/s is 300 seconds.
        // Otherwise the time so far is scaled: 30 seconds at 25 percent leave 30 * 75 / 25 = 90.
        // At 0.5 percent or below there is no estimate, as it would jump about.
        if (p.bytesPerSecond > 0 && p.total > 0 && p.done >= 0)
            p.secondsLeft = double(std::max<qint64>(0, p.total - p.done)) / p.bytesPerSecond;
        else if (p.percent > 0.5)
            p.secondsLeft = double(m_phaseClock.elapsed()) / 1000.0 * (100.0 - p.percent) / p.percent;
        // The largest total is kept, not a sum, so two copies of 3 GB give 3 GB.
        if (m_tool.writes && line.phase == QLatin1String("writing") && p.total > 0)
            m_bytesWritten = std::max(m_bytesWritten, p.total);
    }
    emit progressed(p);
}

void DiscJob::toolEnded(const ToolOutcome& o)
{
    // The child is still emitting the signal that led here, so it is deleted later from the event
    // loop.
    if (m_child)
        m_child->deleteLater();
    // runSteps() does not go on while this is set.
    m_child = nullptr;
    if (m_ended)
        return;
    m_stepWrites = false;
    // Comes before the outcome is looked at, because a child stopped on request would otherwise be
    // shown as a failure.
    if (m_cancelRequested) {
        toolCancelled(m_tool);
        return;
    }
    if (!o.started)
        qWarning().noquote() << "The tool could not be started:" << o.errorText;
    if (!o.succeeded()) {
        QString informative = o.failureSummary();
        const QString last = lastLinesOf(m_toolLines, 6);
        if (!last.isEmpty())
            informative += "\n\n" + last;
        fail(m_tool.failureMessage, informative);
        return;
    }
    // Called through a copy, so the function stays whole even if m_step is replaced while it runs.
    if (const auto then = m_step.then)
        then(QString::fromUtf8(o.output));
    runSteps();
}

// A step's own callback takes the place of the general wording, as the verify does to say that the
// disc was written. It must end the job, since toolEnded() starts no further step after this.
void DiscJob::toolCancelled(const Tool& tool)
{
    if (m_step.cancelled)
        m_step.cancelled();
    else
        cancelledDuringTool(tool);
}

void DiscJob::cancelledDuringTool(const Tool& tool)
{
    // Only a write can have changed the disc, so only then is the drive asked what it holds.
    if (tool.writes) {
        const QString state = discStateLine();
        endCancelled(tr("The %1 was cancelled.").arg(m_what),
                     state.isEmpty()
                         ? tr("The write was stopped; the drive did not say what the disc holds now.")
                         : tr("The write was stopped. The disc in %1 is now: %2.").arg(m_drive.title, state));
        return;
    }
    endCancelled(tr("The %1 was cancelled.").arg(m_what), tr("Nothing was written."));
}

void DiscJob::convert(const Step& step)
{
    m_conversions = step.conversions();
    m_conversionsFinished = 0;
    m_runningConversions.clear();
    m_conversionPercent.clear();
    m_conversionLines.clear();
    m_followed = -1;
    m_conversionFailed = false;
    m_secondsDone = 0;
    m_secondsTotal = 0;
    // Files are weighed by their length, and each counts for at least one second so that one of
    // unknown length still has a share: lengths of 0 and 180 make 181.
    for (const Conversion& c : std::as_const(m_conversions))
        m_secondsTotal += std::max<quint64>(c.seconds, 1);
    m_stepWrites = false;
    auto* pool = new ProcessPool(step.atOnce, ChildProcess::transcoderStopping(), this);
    m_pool = pool;
    connect(pool, &ProcessPool::starting, this, &DiscJob::conversionStarting);
    connect(pool, &ProcessPool::errorLine, this, [this](qsizetype index, const QString& line) {
        QStringList& lines = m_conversionLines[index];
        lines << line;
        // Keeps a talkative transcoder from filling memory: at 201 lines only the newest 100 stay,
        // which is where a failure is explained.
        if (lines.size() > 200)
            lines = lines.mid(lines.size() - 100);
        if (const std::optional<float> percent = progressOfArrival(line, m_conversions[index].seconds)) {
            m_conversionPercent[index] = std::clamp(double(*percent), 0.0, 100.0);
            reportConversion();
        }
    });
    connect(pool, &ProcessPool::ended, this, &DiscJob::conversionEnded);
    connect(pool, &ProcessPool::finished, this, &DiscJob::conversionsFinished);
    // cancel() cannot stop a pool that does not exist yet, so a request made before this point is
    // passed on here.
    if (m_cancelRequested)
        pool->stop();
    QList<ToolCommand> commands;
    for (const Conversion& c : std::as_const(m_conversions))
        commands << c.command;
    pool->start(commands);
}

void DiscJob::conversionStarting(qsizetype index)
{
    if (m_ended || m_cancelRequested || m_conversionFailed) {
        m_pool->stop();
        return;
    }
    // Noted before the file exists, so that a half-written output is removed too.
    m_madeFiles << m_conversions[index].output;
    m_runningConversions << index;
    m_conversionPercent[index] = 0;
    emit phaseChanged(tr("Converting %1 of %2").arg(index + 1).arg(m_conversions.size()));
    reportConversion();
    // A cancel from a window that took the report: the file is not begun.
    if (m_ended || m_cancelRequested) {
        // Off the running list, its end is ignored by conversionEnded() and not counted or taken
        // for a failure.
        m_runningConversions.removeOne(index);
        m_pool->stop();
    }
}

void DiscJob::conversionEnded(qsizetype index, const ToolOutcome& o)
{
    // Only a file that was announced and is still wanted is judged. After the first failure the
    // others are ignored, so its message is not replaced by those of the files stopped because of
    // it.
    if (!m_runningConversions.removeOne(index) || m_ended || m_cancelRequested || m_conversionFailed)
        return;
    const Conversion& c = m_conversions[index];
    const QFileInfo made(c.output);
    // A good exit is not enough: a missing or empty output would otherwise only show up in the
    // burn.
    if (!o.succeeded() || !made.isFile() || made.size() == 0) {
        QString why = o.failureSummary();
        if (why.isEmpty())
            why = tr("The converter wrote no file.");
        // The transcoder's own words on what went wrong, not its banner or stream reports.
        const QString last = lastLinesOf(transcoderErrorLines(m_conversionLines.value(index)), 4);
        // The failure is only noted here; conversionsFinished() reports it once the pool has
        // finished.
        m_conversionFailed = true;
        m_failureMessage = tr("The file %1 could not be converted.").arg(c.name);
        m_failureInformative =
            c.input + "\n\n" + why + (last.isEmpty() ? QString() : "\n\n" + last) + "\n\n" + tr("Nothing was burnt.");
        m_pool->stop();
        return;
    }
    // The same minimum of one second as in the total, so the finished files add up to exactly 100
    // percent.
    m_secondsDone += std::max<quint64>(c.seconds, 1);
    ++m_conversionsFinished;
    reportConversion();
}

void DiscJob::conversionsFinished()
{
    // What a transcoder still running could write after the removal would be left behind: the
    // pool finishes once the last one has gone.
    if (m_pool)
        m_pool->deleteLater();
    m_pool = nullptr;
    m_runningConversions.clear();
    if (m_ended)
        return;
    // Checked before the cancel: a failure is noted only while no cancel was asked for, so it came
    // first and is the real reason for the end.
    if (m_conversionFailed) {
        fail(m_failureMessage, m_failureInformative);
        return;
    }
    if (m_cancelRequested) {
        endCancelled(tr("The %1 was cancelled.").arg(m_what),
                     tr("Nothing was written; the files made for it were removed."));
        return;
    }
    runSteps();
}

void DiscJob::reportConversion()
{
    const qsizetype n = m_conversions.size();
    const qsizetype begun = m_pool ? m_pool->startedCount() : n;
    JobProgress p;
    // Held between 1 and the number of files, so a report before the first start does not say 0.
    p.phase = tr("Converting %1 of %2").arg(std::max<qsizetype>(1, std::min(begun, n))).arg(n);
    p.measured = true;
    double runningSeconds = 0;
    // Running files add the part of their length already done. With lengths of 100 and 300
    // seconds, the first done and the second at 50 percent, the job stands at (100 + 150) * 100 /
    // 400 = 62.5 percent.
    for (qsizetype index : std::as_const(m_runningConversions))
        runningSeconds +=
            double(std::max<quint64>(m_conversions[index].seconds, 1)) * m_conversionPercent.value(index) / 100.0;
    // The file followed stays the same until it is done, so that its name and bar do not jump
    // between files that run side by side.
    if (!m_runningConversions.contains(m_followed)) {
        // When the followed file is done, the running one that is furthest along takes its place.
        m_followed = -1;
        for (qsizetype index : std::as_const(m_runningConversions))
            if (m_followed < 0 || m_conversionPercent.value(index) > m_conversionPercent.value(m_followed))
                m_followed = index;
    }
    const double filePercent = m_followed >= 0 ? m_conversionPercent.value(m_followed) : 0;
    if (m_followed >= 0)
        p.file = m_conversions[m_followed].name;
    const double total = double(std::max<quint64>(m_secondsTotal, 1));
    p.percent = std::clamp((double(m_secondsDone) + runningSeconds) * 100.0 / total, 0.0, 100.0);
    const double elapsed = elapsedSeconds();
    if (p.percent > 0.5)
        p.secondsLeft = elapsed * (100.0 - p.percent) / p.percent;
    // The file's share first: a window shows both figures from the whole job's report.
    emit fileProgressed(filePercent);
    emit progressed(p);
}

void DiscJob::askForBlank(const Step& step)
{
    // A cancel before the question stops the job as its no would.
    if (m_cancelRequested) {
        if (step.declined)
            step.declined();
        return;
    }
    const BlankRequest request = step.blank();
    if (m_ended)
        return;
    // With nobody connected no answer could ever come and the job would wait for good, so this
    // counts as a no.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DiscJob::blankNeeded))) {
        if (step.declined)
            step.declined();
        return;
    }
    // Set before the signal, so that a receiver may call blankAnswered() straight from its slot.
    m_waitingForBlank = true;
    emit blankNeeded(request);
}

void DiscJob::blankAnswered(bool blankIsIn)
{
    // An answer to no open question, or a second one, would otherwise run steps out of turn.
    if (!isWaitingForBlank())
        return;
    m_waitingForBlank = false;
    // Goes on from the event loop, not inside whoever answered.
    QMetaObject::invokeMethod(
        this,
        [this, blankIsIn] {
            if (m_ended)
                return;
            if (blankIsIn)
                runSteps();
            else if (const auto declined = m_step.declined)
                declined();
        },
        Qt::QueuedConnection);
}

void DiscJob::removeWhatWasMade()
{
    for (const QString& f : std::as_const(m_madeFiles))
        QFile::remove(f);
    // Emptied so that a later call does not delete a file made since under the same name.
    m_madeFiles.clear();
}

// The kind and the time are filled in here, whatever the caller set. Unlike endWith() it removes
// nothing, so the caller does that first.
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

// The first ending wins and later ones are dropped. Files are removed before finished is emitted,
// so a receiver finds the working folder already cleared of them.
void DiscJob::endWith(JobResult::Kind kind, const QString& message, const QString& informative)
{
    if (m_ended)
        return;
    removeWhatWasMade();
    // Set before the signal, so that whatever its receiver calls meets a job that has ended.
    m_ended = true;
    JobResult r;
    r.kind = kind;
    r.message = message;
    r.informative = informative;
    r.seconds = elapsedSeconds();
    r.bytesWritten = m_bytesWritten;
    emit finished(r);
}
