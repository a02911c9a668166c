// The media and data lists: their totals follow every edit, and each edit is told once.

#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Only the name and the lengths are filled in. The seconds are cut, not rounded: 4300 gives 4, and
// -1, the unknown length used below, gives 0.
MediaFile track(const QString& name, qint64 milliseconds)
{
    MediaFile f;
    f.fileName = name;
    f.durationMilliseconds = milliseconds;
    f.durationSeconds = milliseconds / 1000;
    return f;
}

// Joins the names in list order, so that one string comparison checks both order and membership.
// This needs one-letter names: longer ones could run together ambiguously.
QString namesOf(const MediaCompilation& list)
{
    QString names;
    for (const MediaFile& f : list.files())
        names += f.fileName;
    return names;
}

// A, B, C, D: 4.3 s, 3.3 s, 5.4 s and 3.1 s, 16.1 s together.
void fill(MediaCompilation& list)
{
    list.setFiles({track("A", 4300), track("B", 3300), track("C", 5400), track("D", 3100)});
}
}  // namespace

// Declared outside the unnamed namespace because Q_DECLARE_METATYPE has to stand at global scope;
// the declaration lets an Edit travel through a test table's column.
enum class Edit { None, Append, Remove, Move, Sort, Clear };
Q_DECLARE_METATYPE(Edit)

class TestCompilations : public QObject {
    Q_OBJECT
private slots:
    void mediaTotals_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<int>>("rows");
        // Read by two edits: the row a move goes to, and the column a sort goes by.
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("order");
        QTest::addColumn<quint64>("milliseconds");
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<int>("changes");
        // The seconds are taken of the exact sum once: 4 + 3 + 5 + 3 would be 15.
        QTest::newRow("as set") << Edit::None << QList<int>{} << 0 << "ABCD" << quint64(16100) << quint64(16) << 0;
        // A length of -1 must count as nothing: the list grows to five, yet the sum stays at 16100
        // instead of falling to 16099.
        QTest::newRow("one more, of no known length")
            << Edit::Append << QList<int>{} << 0 << "ABCDE" << quint64(16100) << quint64(16) << 1;
        // Rows count from 0, so row 2 is C: 16100 - 5400 = 10700 ms, which is 10 whole seconds.
        QTest::newRow("a removed row takes its length")
            << Edit::Remove << QList<int>{2} << 0 << "ABD" << quint64(10700) << quint64(10) << 1;
        // Only row 1 exists, so B alone goes: 16100 - 3300 = 12800. The two bad rows neither stop
        // the removal nor add a second signal.
        QTest::newRow("rows outside the list are ignored")
            << Edit::Remove << QList<int>{1, 9, -1} << 0 << "ACD" << quint64(12800) << quint64(12) << 1;
        QTest::newRow("a moved row keeps the totals")
            << Edit::Move << QList<int>{3} << 0 << "DABC" << quint64(16100) << quint64(16) << 1;
        // Row 7 is past the end, so nothing moves, and listeners must not be told of a change.
        QTest::newRow("a move of nothing is no change")
            << Edit::Move << QList<int>{7} << 0 << "ABCD" << quint64(16100) << quint64(16) << 0;
        // Column 1 rising: 3100, 3300, 4300, 5400 is D, B, A, C.
        QTest::newRow("sorted by length")
            << Edit::Sort << QList<int>{} << 1 << "DBAC" << quint64(16100) << quint64(16) << 1;
        QTest::newRow("cleared") << Edit::Clear << QList<int>{} << 0 << "" << quint64(0) << quint64(0) << 1;
    }
    void mediaTotals()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<int>, rows);
        QFETCH(int, destination);
        MediaCompilation list;
        fill(list);
        // Created after the filling, so that only signals from the edit itself are counted.
        QSignalSpy changes(&list, &MediaCompilation::changed);
        SortDirections ascending{false, true, false, false};
        switch (edit) {
        case Edit::None: break;
        case Edit::Append: list.append({track("E", -1)}); break;
        case Edit::Remove: list.removeRows(rows); break;
        case Edit::Move: list.moveRows(rows, destination); break;
        case Edit::Sort: list.sort(destination, ascending); break;
        case Edit::Clear: list.clear(); break;
        }
        QTEST(namesOf(list), "order");
        QTEST(list.totalMilliseconds(), "milliseconds");
        QTEST(list.totalSeconds(), "seconds");
        // The cast matches the column's type, as QTEST compares values of one type and the spy's
        // size type depends on the Qt version.
        QTEST(int(changes.size()), "changes");
    }

    void dataTotals_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<quint64>("kilobytes");
        // 1536 and 1023 bytes: 2 kilobytes together, though 1 and 0 one by one.
        QTest::newRow("as set") << Edit::None << quint64(2559) << quint64(2);
        // 2559 + 4096 = 6655 bytes, cut to 6 kilobytes of 1024.
        QTest::newRow("one more") << Edit::Append << quint64(2559 + 4096) << quint64(6);
        // Leaves 1023 bytes, one short of a kilobyte, so the total shows 0.
        QTest::newRow("the first removed") << Edit::Remove << quint64(1023) << quint64(0);
        QTest::newRow("sorted by size") << Edit::Sort << quint64(2559) << quint64(2);
        QTest::newRow("cleared") << Edit::Clear << quint64(0) << quint64(0);
    }
    void dataTotals()
    {
        QFETCH(Edit, edit);
        DataCompilation list;
        list.setFolders({{"/photos", 1, "1.50 KB", false, 1536}, {"/notes.txt", 0, "1023 bytes", true, 1023}});
        QSignalSpy changes(&list, &DataCompilation::changed);
        SortDirections ascending{false, true, false, false};
        switch (edit) {
        case Edit::None: break;
        case Edit::Append: list.append({DataItem{"/films", 4, "4.00 KB", false, 4096}}); break;
        case Edit::Remove: list.removeRows({0}); break;
        // No row of this table moves anything; the case is there so that the switch names each
        // Edit.
        case Edit::Move: break;
        case Edit::Sort:
            list.sort(1, ascending);
            // The totals cannot show an order, so it is checked here: 1023 bytes come before 1536.
            QCOMPARE(list.at(0).path, QString("/notes.txt"));
            break;
        case Edit::Clear: list.clear(); break;
        }
        QTEST(list.totalBytes(), "bytes");
        QTEST(list.totalKilobytes(), "kilobytes");
        // Each edit in this table really alters the list, so one signal is expected for all but
        // None, and no column is needed.
        QCOMPARE(int(changes.size()), edit == Edit::None ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestCompilations)
#include "tst_compilations.moc"
