/*
 * Turns a job's raw figures into short texts, holding no state between calls. Byte counts and
 * rates go through the platform's size functions and then shownSize(), so they share one look.
 * Times go through durationText(), whose empty result for an unknown time is passed on by
 * timeLeftText().
 */
#include "core/jobs/ProgressText.h"

#include "core/tools/ShownSize.h"
#include "utilities/common/Text.h"

#include <QCoreApplication>
#include <QLocale>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ProgressText {

namespace {

QString fromStd(const std::string& text) { return shownSize(text); }

}  // namespace

QString amountText(qint64 done, qint64 total)
{
    using namespace tarnovix::platform;
    if (done < 0)
        return {};
    if (total < 0)
        return sizeText(done);
    // The total picks the unit for both figures, so the text does not change unit as the amount
    // done grows.
    const SizeUnit unit = sizeUnitOf(std::uint64_t(total));
    return QCoreApplication::translate("ProgressText", "%1 of %2", "1.20 GB of 3.27 GB")
        .arg(fromStd(sizeInUnit(std::uint64_t(done), unit)), fromStd(sizeInUnit(std::uint64_t(total), unit)));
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
        pieces << QLocale().toString(speedX, 'f', 1) + 'x';
    if (bytesPerSecond > 0) {
        const std::string rate = tarnovix::platform::humanRate(bytesPerSecond);  // "22.10 MB/s"
        // The "/s" is cut off so that shownSize() gets a plain size, "22.10 MB", and is put back
        // afterwards.
        pieces << fromStd(rate.substr(0, rate.size() - 2)) + QStringLiteral("/s");
    }
    return pieces.join(QStringLiteral(", "));
}

QString durationText(double seconds)
{
    // Written as a negated comparison so that NaN gives an empty text too.
    if (!(seconds >= 0))
        return {};
    // Rounded before it is split: 59.6 becomes 60 and shows as "1:00", not "0:60".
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
    return duration.isEmpty() ? duration : QCoreApplication::translate("ProgressText", "%1 left").arg(duration);
}

QString percentText(double percent)
{
    // The cap at 100 and the floor below turn 99.9 into 99 and 130 into 100.
    const double within = percent > 0 ? std::min(percent, 100.0) : 0.0;  // NaN reads as 0
    return QString::number(int(std::floor(within))) + '%';
}

}  // namespace ProgressText
