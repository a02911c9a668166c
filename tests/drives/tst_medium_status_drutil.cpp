// The project's own drive utility on virtual drives, read as the application reads it: each
// kind of medium and state answered in `-format keys` and parsed into its value, beside the
// human text of the same status (what the Disc Information box shows), which must say the
// same; and a listing of more than nine drives, numbered and reached by those numbers.

#include "core/drives/DriveListing.h"
#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"
#include "support/TestHome.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, read back with QFETCH. The tests run the built drutil over folders that stand for
// drives, parse its answer with the application's own functions and compare the result with the
// row and, in most tests, with the human text of a second run.
class MediumStatusFromDrutilTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void statusFacts_data();
    void statusFacts();
    void readCheck_data();
    void readCheck();
    void twelveDrives();
    void formatIsRefusedElsewhere_data();
    void formatIsRefusedElsewhere();

private:
    // The order of the folders gives the drive numbers, so {other, folder} makes folder drive 2.
    // The list is joined with colons, and row names become part of the paths, so a row name must
    // not contain a colon.
    ToolResult drutil(const QStringList& args, const QStringList& drives) const
    {
        // A copy of the system environment keeps what the tool needs to start. The test's own
        // environment stays as it was, so the drives of one call do not carry over to the next.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARNOVIX_VIRTUAL_DRIVES", drives.join(':'));
        return run(m_drutil, args, env);
    }
    // Set once in initTestCase, which QtTest runs before the other slots, and only read after
    // that.
    QString m_drutil;
};

namespace {

// Keeps the order of the list, so comparing the result with a row also checks that the fastest
// speed comes first. QString::number writes 16.0 as "16" and 2.4 as "2.4", the form used in the
// table.
QString joined(const QList<double>& speeds)
{
    QStringList words;
    for (double x : speeds)
        words << QString::number(x);
    return words.join(',');
}

// The value of a human status line ("Space Free:  4.70 GB (2295104 blocks)"), from the Disc
// Information box's rows.
QString rowValue(const QList<QPair<QString, QString>>& rows, const QString& label)
{
    for (const auto& [l, v] : rows)
        if (l == label)
            return v;
    // A missing label gives a null string, which rowBlocks turns into 0. statusFacts compares the
    // whole list of labels before it reads values, so a missing row is reported there first.
    return {};
}

// Reads the exact block count at the end of the value, since the size in GB is rounded: "4.70 GB
// (2295104 blocks)" gives 2295104.
quint64 rowBlocks(const QList<QPair<QString, QString>>& rows, const QString& label)
{
    const QRegularExpressionMatch m = QRegularExpression("\\((\\d+) blocks\\)$").match(rowValue(rows, label));
    return m.hasMatch() ? m.captured(1).toULongLong() : 0;
}

}  // namespace

void MediumStatusFromDrutilTest::initTestCase()
{
    m_drutil = buildResources() + "/drutil";
    // When a check fails in initTestCase, QtTest runs none of the tests, so a tool that was not
    // built gives this one message and not a failure for every row.
    QVERIFY2(QFileInfo(m_drutil).isExecutable(), qPrintable(m_drutil + " is not built"));
}

