#pragma once

#include "core/tools/VideoPicture.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

// One listed audio or video file. Complete when appended to its list; afterwards only the
// user's title and artist for the disc change (the tags as read stay).
struct MediaFile {
    QUrl fileUrl;                     // the file as a URL (preview player)
    QString filePath;                 // absolute path (transcoder input, path sort key)
    QString folderPath;               // filePath without its last component (path column)
    QString fileName;                 // last component (file column)
    QString fileExtension;            // extension without the point; empty when none
    QString shownSize;                // size text of sizeInBytes
    quint64 sizeInBytes = 0;          // the file's byte count (the size column sorts on it)
    qint64 durationSeconds = 0;       // whole seconds of shownDuration
    qint64 durationMilliseconds = 0;  // the length as exactly as the probe gives it, in ms
    QString shownDuration;            // the transcoder's duration text ("00:03:05.02")
    // The file's tags, for the CD-TEXT of an Audio CD; title falls back to the base name.
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    // The title and artist the user gave the track in the Audio list, for this session only.
    std::optional<QString> editedTitle;
    std::optional<QString> editedArtist;
    // The picture of a video file, from the same probe; not set for a file without one.
    VideoPicture picture;

    bool operator==(const MediaFile&) const = default;
};

// The track's title and artist on an Audio CD: what the user gave it, else its title tag (or
// base name), and its artist tag, else its album artist.
inline QString trackTitleOf(const MediaFile& f) { return f.editedTitle.value_or(f.title); }
inline QString trackArtistOf(const MediaFile& f)
{
    return f.editedArtist.value_or(f.artist.isEmpty() ? f.albumArtist : f.artist);
}

// The same file with the same tags, whatever the user made of its title and artist (every
// field but the edited ones: a field added above belongs here too).
inline bool isSameFile(const MediaFile& a, const MediaFile& b)
{
    return a.fileUrl == b.fileUrl && a.filePath == b.filePath && a.folderPath == b.folderPath &&
           a.fileName == b.fileName && a.fileExtension == b.fileExtension && a.shownSize == b.shownSize &&
           a.sizeInBytes == b.sizeInBytes && a.durationSeconds == b.durationSeconds &&
           a.durationMilliseconds == b.durationMilliseconds && a.shownDuration == b.shownDuration &&
           a.title == b.title && a.artist == b.artist && a.album == b.album && a.albumArtist == b.albumArtist &&
           a.picture == b.picture;
}
