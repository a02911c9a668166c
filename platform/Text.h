#pragma once
// Small text helpers shared by both programs: column padding as the application counts
// characters, sizes for people, ISO volume identifiers.

#include <cstdint>
#include <string>
#include <string_view>

#include "VolumeId.h"

namespace tarnovix::platform {

// The application decodes our output as UTF-8 and counts UTF-16 code units, so a column
// is padded and cut in those units. Invalid bytes and control characters become '?'.
std::string fitColumn(std::string_view utf8, std::size_t width);

// "4.70 GB", "700.00 MB", "512 B": decimal units, as media are sold.
std::string humanSize(std::uint64_t bytes);

// "12.3 MB/s" from bytes per second.
std::string humanRate(double bytesPerSecond);

// Lower-case copy of an ASCII text (extensions, keywords).
std::string asciiLower(std::string_view text);

// A text fit to be shown on a terminal or in a message box: control characters as escapes
// (\a, \t, \n, \033, \177), backslashes doubled; everything else, UTF-8 included, as it is.
std::string printable(std::string_view text);

}  // namespace tarnovix::platform
