/*
 * Copies a disc through an image in the working folder. Whether it is an audio copy is told by the
 * cue sheet lying there, so the answer holds only between the read and the removal of the files.
 * The write, the verify and the request for a blank ask for it when their step runs, not when the
 * steps are queued.
 */
#include "core/jobs/DiscCopyJob.h"

#include <QFile>
#include <QFileInfo>

DiscCopyJob::DiscCopyJob(JobDrive drive, BurnChoices choices, Source source, QString folder, QString volume,
                         QObject* parent)
    : BurnJob(tr("copy"), std::move(drive), std::move(choices), parent), m_source(source), m_folder(std::move(folder)),
      m_volume(std::move(volume))
{
}

bool DiscCopyJob::isAudioCopy() const { return QFileInfo::exists(cueSheet()); }

void DiscCopyJob::addPreparation()
{
    // A half-read image is never burnt.
    addTool(
        [this] {
            const ToolCommand read = m_source == Source::ReadDisc ? DriveUtility::readDisc(image(), drive().number)
                                                                  : ImageUtility::makeHybrid(image(), m_volume);
            return Tool{.command = read, .failureMessage = tr("The disc could not be read.")};
        },
        {},
        [this] {
            endCancelled(tr("The copy was cancelled."), tr("The disc was not read to the end; nothing was written."));
        });
}

ToolCommand DiscCopyJob::writeCommand(const QString& checksums) const
{
    // The copy of an Audio CD is an Audio CD, written from the sheet the read left.
    if (isAudioCopy())
        return DriveUtility::burnCueSheet(cueSheet(), drive().number, writeOptionsOf(choices(), QString()));
    return ImageUtility::burnImage(image(), drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand DiscCopyJob::verifyCommand(const QString& checksums) const
{
    if (isAudioCopy())
        return DriveUtility::verifyCueSheet(cueSheet(), drive().number);
    return DriveUtility::verify(checksums, drive().number);
}

// The names are removed without asking which kind of copy it was; QFile::remove simply returns
// false for one that does not exist.
void DiscCopyJob::removeWhatWasMade()
{
    for (const QString& name : {image(), cueSheet(), m_folder + QStringLiteral("/image.bin")})
        QFile::remove(name);
    BurnJob::removeWhatWasMade();
}
