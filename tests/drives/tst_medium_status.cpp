// The status answer read into its value: what the four medium tests and the Drive menu see.

#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"

#include <QtTest>

// Both the answer's parser and the two makers of wording are tested on plain text, so no drive is
// needed. The status rows go through parseDriveStatus; the erase notes take a medium type and a
// flag directly.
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
    // True only for an answer that says present=0; a text without that line does not count as an
    // empty drive.
    QTest::addColumn<bool>("empty");
    // Compared with writableNow, and the next column with erasable. The two are independent, as
    // the closed CD-RW and the BD-RE show.
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("reWritable");
    // Other stands for whatever is not exactly CD, DVD or BD, a missing kind line included.
    QTest::addColumn<QString>("kind");

    QTest::newRow("no medium") << "drive=1\npresent=0\nkind=none\n" << true << false << false << "Other";
    // Without a medium nothing about one holds, whatever else the answer says.
    QTest::newRow("no medium whatever else") << "present=0\ntype=DVD-RW\nkind=DVD\nwritable_now=1\nerasable=1\n"
                                             << true << false << false << "Other";
    QTest::newRow("blank DVD+R")
        << "drive=2\npresent=1\nkind=DVD\ntype=DVD+R\nstate=blank\nwritable_now=1\nerasable=0\n"
        << false << true << false << "DVD";
    // Closed, so nothing can be written now, but it can be erased: reWritable must not depend on
    // writable_now.
    QTest::newRow("closed CD-RW") << "present=1\nkind=CD\ntype=CD-RW\nwritable_now=0\nerasable=1\n"
                                  << false << false << true << "CD";
    QTest::newRow("BD-RE") << "present=1\nkind=BD\ntype=BD-RE\nwritable_now=1\nerasable=1\n"
                           << false << true << true << "BD";
    QTest::newRow("pressed") << "present=1\nkind=DVD\ntype=DVD-ROM\nstate=pressed\nwritable_now=0\nerasable=0\n"
                             << false << false << false << "DVD";
    // There is no erasable line here, and a missing line counts as no.
    QTest::newRow("unknown medium") << "present=1\nkind=other\ntype=unknown medium\nwritable_now=0\n"
                                    << false << false << false << "Other";
    // The kind is the kind line alone: a drive or medium name holding "DVD" says nothing.
    QTest::newRow("names are no kind") << "present=1\ntype=DVD-R\nin_use=DVD CD BD\n"
                                       << false << false << false << "Other";
    // The kind is compared with its case, so dvd is not DVD.
    QTest::newRow("lower-case kind") << "present=1\nkind=dvd\n" << false << false << false << "Other";
    // Only 1 is yes.
    QTest::newRow("yes is 1") << "present=1\nkind=CD\nwritable_now=yes\nerasable=true\n"
                              << false << false << false << "CD";
    // The carriage return must not become part of a value: with it, "1\r" would not be 1 and the
    // kind would not be CD.
    QTest::newRow("Windows line ends") << "present=1\r\nkind=CD\r\nwritable_now=1\r\n"
                                       << false << true << false << "CD";
    // The human text, an error or nothing: no answer, so not empty and nothing passes.
    QTest::newRow("human text") << "Type:        DVD+R\nDisc:        blank\nWritability: writable\n"
                                << false << false << false << "Other";
    // Says in words that the drive is empty, yet has no present line, so it is no answer and empty
    // stays false.
    QTest::newRow("human no medium") << "No Media Inserted\n" << false << false << false << "Other";
    QTest::newRow("error text") << "drutil: cannot open drive 3: no such drive\n" << false << false << false << "Other";
    QTest::newRow("in use") << "drive=2\nin_use=drive 2 (/dev/sr1) is in use by another drutil or hdiutil\n"
                            << false << false << false << "Other";
    QTest::newRow("empty text") << "" << false << false << false << "Other";
}

