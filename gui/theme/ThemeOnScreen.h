#pragma once
// What the window shows for the colour theme under the desktop's appearance. A colour the
// user chose in the colour sheet is shown as chosen; a colour left at its default follows the
// appearance (a darker band in dark appearance), and the lists with alternating rows follow
// the desktop's palette when it agrees with the appearance.

#include "core/settings/ColorRGBA.h"

#include <QColor>
#include <QPalette>

struct ListColours {
    QColor base;
    QColor stripe;
    QColor text;
};

// The lists with alternating rows: the palette's own base, stripe and text when the palette
// is as dark as the appearance says; otherwise black or white, with a stripe close to it.
ListColours listColoursFollowing(bool dark, const QPalette& desktop);

// The toolbar band and the bottom bar: the chosen colour, or the default one darkened in
// dark appearance.
QColor shownBandColour(const ColorRGBA& chosen, const ColorRGBA& preset, bool dark);

// The gauge's bar: the chosen colour, or the default blue lightened in dark appearance, where
// pure blue hardly shows on the dark trough.
QColor shownGaugeBarColour(const ColorRGBA& chosen, bool dark);

// True for a palette whose window is darker than its text.
bool isDarkPalette(const QPalette& palette);

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour of the totals once the list no longer fits: a red that reads on the bar.
QColor overCapacityTextColour(const QColor& bar);
