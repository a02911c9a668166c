/*
 * Turns the bytes a child prints into progress records and other text. feed() appends a piece to
 * m_pending, and take() cuts off the lines that are whole and hands the non-blank ones to
 * parseProgressLine(); what that turns down lands in otherLines. An unfinished tail stays in
 * m_pending for the next feed(), or for finish(), which takes it as a line. phaseTitle() stands
 * apart from this and gives a phase word its translated title.
 */
#include "core/tools/ProgressLines.h"

#include <QCoreApplication>

#include <cmath>

namespace {

std::optional<double> number(QStringView text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<ProgressLine> parseProgressLine(QStringView line)
{
    line = line.trimmed();
    if (!line.startsWith(u"progress "))
        return std::nullopt;
    ProgressLine p;
    for (QStringView field : line.mid(9).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = field.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QStringView key = field.left(eq);
        const QStringView value = field.mid(eq + 1);
        if (key == u"phase") {
            p.phase = value.toString();
            continue;
        }
        const bool known = key == u"percent" || key == u"done" || key == u"total" || key == u"rate" ||
                           key == u"speed" || key == u"buffer";
        if (!known)
            continue;
        // One bad figure in a known field drops the whole line, which take() then files under
        // otherLines.
        const std::optional<double> v = number(value);
        if (!v)
            return std::nullopt;
        if (key == u"percent")
            p.percent = std::min(*v, 100.0);
        else if (key == u"done")
            p.done = qint64(*v);
        else if (key == u"total")
            p.total = qint64(*v);
        else if (key == u"rate")
            p.bytesPerSecond = *v;
        else if (key == u"speed")
            p.speedX = *v;
        else
            p.bufferFill = int(std::min(*v, 100.0));
    }
    if (p.phase.isEmpty())
        return std::nullopt;
    return p;
}

QString phaseTitle(const QString& phase)
{
    static const struct {
        const char* word;
        const char* title;
    } titles[] = {
        {"starting", QT_TRANSLATE_NOOP("ProgressLines", "Preparing the drive")},
        {"writing", QT_TRANSLATE_NOOP("ProgressLines", "Writing")},
        {"closing", QT_TRANSLATE_NOOP("ProgressLines", "Closing the disc")},
        {"erasing", QT_TRANSLATE_NOOP("ProgressLines", "Erasing")},
        {"formatting", QT_TRANSLATE_NOOP("ProgressLines", "Formatting")},
        {"reading", QT_TRANSLATE_NOOP("ProgressLines", "Reading the disc")},
        {"verifying", QT_TRANSLATE_NOOP("ProgressLines", "Verifying")},
        {"building", QT_TRANSLATE_NOOP("ProgressLines", "Building the image")},
    };
    for (const auto& t : titles)
        if (phase == QLatin1String(t.word))
            return QCoreApplication::translate("ProgressLines", t.title);
    if (phase.isEmpty())
        return phase;
    // A word without an entry is shown capitalised and untranslated: "authoring" gives
    // "Authoring".
    return phase.left(1).toUpper() + phase.mid(1);
}

ProgressLineReader::Arrival ProgressLineReader::feed(const QByteArray& bytes)
{
    m_pending += bytes;
    return take(false);
}

ProgressLineReader::Arrival ProgressLineReader::finish() { return take(true); }

ProgressLineReader::Arrival ProgressLineReader::take(bool all)
{
    Arrival a;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = m_pending.indexOf('\n', start);
        const qsizetype cr = m_pending.indexOf('\r', start);
        // Whichever comes first ends the line; "\r\n" thus leaves an empty line between the two,
        // skipped below.
        if (cr >= 0 && (end < 0 || cr < end))
            end = cr;
        if (end < 0) {
            if (!all || start >= m_pending.size())
                break;
            end = m_pending.size();
        }
        // Decoded a whole line at a time, so a UTF-8 character cut between two arrivals is joined
        // again first.
        const QString line = QString::fromUtf8(m_pending.constData() + start, end - start);
        start = end + 1;
        if (line.trimmed().isEmpty())
            continue;
        if (std::optional<ProgressLine> p = parseProgressLine(line))
            a.progress << *p;
        else
            a.otherLines << line;
    }
    // When finish() takes a tail of 5 bytes, start becomes 6, one past the data, hence the bound.
    m_pending.remove(0, std::min(start, m_pending.size()));
    return a;
}
