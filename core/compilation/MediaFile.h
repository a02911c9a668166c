#pragma once

#include "core/tools/VideoPicture.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

// One listed audio or video file. Complete when appended to its list; never changed after.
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
    QString shownDuration;            // the transcoder's duration text, shown unchanged
    // The file's tags, for the CD-TEXT of an Audio CD; title falls back to the base name.
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    // The picture of a video file, from the same probe; not set for a file without one.
    VideoPicture picture;

    bool operator==(const MediaFile&) const = default;
};
