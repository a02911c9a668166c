// Moving rows of a list to a new place, as a drag in a table does.

#include "core/compilation/RowMoves.h"

#include <QtTest>

// Moves rows of the list ABCDE and checks the new order and the returned place of the first moved
// record. The destination is a place in the list as it was before the move.
class TestRowMoves : public QObject {
    Q_OBJECT
private slots:
    void moveRowsBefore_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("first");  // where the first moved record lands
        QTest::newRow("third row to the top") << QList<int>{2} << 0 << "CABDE" << 0;
        QTest::newRow("first row past the end") << QList<int>{0} << 5 << "BCDEA" << 4;
        QTest::newRow("down: before the row that was at 3") << QList<int>{0} << 3 << "BCADE" << 2;
        // Taking out A and D leaves BCE. One of them stood before place 2, so they go in at 2 - 1
        // = 1, in list order and not in the order given.
        QTest::newRow("rows apart, kept in their order") << QList<int>{3, 0} << 2 << "BADCE" << 1;
        QTest::newRow("onto itself") << QList<int>{1, 2} << 2 << "ABCDE" << 1;
        // 9 is dropped, the repeated 4 moves once, and -3 counts as 0.
        QTest::newRow("rows outside the list are ignored") << QList<int>{9, 4, 4} << -3 << "EABCD" << 0;
        // With no valid row the list stays as it is and the result is -1.
        QTest::newRow("nothing to move") << QList<int>{7} << 0 << "ABCDE" << -1;
    }
    void moveRowsBefore()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, destination);
        QFETCH(QString, after);
        QFETCH(int, first);
        QList<QChar> list{'A', 'B', 'C', 'D', 'E'};
        QCOMPARE(::moveRowsBefore(list, rows, destination), first);
        QCOMPARE(QString(list.constData(), list.size()), after);
    }
};

QTEST_GUILESS_MAIN(TestRowMoves)
#include "tst_row_moves.moc"
