#pragma once
// An Audio CD: the listed files become WAVs, written as tracks in the list's order with the
// files' tags as CD-TEXT, and the tracks read back are compared with the WAVs.

#include "core/jobs/ConvertingJob.h"

class AudioCdJob : public ConvertingJob {
    Q_OBJECT
public:
    using ConvertingJob::ConvertingJob;

protected:
    void addPreparation() override;
    QString outputExtension(const MediaFile&) const override { return QStringLiteral("wav"); }
    ToolCommand conversionCommand(const MediaFile& file, const QString& out) const override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    // The tracks are compared with the WAV files, allowing for the drive's read offset.
    bool verifiesWithChecksums() const override { return false; }
};
