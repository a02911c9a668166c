// The four medium tests' words in a status text.

#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"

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
        << "Type: DVD-RW\nNo Media Inserted\nWritability: writable, erasable" << true << true << true << "DVD";
    QTest::newRow("blank DVD+R") << "Type:        DVD+R\nDisc:        blank\nWritability: writable\n" << false << true
                                 << false << "DVD";
    QTest::newRow("DVD and CD") << "Type: DVD-R (reads CD too)\nWritability: writable\n" << false << true << false
                                << "DVD";
    QTest::newRow("CD and BD") << "Type: CD-RW\n"
                                  "Writability: erasable (the disc is closed: erase it to write it again)\n"
                                  "Note: BD capable drive\n"
                               << false << false << true << "CD";
    QTest::newRow("BD only") << "Type: BD-RE\nWritability: writable, erasable\n" << false << true << true << "BD";
    QTest::newRow("closed CD-R") << "Type:        CD-R\nDisc:        closed\n"
                                    "Writability: read-only (the disc is closed)\n"
                                 << false << false << false << "CD";
    QTest::newRow("pressed") << "Type: DVD-ROM\nWritability: read-only (a pressed disc)\n" << false << false << false
                             << "DVD";
    // The words count only as the Writability line's value, not anywhere else in the text.
    QTest::newRow("words outside the line") << "Type: CD-RW writable erasable\nNote: overwritable, erasable\n"
                                            << false << false << false << "CD";
    QTest::newRow("words in the line's note") << "Type: CD-R\nWritability: read-only (not writable, not erasable)\n"
                                              << false << false << false << "CD";
    QTest::newRow("an older word") << "Type: DVD+R\nWritability: overwritable\n" << false << false << false << "DVD";
    QTest::newRow("none of the kinds") << "Type: unknown\n" << false << false << false << "Other";
    QTest::newRow("lower-case dvd") << "Type: dvd+rw\nWritability: erasable\n" << false << false << true << "Other";
    QTest::newRow("lower-case cd and bd") << "type: cd-r, bd-r\n" << false << false << false << "Other";
    QTest::newRow("capitalised words") << "Type: CD-R\nWritability: Writable, Erasable\nno media inserted" << false
                                       << false << false << "CD";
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