// Values must be streamed in the order of the columns and with their exact types, which is why a
// zero block count is written quint64(0). The row name also names the drive's folder, so it has to
// be unique.
void MediumStatusFromDrutilTest::statusFacts_data()
{
    QTest::addColumn<QString>("medium");  // the virtual drive's medium file; empty: no file
    QTest::addColumn<QString>("tray");    // the tray file; empty: no file
    QTest::addColumn<bool>("burnt");      // a session burnt first, the disc left open
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("erasable");
    QTest::addColumn<QString>("speeds");  // fastest first
    QTest::addColumn<bool>("testWrite");
    QTest::addColumn<quint64>("freeBlocks");  // of an unburnt disc
    QTest::addColumn<QString>("summary");     // what the Drive menu says of the medium
    QTest::addColumn<QString>("held");        // what a refusal says the drive holds

    // Capacities in blocks of 2048 bytes: 2295104 blocks are 4700372992 bytes, the 4.70 GB of the
    // human text. An unburnt writable disc must report all of it free; for a burnt one it is the
    // upper limit of used and free together.
    const quint64 cd = 360000, dvd = 2295104, bd = 12219392;
    // Neither file is written here, and the drive must answer just as it does for a medium file
    // that says "none", the next row.
    QTest::newRow("no medium file") << ""
                                    << "" << false << false << "Other"
                                    << "" << false << false << "" << false << quint64(0) << "no disc"
                                    << "no disc";
    QTest::newRow("none") << "none"
                          << "closed" << false << false << "Other"
                          << "" << false << false << "" << false << quint64(0) << "no disc"
                          << "no disc";
    // The medium file names a disc, but the open tray wins: nothing is present, and the type,
    // state and speeds stay empty.
    QTest::newRow("tray open") << "DVD+R blank"
                               << "open" << false << false << "Other"
                               << "" << false << false << "" << false << quint64(0) << "no disc"
                               << "no disc";
    QTest::newRow("blank CD-R") << "CD-R blank"
                                << "closed" << false << true << "CD"
                                << "blank" << true << false << "48,40,32,24,16,8,4" << true << cd << "blank CD-R"
                                << "a blank CD-R";
    // The medium starts blank and becomes appendable through the burn in statusFacts. That session
    // is why the held text says "with data".
    QTest::newRow("appendable CD-R") << "CD-R blank"
                                     << "" << true << true << "CD"
                                     << "appendable" << true << false << "48,40,32,24,16,8,4" << true << cd
                                     << "appendable CD-R"
                                     << "a CD-R with data";
    // Closing a write-once disc takes away everything that belongs to burning: no speeds, no test
    // write and no free blocks.
    QTest::newRow("closed CD-R") << "CD-R closed"
                                 << "" << false << true << "CD"
                                 << "closed" << false << false << "" << false << quint64(0) << "closed CD-R"
                                 << "a closed CD-R";
    QTest::newRow("blank CD-RW") << "CD-RW blank"
                                 << "" << false << true << "CD"
                                 << "blank" << true << true << "24,16,10,4" << true << cd << "blank CD-RW"
                                 << "a blank CD-RW";
    // Erasable and writable are separate answers. This disc can be erased but takes no burn as it
    // is, so it has no speeds and no free blocks.
    QTest::newRow("closed CD-RW") << "CD-RW closed"
                                  << "" << false << true << "CD"
                                  << "closed" << false << true << "" << false << quint64(0) << "closed CD-RW"
                                  << "a closed CD-RW";
    QTest::newRow("blank DVD-R") << "DVD-R blank"
                                 << "" << false << true << "DVD"
                                 << "blank" << true << false << "16,8,4" << true << dvd << "blank DVD-R"
                                 << "a blank DVD-R";
    // Test write is expected of the writable CD and DVD-R or DVD-RW rows, but not of DVD+R, DVD+RW
    // or the BD media, even when they are writable.
    QTest::newRow("blank DVD+R") << "DVD+R blank"
                                 << "closed" << false << true << "DVD"
                                 << "blank" << true << false << "16,8,4" << false << dvd << "blank DVD+R"
                                 << "a blank DVD+R";
    QTest::newRow("appendable DVD+R") << "DVD+R blank"
                                      << "" << true << true << "DVD"
                                      << "appendable" << true << false << "16,8,4" << false << dvd << "appendable DVD+R"
                                      << "a DVD+R with data";
    QTest::newRow("closed DVD+R") << "DVD+R closed"
                                  << "" << false << true << "DVD"
                                  << "closed" << false << false << "" << false << quint64(0) << "closed DVD+R"
                                  << "a closed DVD+R";
    // Appendable by its medium file alone, with no burn. It holds no session, so all blocks are
    // free and the held text is a plain "a DVD-RW", unlike the burnt rows.
    QTest::newRow("appendable DVD-RW") << "DVD-RW appendable"
                                       << "" << false << true << "DVD"
                                       << "appendable" << true << true << "6,4,2" << true << dvd << "appendable DVD-RW"
                                       << "a DVD-RW";
    // The speed 2.4 is why speeds are kept as doubles and not as whole numbers.
    QTest::newRow("blank DVD+RW") << "DVD+RW blank"
                                  << "" << false << true << "DVD"
                                  << "blank" << true << true << "8,4,2.4" << false << dvd << "blank DVD+RW"
                                  << "a blank DVD+RW";
    // An overwritable disc is written over: closed, it still takes a burn.
    QTest::newRow("closed DVD+RW") << "DVD+RW closed"
                                   << "" << false << true << "DVD"
                                   << "closed" << true << true << "8,4,2.4" << false << dvd << "closed DVD+RW"
                                   << "a DVD+RW";
    QTest::newRow("blank BD-R") << "BD-R blank"
                                << "" << false << true << "BD"
                                << "blank" << true << false << "8,6,4,2" << false << bd << "blank BD-R"
                                << "a blank BD-R";
    QTest::newRow("appendable BD-R") << "BD-R appendable"
                                     << "" << false << true << "BD"
                                     << "appendable" << true << false << "8,6,4,2" << false << bd << "appendable BD-R"
                                     << "a BD-R";
    QTest::newRow("closed BD-R") << "BD-R closed"
                                 << "" << false << true << "BD"
                                 << "closed" << false << false << "" << false << quint64(0) << "closed BD-R"
                                 << "a closed BD-R";
    // Like the closed DVD+RW, it stays writable while closed and reports its whole capacity as
    // free.
    QTest::newRow("closed BD-RE") << "BD-RE closed"
                                  << "" << false << true << "BD"
                                  << "closed" << true << true << "2" << false << bd << "closed BD-RE"
                                  << "a BD-RE";
    QTest::newRow("pressed CD") << "CD-ROM closed"
                                << "" << false << true << "CD"
                                << "pressed" << false << false << "" << false << quint64(0) << "pressed CD-ROM"
                                << "a pressed CD-ROM";
    QTest::newRow("pressed DVD") << "DVD-ROM closed"
                                 << "" << false << true << "DVD"
                                 << "pressed" << false << false << "" << false << quint64(0) << "pressed DVD-ROM"
                                 << "a pressed DVD-ROM";
    // The -ROM type decides, not the state word: the medium file says "blank", yet the disc must
    // be reported as pressed and not writable.
    QTest::newRow("pressed BD") << "BD-ROM blank"
                                << "" << false << true << "BD"
                                << "pressed" << false << false << "" << false << quint64(0) << "pressed BD-ROM"
                                << "a pressed BD-ROM";
}

