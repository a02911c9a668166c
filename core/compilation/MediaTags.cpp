#include "core/compilation/MediaTags.h"

#include "core/compilation/MediaFiles.h"
#include "core/tools/TranscoderParsing.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace {

// Taggers spell the album artist three ways.
bool isAlbumArtistKey(const QString& key)
{
    return key == QLatin1String("album_artist") || key == QLatin1String("albumartist") ||
           key == QLatin1String("album artist");
}

struct Tag {
    QString key;  // lower case
    QString value;
};

// ffmpeg prints a tag as the key left-aligned in 16 bytes (longer keys in full), ": " and the
// value, each further line of the value the same with a blank key. The key and the value may
// both hold ": ", so the separator is the first one that at least 16 bytes precede.
std::optional<qsizetype> separatorOfTagLine(QStringView entry)
{
    constexpr qsizetype keyWidth = 16;
    for (qsizetype at = entry.indexOf(u": "); at >= 0; at = entry.indexOf(u": ", at + 1))
        if (entry.first(at).toUtf8().size() >= keyWidth)
            return at;
    return std::nullopt;
}

// One line of a value as printed. ffmpeg cuts a line at 255 bytes, which can split a letter:
// what is left of it is dropped rather than written to the disc.
QString valueLine(QStringView text)
{
    while (text.endsWith(QChar::ReplacementCharacter))
        text.chop(1);
    return text.toString();
}

// The tags of the "Metadata:" block whose entries start at lines[from], indented by indent
// blanks; the block ends at the first line indented less.
QList<Tag> tagsOfBlock(const QList<QStringView>& lines, qsizetype from, qsizetype indent)
{
    const QString blanks(indent, u' ');
    QList<Tag> tags;
    for (qsizetype i = from; i < lines.size() && lines[i].startsWith(blanks); ++i) {
        const QStringView entry = lines[i].mid(indent);
        const std::optional<qsizetype> separator = separatorOfTagLine(entry);
        if (!separator)
            continue;
        const QStringView key = entry.first(*separator).trimmed();
        const QString value = valueLine(entry.mid(*separator + 2));
        if (key.isEmpty()) {
            if (!tags.isEmpty())
                tags.last().value += u' ' + value;
        } else {
            tags.append({key.toString().toLower(), value});
        }
    }
    return tags;
}

void takeTags(const QList<Tag>& tags, MediaTags& into)
{
    const auto fill = [](QString& field, const QString& value) {
        if (field.isEmpty())
            field = value.trimmed();
    };
    for (const Tag& tag : tags) {
        if (tag.key == QLatin1String("title"))
            fill(into.title, tag.value);
        else if (tag.key == QLatin1String("artist"))
            fill(into.artist, tag.value);
        else if (tag.key == QLatin1String("album"))
            fill(into.album, tag.value);
        else if (isAlbumArtistKey(tag.key))
            fill(into.albumArtist, tag.value);
    }
}

}  // namespace

MediaTags mediaTagsFromProbe(const QString& probeOutput, const QString& inputPath)
{
    MediaTags tags;
    const std::optional<QStringView> report = inputReportOfProbe(probeOutput, inputPath);
    if (!report)
        return tags;
    const QList<QStringView> lines = report->split(u'\n');
    // The format's block comes straight after the header, before the duration line.
    if (!lines.isEmpty() && lines.first() == u"  Metadata:")
        takeTags(tagsOfBlock(lines, 1, 4), tags);
    // A stream's block comes straight after its line; only the first audio stream's is read.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(u"  Stream #") || !lines[i].contains(u": Audio:"))
            continue;
        if (i + 1 < lines.size() && lines[i + 1] == u"    Metadata:")
            takeTags(tagsOfBlock(lines, i + 2, 6), tags);
        break;
    }
    return tags;
}

void setMediaTags(MediaFile& file, const MediaTags& tags)
{
    file.title = tags.title;
    file.artist = tags.artist;
    file.album = tags.album;
    file.albumArtist = tags.albumArtist;
    if (file.title.isEmpty()) {
        const QString& name = file.fileName;
        const QString extension = extensionOfName(name);
        file.title = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    }
}
