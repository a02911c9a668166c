#pragma once

#include <QByteArray>

#include <optional>

// A theme colour: four doubles from 0 to 1, kept exactly. (A QColor keeps 16 bits per
// component and would not give back the stored value bit for bit.)
struct ColorRGBA {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    bool operator==(const ColorRGBA&) const = default;
};

namespace ThemeDefaults {
// The single-precision values of 82/255 and of 75/255, 105/255, 141/255, written as doubles.
inline constexpr ColorRGBA tableBackground{0.32156863808631897, 0.32156863808631897, 0.32156863808631897, 1.0};
inline constexpr ColorRGBA tableForeground{1.0, 1.0, 1.0, 1.0};
inline constexpr ColorRGBA toolbar{0.29411765933036804, 0.4117647111415863, 0.5529412031173706, 1.0};
inline constexpr ColorRGBA bottomBar = toolbar;
inline constexpr ColorRGBA spaceOccupiedBar{0.0, 0.0, 1.0, 1.0};
}  // namespace ThemeDefaults

// The stored form of a colour: a tag and the four doubles' IEEE bits, little-endian.
QByteArray encodeColor(const ColorRGBA& color);
// Gives nothing for data that is not such an encoding, or whose components are not all
// within 0..1 (NaN and infinities are not).
std::optional<ColorRGBA> decodeColor(const QByteArray& data);
