/*
 * Writes the XML from which dvdauthor builds a video DVD, reads progress from the output lines of
 * the authoring and imaging tools, and derives the disc's volume name. titlesXml gives each title
 * a pgc of its own and takes its chapter marks from chapterTimes. No function keeps anything
 * between calls.
 */
#include "tools/DvdAuthoring.h"

#include "VolumeId.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace DvdAuthoring {

namespace {
constexpr quint64 chapterSeconds = 5 * 60;
}

QString chapterTimes(quint64 seconds)
{
    QStringList starts{QStringLiteral("0")};
    // The end itself gets no chapter: 600 seconds give "0,5:00", 601 give "0,5:00,10:00". Minutes
    // run on past 59, as in "65:00".
    for (quint64 t = chapterSeconds; t < seconds; t += chapterSeconds)
        starts << QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
    return starts.join(',');
}

QByteArray titlesXml(const QList<Title>& titles, bool ntsc)
{
    const QString format = ntsc ? QStringLiteral("ntsc") : QStringLiteral("pal");
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("dvdauthor");
    // No menu: the disc's first-play command starts title 1. The menus element only carries
    // the standard, which dvdauthor needs for the disc's own tables even without a menu.
    w.writeStartElement("vmgm");
    w.writeTextElement("fpc", QStringLiteral("jump title 1;"));
    w.writeStartElement("menus");
    w.writeEmptyElement("video");
    w.writeAttribute("format", format);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement("titleset");
    w.writeStartElement("titles");
    w.writeEmptyElement("video");
    w.writeAttribute("format", format);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        w.writeStartElement("pgc");
        w.writeEmptyElement("vob");
        w.writeAttribute("file", titles[i].file);
        w.writeAttribute("chapters", chapterTimes(titles[i].seconds));
        // dvdauthor counts titles from 1, so index 0 jumps to title 2; the last title exits.
        w.writeTextElement("post", i + 1 < titles.size() ? QStringLiteral("jump title %1;").arg(i + 2)
                                                         : QStringLiteral("exit;"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

std::optional<ProgressLine> authoringProgressOf(const QString& line)
{
    // These lines show only that work goes on, so no percentage is set.
    if (!line.trimmed().startsWith(QLatin1String("STAT:")))
        return std::nullopt;
    ProgressLine p;
    p.phase = QStringLiteral("authoring");
    return p;
}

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
    // Trimmed after the cut, which can itself leave an underscore at the end.
    while (!id.empty() && id.back() == '_')
        id.pop_back();
    // Without a slash lastIndexOf gives -1, and mid(0) takes the whole name.
    if (id.empty())
        id = tarnovix::platform::isoVolumeId(workingFolder.mid(workingFolder.lastIndexOf('/') + 1).toStdString());
    return QString::fromStdString(id);
}

}  // namespace DvdAuthoring
