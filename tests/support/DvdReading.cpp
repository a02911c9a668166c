/*
 * Reads a written disc back in two independent ways. readDvd runs the lsdvd tool, cuts the XML out
 * of its standard output and walks it with a stack of element names to fill the titles.
 * volumeDescriptors reads the image's blocks itself and needs no tool. Both report failure through
 * their result, an unset read flag or a short list, and leave the verdict to the test.
 */
#include "support/DvdReading.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

namespace testsupport {

DvdReading readDvd(const QString& imageOrFolder)
{
    DvdReading r;
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("lsdvd"), {"-a", "-v", "-c", "-Ox", imageOrFolder});
    // The start has no time limit, the run has two minutes; past that the result goes back with
    // read false and no output.
    if (!p.waitForStarted(-1) || !p.waitForFinished(120000))
        return r;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    r.output = out + QString::fromUtf8(p.readAllStandardError());
    // libdvdread's banner comes before the description.
    const qsizetype start = out.indexOf(QLatin1String("<?xml"));
    if (p.exitCode() != 0 || start < 0)
        return r;
    QXmlStreamReader xml(out.mid(start));
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // path holds the open elements from the root down, because the name alone is not
            // enough: lsdvd/track/format is the video standard, lsdvd/track/audio/format an audio
            // format.
            path << xml.name().toString();
            const QString at = path.join('/');
            if (at == "lsdvd/track")
                r.titles << DvdTitle{};
            else if (at == "lsdvd/track/chapter")
                ++r.titles.last().chapters;
            else if (at == "lsdvd/title")
                r.volume = xml.readElementText(), path.removeLast();
            else if (at == "lsdvd/track/length")
                r.titles.last().seconds = xml.readElementText().toDouble(), path.removeLast();
            else if (at == "lsdvd/track/format")
                r.titles.last().standard = xml.readElementText(), path.removeLast();
            else if (at == "lsdvd/track/aspect")
                r.titles.last().aspect = xml.readElementText(), path.removeLast();
            else if (at == "lsdvd/track/audio/format")
                r.titles.last().audio << xml.readElementText(), path.removeLast();
        } else if (xml.isEndElement()) {
            // readElementText has already consumed its element's end tag, so the branches that
            // call it pop the path themselves; the other elements are popped here.
            path.removeLast();
        }
    }
    r.read = !xml.hasError();
    if (xml.hasError())
        r.output += "\n" + xml.errorString();
    return r;
}

QStringList volumeDescriptors(const QString& image)
{
    QStringList ids;
    QFile f(image);
    if (!f.open(QIODevice::ReadOnly))
        return ids;
    static const QStringList known{"CD001", "BEA01", "NSR02", "NSR03", "TEA01", "BOOT2", "CDW02"};
    for (qint64 block = 16; f.seek(block * 2048); ++block) {
        const QByteArray head = f.read(6);
        if (head.size() < 6)
            break;
        // Byte 0 is the descriptor's type; the identifier fills bytes 1 to 5.
        const QString id = QString::fromLatin1(head.mid(1, 5));
        if (!known.contains(id))
            break;
        ids << id;
    }
    return ids;
}

}  // namespace testsupport
