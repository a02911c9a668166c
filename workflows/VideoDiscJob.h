#pragma once
// A video disc: the listed files become MPEG-2 program streams, written as a data disc.

#include "workflows/ConvertingJob.h"

class VideoDiscJob : public ConvertingJob {
    Q_OBJECT
public:
    // videoFormat and audioFormat as the video settings keep them ("0": NTSC, AC-3).
    VideoDiscJob(QString what, JobDrive drive, BurnChoices choices, QList<NodeMediaFile> files, QString folder,
                 QString ffmpegPath, QString videoFormat, QString audioFormat, QObject* parent = nullptr);

protected:
    QString outputExtension() const override { return QStringLiteral("mpg"); }
    ToolCommand conversionCommand(const QString& in, const QString& out) const override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    // A video encoder keeps several cores busy on its own: half as many at once, at least one.
    int conversionsAtOnce() const override { return std::max(1, ConvertingJob::conversionsAtOnce() / 2); }

private:
    QString m_videoFormat;
    QString m_audioFormat;
};
