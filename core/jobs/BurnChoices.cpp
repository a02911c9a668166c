/*
 * Keeps the speed, verify and leave-open choices as settings text between burns and words a speed
 * for display. Stored text that cannot be used falls back to a default instead of failing.
 */
#include "core/jobs/BurnChoices.h"

#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

const QString fastest = QStringLiteral("Fastest");

std::optional<double> speedFromText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double x = text->trimmed().toDouble(&ok);
    // The stored word "Fastest" is not a number, so it reads back as nullopt, which is the value
    // it was stored for; zero, negative, infinite and NaN speeds end the same way.
    if (!ok || !std::isfinite(x) || x <= 0)
        return std::nullopt;
    return x;
}

bool flagFromText(const std::optional<QString>& text, bool byDefault)
{
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return byDefault;
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

BurnChoices loadBurnChoices()
{
    BurnChoices choices;
    choices.speedX = speedFromText(Settings::readText(SettingsKeys::burnSpeed));
    // The struct's own initial values serve as the defaults: verify on, leave-open off.
    choices.verify = flagFromText(Settings::readText(SettingsKeys::burnVerify), choices.verify);
    choices.leaveOpen = flagFromText(Settings::readText(SettingsKeys::burnLeaveOpen), choices.leaveOpen);
    return choices;
}

void storeBurnChoices(const BurnChoices& choices)
{
    Settings::storeText(SettingsKeys::burnSpeed, choices.speedX ? QString::number(*choices.speedX) : fastest);
    Settings::storeText(SettingsKeys::burnVerify, flagText(choices.verify));
    Settings::storeText(SettingsKeys::burnLeaveOpen, flagText(choices.leaveOpen));
}

QString speedChoiceText(std::optional<double> speedX)
{
    if (!speedX)
        return QCoreApplication::translate("BurnChoices", "Fastest");
    // One decimal at most, none for a whole figure: "16x", "2.4x".
    return QLocale().toString(std::round(*speedX * 10) / 10, 'g', 6) + 'x';
}
