/*
 * Reads a media file's tags by running ffprobe and parsing its JSON. readMediaTags looks for
 * ffprobe next to ffmpeg, runs the command tagProbe builds and passes the output to
 * mediaTagsFromProbe. That fills one MediaTags from the format's tags and then the stream's; a
 * field is written only while it is empty, so the order of the two calls decides which source
 * wins.
 */
#include "compilation/MediaTags.h"

#include "compilation/MediaFiles.h"
#include "tools/ToolRunner.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Taggers spell the album artist three ways.
bool isAlbumArtistKey(const QString& key)
{
    return key == QLatin1String("album_artist") || key == QLatin1String("albumartist") ||
           key == QLatin1String("album artist");
}

void takeTags(const QJsonObject& tags, MediaTags& into)
{
    // Values are trimmed before they are stored, so a title of blanks leaves the field empty for a
    // later source to fill. A value that is not a JSON string counts as empty too.
    const auto fill = [](QString& field, const QJsonValue& value) {
        if (field.isEmpty())
            field = value.toString().trimmed();
    };
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const QString key = it.key().toLower();
        if (key == QLatin1String("title"))
            fill(into.title, it.value());
        else if (key == QLatin1String("artist"))
            fill(into.artist, it.value());
        else if (key == QLatin1String("album"))
            fill(into.album, it.value());
        else if (isAlbumArtistKey(key))
            fill(into.albumArtist, it.value());
    }
}

}  // namespace

ToolCommand tagProbe(const QString& ffprobePath, const QString& file)
{
    // "file:" keeps a name that looks like a protocol ("a:b.flac") a file.
    return {ffprobePath,
            {"-v", "quiet", "-print_format", "json", "-select_streams", "a:0", "-show_entries",
             "format_tags:stream_tags", "file:" + file}};
}

MediaTags mediaTagsFromProbe(const QByteArray& json)
{
    MediaTags tags;
    // Text that does not parse gives an empty object, and each lookup below then yields an empty
    // one in turn, so no error check is needed.
    const QJsonObject top = QJsonDocument::fromJson(json).object();
    takeTags(top.value(QLatin1String("format")).toObject().value(QLatin1String("tags")).toObject(), tags);
    const QJsonArray streams = top.value(QLatin1String("streams")).toArray();
    // tagProbe selects only "a:0", so the first entry is the first audio stream.
    if (!streams.isEmpty())
        takeTags(streams.first().toObject().value(QLatin1String("tags")).toObject(), tags);
    return tags;
}

QString ffprobeBeside(const QString& ffmpegPath)
{
    if (ffmpegPath.isEmpty())
        return {};
    // The slash is kept: "/x/ffmpeg" gives "/x/ffprobe", and a bare "ffmpeg" gives a bare
    // "ffprobe".
    const qsizetype slash = ffmpegPath.lastIndexOf('/');
    return (slash >= 0 ? ffmpegPath.left(slash + 1) : QString()) + QStringLiteral("ffprobe");
}

void readMediaTags(NodeMediaFile& file, const QString& ffmpegPath)
{
    const QString ffprobe = ffprobeBeside(ffmpegPath);
    MediaTags tags;
    if (!ffprobe.isEmpty() && QFileInfo(ffprobe).isExecutable())
        tags = mediaTagsFromProbe(ToolRunner::query(tagProbe(ffprobe, file.s_File_Path)).toUtf8());
    // All four fields are overwritten, even with empty text, so tags from an earlier reading do
    // not linger.
    file.s_Title = tags.title;
    file.s_Artist = tags.artist;
    file.s_Album = tags.album;
    file.s_Album_Artist = tags.albumArtist;
    if (file.s_Title.isEmpty()) {
        const QString& name = file.s_File_Name_With_Extension;
        const QString extension = extensionOfName(name);
        // The extra 1 drops the dot: "song.flac" keeps 9 - 4 - 1 = 4 characters, "song".
        file.s_Title = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    }
}
