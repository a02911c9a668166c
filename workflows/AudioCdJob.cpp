/*
 * Builds the ffmpeg and drive command lines of an audio disc job; writing and verifying both take
 * the whole folder and ignore their QString argument.
 */
#include "workflows/AudioCdJob.h"

#include "tools/CommandLines.h"

ToolCommand AudioCdJob::conversionCommand(const QString& in, const QString& out) const
{
    return Transcoder::toWav(ffmpegPath(), in, out);
}

ToolCommand AudioCdJob::writeCommand(const QString&) const
{
    return DriveUtility::burnAudio(folder(), drive().number, writeOptionsOf(choices(), QString()));
}

ToolCommand AudioCdJob::verifyCommand(const QString&) const { return DriveUtility::verifyAudio(folder(), drive().number); }
