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

QString albumTitleOf(const QList<NodeMediaFile>& files)
{
    for (const NodeMediaFile& f : files)
        if (!f.s_Album.isEmpty())
            return f.s_Album;
    return {};
}

QString albumPerformerOf(const QList<NodeMediaFile>& files)
{
    for (const NodeMediaFile& f : files)
        if (!f.s_Album_Artist.isEmpty())
            return f.s_Album_Artist;
    QString shared;
    for (const NodeMediaFile& f : files) {
        if (f.s_Artist.isEmpty())
            continue;
        if (!shared.isEmpty() && shared != f.s_Artist)
            return {};
        shared = f.s_Artist;
    }
    return shared;
}

QByteArray cdTextSheetText(const QList<NodeMediaFile>& files)
{
    QByteArray text = sheetLine("TITLE", albumTitleOf(files)) + sheetLine("PERFORMER", albumPerformerOf(files));
    for (const NodeMediaFile& f : files) {
        text += "TRACK\n";
        text += sheetLine("TITLE", f.s_Title);
        text += sheetLine("PERFORMER", f.s_Artist.isEmpty() ? f.s_Album_Artist : f.s_Artist);
    }
    return text;
}
