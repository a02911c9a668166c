/*
 * Reads an optional sign and the leading digits in one pass, stopping at the first other
 * character.
 */
#include "core/settings/IntegerValue.h"

#include <limits>

qint64 integerValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value fits too.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool saturated = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        // Tests before multiplying, so nothing overflows: after 922337203685477580 a digit 8 still
        // fits, while 9 saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (saturated)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // The lowest value has no positive counterpart, so 9223372036854775808 without a minus gives
    // the maximum.
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}
