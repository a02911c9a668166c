#include "core/compilation/MediaFiles.h"

#include "core/compilation/MediaTags.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/compilation/TableSorting.h"
#include "core/tools/TranscoderParsing.h"

#include <QFileInfo>
#include <QThread>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

QString extensionOfName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

bool hasListedExtension(const QString& name, const QStringList& extensions)
{
    const QString extension = extensionOfName(name);
    if (extension.isEmpty())
        return false;
    for (const QString& listed : extensions)
        if (extension == listed.toLower() || extension == listed.toUpper())
            return true;
    return false;
}

QStringList scanFolderForExtensions(const QString& folder, const QStringList& extensions)
{
    // Read by bytes, so that a name that is not UTF-8 is found and kept (PathBytes.h).
    const QByteArray folderBytes = bytesOfPath(folder);
    DIR* dir = ::opendir(folderBytes.constData());
    if (!dir)
        return {};
    QStringList kept;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray nameBytes(entry->d_name);
        if (nameBytes == "." || nameBytes == "..")
            continue;
        const QString name = pathFromBytes(nameBytes);
        if (!hasListedExtension(name, extensions))
            continue;
        // A folder or anything else named like a media file is not one (links followed).
        struct stat st {};
        const QByteArray full = folderBytes + (folderBytes.endsWith('/') ? "" : "/") + nameBytes;
        if (::stat(full.constData(), &st) == 0 && S_ISREG(st.st_mode))
            kept << name;
    }
    ::closedir(dir);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const QString& a, const QString& b) { return standardCompare(a, b) < 0; });
    return kept;
}

namespace {

bool transcoderIsThere(const QString& ffmpegPath)
{
    // Follows the link in the resource folder: a link whose ffmpeg has gone is no transcoder.
    return !ffmpegPath.isEmpty() && QFileInfo(ffmpegPath).isExecutable();
}

// The record's paths and names.
MediaFile recordOfUrl(const QUrl& url)
{
    MediaFile f;
    f.fileUrl = url;
    f.filePath = pathOfUrl(url);
    const qsizetype slash = f.filePath.lastIndexOf('/');
    f.fileName = slash >= 0 ? f.filePath.mid(slash + 1) : f.filePath;
    f.folderPath = slash > 0 ? f.filePath.left(slash) : QStringLiteral("/");
    f.fileExtension = extensionOfName(f.fileName);
    return f;
}

// The rest of the record from the probe of the file, which ffmpeg was given as given.
std::optional<MediaFile> recordFromProbe(MediaFile f, const QString& probe, const QString& given,
                                         LeftOutReason* whyLeftOut, bool needsPicture)
{
    const auto leftOut = [whyLeftOut](LeftOutReason why) {
        if (whyLeftOut)
            *whyLeftOut = why;
        return std::nullopt;
    };
    f.shownDuration = durationTextFromProbe(probe, given);
    if (f.shownDuration.isEmpty())
        return leftOut(LeftOutReason::NoDuration);
    f.durationSeconds = qint64(secondsFromDurationText(f.shownDuration));
    // The exact length, for the totals; the whole seconds of the text when it has no fraction
    // to read.
    f.durationMilliseconds = durationMillisecondsFromProbe(probe, given).value_or(f.durationSeconds * 1000);
    const std::optional<VideoPicture> picture = videoPictureFromProbe(probe, given);
    if (needsPicture && !picture)
        return leftOut(LeftOutReason::NoPicture);
    f.picture = picture.value_or(VideoPicture{});
    const PathState state = pathState(f.filePath);
    f.sizeInBytes = state.exists ? quint64(std::max<qint64>(0, state.size)) : 0;
    f.shownSize = sizeText(f.sizeInBytes);
    setMediaTags(f, mediaTagsFromProbe(probe, given));
    return f;
}

}  // namespace

std::optional<MediaFile> examineMediaFile(const QUrl& url, const QString& ffmpegPath, LeftOutReason* whyLeftOut,
                                          bool needsPicture)
{
    if (!transcoderIsThere(ffmpegPath)) {
        if (whyLeftOut)
            *whyLeftOut = LeftOutReason::NoTranscoder;
        return std::nullopt;
    }
    MediaFile f = recordOfUrl(url);
    // One probe gives the length, the picture and the tags; ffmpeg is given a path it can be
    // handed.
    const QString given = pathForPrograms(f.filePath);
    return recordFromProbe(std::move(f), probeMediaFile(ffmpegPath, given), given, whyLeftOut, needsPicture);
}

QList<ExaminedFile> examineMediaFiles(const QList<QUrl>& urls, const QString& ffmpegPath, bool needsPicture,
                                      const ExaminedOne& examinedOne)
{
    QList<ExaminedFile> examined(urls.size());
    const auto done = [&](qsizetype i) {
        if (examinedOne)
            examinedOne(i, examined[i]);
    };
    if (!transcoderIsThere(ffmpegPath)) {
        for (qsizetype i = 0; i < examined.size(); ++i) {
            examined[i].why = LeftOutReason::NoTranscoder;
            done(i);
        }
        return examined;
    }
    QStringList given;
    given.reserve(urls.size());
    for (const QUrl& url : urls)
        given << pathForPrograms(pathOfUrl(url));
    const auto examineAlone = [&](qsizetype i) {
        examined[i].record = examineMediaFile(urls[i], ffmpegPath, &examined[i].why, needsPicture);
        done(i);
    };
    // One probe of the files not yet examined, each record made as soon as its report is whole.
    // The probe stops at the first file it cannot read, which is then examined alone (for the
    // reason it gives), and a new probe takes the ones after it. A probe that did not answer in
    // time leaves the rest to be examined alone, so that a file that holds ffmpeg up costs one
    // more wait, not one for every file before it.
    qsizetype next = 0;
    while (next < urls.size()) {
        bool answered = false;
        qsizetype i = next;
        const auto probed = [&](qsizetype k, const QString& part) {
            i = next + k;
            examined[i].record = recordFromProbe(recordOfUrl(urls[i]), part, given[i], &examined[i].why, needsPicture);
            done(i++);
        };
        probeMediaFiles(ffmpegPath, given.mid(next), &answered, probed);
        if (!answered) {
            for (; i < urls.size(); ++i)
                examineAlone(i);
        } else if (i < urls.size()) {
            examineAlone(i++);
        }
        next = i;
    }
    return examined;
}

int examinedTogether(qsizetype count)
{
    // Each run of the transcoder at once gets an equal share, at most 32 files so that the bar
    // still moves on a slow disc.
    const qsizetype share = (count + examinationsAtOnce() - 1) / examinationsAtOnce();
    return int(std::clamp<qsizetype>(share, 1, 32));
}

int examinationsAtOnce() { return std::clamp(QThread::idealThreadCount(), 1, 8); }
