/*
 * Forms text for display: columns of a fixed width, sizes and rates with their units, lower-cased
 * keywords and escaped control characters. Sizes take one integer path, on which sizeUnitOf picks
 * the unit and sizeInUnit writes the figure; both round through hundredthsIn, so the unit chosen
 * and the digits printed agree. fitColumn walks its text with utf8CodePointAt, which moves on by
 * at least one byte per call, so malformed input cannot stall it. The functions share no state.
 */
#include "common/Text.h"

#include <cmath>
#include <cstdio>

namespace tarnovix::platform {

long utf8CodePointAt(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    long cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return -1;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC. The
    // index moves only at the end, so a failure here skips just the lead byte and the next call
    // looks at the bytes after it afresh.
    for (std::size_t k = 1; k <= extra; ++k) {
        if (i + k >= text.size())
            return ++i, -1;
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return ++i, -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs this many extra bytes; C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static const long minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return ++i, -1;
    i += extra + 1;
    return cp;
}

std::string fitColumn(std::string_view utf8, std::size_t width)
{
    std::string out;
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const long cp = utf8CodePointAt(utf8, i);
        const bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
        // Code points from 0x10000 up are a surrogate pair in UTF-16 and take two units. With one
        // unit left such a character is dropped whole and a space fills the gap.
        const std::size_t cost = cp >= 0x10000 ? 2 : 1;
        if (units + cost > width)
            break;
        if (printable)
            out.append(utf8.substr(start, i - start));
        else
            out.push_back('?');
        units += cost;
    }
    out.append(width - units, ' ');
    return out;
}

namespace {

constexpr const char* kUnitNames[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};

// The count in hundredths of the unit, rounded half up; whole integers, so that neither a
// locale's decimal comma nor a double's rounding reaches the text.
std::uint64_t hundredthsIn(std::uint64_t bytes, SizeUnit unit)
{
    std::uint64_t hundredth = 1;  // bytes in a hundredth of the unit
    for (int k = 0; k < static_cast<int>(unit); ++k)
        hundredth *= 1000;
    // The unit must be KB or larger, since for Bytes this division gives 0 and the next line would
    // divide by it.
    hundredth /= 100;
    const std::uint64_t whole = bytes / hundredth, rest = bytes % hundredth;
    // Compares rest with what is missing to a full hundredth, which rounds half up without a
    // doubling or an addition that could overflow.
    return whole + (rest >= hundredth - rest ? 1 : 0);
}

}  // namespace

SizeUnit sizeUnitOf(std::uint64_t bytes)
{
    if (bytes < 1000)
        return SizeUnit::Bytes;
    int unit = static_cast<int>(SizeUnit::KB);
    // Up while the figure, rounded as it is shown, would read 1000 or more.
    while (unit < static_cast<int>(SizeUnit::EB) && hundredthsIn(bytes, static_cast<SizeUnit>(unit)) >= 100000)
        ++unit;
    return static_cast<SizeUnit>(unit);
}

std::string sizeInUnit(std::uint64_t bytes, SizeUnit unit)
{
    if (unit == SizeUnit::Bytes)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const std::uint64_t h = hundredthsIn(bytes, unit);
    // The figure 470 gives "4", then ".70 "; the closing 0 ends the array as a C string.
    const char decimals[] = {'.', static_cast<char>('0' + h / 10 % 10), static_cast<char>('0' + h % 10), ' ', 0};
    return std::to_string(h / 100) + decimals + kUnitNames[static_cast<int>(unit)];
}

std::string humanSize(std::uint64_t bytes) { return sizeInUnit(bytes, sizeUnitOf(bytes)); }

std::string humanRate(double bytesPerSecond)
{
    // A NaN fails the comparison as well and becomes 0, so llround is not given one.
    const std::uint64_t bytes = bytesPerSecond > 0 ? static_cast<std::uint64_t>(std::llround(bytesPerSecond)) : 0;
    return humanSize(bytes) + "/s";
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\a': out += "\\a"; continue;
        case '\b': out += "\\b"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\v': out += "\\v"; continue;
        case '\f': out += "\\f"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7f) {
            char esc[8];
            // Always three octal digits, so that a digit following in the text cannot be read as
            // part of the escape.
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace tarnovix::platform
