#pragma once
// The text that shows a size, and the whole kilobytes of a byte count.

#include <QString>
#include <QtGlobal>

// The one size text of the application and the utilities (platform/Text.h humanSize):
// decimal units, 1 KB = 1000 bytes; "0 bytes", "980 bytes", "980.00 KB", "4.70 GB".
// Shown in the user's number format ("4,70 GB" in German); the utilities' own texts stay as
// they are.
QString sizeText(quint64 bytes);

// Whole kilobytes of 1024 bytes, rounded down: the counters the gauge and the staging copy
// measure in. Never shown as they are.
constexpr quint64 kilobytesOf(quint64 bytes) { return bytes >> 10; }