void MediumStatusFromDrutilTest::statusFacts()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, burnt);
    QFETCH(bool, present);
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(bool, writable);
    QFETCH(bool, erasable);
    QFETCH(QString, speeds);
    QFETCH(bool, testWrite);
    QFETCH(quint64, freeBlocks);
    QFETCH(QString, summary);
    QFETCH(QString, held);

    // Each row gets a folder of its own, because a burn changes the drive's state and would
    // otherwise show up in later rows.
    const QString folder = makeDir(QString("drives/%1").arg(QTest::currentDataTag()));
    // An empty column means that the file is not written at all, which is a different case from a
    // file that holds "none".
    if (!medium.isEmpty())
        writeFile(folder + "/medium", medium.toUtf8() + "\n");
    if (!tray.isEmpty())
        writeFile(folder + "/tray", tray.toUtf8() + "\n");
    // A drive ahead of it, so that the answer is seen to be of the drive asked.
    const QString other = makeDir("drives/other");
    writeFile(other + "/medium", "BD-ROM closed\n");
    // The tested folder comes second, so the commands below ask for drive 2.
    const QStringList drives{other, folder};
    if (burnt) {
        const QString content = makeDir(QString("content/%1").arg(QTest::currentDataTag()));
        writeFile(content + "/notes.txt", QByteArray(300000, 'n'));
        // With -appendable the disc stays open after the burn, which the burnt rows need for their
        // expected state "appendable".
        const ToolResult b = drutil({"burn", "-appendable", "-folders", content, "-drive", "2"}, drives);
        QVERIFY2(b.exitCode == 0, qPrintable(b.output));
    }

    const ToolResult keys = drutil({"status", "-drive", "2", "-format", "keys"}, drives);
    QVERIFY2(keys.exitCode == 0, qPrintable(keys.output));
    const DriveStatus s = parseDriveStatus(keys.output);
    // The raw answer is kept in a variable because QVERIFY2 wants a C string; it is shown when a
    // check on the parsed value fails.
    const QByteArray said = keys.output.toUtf8();
    QCOMPARE(s.drive, QString("2"));
    QVERIFY2(s.answered, said);
    QCOMPARE(s.present, present);
    QCOMPARE(s.isEmpty(), !present);
    QCOMPARE(s.kind, kind);
    // The type is the first word of the medium file, so "DVD+R blank" gives "DVD+R". Without a
    // disc it must be empty, even when the file names one behind an open tray.
    QCOMPARE(s.type, present ? medium.section(' ', 0, 0) : QString());
    QCOMPARE(s.state, state);
    QCOMPARE(s.writableNow, writable);
    QCOMPARE(s.erasable, erasable);
    QCOMPARE(joined(s.speeds), speeds);
    QCOMPARE(s.testWrite, testWrite);
    // Data is judged by sessions and not by state: closed, pressed and appendable discs on which
    // this test burnt nothing must all answer false.
    QCOMPARE(s.holdsData(), burnt);
    QCOMPARE(s.sessions, burnt ? 1 : 0);
    // The division is in whole numbers: 300000 / 2048 is 146, so at least 147 blocks must be in
    // use, as many as the file fills. The sum of used and free has only an upper limit, the
    // capacity.
    if (burnt) {
        // 300000 bytes of the file and the file system's own blocks.
        QVERIFY2(s.usedBlocks > 300000 / 2048 && s.freeBlocks + s.usedBlocks <= freeBlocks, said);
    } else {
        QCOMPARE(s.usedBlocks, quint64(0));
        QCOMPARE(s.freeBlocks, freeBlocks);
    }
    QCOMPARE(mediumSummary(s), summary);
    QCOMPARE(driveItemTitle("Virtual - dvd", s), "Virtual - dvd \u2014 " + summary);
    QCOMPARE(mediumHeld(s), held);

    // The human text for people says the same, in its own rows.
    const ToolResult human = drutil({"status", "-drive", "2"}, drives);
    QVERIFY2(human.exitCode == 0, qPrintable(human.output));
    const QList<QPair<QString, QString>> rows = statusRows(human.output);
    // Without a disc the human text is a single row with an empty label, so there is nothing
    // further to compare.
    if (!present) {
        QCOMPARE(rows, (QList<QPair<QString, QString>>{{QString(), "No Media Inserted"}}));
        return;
    }
    QStringList labels;
    for (const auto& row : rows)
        labels << row.first;
    // These seven rows come with every disc. Speeds and Test Write are added only where they
    // apply, so a blank CD-R has nine rows and a closed one seven. The comparison also fixes their
    // order.
    QStringList expected{"Type", "Disc", "Sessions", "Tracks", "Space Used", "Space Free", "Writability"};
    if (!speeds.isEmpty())
        expected << "Speeds";
    if (testWrite)
        expected << "Test Write";
    QCOMPARE(labels, expected);
    QCOMPARE(rowValue(rows, "Type"), s.type);
    // Only the start is compared, so the line may say more after the state word.
    QVERIFY2(rowValue(rows, "Disc").startsWith(state), qPrintable(human.output));
    QCOMPARE(rowValue(rows, "Sessions").toInt(), s.sessions);
    QCOMPARE(rowBlocks(rows, "Space Used"), s.usedBlocks);
    QCOMPARE(rowBlocks(rows, "Space Free"), s.freeBlocks);
    // Checked both ways: a disc that takes no burn must have a line that does not begin with
    // "writable".
    QCOMPARE(rowValue(rows, "Writability").startsWith("writable"), writable);
    QCOMPARE(rowValue(rows, "Writability").contains("erasable"), erasable);
}

