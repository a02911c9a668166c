/*
 * Picks media files out of a folder by extension and turns a chosen file into a filled record. An
 * examination probes the file once and takes length, picture and tags from that one text. Its
 * checks stop at the first failure, which gives no record and, when the caller asked for it, the
 * reason.
 */
#include "compilation/MediaFiles.h"

#include "compilation/MediaTags.h"
#include "compilation/SizeText.h"
#include "compilation/TableSorting.h"
#include "tools/TranscoderParsing.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

QString extensionOfName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at index 0 marks a hidden name, so ".mp3" has no extension, while "a.tar.gz" gives
    // "gz".
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

bool hasListedExtension(const QString& name, const QStringList& extensions)
{
    const QString extension = extensionOfName(name);
    if (extension.isEmpty())
        return false;
    // Only the all-lower and all-upper spellings match: with "mp3" listed, "a.mp3" and "a.MP3"
    // pass but "a.Mp3" does not.
    for (const QString& listed : extensions)
        if (extension == listed.toLower() || extension == listed.toUpper())
            return true;
    return false;
}

QStringList scanFolderForExtensions(const QString& folder, const QStringList& extensions)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // AllEntries takes in sub-folders, so a folder named "x.mp3" is kept as well. The names come
    // back bare, without the folder's path.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    QStringList kept;
    for (const QString& name : names)
        if (hasListedExtension(name, extensions))
            kept << name;
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QString& a, const QString& b) { return standardCompare(a, b) < 0; });
    return kept;
}

std::optional<NodeMediaFile> examineMediaFile(const QUrl& url, const QString& ffmpegPath, LeftOutReason* whyLeftOut,
                                              bool needsPicture)
{
    // The reason is written only on a refusal; after a success the caller's variable holds what it
    // held before.
    const auto leftOut = [whyLeftOut](LeftOutReason why) {
        if (whyLeftOut)
            *whyLeftOut = why;
        return std::nullopt;
    };
    // Follows the link in the resource folder: a link whose ffmpeg has gone is no transcoder.
    if (ffmpegPath.isEmpty() || !QFileInfo(ffmpegPath).isExecutable())
        return leftOut(LeftOutReason::NoTranscoder);
    NodeMediaFile f;
    f.s_File_URL = url;
    f.s_File_Path = url.toLocalFile();
    const qsizetype slash = f.s_File_Path.lastIndexOf('/');
    f.s_File_Name_With_Extension = slash >= 0 ? f.s_File_Path.mid(slash + 1) : f.s_File_Path;
    // "/Music/a.mp3" gives "/Music"; for "/a.mp3" the slash is at 0, and the root is named instead
    // of leaving the folder empty.
    f.s_Folder_Path = slash > 0 ? f.s_File_Path.left(slash) : QStringLiteral("/");
    f.s_File_Extension = extensionOfName(f.s_File_Name_With_Extension);
    // One probe gives the length, the picture and the tags.
    const QString probe = probeMediaFile(ffmpegPath, f.s_File_Path);
    f.s_Duration = durationTextFromProbe(probe, f.s_File_Path);
    if (f.s_Duration.isEmpty())
        return leftOut(LeftOutReason::NoDuration);
    f.i_Duration_in_Seconds = qint64(Return_Seconds_From_Duration_Str(f.s_Duration));
    const std::optional<VideoPicture> picture = videoPictureFromProbe(probe, f.s_File_Path);
    if (needsPicture && !picture)
        return leftOut(LeftOutReason::NoPicture);
    // A file without a picture gets this far only when the caller did not need one, and then
    // carries a default VideoPicture.
    f.picture = picture.value_or(VideoPicture{});
    const QFileInfo info(f.s_File_Path);
    f.s_File_Size = sizeText(info.exists() ? quint64(std::max<qint64>(0, info.size())) : 0);
    setMediaTags(f, mediaTagsFromProbe(probe, f.s_File_Path));
    return f;
}

// idealThreadCount gives 1 when it cannot tell; 16 threads are cut to 8.
int examinationsAtOnce() { return std::clamp(QThread::idealThreadCount(), 1, 8); }
