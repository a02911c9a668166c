#pragma once
// What the colour sheet shows and answers: the five theme colours and the alternating rows.

#include "core/settings/ColorRGBA.h"

struct ThemeChoice {
    ColorRGBA tableBackground = ThemeDefaults::tableBackground;
    ColorRGBA tableForeground = ThemeDefaults::tableForeground;
    ColorRGBA toolbar = ThemeDefaults::toolbar;
    ColorRGBA bottomBar = ThemeDefaults::bottomBar;
    ColorRGBA spaceOccupiedBar = ThemeDefaults::spaceOccupiedBar;
    bool alternatingRows = true;
};
