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

QByteArray cdTextSheetText(const QList<MediaFile>& files)
{
    return cdTextSheetText(files, albumTitleOf(files), albumPerformerOf(files));
}

QByteArray cdTextSheetText(const QList<MediaFile>& files, const QString& albumTitle, const QString& albumPerformer)
{
    QByteArray text = sheetLine("TITLE", albumTitle) + sheetLine("PERFORMER", albumPerformer);
    for (const MediaFile& f : files) {
        text += "TRACK\n";
        text += sheetLine("TITLE", trackTitleOf(f));
        text += sheetLine("PERFORMER", trackArtistOf(f));
    }
    return text;
}
