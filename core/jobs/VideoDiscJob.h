#pragma once
// A video disc: the listed files become MPEG-2 program streams. A Video DVD's are in the video
// settings' standard, each in the shape nearer its own (4:3 or 16:9), then authored as
// DVD-Video (one title per file, in the list's order, no menu) and burnt as an image with the
// UDF bridge that players read. A Video Blu-ray is written as a data disc of the files: a file
// a Blu-ray player takes is copied as it is, any other converted at its own size and rate
// (tools/VideoFormats).

#include "core/jobs/ConvertingJob.h"
#include "core/settings/VideoSettings.h"

class VideoDiscJob : public ConvertingJob {
    Q_OBJECT
public:
    enum class Layout {
        DvdVideo,  // VIDEO_TS, for a DVD player
        DataDisc,  // the MPEG-2 files as they are
    };
    VideoDiscJob(QString what, JobDrive drive, BurnChoices choices, QList<MediaFile> files, QString folder,
                 QString ffmpegPath, VideoSettings video, Layout layout, QObject* parent = nullptr);

    // Where the authoring puts VIDEO_TS, and the image made of it: both in the working folder.
    QString dvdFolder() const { return folder() + QStringLiteral("/DVD"); }
    QString imagePath() const { return folder() + QStringLiteral("/disc.iso"); }

protected:
    void addPreparation() override;
    QString outputExtension(const MediaFile& file) const override;
    bool outputNamesGoOnTheDisc() const override { return m_layout == Layout::DataDisc; }
    ToolCommand conversionCommand(const MediaFile& file, const QString& out) const override;
    ToolCommand writeCommand(const QString& checksums) const override;
    ToolCommand verifyCommand(const QString& checksums) const override;
    void removeWhatWasMade() override;
    // A video encoder keeps several cores busy on its own: half as many at once, at least one.
    int conversionsAtOnce() const override { return std::max(1, ConvertingJob::conversionsAtOnce() / 2); }

private:
    bool ntsc() const { return m_video.ntsc(); }
    // A Video Blu-ray's file that goes onto the disc as it is.
    bool copiedAsItIs(const MediaFile& file) const;
    // Writes the titles' list for the authoring; false when it could not (the job has failed).
    bool writeTitles();
    QString titlesPath() const { return folder() + QStringLiteral("/dvdauthor.xml"); }

    VideoSettings m_video;
    Layout m_layout;
    bool m_authored = false;  // the DVD folder is ours to remove
};
