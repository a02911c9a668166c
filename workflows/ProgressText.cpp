#include "workflows/ProgressText.h"

#include <cmath>

namespace {

struct Unit {
    double size;
    const char* name;
    int decimals;
};

Unit unitFor(qint64 bytes)
{
    if (bytes >= 1000000000)
        return {1e9, "GB", 2};
    if (bytes >= 1000000)
        return {1e6, "MB", 1};
    if (bytes >= 1000)
        return {1e3, "KB", 1};
    return {1, "B", 0};
}

QString in(qint64 bytes, const Unit& u)
{
    return QStringLiteral("%1 %2").arg(double(bytes) / u.size, 0, 'f', u.decimals).arg(QLatin1String(u.name));
}

}  // namespace

QString bytesText(qint64 bytes) { return in(std::max<qint64>(bytes, 0), unitFor(bytes)); }

QString amountText(qint64 done, qint64 total)
{
    const Unit u = unitFor(total);
    return QStringLiteral("%1 of %2").arg(in(std::max<qint64>(done, 0), u), in(total, u));
}

QString speedText(double speedX, double bytesPerSecond)
{
    const QString rate = bytesText(qint64(std::llround(bytesPerSecond))) + QStringLiteral("/s");
    if (speedX <= 0)
        return rate;
    return QStringLiteral("%1x, %2").arg(speedX, 0, 'f', 1).arg(rate);
}

QString durationText(double seconds)
{
    const qint64 s = std::max<qint64>(0, std::llround(seconds));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString timeLeftText(double seconds)
{
    if (seconds < 0)
        return {};
    return durationText(seconds) + QStringLiteral(" left");
}
