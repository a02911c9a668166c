// The sort keys give standardCompare's order: pair by pair and as a whole sort, both ways; a
// header's sort orders names by that order and sizes and lengths by their values.

#include "core/compilation/SizeText.h"
#include "core/compilation/SortKeys.h"
#include "core/compilation/TableSorting.h"

#include <QtTest>

#include <algorithm>

namespace {
// Holds the order given by SortKeys against the one standardCompare gives, then checks the sorting
// behind table headers. SortKeys is built from a list and afterwards speaks in positions of that
// list: compare takes two of them, and order returns all of them sorted. The second test fills a
// media list and a data list from the same records and sorts each twice by one column; the first
// sort turns the column's flag over, so the second goes the other way. Comparison results matter
// only by their sign, so both sides are brought to -1, 0 or 1 before they are compared.
int sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

// The reference order. The texts are taken by value, so the caller's list stays as it is.
// Descending turns the comparison round instead of reversing the result, so equal texts keep their
// given order both ways. The comparisons must stay strict, since std::stable_sort requires that no
// element comes before itself.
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
    void columnsSortByTheirValues_data();
    void columnsSortByTheirValues();
};

void SortKeysTest::sameOrderAsComparingTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    // Character by character track10 would come before track2; by value it comes after. Leading
    // zeros and bare numbers are mixed in.
    QTest::newRow("digits by value") << QStringList{"track10", "track2", "track02", "track1", "track", "track 1",
                                                    "10",      "9",      "0",       "00",     "007x",  "7y"};
    QTest::newRow("case") << QStringList{"Banana", "apple", "APPLE", "Apple", "b", "B", "a.mp3", "A.MP3"};
    QTest::newRow("accents") << QStringList{QString::fromUtf8("Éclair"),
                                            "eclair",
                                            QString::fromUtf8("école"),
                                            "Ecole",
                                            QString::fromUtf8("Zoë"),
                                            "Zoe",
                                            "Zoz",
                                            QString::fromUtf8("Ärger"),
                                            "Arger",
                                            QString::fromUtf8("straße"),
                                            "strasse"};
    // One path ends where another goes on, and a slash, a blank, a hyphen and a digit meet at the
    // same place after "album".
    QTest::newRow("equal prefixes") << QStringList{"/music/album",       "/music/album/01.wav", "/music/album 2/01.wav",
                                                   "/music/Album/1.wav", "/music/album/1.wav",  "/music/album/10.wav",
                                                   "/music/album-2",     "/music/album2",       "/music"};
    // Sizes are plain texts here, so their units carry no weight. Sorting by the real size is the
    // matter of the column test below.
    QTest::newRow("durations and sizes") << QStringList{" 00:01:00.0", " 00:00:59.9", " 01:00:00.0", "3.25 MB",
                                                        "980.00 KB",   "1.00 GB",     "10.50 MB",    "9.99 MB"};
    // The empty text is among them and must compare like the others.
    QTest::newRow("digits against other characters")
        << QStringList{"a1", "a_", "a.", "a-1", "a 1", "a", "1a", "_1", "1_", "", "#1", "a10b2", "a10b10", "a010b2"};
    // Runs of other scripts' digits by value too. (Mixed with letters that the locale ranks
    // between two scripts' digits, as the C locale ranks Cyrillic, the text comparison goes in
    // circles, so no order could match it.)
    QTest::newRow("other scripts' digits") << QStringList{QString::fromUtf8("٣ tracks"), QString::fromUtf8("١٠ tracks"),
                                                          "3 tracks", "10 tracks", QString::fromUtf8("٠٣ tracks")};
    QTest::newRow("other scripts' letters") << QStringList{QString::fromUtf8("Трек 2"),  QString::fromUtf8("трек 10"),
                                                           QString::fromUtf8("ТРЕК 02"), "Track 1",
                                                           QString::fromUtf8("Ωmega 3"), QString::fromUtf8("ωmega 3")};
    QTest::newRow("duplicates keep their order") << QStringList{"same", "Same", "same", "SAME", "same"};
}

void SortKeysTest::sameOrderAsComparingTexts()
{
    QFETCH(QStringList, texts);
    const QList<QString>& list = texts;
    const SortKeys keys(list);
    QCOMPARE(keys.size(), list.size());
    // Both loops run over the whole list, so each pair is compared in both directions and each
    // text with itself. A comparison that is not symmetric, or not 0 for a text against itself,
    // shows up here.
    for (qsizetype i = 0; i < list.size(); ++i)
        for (qsizetype j = 0; j < list.size(); ++j)
            if (sign(keys.compare(i, j)) != sign(standardCompare(list[i], list[j])))
                QFAIL(qPrintable(QString("\"%1\" against \"%2\"").arg(list[i], list[j])));
    for (bool ascending : {true, false}) {
        QList<QString> sorted;
        // The order is a list of positions, so the texts have to be looked up in the original
        // list.
        for (qsizetype k : keys.order(ascending))
            sorted << list[k];
        QCOMPARE(sorted, sortedByComparing(list, ascending));
    }
}

