/*
 * Prepares the text used in authoring a DVD and interprets the progress lines that come back.
 * titlesXml writes dvdauthor's control file: it groups the titles into title sets, takes the
 * chapter marks from chapterTimes and links the titles so that they play in list order and then
 * stop. The two progress functions each turn one line of output into a ProgressLine, or nothing
 * when it is some other line. volumeId derives a name for the disc, with the working folder as
 * fallback.
 */
#include "core/tools/DvdAuthoring.h"

#include "utilities/sessions/VolumeId.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace DvdAuthoring {

namespace {
constexpr quint64 chapterSeconds = quint64{5} * 60;
}

// A mark at 0 and then every five minutes, strictly before the end: 750 seconds give
// "0,5:00,10:00", while 600 give "0,5:00", with no empty chapter at the end. Minutes are not
// carried into hours, so 3900 seconds is written as 65:00.
QString chapterTimes(quint64 seconds)
{
    QStringList starts{QStringLiteral("0")};
    for (quint64 t = chapterSeconds; t < seconds; t += chapterSeconds)
        starts << QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
    return starts.join(',');
}

QByteArray titlesXml(const QList<Title>& titles, bool ntsc)
{
    // A title set holds at most 99 titles.
    constexpr qsizetype titlesPerSet = 99;
    // Index of the first title of each set. Only neighbours are compared, which keeps the playing
    // order: wide, wide, normal gives 0 and 2, and wide, normal, wide gives three sets. With 120
    // titles of one aspect the sets start at 0 and 99.
    QList<qsizetype> setStarts;
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (setStarts.isEmpty() || titles[i].aspect != titles[i - 1].aspect || i - setStarts.last() == titlesPerSet)
            setStarts << i;
    const bool severalSets = setStarts.size() > 1;

    const QString format = ntsc ? QStringLiteral("ntsc") : QStringLiteral("pal");
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("dvdauthor");
    // The disc's first-play command starts title 1. The menus element carries the standard,
    // which dvdauthor needs for the disc's own tables even without a menu, and, with several
    // title sets, the menu that goes from one set to the next.
    w.writeStartElement("vmgm");
    w.writeTextElement("fpc", QStringLiteral("jump title 1;"));
    w.writeStartElement("menus");
    w.writeEmptyElement("video");
    w.writeAttribute("format", format);
    if (severalSets) {
        // g0 carries the disc-wide number of the title to play next. Sets starting at 0, 2 and 5
        // give tests for 3 and 6; g0 is cleared before the jump so that a later entry into this
        // menu falls through to title 1.
        QString pre;
        for (qsizetype s = 1; s < setStarts.size(); ++s)
            pre += QStringLiteral("if (g0 eq %1) { g0 = 0; jump title %1; } ").arg(setStarts[s] + 1);
        pre += QStringLiteral("jump title 1;");
        w.writeStartElement("pgc");
        w.writeTextElement("pre", pre);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    for (qsizetype s = 0; s < setStarts.size(); ++s) {
        const qsizetype first = setStarts[s];
        const qsizetype end = s + 1 < setStarts.size() ? setStarts[s + 1] : titles.size();
        const bool wide = titles[first].aspect == VideoFormats::DvdAspect::Wide;
        w.writeStartElement("titleset");
        w.writeStartElement("titles");
        w.writeEmptyElement("video");
        w.writeAttribute("format", format);
        // The first title speaks for the whole set, because a change of aspect starts a new one.
        w.writeAttribute("aspect", VideoFormats::aspectText(titles[first].aspect));
        if (wide)
            w.writeAttribute("widescreen", "nopanscan");
        for (qsizetype i = first; i < end; ++i) {
            w.writeStartElement("pgc");
            w.writeEmptyElement("vob");
            w.writeAttribute("file", titles[i].file);
            w.writeAttribute("chapters", chapterTimes(titles[i].seconds));
            // What follows this title. With three titles in sets starting at 0 and 2, the first
            // jumps to title 2 of its set, the second sets g0 to 3 and goes through the disc menu,
            // because a title set cannot jump straight into another, and the third exits.
            QString post;
            if (i + 1 == titles.size())
                post = QStringLiteral("exit;");
            else if (i + 1 < end)
                post = QStringLiteral("jump title %1;").arg(i + 2 - first);  // numbered within the set
            else
                post = QStringLiteral("g0 = %1; call vmgm menu 1;").arg(i + 2);  // numbered on the disc
            w.writeTextElement("post", post);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// These lines carry no percentage that is read here, so only the phase is set.
std::optional<ProgressLine> authoringProgressOf(const QString& line)
{
    if (!line.trimmed().startsWith(QLatin1String("STAT:")))
        return std::nullopt;
    ProgressLine p;
    p.phase = QStringLiteral("authoring");
    return p;
}

// Takes the number at the start of the line: " 12.34% done" gives 12.34, and a value above 100 is
// reported as 100.
std::optional<ProgressLine> imageProgressOf(const QString& line)
{
    static const QRegularExpression done(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)% done"));
    const QRegularExpressionMatch m = done.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    ProgressLine p;
    p.phase = QStringLiteral("building");
    p.percent = std::min(m.captured(1).toDouble(), 100.0);
    return p;
}

QString volumeId(const QString& discName, const QString& workingFolder)
{
    std::string id = tarnovix::platform::volumeIdCharacters(discName.toStdString());
    if (id.size() > 32)
        id.resize(32);
    // Stripped after the cut, since cutting at 32 can leave an underscore at the end.
    while (!id.empty() && id.back() == '_')
        id.pop_back();
    // Nothing usable was left of the name, so the last part of the folder's path is used:
    // "/home/u/Disc" passes on "Disc". Without a slash, lastIndexOf gives -1 and the whole string
    // is taken.
    if (id.empty())
        id = tarnovix::platform::isoVolumeId(workingFolder.mid(workingFolder.lastIndexOf('/') + 1).toStdString());
    return QString::fromStdString(id);
}

}  // namespace DvdAuthoring