void MediumStatusFromDrutilTest::readCheck_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("burnt");  // a session burnt first
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("said");  // what the human line says of it, after the medium
    QTest::newRow("blank DVD+R") << "DVD+R blank" << false << false << "is blank";
    // The expected text stops at the bracket, since what follows depends on the size of the
    // session.
    QTest::newRow("DVD+R with a session") << "DVD+R blank" << true << true << "holds 1 data session (";
    QTest::newRow("CD-R with a session") << "CD-R blank" << true << true << "holds 1 data session (";
    // The state word alone does not make a disc readable. It is appendable, but without a session
    // there is nothing to copy.
    QTest::newRow("appendable CD-RW, nothing written")
        << "CD-RW appendable" << false << false << "holds nothing that was written";
}

// read -check in keys says what its human line says, which the application's log repeats.
void MediumStatusFromDrutilTest::readCheck()
{
    QFETCH(QString, medium);
    QFETCH(bool, burnt);
    QFETCH(bool, readable);
    QFETCH(QString, said);
    const QString folder = makeDir(QString("checked/%1").arg(QTest::currentDataTag()));
    writeFile(folder + "/medium", medium.toUtf8() + "\n");
    const QString other = makeDir("checked/other");
    // Drive 1 is empty, so an answer about the wrong drive would show in the type and in the human
    // line.
    writeFile(other + "/medium", "none\n");
    const QStringList drives{other, folder};
    if (burnt) {
        const QString content = makeDir(QString("checked-content/%1").arg(QTest::currentDataTag()));
        writeFile(content + "/notes.txt", QByteArray(300000, 'n'));
        const ToolResult b = drutil({"burn", "-folders", content, "-drive", "2"}, drives);
        QVERIFY2(b.exitCode == 0, qPrintable(b.output));
    }
    const ToolResult keys = drutil({"read", "-format", "keys", "-check", "-drive", "2"}, drives);
    // A disc that cannot be read is still a successful check. The verdict is in the keys, and the
    // exit code is 0 for blank discs too.
    QVERIFY2(keys.exitCode == 0, qPrintable(keys.output));
    const DiscReadCheck check = parseDiscReadCheck(keys.output);
    QCOMPARE(check.drive, QString("2"));
    QCOMPARE(check.readable, readable);
    QCOMPARE(check.type, medium.section(' ', 0, 0));
    // Exactly one of the two texts is filled: a reason when the disc is not readable, a summary
    // when it is.
    QCOMPARE(check.reason.isEmpty(), readable);
    QCOMPARE(check.summary.isEmpty(), !readable);
    const ToolResult human = drutil({"read", "-check", "-drive", "2"}, drives);
    QVERIFY2(human.exitCode == 0, qPrintable(human.output));
    // The line the application builds from the keys must equal the tool's own line, apart from
    // white space at the ends.
    QCOMPARE(discReadCheckLine(check), human.output.trimmed());
    QVERIFY2(human.output.contains(" in drive 2 " + said), qPrintable(human.output));
    // The three keys must stand together in this order. The number of blocks is left open because
    // it includes the file system's own.
    if (readable)
        QVERIFY2(keys.output.contains("\ncopy=data\nsessions=1\nblocks="), qPrintable(keys.output));
}

