/*
 * Lays out a burn as a fixed list of steps: the subclass's preparation, then for each copy an
 * optional question for a blank, the write, an optional read-back and a count, and last the
 * summary. The list is built before any step runs, so whatever depends on the current copy is
 * worked out inside the steps' lambdas. DiscJob runs them in order and stops at the first that
 * fails or is cancelled.
 */
#include "core/jobs/BurnJob.h"

#include "core/tools/CommandLines.h"
#include "core/jobs/ProgressText.h"

#include <algorithm>

BurnJob::BurnJob(QString what, JobDrive drive, BurnChoices choices, QObject* parent)
    : DiscJob(std::move(what), std::move(drive), parent), m_choices(std::move(choices))
{
    // Zero or negative copies become 1, so a write step is always queued.
    m_choices.copies = std::clamp(m_choices.copies, 1, 99);
    // A test write records nothing, so there is nothing to read back.
    if (m_choices.simulate)
        m_choices.verify = false;
}

// Gives each copy its own file, such as written-2.sums, so one copy's verify cannot read another's
// sums. The path is empty when nothing will be compared through checksums.
QString BurnJob::checksumsPath() const
{
    if (!m_choices.verify || !verifiesWithChecksums() || !m_scratch.isValid())
        return {};
    return m_scratch.filePath(QStringLiteral("written-%1.sums").arg(m_copy));
}

void BurnJob::buildSteps()
{
    addPreparation();
    for (int copy = 1; copy <= m_choices.copies; ++copy)
        addCopy(copy);
    addCall([this] { finishAll(); });
}

BlankRequest BurnJob::blankRequest(int copy) const
{
    // The tray opens for the blank; the controller says so when it did not.
    BlankRequest request;
    request.copy = copy;
    request.copies = m_choices.copies;
    request.audioCD = copiesAnAudioCD();
    request.trayAnswer = ask(DriveUtility::tray(DriveUtility::TrayAction::Eject, drive().number)).trimmed();
    return request;
}

// Copies already written still count: a Cancel before copy 3 of 3 ends as done, with "2 of 3
// copies".
void BurnJob::stopAtTheQuestion()
{
    // The user said Cancel at the question: that needs no box of its own.
    if (m_copiesWritten > 0)
        finishAll();
    else
        endCancelled(QString(), QString());
}

void BurnJob::addCopy(int copy)
{
    // The first copy goes onto the disc already in the drive unless the subclass needs that drive
    // for reading first.
    if (copy > 1 || asksForFirstBlank()) {
        Step question;
        question.blank = [this, copy] { return blankRequest(copy); };
        question.declined = [this] { stopAtTheQuestion(); };
        addStep(std::move(question));
    }
    const QString prefix = m_choices.copies > 1 ? tr("Copy %1 of %2: ").arg(copy).arg(m_choices.copies) : QString();
    addTool([this, copy, prefix] {
        // Set when the write runs, not when it is queued, because checksumsPath() reads it; the
        // verify that follows then gets the same path.
        m_copy = copy;
        return Tool{writeCommand(checksumsPath()), failureMessage(), true, prefix};
    });
    if (m_choices.verify)
        addTool(
            [this, prefix] {
                return Tool{verifyCommand(checksumsPath()), tr("The disc does not match what was written."), false,
                            prefix, QStringLiteral("verifying")};
            },
            {},
            [this] {
                endCancelled(tr("The check of the %1 was cancelled.").arg(what()),
                             tr("The disc was written, but it was not read back to the end: whether it "
                                "holds what was written is not known."));
            });
    // Reached only after the write, and the verify if there is one, succeeded, so a copy that
    // failed its check is not counted.
    addCall([this] { ++m_copiesWritten; });
}

void BurnJob::finishAll()
{
    // succeed() does not remove the working files, so it is done here.
    removeWhatWasMade();
    JobResult r;
    r.copiesWritten = m_copiesWritten;
    r.verified = m_choices.verify;
    r.bytesWritten = bytesWrittenSoFar();
    const QString amount = r.bytesWritten > 0 ? ProgressText::sizeText(r.bytesWritten) : QString();
    const QString time = ProgressText::durationText(elapsedSeconds());
    QString head;
    if (m_choices.simulate)
        head = tr("%1 test-written on %2 (a simulation: nothing was recorded)").arg(what(), drive().title);
    else if (m_choices.copies > 1)
        head = tr("%1 of %2 copies of the %3 written on %4", "2 of 3 copies of the Data DVD written on the drive")
                   .arg(m_copiesWritten)
                   .arg(m_choices.copies)
                   .arg(what(), drive().title);
    else
        head = tr("%1 written to %2", "Data DVD written to the drive").arg(what(), drive().title);
    // The job's name may be a plain word ("image", "copy"); the summary is a sentence.
    if (!head.isEmpty())
        head[0] = head[0].toUpper();
    // Without a byte count the figures are only the time; with several copies the amount is that
    // of one disc, hence "each".
    const QString figures = amount.isEmpty()       ? tr("in %1", "in 2:41").arg(time)
                            : m_choices.copies > 1 ? tr("%1 each in %2", "3.27 GB each in 2:41").arg(amount, time)
                                                   : tr("%1 in %2", "3.27 GB in 2:41").arg(amount, time);
    r.summary = r.verified ? tr("%1: %2, verified.").arg(head, figures) : tr("%1: %2.").arg(head, figures);
    succeed(r);
}

WriteOptions writeOptionsOf(const BurnChoices& choices, const QString& checksums)
{
    WriteOptions o;
    o.speedX = choices.speedX;
    o.simulate = choices.simulate;
    o.leaveOpen = choices.leaveOpen;
    o.volumeId = choices.discName;
    o.checksumsFile = checksums;
    return o;
}
