#pragma once

#include "core/tools/VideoPicture.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

// One listed audio or video file. Complete when appended to its list; never changed after.
struct NodeMediaFile {
    QUrl s_File_URL;                    // the file as a URL (preview player)
    QString s_File_Path;                // absolute path (transcoder input, path sort key)
    QString s_Folder_Path;              // s_File_Path without its last component (path column)
    QString s_File_Name_With_Extension; // last component (file column)
    QString s_File_Extension;           // extension without the point; empty when none
    QString s_File_Size;                // size text of i_Size_in_Bytes
    quint64 i_Size_in_Bytes = 0;        // the file's byte count (the size column sorts on it)
    qint64 i_Duration_in_Seconds = 0;   // whole seconds of s_Duration
    qint64 i_Duration_in_Milliseconds = 0; // the length as exactly as the probe gives it, in ms
    QString s_Duration;                 // the transcoder's duration text, shown unchanged
    // The file's tags, for the CD-TEXT of an Audio CD; s_Title falls back to the base name.
    QString s_Title;
    QString s_Artist;
    QString s_Album;
    QString s_Album_Artist;
    // The picture of a video file, from the same probe; not set for a file without one.
    VideoPicture picture;

    bool operator==(const NodeMediaFile&) const = default;
};