// Twelve drives: the listing numbers them 1 to 12, the application's listing holds all twelve
// by those numbers, and -drive 11 reaches the eleventh folder.
void MediumStatusFromDrutilTest::twelveDrives()
{
    QStringList drives;
    for (int i = 1; i <= 12; ++i) {
        // The number is padded to two digits, so the folders are drive01 to drive12. The folder
        // name comes back as the model, which ties each number to its folder below.
        const QString folder = makeDir(QString("twelve/drive%1").arg(i, 2, 10, QChar('0')));
        // Only the eleventh drive holds a BD-R. If "11" were read as 1, the answer would be a
        // CD-R.
        writeFile(folder + "/medium", i == 11 ? "BD-R blank\n" : "CD-R closed\n");
        drives << folder;
    }
    const ToolResult listing = drutil({"list", "-format", "keys"}, drives);
    QVERIFY2(listing.exitCode == 0, qPrintable(listing.output));
    QVERIFY2(listing.output.startsWith("drives=12\n"), qPrintable(listing.output));
    // The drive to select is given by name, and the listing must turn it into the number "11".
    const DriveListing read = readDriveListing(listing.output, "Virtual - drive11");
    QCOMPARE(read.drives.size(), 12);
    for (int i = 1; i <= 12; ++i) {
        const DriveInfo& d = read.drives[i - 1];
        QCOMPARE(d.number, QString::number(i));
        QCOMPARE(d.vendor, QString("Virtual"));
        QCOMPARE(d.model, QString("drive%1").arg(i, 2, 10, QChar('0')));
    }
    QCOMPARE(read.selectedDrive, QString("11"));
    QCOMPARE(read.driveSlots.size(), 12);
    // Slots count from 0, so index 10 is the eleventh drive. It must be both checked and visible.
    QVERIFY(read.driveSlots[10].checked);
    QVERIFY(!read.driveSlots[10].hidden);

    // The human listing: one line a drive, the number first.
    const ToolResult human = drutil({"list"}, drives);
    const QStringList lines = human.output.split('\n', Qt::SkipEmptyParts);
    // One line stands ahead of the twelve drives, so lines[i] is drive i.
    QCOMPARE(lines.size(), 13);
    QVERIFY2(lines[11].startsWith("11  Virtual  drive11 "), qPrintable(human.output));
    // The number column is four characters wide, so "1" is followed by three spaces where "11" has
    // two.
    QVERIFY2(lines[1].startsWith("1   Virtual  drive01 "), qPrintable(human.output));

    const DriveStatus eleventh = parseDriveStatus(drutil({"status", "-drive", "11", "-format", "keys"}, drives).output);
    QCOMPARE(eleventh.drive, QString("11"));
    QCOMPARE(eleventh.type, QString("BD-R"));
    QCOMPARE(parseDriveStatus(drutil({"status", "-drive", "1", "-format", "keys"}, drives).output).type,
             QString("CD-R"));
    // One past the last drive must fail and name the valid range, not fall back to another drive.
    const ToolResult past = drutil({"status", "-drive", "13", "-format", "keys"}, drives);
    QVERIFY(past.exitCode != 0);
    QVERIFY2(past.output.contains("drives are numbered 1 to 12"), qPrintable(past.output));
}

