#pragma once
// A size as the utilities write it, as the window shows it.

#include <QString>

#include <string>

// "4.70 GB", "12 bytes" (the utilities' decimal units, platform/Text.h) in the user's language
// and number format: "4,70 GB", "12 Byte" in German; unchanged in English and the C locale.
QString shownSize(const std::string& figure);
