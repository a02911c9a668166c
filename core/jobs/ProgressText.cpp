#include "core/jobs/ProgressText.h"

#include "utilities/common/Text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ProgressText {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString amountText(qint64 done, qint64 total)
{
    using namespace tarnovix::platform;
    if (done < 0)
        return {};
    if (total < 0)
        return sizeText(done);
    const SizeUnit unit = sizeUnitOf(std::uint64_t(total));
    return fromStd(sizeInUnit(std::uint64_t(done), unit)) + QStringLiteral(" of ") +
           fromStd(sizeInUnit(std::uint64_t(total), unit));
}

QString sizeText(qint64 bytes)
{
    if (bytes < 0)
        return {};
    return fromStd(tarnovix::platform::humanSize(std::uint64_t(bytes)));
}

QString speedText(double speedX, double bytesPerSecond)
{
    QStringList pieces;
    if (speedX > 0)
        pieces << QString::number(speedX, 'f', 1) + 'x';
    if (bytesPerSecond > 0)
        pieces << fromStd(tarnovix::platform::humanRate(bytesPerSecond));
    return pieces.join(QStringLiteral(", "));
}

QString durationText(double seconds)
{
    if (!(seconds >= 0))
        return {};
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
    return QString::number(int(std::floor(within))) + '%';
}

}  // namespace ProgressText
