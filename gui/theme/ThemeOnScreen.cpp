#include "gui/theme/ThemeOnScreen.h"

#include <cmath>
#include <cstdlib>

namespace {

double relativeLuminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

ListColours listColoursFollowing(bool dark, const QPalette& desktop)
{
    const bool paletteAgrees =
        isDarkPalette(desktop) == dark && (desktop.color(QPalette::Base).lightness() < 128) == dark;
    if (!paletteAgrees)
        return dark ? ListColours{Qt::black, QColor(0x26, 0x26, 0x26), Qt::white}
                    : ListColours{Qt::white, QColor(0xf4, 0xf5, 0xf5), Qt::black};
    ListColours colours{desktop.color(QPalette::Base), desktop.color(QPalette::AlternateBase),
                        desktop.color(QPalette::Text)};
    // A stripe far from the base (some palettes keep a light one under dark lists) would
    // hide the text; one a shade off the base keeps the rows apart and readable.
    if (std::abs(colours.stripe.lightness() - colours.base.lightness()) >= 40 || colours.stripe == colours.base)
        colours.stripe = dark ? colours.base.lighter(130) : colours.base.darker(104);
    return colours;
}

QColor shownBandColour(const ColorRGBA& chosen, const ColorRGBA& preset, bool dark)
{
    const QColor colour =
        QColor::fromRgbF(float(chosen.red), float(chosen.green), float(chosen.blue), float(chosen.alpha));
    if (chosen == preset && dark)
        return colour.darker(180);
    return colour;
}

QColor shownGaugeBarColour(const ColorRGBA& chosen, bool dark)
{
    if (chosen == ThemeDefaults::spaceOccupiedBar && dark)
        return QColor(110, 150, 255);
    return QColor::fromRgbF(float(chosen.red), float(chosen.green), float(chosen.blue), float(chosen.alpha));
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor overCapacityTextColour(const QColor& bar)
{
    // The pure red of old reads on neither the default blue bar nor a dark one.
    const QColor light(255, 170, 170);
    const QColor deep(176, 0, 0);
    return contrastRatio(light, bar) >= contrastRatio(deep, bar) ? light : deep;
}
