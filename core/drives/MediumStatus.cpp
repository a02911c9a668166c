#include "core/drives/MediumStatus.h"

#include <QStringList>

#include <algorithm>
#include <functional>

bool isDriveEmpty(const QString& statusText)
{
    return statusText.contains(QLatin1String("No Media Inserted"), Qt::CaseSensitive);
}

namespace {
// The words of the Writability line's value before any note in brackets: "writable",
// "erasable" from "writable, erasable" or "erasable (the disc is closed: ...)".
QStringList writabilityWords(const QString& statusText)
{
    const QString value = statusField(statusText, QLatin1String("Writability:")).section(QLatin1Char('('), 0, 0);
    QStringList words;
    for (const QString& word : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        words << word.trimmed();
    return words;
}
}  // namespace

bool isOneTimeWritable(const QString& statusText)
{
    return writabilityWords(statusText).contains(QLatin1String("writable"), Qt::CaseSensitive);
}

bool isReWritable(const QString& statusText)
{
    return writabilityWords(statusText).contains(QLatin1String("erasable"), Qt::CaseSensitive);
}

QString mediumKind(const QString& statusText)
{
    for (const char* kind : {mediumKindDVD, mediumKindCD, mediumKindBD}) {
        if (statusText.contains(QLatin1String(kind), Qt::CaseSensitive))
            return QString::fromLatin1(kind);
    }
    return QString::fromLatin1(mediumKindOther);
}

QString statusField(const QString& statusText, QLatin1String label)
{
    for (const QString& line : statusText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(label))
            return l.mid(label.size()).trimmed();
    }
    return {};
}

QList<QPair<QString, QString>> statusRows(const QString& statusText)
{
    QList<QPair<QString, QString>> rows;
    for (const QString& line : statusText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.isEmpty())
            continue;
        const qsizetype colon = l.indexOf(QLatin1Char(':'));
        // A label is a few words before the first colon ("Space Used:"); a colon further on
        // belongs to the value.
        if (colon > 0 && colon <= 20)
            rows.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
        else
            rows.append({QString(), l});
    }
    return rows;
}

QString mediumHeld(const QString& statusText)
{
    if (isDriveEmpty(statusText))
        return QStringLiteral("no disc");
    const QString type = mediumTypeName(statusText);
    if (type.isEmpty())
        return {};
    if (type == QLatin1String("unknown medium"))
        return QStringLiteral("an unknown medium");
    const QString state = statusField(statusText, QLatin1String("Disc:"));
    if (state == QLatin1String("blank"))
        return QStringLiteral("a blank %1").arg(type);
    if (state == QLatin1String("pressed"))
        return QStringLiteral("a pressed %1").arg(type);
    if (state.startsWith(QLatin1String("unformatted")))
        return QStringLiteral("an unformatted %1").arg(type);
    if (state == QLatin1String("closed") && !isOneTimeWritable(statusText))
        return QStringLiteral("a closed %1").arg(type);
    if (discContents(statusText).holdsData())
        return QStringLiteral("a %1 with data").arg(type);
    return QStringLiteral("a %1").arg(type);
}

QString driveHoldsSentence(const QString& driveNumber, const QString& statusText)
{
    const QString held = mediumHeld(statusText);
    if (held.isEmpty())
        return {};
    return QStringLiteral("Drive %1 holds %2.").arg(driveNumber, held);
}

QString mediumTypeName(const QString& statusText) { return statusField(statusText, QLatin1String("Type:")); }

QList<double> offeredSpeeds(const QString& statusText)
{
    QList<double> speeds;
    for (QString word : statusField(statusText, QLatin1String("Speeds:")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        word = word.trimmed();
        if (word.endsWith(QLatin1Char('x')))
            word.chop(1);
        bool ok = false;
        const double x = word.toDouble(&ok);
        if (ok && x > 0)
            speeds << x;
    }
    std::sort(speeds.begin(), speeds.end(), std::greater<>());
    return speeds;
}

bool offersTestWrite(const QString& statusText) { return !statusField(statusText, QLatin1String("Test Write:")).isEmpty(); }

bool isWriteOnceType(const QString& typeName)
{
    return typeName.endsWith(QLatin1String("-R")) || typeName.endsWith(QLatin1String("+R"));
}

quint64 spaceFieldBlocks(const QString& statusText, QLatin1String label)
{
    const QString space = statusField(statusText, label);
    const qsizetype open = space.indexOf(QLatin1String(" ("));
    return open < 0 ? 0 : space.mid(open + 2).section(QLatin1Char(' '), 0, 0).toULongLong();
}

DiscContents discContents(const QString& statusText)
{
    DiscContents contents;
    contents.sessions = statusField(statusText, QLatin1String("Sessions:")).toInt();
    // "120.00 MB (61440 blocks)"
    const QString used = statusField(statusText, QLatin1String("Space Used:"));
    const qsizetype open = used.indexOf(QLatin1String(" ("));
    contents.spaceUsed = open < 0 ? used : used.left(open);
    contents.usedBlocks = qint64(spaceFieldBlocks(statusText, QLatin1String("Space Used:")));
    return contents;
}

QString eraseQuestion(const QString& typeName, const QString& driveNumber, const DiscContents& contents)
{
    const QString disc = typeName.isEmpty() ? QStringLiteral("disc") : typeName;
    const QString sessions = contents.sessions == 1 ? QStringLiteral("1 session")
                                                    : QStringLiteral("%1 sessions").arg(contents.sessions);
    const QString lost = contents.spaceUsed.isEmpty() ? sessions : sessions + QStringLiteral(", ") + contents.spaceUsed + ',';
    return QStringLiteral("Erase the %1 in drive %2? Its %3 will be lost.").arg(disc, driveNumber, lost);
}

QString eraseNote(const QString& typeName, bool full)
{
    QString what;
    if (typeName == QLatin1String("CD-RW"))
        what = full ? QStringLiteral("A full erase blanks the whole CD-RW, which takes about as long as writing it.")
                    : QStringLiteral("A quick erase blanks the CD-RW's table of contents; it can then be written "
                                     "again as a whole.");
    else if (typeName == QLatin1String("DVD-RW"))
        what = full ? QStringLiteral("A full erase blanks the whole DVD-RW, which then takes several sessions. A "
                                     "DVD-RW formatted for writing in place is written over with zeros and stays "
                                     "formatted.")
                    : QStringLiteral("A quick erase leaves a DVD-RW taking one session, written at once; erase it "
                                     "fully to add sessions later. A DVD-RW formatted for writing in place stays "
                                     "formatted.");
    else if (typeName == QLatin1String("DVD+RW") || typeName == QLatin1String("DVD-RAM") ||
             typeName == QLatin1String("BD-RE"))
        what = full ? QStringLiteral("A full erase writes zeros over the whole %1; it stays formatted.").arg(typeName)
                    : QStringLiteral("A quick erase writes zeros over the start of the %1, where its file system "
                                     "begins; it stays formatted.").arg(typeName);
    const QString lost = QStringLiteral("An erased disc cannot be read back.");
    return what.isEmpty() ? lost : lost + QLatin1Char(' ') + what;
}
