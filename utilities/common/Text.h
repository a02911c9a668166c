#pragma once
// Small text helpers shared by both programs: column padding as the application counts
// characters, sizes for people, ISO volume identifiers.

#include <cstdint>
#include <string>
#include <string_view>

#include "sessions/VolumeId.h"

namespace tarnovix::platform {

// The application decodes our output as UTF-8 and counts UTF-16 code units, so a column
// is padded and cut in those units. Invalid bytes and control characters become '?'.
std::string fitColumn(std::string_view utf8, std::size_t width);

// The code point of the UTF-8 sequence at text[i] (i < text.size()), i moved past it; for a
// byte that starts no valid sequence (bad lead, cut short, overlong, a surrogate, beyond
// U+10FFFF) -1, i moved past that one byte.
long utf8CodePointAt(std::string_view text, std::size_t& i);

// Sizes as every window and both utilities show them: decimal units, as media are sold and
// drives report them (1 KB = 1000 bytes, 1 MB = 1000 KB, ...). A count below 1000 is whole
// bytes ("0 bytes", "1 byte", "980 bytes"); above it two decimals and the largest unit of
// "KB", "MB", "GB", "TB" (then "PB", "EB", so that every 64-bit count has one) in which the
// rounded figure stays below 1000 ("999999" bytes read "1.00 MB", not "1000.00 KB").
// "4.70 GB" is 4 700 000 000 bytes.
enum class SizeUnit { Bytes, KB, MB, GB, TB, PB, EB };
SizeUnit sizeUnitOf(std::uint64_t bytes);
// bytes in the given unit: "12 bytes", "0.85 GB".
std::string sizeInUnit(std::uint64_t bytes, SizeUnit unit);
// sizeInUnit(bytes, sizeUnitOf(bytes)): "4.70 GB", "700.00 MB", "512 bytes".
std::string humanSize(std::uint64_t bytes);

// A rate by the same rule: "11.08 MB/s", "980 bytes/s"; a negative or unknown rate is 0.
std::string humanRate(double bytesPerSecond);

// Lower-case copy of an ASCII text (extensions, keywords).
std::string asciiLower(std::string_view text);

// A text fit to be shown on a terminal or in a message box: control characters as escapes
// (\a, \t, \n, \033, \177), backslashes doubled; everything else, UTF-8 included, as it is.
std::string printable(std::string_view text);

}  // namespace tarnovix::platform