// One row a record: its name, length in ms and size in bytes, each column's texts made as the
// lists make them. Every column is sorted ascending (the flag set), then descending (the flag
// the sort left), and the names come out in the expected orders; equal values keep the order
// they had.
void SortKeysTest::columnsSortByTheirValues_data()
{
    // The column of the media list: 0 is the name, 1 the length, 2 the size.
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("milliseconds");
    QTest::addColumn<QList<quint64>>("bytes");
    QTest::addColumn<QStringList>("ascending");
    QTest::addColumn<QStringList>("descending");
    // The shown texts are 3.25 MB, 980.00 KB and 1.20 MB. By their figures 980.00 would be the
    // largest, but it is the smallest in bytes.
    QTest::newRow("sizes by bytes, not by text")
        << 2 << QStringList{"big", "small", "mid"} << QList<qint64>{0, 0, 0}
        << QList<quint64>{3'250'000, 980'000, 1'200'000} << QStringList{"small", "mid", "big"}
        << QStringList{"big", "mid", "small"};
    // By text "1.00 KB" would come before "999 bytes", though it is one byte more.
    QTest::newRow("bytes against kilobytes")
        << 2 << QStringList{"kb", "bytes", "gb"} << QList<qint64>{0, 0, 0} << QList<quint64>{1'000, 999, 1'000'000'000}
        << QStringList{"bytes", "kb", "gb"} << QStringList{"gb", "kb", "bytes"};
    // 60'000 and 60'040 ms are both 60 whole seconds and get the same shown text, so only the
    // milliseconds can tell them apart. The descending order proves it: a sort by seconds would
    // leave "minute" before "1:00.04".
    QTest::newRow("lengths by milliseconds")
        << 1 << QStringList{"hour", "59.9 s", "minute", "1:00.04"} << QList<qint64>{3'600'000, 59'900, 60'000, 60'040}
        << QList<quint64>{0, 0, 0, 0} << QStringList{"59.9 s", "minute", "1:00.04", "hour"}
        << QStringList{"hour", "1:00.04", "minute", "59.9 s"};
    // "track 2" and "Track 02b" agree in word and number, whatever the case and the leading zero;
    // the b that follows puts the second one later.
    QTest::newRow("names in natural order")
        << 0 << QStringList{"Track 10", "track 2", "Track 1", "Track 02b"} << QList<qint64>{0, 0, 0, 0}
        << QList<quint64>{0, 0, 0, 0} << QStringList{"Track 1", "track 2", "Track 02b", "Track 10"}
        << QStringList{"Track 10", "Track 02b", "track 2", "Track 1"};
    // b and a have 5 bytes each. Ascending gives c, b, a; descending starts from that and gives b,
    // a, c, where a reversed list would give a, b, c.
    QTest::newRow("equal sizes keep their order")
        << 2 << QStringList{"b", "a", "c"} << QList<qint64>{0, 0, 0} << QList<quint64>{5, 5, 1}
        << QStringList{"c", "b", "a"} << QStringList{"b", "a", "c"};
}

void SortKeysTest::columnsSortByTheirValues()
{
    QFETCH(int, position);
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, milliseconds);
    QFETCH(QList<quint64>, bytes);
    QFETCH(QStringList, ascending);
    QFETCH(QStringList, descending);
    QList<MediaFile> files;
    QList<DataItem> folders;
    for (qsizetype k = 0; k < names.size(); ++k) {
        MediaFile f;
        f.fileName = names[k];
        f.filePath = "/music/" + names[k];
        f.durationMilliseconds = milliseconds[k];
        // Whole seconds, cut off: 59'900 ms become 59.
        f.durationSeconds = milliseconds[k] / 1000;
        f.shownDuration = QString::number(f.durationSeconds);
        f.sizeInBytes = bytes[k];
        f.shownSize = sizeText(bytes[k]);
        files << f;
        // The last value is the exact byte count. 999 and 1'000 bytes are both 0 in kilobytes, so
        // the order expected of them can't come from that field.
        folders << DataItem{"/data/" + names[k], kilobytesOf(bytes[k]), sizeText(bytes[k]), false, bytes[k]};
    }
    // Captures the list by reference, so each call reads the names in their present order.
    const auto mediaNames = [&] {
        QStringList n;
        for (const MediaFile& f : std::as_const(files))
            n << f.fileName;
        return n;
    };
    // All flags start false, and only the sorted column's is set: true asks for an ascending sort.
    SortDirections flags{};
    flags[size_t(position)] = true;
    sortMediaFiles(files, position, flags);
    QCOMPARE(mediaNames(), ascending);
    // The sort leaves the flag turned over, which makes the next call with the same flags
    // descending.
    QVERIFY(!flags[size_t(position)]);
    // Goes on from the ascending list, not from the original one, so ties keep the order that the
    // first sort left.
    sortMediaFiles(files, position, flags);
    QCOMPARE(mediaNames(), descending);
    // The data list's two columns: the path, and the size.
    if (position == 0 || position == 2) {
        // The data list has no column for lengths, so size is column 2 in the media list but 1
        // here. Rows for column 1 skip this part.
        const int dataPosition = position == 0 ? 0 : 1;
        const auto dataNames = [&] {
            QStringList n;
            // Cuts off the six characters of "/data/" and leaves the record's name.
            for (const DataItem& f : std::as_const(folders))
                n << f.path.mid(6);
            return n;
        };
        SortDirections dataFlags{};
        dataFlags[size_t(dataPosition)] = true;
        sortDataFolders(folders, dataPosition, dataFlags);
        QCOMPARE(dataNames(), ascending);
        // Relies on the flag that the sort before it turned over, so the two calls can't be
        // swapped or given fresh flags.
        sortDataFolders(folders, dataPosition, dataFlags);
        QCOMPARE(dataNames(), descending);
    }
}

QTEST_GUILESS_MAIN(SortKeysTest)
#include "tst_sort_keys.moc"