void MediumStatusFromDrutilTest::formatIsRefusedElsewhere_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    // Two different refusals: the first for a missing or unknown value, the second for the right
    // value with a command that has no keys output.
    const QString onlyKeys = "-format takes keys", where = "-format keys goes with list, status and read -check";
    QTest::newRow("no value") << QStringList{"status", "-format"} << onlyKeys;
    QTest::newRow("another value") << QStringList{"list", "-format", "json"} << onlyKeys;
    QTest::newRow("burn") << QStringList{"burn", "-format", "keys", "folder"} << where;
    // read accepts the keys format only together with -check, so reading into an image is refused.
    QTest::newRow("read into an image") << QStringList{"read", "image.iso", "-format", "keys"} << where;
    QTest::newRow("tray") << QStringList{"tray", "eject", "-format", "keys"} << where;
}

// A usage error, said on its line, and nothing done.
void MediumStatusFromDrutilTest::formatIsRefusedElsewhere()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const QString folder = makeDir("refused");
    writeFile(folder + "/medium", "DVD+R blank\n");
    const ToolResult r = drutil(args, {folder});
    // Usage errors have their own exit code, 2, and the message must be the first line of the
    // output.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.output.startsWith("drutil: " + says + "\n"), qPrintable(r.output));
    // A drive folder keeps its tray state in this file, so a tray command that was carried out in
    // spite of the refusal could leave it behind.
    QVERIFY(!QFileInfo::exists(folder + "/tray"));
}

// The guiless main needs no display. The moc file is included because the class with Q_OBJECT is
// declared in this source file.
QTEST_GUILESS_MAIN(MediumStatusFromDrutilTest)
#include "tst_medium_status_drutil.moc"
