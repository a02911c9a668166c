#include "core/jobs/CdTextSheet.h"

namespace {

QByteArray sheetLine(const char* key, const QString& value)
{
    QString oneLine = value;
    for (QChar& c : oneLine)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return QByteArray(key) + '=' + oneLine.simplified().toUtf8() + '\n';
}

}  // namespace

QString albumTitleOf(const QList<MediaFile>& files)
{
    for (const MediaFile& f : files)
        if (!f.album.isEmpty())
            return f.album;
    return {};
}

QString albumPerformerOf(const QList<MediaFile>& files)
{
    for (const MediaFile& f : files)
        if (!f.albumArtist.isEmpty())
            return f.albumArtist;
    QString shared;
    for (const MediaFile& f : files) {
        if (f.artist.isEmpty())
            continue;
        if (!shared.isEmpty() && shared != f.artist)
            return {};
        shared = f.artist;
    }
    return shared;
}

QByteArray cdTextSheetText(const QList<MediaFile>& files)
{
    QByteArray text = sheetLine("TITLE", albumTitleOf(files)) + sheetLine("PERFORMER", albumPerformerOf(files));
    for (const MediaFile& f : files) {
        text += "TRACK\n";
        text += sheetLine("TITLE", f.title);
        text += sheetLine("PERFORMER", f.artist.isEmpty() ? f.albumArtist : f.artist);
    }
    return text;
}
