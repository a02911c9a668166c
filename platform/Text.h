#pragma once
// Small text helpers shared by both programs: column padding as the application counts
// characters, sizes for people, ISO volume identifiers.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnovix::platform {

// The application decodes our output as UTF-8 and counts UTF-16 code units, so a column
// is padded and cut in those units. Invalid bytes and control characters become '?'.
std::string fitColumn(std::string_view utf8, std::size_t width);

// "4.70 GB", "700.00 MB", "512 B": decimal units, as media are sold.
std::string humanSize(std::uint64_t bytes);

// "12.3 MB/s" from bytes per second.
std::string humanRate(double bytesPerSecond);

// A name in the d-characters of an ISO 9660 volume identifier (A-Z, 0-9, _): letters in upper
// case, every run of anything else one '_', none at the ends. Not cut to any length.
std::string volumeIdCharacters(std::string_view name);

// A folder name as an ISO 9660 volume identifier: its volumeIdCharacters, at most 32 of them;
// "DISC" when nothing usable is left.
std::string isoVolumeId(std::string_view folderName);

// Lower-case copy of an ASCII text (extensions, keywords).
std::string asciiLower(std::string_view text);

}  // namespace tarnovix::platform