void MediumStatusTest::words()
{
    QFETCH(QString, status);
    QFETCH(bool, empty);
    QFETCH(bool, oneTime);
    QFETCH(bool, reWritable);
    QFETCH(QString, kind);
    const DriveStatus s = parseDriveStatus(status);
    QCOMPARE(s.isEmpty(), empty);
    QCOMPARE(s.writableNow, oneTime);
    QCOMPARE(s.erasable, reWritable);
    QCOMPARE(s.kind, kind);
    // The text is kept as it came, carriage returns included, even when nothing in it could be
    // read.
    QCOMPARE(s.answer, status);
}

void MediumStatusTest::driveItemTitles_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    // The title is the drive's own, a dash, then state and type. The kind and the sessions do not
    // show in it.
    QTest::newRow("blank") << "present=1\nkind=DVD\ntype=DVD+R\nstate=blank\nsessions=0\n"
                           << "Virtual - dvd \u2014 blank DVD+R";
    QTest::newRow("unformatted") << "present=1\ntype=DVD+RW\nstate=unformatted\n"
                                 << "Virtual - dvd \u2014 unformatted DVD+RW";
    // Without a state the type follows the dash alone, with no gap left for the missing word.
    QTest::newRow("no state") << "present=1\nkind=other\ntype=unknown medium\n"
                              << "Virtual - dvd \u2014 unknown medium";
    QTest::newRow("empty drive") << "present=0\nkind=none\n"
                                 << "Virtual - dvd \u2014 no disc";
    // A drive that did not answer, answered with an error, or is in use keeps its title alone.
    QTest::newRow("no answer") << ""
                               << "Virtual - dvd";
    QTest::newRow("error text") << "drutil: cannot open drive 3: no such drive\n"
                                << "Virtual - dvd";
    QTest::newRow("in use") << "drive=1\nin_use=drive 1 (/dev/sr0) is in use\n"
                            << "Virtual - dvd";
}

void MediumStatusTest::driveItemTitles()
{
    QFETCH(QString, status);
    QFETCH(QString, title);
    // The drive's title is passed in ready made; the status only decides what is added after it.
    QCOMPARE(driveItemTitle("Virtual - dvd", parseDriveStatus(status)), title);
}

void MediumStatusTest::eraseNotes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("full");
    // A fragment the note must contain, not the whole note, so the rest of the wording may change
    // freely.
    QTest::addColumn<QString>("says");
    QTest::newRow("quick DVD-RW") << "DVD-RW" << false << "taking one session, written at once";
    QTest::newRow("full DVD-RW") << "DVD-RW" << true << "then takes several sessions";
    // The same type and flag as the first row, so a single note has to contain both fragments.
    QTest::newRow("formatted DVD-RW stays so") << "DVD-RW" << false << "formatted for writing in place stays formatted";
    QTest::newRow("quick CD-RW") << "CD-RW" << false << "table of contents";
    QTest::newRow("full CD-RW") << "CD-RW" << true << "blanks the whole CD-RW";
    QTest::newRow("quick BD-RE") << "BD-RE" << false << "start of the BD-RE";
    // The type in the fragment is the one passed in, so the note has to name the medium as well as
    // describe the erasing.
    QTest::newRow("full DVD+RW") << "DVD+RW" << true << "zeros over the whole DVD+RW; it stays formatted";
    QTest::newRow("DVD-RAM") << "DVD-RAM" << false << "it stays formatted";
    // The fragment is the note's opening itself, so this row asks only that an unknown type still
    // gets the general warning.
    QTest::newRow("unknown") << "" << true << "An erased disc cannot be read back.";
}

void MediumStatusTest::eraseNotes()
{
    QFETCH(QString, type);
    QFETCH(bool, full);
    QFETCH(QString, says);
    const QString note = eraseNote(type, full);
    // Every note must open with the warning, whatever the type. On a failure the whole note is
    // printed, since the fragment alone would not show what was said.
    QVERIFY2(note.startsWith("An erased disc cannot be read back.") && note.contains(says), qPrintable(note));
}

QTEST_GUILESS_MAIN(MediumStatusTest)
#include "tst_medium_status.moc"
