/*
 * Supplies the audio CD's own steps to ConvertingJob: a sheet of titles, a WAV conversion for each
 * file, and the burn and verify commands, which both work on the job's folder.
 */
#include "core/jobs/AudioCdJob.h"

#include "core/tools/CommandLines.h"
#include "core/jobs/CdTextSheet.h"

#include <QSaveFile>

void AudioCdJob::addPreparation()
{
    addCall([this] {
        const QString sheet = folder() + "/" + cdTextSheetName;
        // A title or performer that was set wins even when empty; only an unset one is taken from
        // the files.
        const QByteArray sheetText = cdTextSheetText(files(), m_albumTitle.value_or(albumTitleOf(files())),
                                                     m_albumPerformer.value_or(albumPerformerOf(files())));
        // QSaveFile puts the sheet in place only on commit, so a failed write leaves no partial
        // one.
        QSaveFile file(sheet);
        if (!file.open(QIODevice::WriteOnly) || file.write(sheetText) < 0 || !file.commit()) {
            fail(failureMessage(),
                 tr("The titles could not be written to %1: %2. Nothing was burnt.").arg(sheet, file.errorString()));
            return;
        }
        m_madeFiles << sheet;
    });
    ConvertingJob::addPreparation();
}

ToolCommand AudioCdJob::conversionCommand(const MediaFile& file, const QString& out) const
{
    return Transcoder::toWav(ffmpegPath(), file.filePath, out);
}

ToolCommand AudioCdJob::writeCommand(const QString&) const
{
    return DriveUtility::burnAudio(folder(), drive().number, writeOptionsOf(choices(), QString()));
}

ToolCommand AudioCdJob::verifyCommand(const QString&) const
{
    return DriveUtility::verifyAudio(folder(), drive().number);
}
