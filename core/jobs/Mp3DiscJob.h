#pragma once
// An MP3 CD or DVD: the listed files become MP3s, written as a data disc.

#include "core/jobs/ConvertingJob.h"

class Mp3DiscJob : public ConvertingJob {
    Q_OBJECT
public:
    using ConvertingJob::ConvertingJob;

protected:
    QString outputExtension(const MediaFile&) const override { return QStringLiteral("mp3"); }
    bool outputNamesGoOnTheDisc() const override { return true; }
    ToolCommand conversionCommand(const MediaFile& file, const QString& out) const override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
};
