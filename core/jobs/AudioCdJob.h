#pragma once
// An Audio CD: the listed files become WAVs, written as tracks in the list's order with the
// files' tags as CD-TEXT, and the tracks read back are compared with the WAVs.

#include "core/jobs/ConvertingJob.h"

#include <optional>

class AudioCdJob : public ConvertingJob {
    Q_OBJECT
public:
    using ConvertingJob::ConvertingJob;
    // The album's title and performer for the CD-TEXT, instead of the tags'.
    void setAlbumText(const QString& title, const QString& performer)
    {
        m_albumTitle = title;
        m_albumPerformer = performer;
    }

protected:
    void addPreparation() override;
    QString outputExtension(const MediaFile&) const override { return QStringLiteral("wav"); }
    ToolCommand conversionCommand(const MediaFile& file, const QString& out) const override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    // The tracks are compared with the WAV files, allowing for the drive's read offset.
    bool verifiesWithChecksums() const override { return false; }

private:
    std::optional<QString> m_albumTitle;
    std::optional<QString> m_albumPerformer;
};
