#pragma once
// standardCompare's order, computed once per sort instead of once per comparison. Each text
// becomes a row of 16-bit words: a character is its rank among the list's own characters
// (ranked once by the locale), a run of digits is the digit block's rank, the run's length
// without leading zeros and its digits. Comparing two rows word by word then gives the same
// answer as standardCompare, with no string built and no locale asked; the words are kept
// most significant byte first, so that a byte comparison (memcmp) compares them.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class SortKeys {
public:
    // The texts are read again for ties, so they must outlive the keys.
    explicit SortKeys(const QList<QString>& texts);

    qsizetype size() const { return qsizetype(m_start.size()) - 1; }
    // Negative, zero or positive, as standardCompare(texts[i], texts[j]) answers.
    int compare(qsizetype i, qsizetype j) const;
    // The positions of the texts in ascending or descending order; equal texts keep their
    // order in both directions.
    QList<qsizetype> order(bool ascending) const;

private:
    const QList<QString>& m_texts;
    std::unique_ptr<quint16[]> m_words;  // every text's words, one after another
    std::vector<size_t> m_start;         // where text k's words begin; one more entry for the end
};
