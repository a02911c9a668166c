#pragma once
// A media file's title, artist, album and album artist, read from the transcoder's probe
// ("ffmpeg -i", the one that also gives the length): ffmpeg lists the format's tags under
// the input's "  Metadata:" and a stream's under that stream's "    Metadata:" (where Ogg
// and Opus keep them).

#include "core/compilation/MediaFile.h"

#include <QString>

struct MediaTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;

    bool operator==(const MediaTags&) const = default;
};

// The tags in the probe's text of inputPath: keys compared without case ("TITLE" of a Vorbis
// comment is a title), the format's tags first, the first audio stream's where the format has
// none; the album artist spelled album_artist, albumartist or "album artist". A value of
// several lines (ffmpeg prints the further ones as "<blanks>: more") is one line, joined with
// blanks. Nothing is read before the end of the input's header, which holds the file's name;
// nothing at all from text without that header.
MediaTags mediaTagsFromProbe(const QString& probeOutput, const QString& inputPath);

// Sets the file's tag fields; a file without a title is titled by its base name.
void setMediaTags(MediaFile& file, const MediaTags& tags);
