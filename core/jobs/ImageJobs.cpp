/*
 * Turns image making, image burning and disc erasing into utility commands for the job classes
 * they derive from. Making and erasing queue a single tool step whose success handler fills in the
 * result and ends the job. The two burn jobs supply just the write and verify commands, leaving
 * the sequence to BurnJob.
 */
#include "core/jobs/ImageJobs.h"

#include "core/jobs/ProgressText.h"

#include <QFileInfo>

ImageCreationJob::ImageCreationJob(QString image, QString folder, QObject* parent)
    : DiscJob(tr("image"), JobDrive{}, parent), m_image(std::move(image)), m_folder(std::move(folder))
{
}

void ImageCreationJob::buildSteps()
{
    // Both lambdas run after this function has returned, so they read the paths from members. The
    // image is not added to m_madeFiles: a failure or cancel would then delete an older image of
    // that name.
    addTool(
        [this] {
            return Tool{.command = ImageUtility::makeHybrid(m_image, m_folder),
                        .failureMessage = tr("The image was not made.")};
        },
        [this](const QString&) {
            JobResult r;
            r.bytesWritten = QFileInfo(m_image).size();
            r.summary = tr("Image %1 made of %2: %3 in %4.")
                            .arg(m_image, m_folder, ProgressText::sizeText(r.bytesWritten),
                                 ProgressText::durationText(elapsedSeconds()));
            succeed(r);
        });
}

void ImageCreationJob::cancelledDuringTool(const Tool&)
{
    endCancelled(tr("The image was not made."),
                 QFileInfo::exists(m_image) ? tr("The making of the image was cancelled; %1 is as it was.").arg(m_image)
                                            : tr("The making of the image was cancelled; nothing was left behind."));
}

ImageBurnJob::ImageBurnJob(JobDrive drive, BurnChoices choices, QString image, QObject* parent)
    : BurnJob(tr("image"), std::move(drive), std::move(choices), parent), m_image(std::move(image))
{
}

ToolCommand ImageBurnJob::writeCommand(const QString& checksums) const
{
    return ImageUtility::burnImage(m_image, drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand ImageBurnJob::verifyCommand(const QString& checksums) const
{
    return DriveUtility::verify(checksums, drive().number);
}

CueImageBurnJob::CueImageBurnJob(JobDrive drive, BurnChoices choices, QString cue, bool data, QObject* parent)
    : BurnJob(QStringLiteral("image"), std::move(drive), std::move(choices), parent), m_cue(std::move(cue)),
      m_data(data)
{
}

ToolCommand CueImageBurnJob::writeCommand(const QString& checksums) const
{
    // Checksums are passed on for a data track only; this must agree with verifiesWithChecksums
    // and with the choice in verifyCommand, which all follow m_data.
    return DriveUtility::burnCueSheet(m_cue, drive().number, writeOptionsOf(choices(), m_data ? checksums : QString()));
}

ToolCommand CueImageBurnJob::verifyCommand(const QString& checksums) const
{
    return m_data ? DriveUtility::verify(checksums, drive().number)
                  : DriveUtility::verifyCueSheet(m_cue, drive().number);
}

EraseJob::EraseJob(JobDrive drive, bool full, QObject* parent)
    : DiscJob(tr("erase"), std::move(drive), parent), m_full(full)
{
}

void EraseJob::buildSteps()
{
    const auto mode = m_full ? DriveUtility::EraseMode::Full : DriveUtility::EraseMode::Quick;
    addTool(
        [this, mode] {
            return Tool{.command = DriveUtility::erase(mode, drive().number),
                        .failureMessage = tr("The disc was not erased."),
                        .writes = true};
        },
        [this](const QString&) {
            JobResult r;
            r.summary = tr("The %1 in %2 was erased (%3) in %4.")
                            .arg(drive().mediumKind.isEmpty() ? tr("disc") : drive().mediumKind, drive().title,
                                 m_full ? tr("full") : tr("quick"), ProgressText::durationText(elapsedSeconds()));
            succeed(r);
        });
}
