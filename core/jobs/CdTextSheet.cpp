/*
 * Writes the album and track texts as KEY=value lines and measures how much room they take as
 * CD-TEXT. Both go through oneLine(), so the count is made on the same text that the sheet
 * carries.
 */
#include "core/jobs/CdTextSheet.h"

#include "utilities/audio/CdTextRendering.h"

#include <algorithm>

namespace {

// A line break inside a value would start a new line of the sheet. simplified() then trims the
// ends and joins runs of spaces: "A", CR, LF, "B" becomes "A B".
QString oneLine(const QString& value)
{
    QString line = value;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line.simplified();
}

QByteArray sheetLine(const char* key, const QString& value)
{
    return QByteArray(key) + '=' + oneLine(value).toUtf8() + '\n';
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

int cdTextPacksNeeded(const QList<MediaFile>& files, const QString& albumTitle, const QString& albumPerformer)
{
    namespace cdtext = tarnovix::platform::cdtext;
    // The texts as the sheet carries them, which is how the utility reads them.
    const auto text = [](const QString& value) { return oneLine(value).toStdString(); };
    std::vector<std::string> titles, performers;
    // One track with a title is enough to count titles for the whole disc; performers are judged
    // apart in the same way.
    bool anyTitle = !oneLine(albumTitle).isEmpty(), anyPerformer = !oneLine(albumPerformer).isEmpty();
    for (const MediaFile& f : files) {
        titles.push_back(text(trackTitleOf(f)));
        performers.push_back(text(trackArtistOf(f)));
        anyTitle = anyTitle || !titles.back().empty();
        anyPerformer = anyPerformer || !performers.back().empty();
    }
    // With no text anywhere there is nothing to render, so no packs are needed.
    if (!anyTitle && !anyPerformer)
        return 0;
    // The limit applies to each block by itself, so the fullest one counts, not the sum.
    int most = 0;
    for (const cdtext::RenderedBlock& block :
         cdtext::renderBlocks(text(albumTitle), text(albumPerformer), titles, performers))
        most = std::max(most, cdtext::packsOfBlock(block, anyTitle, anyPerformer));
    return most;
}

int cdTextPacksAvailable() { return tarnovix::platform::cdtext::kPacksInBlock; }
