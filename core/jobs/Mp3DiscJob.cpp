/*
 * Supplies the tool commands its base job asks for: turn one file into an MP3, burn the job's
 * folder, and verify the drive against the checksums.
 */
#include "core/jobs/Mp3DiscJob.h"

#include "core/tools/CommandLines.h"

ToolCommand Mp3DiscJob::conversionCommand(const MediaFile& file, const QString& out) const
{
    return Transcoder::toMp3(ffmpegPath(), file.filePath, out);
}

ToolCommand Mp3DiscJob::writeCommand(const QString& checksums) const
{
    return DriveUtility::burnFolder(folder(), drive().number, writeOptionsOf(choices(), checksums));
}

ToolCommand Mp3DiscJob::verifyCommand(const QString& checksums) const
{
    return DriveUtility::verify(checksums, drive().number);
}
