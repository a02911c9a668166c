// The sort keys give standardCompare's order: pair by pair and as a whole sort, both ways.

#include "compilation/SortKeys.h"
#include "compilation/TableSorting.h"

#include <QtTest>

#include <algorithm>

namespace {
int sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

QList<QString> sortedByComparing(QList<QString> texts, bool ascending)
{
    std::stable_sort(texts.begin(), texts.end(), [&](const QString& x, const QString& y) {
        const int c = standardCompare(x, y);
        return ascending ? c < 0 : c > 0;
    });
    return texts;
}
}  // namespace

class SortKeysTest : public QObject {
    Q_OBJECT
private slots:
    void sameOrderAsComparingTexts_data();
    void sameOrderAsComparingTexts();
};

void SortKeysTest::sameOrderAsComparingTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("digits by value") << QStringList{"track10", "track2", "track02", "track1", "track", "track 1", "10", "9", "0", "00", "007x", "7y"};
    QTest::newRow("case") << QStringList{"Banana", "apple", "APPLE", "Apple", "b", "B", "a.mp3", "A.MP3"};
    QTest::newRow("accents") << QStringList{QString::fromUtf8("Éclair"), "eclair", QString::fromUtf8("école"), "Ecole",
                                            QString::fromUtf8("Zoë"), "Zoe", "Zoz", QString::fromUtf8("Ärger"), "Arger", QString::fromUtf8("straße"), "strasse"};
    QTest::newRow("equal prefixes") << QStringList{"/music/album", "/music/album/01.wav", "/music/album 2/01.wav", "/music/Album/1.wav",
                                                   "/music/album/1.wav", "/music/album/10.wav", "/music/album-2", "/music/album2", "/music"};
    QTest::newRow("durations and sizes") << QStringList{" 00:01:00.0", " 00:00:59.9", " 01:00:00.0", "3.25 MB", "980.00 KB", "1.00 GB", "10.50 MB", "9.99 MB"};
    QTest::newRow("digits against other characters") << QStringList{"a1", "a_", "a.", "a-1", "a 1", "a", "1a", "_1", "1_", "", "#1", "a10b2", "a10b10", "a010b2"};
    // Runs of other scripts' digits by value too. (Mixed with letters that the locale ranks
    // between two scripts' digits, as the C locale ranks Cyrillic, the text comparison goes in
    // circles, so no order could match it.)
    QTest::newRow("other scripts' digits") << QStringList{QString::fromUtf8("٣ tracks"), QString::fromUtf8("١٠ tracks"), "3 tracks", "10 tracks", QString::fromUtf8("٠٣ tracks")};
    QTest::newRow("other scripts' letters") << QStringList{QString::fromUtf8("Трек 2"), QString::fromUtf8("трек 10"), QString::fromUtf8("ТРЕК 02"), "Track 1", QString::fromUtf8("Ωmega 3"), QString::fromUtf8("ωmega 3")};
    QTest::newRow("duplicates keep their order") << QStringList{"same", "Same", "same", "SAME", "same"};
}

void SortKeysTest::sameOrderAsComparingTexts()
{
    QFETCH(QStringList, texts);
    const QList<QString> list = texts;
    const SortKeys keys(list);
    QCOMPARE(keys.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        for (qsizetype j = 0; j < list.size(); ++j)
            if (sign(keys.compare(i, j)) != sign(standardCompare(list[i], list[j])))
                QFAIL(qPrintable(QString("\"%1\" against \"%2\"").arg(list[i], list[j])));
    for (bool ascending : {true, false}) {
        QList<QString> sorted;
        for (qsizetype k : keys.order(ascending))
            sorted << list[k];
        QCOMPARE(sorted, sortedByComparing(list, ascending));
    }
}

QTEST_GUILESS_MAIN(SortKeysTest)
#include "tst_sort_keys.moc"
