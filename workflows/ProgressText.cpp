/*
 * Turns the raw numbers of a running job into short display texts. Byte counts and rates go
 * through unitFor, which picks a decimal unit, and figure, which prints in it; durations are
 * rounded to whole seconds first. Negative sizes and durations count as not known and give an
 * empty string.
 */
#include "workflows/ProgressText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ProgressText {

namespace {

struct Unit {
    const char* name;
    double bytes;
    int decimals;
};
constexpr Unit units[] = {{"B", 1, 0}, {"KB", 1e3, 1}, {"MB", 1e6, 1}, {"GB", 1e9, 2}};

// The largest unit in which `bytes` is at least 1, moved up one more when the rounded figure
// would read 1000 of it ("1000.0 KB" is "1.0 MB").
const Unit& unitFor(double bytes)
{
    // 999,960 bytes land in KB first; at one decimal they would read 1000.0, so the second loop
    // moves on to MB and the text is "1.0 MB".
    std::size_t i = 0;
    while (i + 1 < std::size(units) && bytes >= units[i + 1].bytes)
        ++i;
    while (i + 1 < std::size(units)) {
        const double scale = std::pow(10.0, units[i].decimals);
        if (std::round(bytes / units[i].bytes * scale) / scale < 1000)
            break;
        ++i;
    }
    return units[i];
}

QString figure(double bytes, const Unit& unit)
{
    return QString::number(bytes / unit.bytes, 'f', unit.decimals) + ' ' + QLatin1String(unit.name);
}

}  // namespace

QString amountText(qint64 done, qint64 total)
{
    if (done < 0)
        return {};
    if (total < 0)
        return sizeText(done);
    // Sharing the unit keeps the two figures comparable: 50 MB done of 3.27 GB reads "0.05 GB of
    // 3.27 GB".
    const Unit& unit = unitFor(double(total));
    return figure(double(done), unit) + QStringLiteral(" of ") + figure(double(total), unit);
}

QString sizeText(qint64 bytes)
{
    if (bytes < 0)
        return {};
    return figure(double(bytes), unitFor(double(bytes)));
}

QString speedText(double speedX, double bytesPerSecond)
{
    QStringList pieces;
    if (speedX > 0)
        pieces << QString::number(speedX, 'f', 1) + 'x';
    if (bytesPerSecond > 0) {
        // A rate changes as it is read: one decimal in every unit but bytes.
        Unit unit = unitFor(bytesPerSecond);
        unit.decimals = std::min(unit.decimals, 1);
        pieces << figure(bytesPerSecond, unit) + QStringLiteral("/s");
    }
    return pieces.join(QStringLiteral(", "));
}

QString durationText(double seconds)
{
    // Written as a negation so that NaN is turned away too.
    if (!(seconds >= 0))
        return {};
    // Rounding comes before splitting, so 59.6 seconds become 1:00 and not 0:60.
    const qint64 whole = std::llround(seconds);
    const qint64 hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(two(minutes), two(rest));
    return QStringLiteral("%1:%2").arg(minutes).arg(two(rest));
}

QString timeLeftText(double secondsLeft)
{
    const QString duration = durationText(secondsLeft);
    return duration.isEmpty() ? duration : duration + QStringLiteral(" left");
}

QString percentText(double percent)
{
    const double within = percent > 0 ? std::min(percent, 100.0) : 0.0;  // NaN reads as 0
    // Rounded down, so 99.9 still reads 99% and 100% appears only once it is reached.
    return QString::number(int(std::floor(within))) + '%';
}

}  // namespace ProgressText
