#include "compilation/SizeText.h"

#include <iterator>

QString sizeText(quint64 bytes)
{
    static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
    constexpr int lastUnit = int(std::size(units)) - 1;
    double value = double(bytes);
    int unit = 0;
    if (bytes >= 1025) {
        // Strictly greater at every step: a value of exactly 1024.0 stays in the smaller unit.
        do {
            value *= 1.0 / 1024.0;
            ++unit;
        } while (value > 1024.0 && unit < lastUnit);
    }
    // asprintf formats in the C locale, so the decimal separator is always a point.
    return QString::asprintf("%4.2f %s", value, units[unit]);
}
