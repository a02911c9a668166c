#pragma once

#include "core/settings/ColorRGBA.h"

#include <QColor>

inline QColor toQColor(const ColorRGBA& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// True while the desktop shows its dark appearance: the "AppleInterfaceStyle" setting reads
// "Dark" when our store has that key; otherwise the desktop's own choice (GNOME's colour
// scheme, else the lightness of the application palette).
bool isDarkAppearance();

// Starts the question to the desktop that isDarkAppearance() may need, so that its answer is
// on its way while the window is being built; the first isDarkAppearance() takes it.
void askDesktopAppearanceAhead();
