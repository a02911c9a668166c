/*
 * Converts a colour to its stored bytes and back: a tag, then red, green, blue and alpha in that
 * order. Both directions work on the doubles' bits, so a valid colour comes back exactly.
 */
#include "core/settings/ColorRGBA.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {
constexpr char tag[] = "TNXC1";
// Leaves out the string's closing zero, so the whole encoding is 5 + 4 * 8 = 37 bytes.
constexpr qsizetype tagSize = sizeof(tag) - 1;
constexpr qsizetype componentSize = sizeof(quint64);
constexpr qsizetype encodedSize = tagSize + 4 * componentSize;
}  // namespace

QByteArray encodeColor(const ColorRGBA& color)
{
    QByteArray out(tag, tagSize);
    for (double d : {color.red, color.green, color.blue, color.alpha}) {
        const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(d));
        out.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    return out;
}

std::optional<ColorRGBA> decodeColor(const QByteArray& data)
{
    // The exact size is checked first, which keeps the reads below within the data.
    if (data.size() != encodedSize || !data.startsWith(QByteArray(tag, tagSize)))
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        quint64 bits;
        // Copied rather than cast, since the components start at offset 5 and are not aligned.
        std::memcpy(&bits, data.constData() + tagSize + componentSize * i, sizeof bits);
        v[i] = std::bit_cast<double>(qFromLittleEndian(bits));
        // Components are fractions of full intensity: NaN, infinities and anything outside
        // 0..1 (a component written as 0..255, say) make no colour.
        if (!(v[i] >= 0.0 && v[i] <= 1.0))
            return std::nullopt;
    }
    return ColorRGBA{v[0], v[1], v[2], v[3]};
}
