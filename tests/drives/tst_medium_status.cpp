// The four medium tests' words in a status text.

#include "drives/DriveMenuTitles.h"
#include "drives/MediumStatus.h"

#include <QtTest>

class MediumStatusTest : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void driveItemTitles_data();
    void driveItemTitles();
    void eraseNotes_data();
    void eraseNotes();
};

void MediumStatusTest::words_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("reWritable");
    QTest::addColumn<QString>("kind");

    QTest::newRow("no medium") << " Vendor   Product\n  Type: No Media Inserted\n" << true << false << false << "Other";
    QTest::newRow("no medium whatever else")
        << "Type: DVD-RW\nNo Media Inserted\noverwritable erasable" << true << true << true << "DVD";
    QTest::newRow("blank DVD+R") << "Type: DVD+R\nWrite: overwritable, appendable\n" << false << true << false << "DVD";
    QTest::newRow("DVD and CD") << "Type: DVD-R (reads CD too)\nWrite: overwritable\n" << false << true << false << "DVD";
    QTest::newRow("CD and BD") << "Type: CD-RW\nWrite: erasable\nNote: BD capable drive\n" << false << false << true
                               << "CD";
    QTest::newRow("BD only") << "Type: BD-RE\nWrite: overwritable, erasable\n" << false << true << true << "BD";
    QTest::newRow("none of the kinds") << "Type: unknown\n" << false << false << false << "Other";
    QTest::newRow("lower-case dvd") << "Type: dvd+rw\nwrite: erasable\n" << false << false << true << "Other";
    QTest::newRow("lower-case cd and bd") << "type: cd-r, bd-r\n" << false << false << false << "Other";
    QTest::newRow("erasable without overwritable") << "Type: CD-RW\nWrite: erasable\n" << false << false << true
                                                   << "CD";
    QTest::newRow("capitalised words") << "Type: CD-R\nOverwritable Erasable\nno media inserted" << false << false
                                       << false << "CD";
    QTest::newRow("error text") << "drutil: cannot open drive 3: no such drive\n" << false << false << false
                                << "Other";
    QTest::newRow("empty text") << "" << false << false << false << "Other";
}

void MediumStatusTest::words()
{
    QFETCH(QString, status);
    QFETCH(bool, empty);
    QFETCH(bool, oneTime);
    QFETCH(bool, reWritable);
    QFETCH(QString, kind);
    QCOMPARE(isDriveEmpty(status), empty);
    QCOMPARE(isOneTimeWritable(status), oneTime);
    QCOMPARE(isReWritable(status), reWritable);
    QCOMPARE(mediumKind(status), kind);
}

void MediumStatusTest::driveItemTitles_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::newRow("blank") << "Type:        DVD+R\nDisc:        blank\nSessions:    0\n" << "Virtual - dvd \u2014 blank DVD+R";
    QTest::newRow("state with a note")
        << "Type:        DVD+RW\nDisc:        unformatted (formatted when first written)\n"
        << "Virtual - dvd \u2014 unformatted DVD+RW";
    QTest::newRow("no state") << "Type:        unknown medium\nWritability: none\n"
                              << "Virtual - dvd \u2014 unknown medium";
    QTest::newRow("empty drive") << "No Media Inserted\n" << "Virtual - dvd \u2014 no disc";
    // A drive that did not answer, or answered with an error, keeps its title alone.
    QTest::newRow("no answer") << "" << "Virtual - dvd";
    QTest::newRow("error text") << "drutil: cannot open drive 3: no such drive\n" << "Virtual - dvd";
}

void MediumStatusTest::driveItemTitles()
{
    QFETCH(QString, status);
    QFETCH(QString, title);
    QCOMPARE(driveItemTitle("Virtual - dvd", status), title);
}

void MediumStatusTest::eraseNotes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("says");
    QTest::newRow("quick DVD-RW") << "DVD-RW" << false << "taking one session, written at once";
    QTest::newRow("full DVD-RW") << "DVD-RW" << true << "then takes several sessions";
    QTest::newRow("formatted DVD-RW stays so") << "DVD-RW" << false << "formatted for writing in place stays formatted";
    QTest::newRow("quick CD-RW") << "CD-RW" << false << "table of contents";
    QTest::newRow("full CD-RW") << "CD-RW" << true << "blanks the whole CD-RW";
    QTest::newRow("quick BD-RE") << "BD-RE" << false << "start of the BD-RE";
    QTest::newRow("full DVD+RW") << "DVD+RW" << true << "zeros over the whole DVD+RW; it stays formatted";
    QTest::newRow("DVD-RAM") << "DVD-RAM" << false << "it stays formatted";
    QTest::newRow("unknown") << "" << true << "An erased disc cannot be read back.";
}

void MediumStatusTest::eraseNotes()
{
    QFETCH(QString, type);
    QFETCH(bool, full);
    QFETCH(QString, says);
    const QString note = eraseNote(type, full);
    QVERIFY2(note.startsWith("An erased disc cannot be read back.") && note.contains(says), qPrintable(note));
}

QTEST_GUILESS_MAIN(MediumStatusTest)
#include "tst_medium_status.moc"
