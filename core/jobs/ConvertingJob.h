#pragma once
// The jobs that convert the listed files into the working folder before they write them: the
// Audio CD (WAV), the MP3 disc and the video disc (MPEG-2, or the file itself copied when a
// Video Blu-ray takes it as it is). The outputs are named after their sources, numbered apart
// when two share a name, and stamped with their list position so that the drive utility writes
// them in the list's order.

#include "core/compilation/MediaFile.h"
#include "core/jobs/BurnJob.h"

class ConvertingJob : public BurnJob {
    Q_OBJECT
public:
    ConvertingJob(QString what, JobDrive drive, BurnChoices choices, QList<MediaFile> files, QString folder,
                  QString ffmpegPath, QObject* parent = nullptr);

    const QString& folder() const { return m_folder; }

protected:
    void addPreparation() override;
    // The extension of the file made of a listed one, and the command that makes it.
    virtual QString outputExtension(const MediaFile& file) const = 0;
    virtual ToolCommand conversionCommand(const MediaFile& file, const QString& out) const = 0;
    const QString& ffmpegPath() const { return m_ffmpeg; }
    // The files being made, in the list's order, once the steps are built; once converted, each
    // output under its final name (its source's very bytes where the name goes onto the disc).
    const QList<Conversion>& conversions() const { return m_conversions; }
    // How many transcoders run at once: one per core.
    virtual int conversionsAtOnce() const;
    // Whether the outputs' names are the disc's own (the files of an MP3 or data video disc),
    // rather than a step on the way (an Audio CD's WAVs, a DVD's authored titles). A source
    // whose name is not UTF-8 is converted under a plain name; the output then takes its
    // source's very bytes only where the name goes onto the disc.
    virtual bool outputNamesGoOnTheDisc() const { return false; }
    const QList<MediaFile>& files() const { return m_files; }

private:
    QList<Conversion> m_conversions;
    QList<MediaFile> m_files;
    QString m_folder;
    QString m_ffmpeg;
};
