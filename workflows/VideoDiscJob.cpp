/*
 * Builds the three tool commands of a video disc: converting one file, burning the folder, and
 * verifying the disc. Everything but the two formats is handed to the base class and read back
 * through its accessors.
 */
#include "workflows/VideoDiscJob.h"

#include "tools/CommandLines.h"

VideoDiscJob::VideoDiscJob(QString what, JobDrive drive, BurnChoices choices, QList<NodeMediaFile> files,
                           QString folder, QString ffmpegPath, QString videoFormat, QString audioFormat,
                           QObject* parent)
    : ConvertingJob(std::move(what), std::move(drive), std::move(choices), std::move(files), std::move(folder),
                    std::move(ffmpegPath), parent),
      m_videoFormat(std::move(videoFormat)), m_audioFormat(std::move(audioFormat))
{
}

ToolCommand VideoDiscJob::conversionCommand(const QString& in, const QString& out) const
{
    return Transcoder::toDvdMpeg2(ffmpegPath(), in, out, m_videoFormat, m_audioFormat);
}

ToolCommand VideoDiscJob::writeCommand(const QString& checksums) const
{
    // Takes the folder rather than a file list, so the converted files must already be in it.
    return DriveUtility::burnFolder(folder(), drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand VideoDiscJob::verifyCommand(const QString& checksums) const
{
    // The folder is not passed here, so the checksums must describe what writeCommand burnt.
    return DriveUtility::verify(checksums, drive().number);
}
