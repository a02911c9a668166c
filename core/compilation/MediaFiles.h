#pragma once
// What the Audio and Video tabs accept, how a folder is scanned for it, and how one file
// becomes a record of the media list.

#include "core/compilation/MediaFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// In the order the open panel offers them; lower case, without the point. Every caller (the
// panel's filter, Add Folder) reads these two tables, and takes each extension in both cases.
inline const QStringList audioExtensions{"wma",  "wav", "cda", "mp3",  "mp2", "mpga", "m4a", "flac", "ogg", "oga",
                                         "opus", "aac", "aif", "aiff", "ape", "wv",   "ac3", "dts",  "mka", "webm"};
inline const QStringList videoExtensions{"wmv", "mov",  "mpg",    "mpeg", "mpe",  "avi",  "asf", "asx",
                                         "qt",  "mp4",  "mpeg-4", "flv",  "ts",   "3gp",  "fli", "m1v",
                                         "m2v", "mjpg", "m4v",    "mkv",  "webm", "m2ts", "mts", "vob"};

// The part of a name after its last point; empty when it has none (a leading point, as in a
// hidden ".profile", starts no extension).
QString extensionOfName(const QString& name);

// True when the name's extension is one of the given ones in lower or in upper case, the two
// cases the open panel offers: "b.MP3" is an "mp3", "b.Mp3" is not.
bool hasListedExtension(const QString& name, const QStringList& extensions);

// The names of the files directly inside a folder (hidden ones included, links followed;
// a sub-folder or anything else that is not a file is not taken, whatever its name, and
// nothing is descended into) that have one of the given extensions, whatever their bytes
// (PathBytes.h), in natural name order ("track2"
// before "Track10", the order the tables sort by), not the folder's own listing order. A
// folder that cannot be listed gives none.
QStringList scanFolderForExtensions(const QString& folder, const QStringList& extensions);

// Why a file was left out of the list.
enum class LeftOutReason {
    NoTranscoder,  // ffmpeg is not there to measure it
    NoDuration,    // ffmpeg reports no length for it (not media it can read, or "N/A")
    NoPicture,     // it has no picture, and the Video list asked for one
};

// The record of one file: its paths and names, its size text (0 bytes when its attributes
// cannot be read) and its length from the transcoder's probe. Nothing when the transcoder is
// missing or reports no length: the file is not media it can read (a text file named .mp3, a
// hidden companion file, a folder whose name ends in a listed extension), and would only fail
// at burn time; whyLeftOut, when given, then says which. With needsPicture (the Video list), a
// file whose probe shows no picture (sound only, or a cover picture) is left out too. Safe on
// any thread.
std::optional<MediaFile> examineMediaFile(const QUrl& url, const QString& ffmpegPath,
                                          LeftOutReason* whyLeftOut = nullptr, bool needsPicture = false);

// One file's examination among several: its record, or why it was left out.
struct ExaminedFile {
    std::optional<MediaFile> record;
    LeftOutReason why = LeftOutReason::NoDuration;
};

// The files examined as examineMediaFile examines each, in their order, with as few runs of the
// transcoder as it allows: one probe reads them all, one after another (the transcoder's start
// costs far more than reading a header), and a file it cannot read is examined alone. Each
// file's examination is handed to examinedOne (with its index in urls), when given, as soon as
// it is done, on the calling thread. Safe on any thread.
using ExaminedOne = std::function<void(qsizetype index, const ExaminedFile& examined)>;
QList<ExaminedFile> examineMediaFiles(const QList<QUrl>& urls, const QString& ffmpegPath, bool needsPicture = false,
                                      const ExaminedOne& examinedOne = {});

// How many files of an adding job of count files one probe examines: the job's files shared
// out evenly over the probes at once, and never so many that the bar stops moving.
int examinedTogether(qsizetype count);

// How many files an adding job examines at once: one probe per core, at most 8 (more would
// only wait on the disc).
int examinationsAtOnce();
