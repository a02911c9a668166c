#include "core/compilation/SortKeys.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
constexpr size_t unitCount = 0x10000;
}  // namespace

SortKeys::SortKeys(const QList<QString>& texts) : m_texts(texts)
{
    // Every character that occurs, folded as standardCompare folds it (digits stay as they
    // are), and the folded characters ranked once by the comparison standardCompare makes of
    // two single characters: the locale's, then the code unit.
    std::vector<bool> seen(unitCount, false);
    std::vector<bool> seenFolded(unitCount, false);
    QList<QChar> raw;
    QList<QChar> folded;
    for (const QString& t : texts)
        for (QChar c : t)
            if (!seen[c.unicode()]) {
                seen[c.unicode()] = true;
                raw << c;
                const QChar f = c.isDigit() ? c : c.toCaseFolded();
                if (!seenFolded[f.unicode()]) {
                    seenFolded[f.unicode()] = true;
                    folded << f;
                }
            }
    std::sort(folded.begin(), folded.end(), [](QChar x, QChar y) {
        const int c = QString::localeAwareCompare(QString(x), QString(y));
        return c != 0 ? c < 0 : x < y;
    });
    std::vector<quint16> rankOfFolded(unitCount, 0);
    // Digits compare with other characters by the first digit of their run. Where the locale
    // keeps the digits together, the lowest digit's rank stands for all of them. Where it
    // ranks other characters between two digits (the C locale puts letters between the Latin
    // and the Arabic-Indic digits), standardCompare itself goes in circles ("٣" before "10"
    // by value, "10" before "Т", "Т" before "٣"), and keeping the digits together is the
    // consistent answer nearest to it.
    quint16 digitRank = 0xffff;
    for (qsizetype r = 0; r < folded.size(); ++r) {
        rankOfFolded[folded[r].unicode()] = quint16(r);
        if (folded[r].isDigit())
            digitRank = std::min(digitRank, quint16(r));
    }
    // Each character's rank straight from its code unit, and whether it is a digit.
    std::vector<quint16> rank(unitCount, 0);
    std::vector<quint8> digit(unitCount, 0);
    for (QChar c : std::as_const(raw)) {
        digit[c.unicode()] = c.isDigit();
        rank[c.unicode()] = rankOfFolded[(c.isDigit() ? c : c.toCaseFolded()).unicode()];
    }

    // A word per character at most, and three more for a run of digits: the room is taken
    // once and written straight, the words most significant byte first.
    size_t bound = 0;
    for (const QString& t : texts)
        bound += size_t(t.size()) * 4;
    m_words.reset(new quint16[bound]);
    quint16* out = m_words.get();
    m_start.reserve(size_t(texts.size()) + 1);
    for (const QString& t : texts) {
        m_start.push_back(size_t(out - m_words.get()));
        const char16_t* s = reinterpret_cast<const char16_t*>(t.constData());
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n;) {
            if (!digit[s[i]]) {
                *out++ = qToBigEndian(rank[s[i]]);
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < n && digit[s[end]])
                ++end;
            // By value: leading zeros dropped (one digit kept), then the longer run is larger.
            qsizetype first = i;
            while (first < end - 1 && s[first] == u'0')
                ++first;
            const quint32 length = quint32(end - first);
            *out++ = qToBigEndian(digitRank);
            *out++ = qToBigEndian(quint16(length >> 16));
            *out++ = qToBigEndian(quint16(length));
            for (qsizetype k = first; k < end; ++k)
                *out++ = qToBigEndian(quint16(s[k]));
            i = end;
        }
    }
    m_start.push_back(size_t(out - m_words.get()));
}

int SortKeys::compare(qsizetype i, qsizetype j) const
{
    const size_t a = m_start[size_t(i)], aLength = m_start[size_t(i) + 1] - a;
    const size_t b = m_start[size_t(j)], bLength = m_start[size_t(j) + 1] - b;
    const size_t common = std::min(aLength, bLength) * sizeof(quint16);
    if (const int c = std::memcmp(m_words.get() + a, m_words.get() + b, common); c != 0)
        return c < 0 ? -1 : 1;
    if (aLength != bLength)
        return aLength < bLength ? -1 : 1;
    // Equal but for case or leading zeros: the texts themselves decide, as standardCompare does.
    const int c = QString::compare(m_texts[i], m_texts[j]);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QList<qsizetype> SortKeys::order(bool ascending) const
{
    QList<qsizetype> positions(size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype x, qsizetype y) {
        const int c = compare(x, y);
        return ascending ? c < 0 : c > 0;
    });
    return positions;
}
