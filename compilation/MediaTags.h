#pragma once
// A media file's title, artist, album and album artist, as ffprobe reports them: among the
// format's tags for most files, among the audio stream's tags for Ogg and Opus.

#include "compilation/NodeMediaFile.h"
#include "tools/ToolCommand.h"

#include <QByteArray>
#include <QString>

struct MediaTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;

    bool operator==(const MediaTags&) const = default;
};

// ffprobe's JSON of the format's and the first audio stream's tags.
ToolCommand tagProbe(const QString& ffprobePath, const QString& file);

// The tags in such JSON: keys compared without case ("TITLE" of a Vorbis comment is a title),
// the format's tags first, the stream's where the format has none. Nothing for text that is
// not that JSON.
MediaTags mediaTagsFromProbe(const QByteArray& json);

// ffprobe beside the given ffmpeg (Resources/ffprobe beside Resources/ffmpeg).
QString ffprobeBeside(const QString& ffmpegPath);

// Fills the file's tag fields from ffprobe; a file without a title tag (or without ffprobe to
// ask) is titled by its base name. Safe on any thread.
void readMediaTags(NodeMediaFile& file, const QString& ffmpegPath);
