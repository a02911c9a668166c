#pragma once
// The text that shows a size in the tables, and the whole kilobytes of a byte count.

#include <QString>
#include <QtGlobal>

// "%4.2f %@": the count scaled by 1/1024 while it stays strictly greater than 1024, with
// two decimals and the unit "bytes", "KB", "MB", "GB" or "TB". Counts of 1024 TB and more go
// on into "PB" and "EB" by the same rule, which covers every 64-bit count, rather than
// showing a number of TB that no longer fits the column.
QString sizeText(quint64 bytes);

// Whole kilobytes of 1024 bytes, rounded down.
constexpr quint64 kilobytesOf(quint64 bytes) { return bytes >> 10; }
