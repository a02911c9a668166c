/*
 * Turns the drive utility's "key=value" answers into DriveStatus and DiscReadCheck. Both parsers
 * take their lines from keyLines and compare each key with the names in statuskeys, so an unknown
 * key is passed over and a repeated one keeps its last value. The status is then cleared of medium
 * facts when no medium is present; the read check is kept as it came and worded by
 * discReadCheckLine.
 */
#include "core/drives/DriveStatus.h"

#include "utilities/common/StatusKeys.h"

#include <QStringList>

#include <algorithm>
#include <functional>

QList<QPair<QString, QString>> keyLines(const QString& answer)
{
    QList<QPair<QString, QString>> lines;
    for (QString line : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // With CR LF line ends the CR is still on the line here; left in, "1\r" would not count as
        // yes.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops a line without "=" (-1) and one with an empty key (0). "a=b=c" gives the key "a"
        // and the value "b=c".
        if (equals > 0)
            lines.append({line.left(equals), line.mid(equals + 1)});
    }
    return lines;
}

namespace {

bool is(const QString& key, const char* name) { return key == QLatin1String(name); }

bool yes(const QString& value) { return value == QLatin1String("1"); }

QList<double> speedsOf(const QString& value)
{
    QList<double> speeds;
    for (const QString& word : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double x = word.trimmed().toDouble(&ok);
        // Words that are no number, zero or negative are left out: "4, 16,x,8" gives 16, 8, 4
        // after the sort.
        if (ok && x > 0)
            speeds << x;
    }
    std::sort(speeds.begin(), speeds.end(), std::greater<>());
    return speeds;
}

QString kindOf(const QString& value)
{
    // The match is exact, case included; an empty value ends as mediumKindOther too.
    for (const char* kind : {statuskeys::kindCD, statuskeys::kindDVD, statuskeys::kindBD})
        if (value == QLatin1String(kind))
            return value;
    return QString::fromLatin1(mediumKindOther);
}

}  // namespace

DriveStatus parseDriveStatus(const QString& answer)
{
    namespace k = statuskeys;
    DriveStatus s;
    s.answer = answer;
    for (const auto& [key, value] : keyLines(answer)) {
        if (is(key, k::drive))
            s.drive = value;
        else if (is(key, k::inUse))
            s.inUse = value;
        else if (is(key, k::present)) {
            // The key alone counts as an answer, whatever its value: "0" makes isEmpty true, while
            // a missing key leaves it false.
            s.answered = true;
            s.present = yes(value);
        } else if (is(key, k::kind))
            s.kind = kindOf(value);
        else if (is(key, k::type))
            s.type = value;
        else if (is(key, k::state))
            s.state = value;
        else if (is(key, k::sessions))
            s.sessions = value.toInt();
        else if (is(key, k::tracks))
            s.tracks = value.toInt();
        else if (is(key, k::usedBlocks))
            s.usedBlocks = value.toULongLong();
        else if (is(key, k::freeBlocks))
            s.freeBlocks = value.toULongLong();
        else if (is(key, k::writableNow))
            s.writableNow = yes(value);
        else if (is(key, k::erasable))
            s.erasable = yes(value);
        else if (is(key, k::speeds))
            s.speeds = speedsOf(value);
        else if (is(key, k::testWrite))
            s.testWrite = yes(value);
    }
    // Without a medium nothing about one holds, whatever else the answer says.
    if (!s.present) {
        // Runs after the loop, so the place of the presence key among the lines does not matter.
        // The four facts about the drive itself are saved before the reset wipes them.
        const DriveStatus none;
        const QString kept = s.answer, drive = s.drive, inUse = s.inUse;
        const bool answered = s.answered;
        s = none;
        s.answer = kept;
        s.drive = drive;
        s.inUse = inUse;
        s.answered = answered;
    }
    return s;
}

DiscReadCheck parseDiscReadCheck(const QString& answer)
{
    namespace k = statuskeys;
    DiscReadCheck c;
    for (const auto& [key, value] : keyLines(answer)) {
        if (is(key, k::drive))
            c.drive = value;
        else if (is(key, k::readable))
            c.readable = yes(value);
        else if (is(key, k::type))
            c.type = value;
        else if (is(key, k::summary))
            c.summary = value;
        else if (is(key, k::reason))
            c.reason = value;
    }
    return c;
}

QString discReadCheckLine(const DiscReadCheck& check)
{
    const QString medium = QStringLiteral("the %1 in drive %2").arg(check.type, check.drive);
    return check.readable ? QStringLiteral("Readable sector by sector: %1 holds %2.").arg(medium, check.summary)
                          : QStringLiteral("Not readable sector by sector: %1 %2.").arg(medium, check.reason);
}
