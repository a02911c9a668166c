// How a burn goes: the speeds a drive offers (its status text lists them, -speed asks for
// one) and test writes (-dummy), which go through the whole burn and leave the disc as it was.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

// Runs the command-line tools against virtual drives and stdio pseudo-drives, then checks the exit
// code, the printed lines and the state of the medium. QtTest calls initTestCase() once, before
// the other slots, to make the source files that the burns share. Each slot ending in _data fills
// a table, and the slot of the same name runs once per row of it. Virtual drives are named after
// the row's tag, so one row's burn does not change the disc another row starts from.
class TestWriteOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void statusListsTheSpeeds_data();
    void statusListsTheSpeeds();
    void aSpeedIsAskedFor_data();
    void aSpeedIsAskedFor();
    void testWritesLeaveTheDiscAsItWas_data();
    void testWritesLeaveTheDiscAsItWas();
    void testWritesAreRefusedWhereMediaTakeNone_data();
    void testWritesAreRefusedWhereMediaTakeNone();

private:
    QString m_folder;
    QString m_wavs;
};

void TestWriteOptions::initTestCase()
{
    m_folder = makeDir("sources/Folder");
    writeFile(m_folder + "/f.bin", QByteArray(100000, 'f'));
    m_wavs = makeDir("sources/tracks");
    testsupport::makeTone(m_wavs + "/01.wav", 1.0);
}

void TestWriteOptions::statusListsTheSpeeds_data()
{
    // The text goes to makeVirtualDrive() as it stands, except "stdio", which the test turns into
    // an address with a path.
    QTest::addColumn<QString>("drive");   // a medium line, or "stdio"
    QTest::addColumn<QString>("speeds");  // the status line, empty for none
    QTest::newRow("blank CD-R") << "CD-R blank"
                                << "Speeds:      4x, 8x, 16x, 24x, 32x, 40x, 48x";
    QTest::newRow("appendable DVD+R") << "DVD+R appendable"
                                      << "Speeds:      4x, 8x, 16x";
    QTest::newRow("DVD+RW") << "DVD+RW closed"
                            << "Speeds:      2.4x, 4x, 8x";
    QTest::newRow("blank BD-R") << "BD-R blank"
                                << "Speeds:      2x, 4x, 6x, 8x";
    // A closed write-once disc and a pressed one take no more writing, so no speeds are expected,
    // while the closed DVD+RW above can be written again and lists them.
    QTest::newRow("closed DVD-R") << "DVD-R closed"
                                  << "";
    QTest::newRow("pressed BD-ROM") << "BD-ROM closed"
                                    << "";
    QTest::newRow("a pseudo-drive") << "stdio"
                                    << "Speeds:      2x, 3x, 5x";
}

void TestWriteOptions::statusListsTheSpeeds()
{
    QFETCH(QString, drive);
    QFETCH(QString, speeds);
    const QString address = drive == "stdio" ? "stdio:" + makeDir("pseudo-speeds") + "/disc.iso"
                                             : makeVirtualDrive(QString("speeds-") + QTest::currentDataTag(), drive);
    const auto r = runDrutil({"status"}, {address});
    QCOMPARE(r.exitCode, 0);
    // Only the ends are trimmed, so the spacing after "Speeds:" must match the table exactly. For
    // rows with no speeds, an empty result is what passes.
    QCOMPARE(lineWith(r.output, "Speeds:").trimmed(), speeds);
    // The line holds none of the words the application looks for in the rest of the text.
    const AppView withSpeeds = appView(r.output);
    // remove() edits in place, so it works on a copy of the output. Where no speeds are listed
    // nothing is removed, and both views come from the same text.
    const AppView without = appView(QString(r.output).remove(lineWith(r.output, "Speeds:")));
    QCOMPARE(withSpeeds.kind, without.kind);
    QCOMPARE(withSpeeds.oneTimeWritable, without.oneTimeWritable);
    QCOMPARE(withSpeeds.reWritable, without.reWritable);
}

void TestWriteOptions::aSpeedIsAskedFor_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("8x") << "8" << 0 << "Asking for 8x";
    QTest::newRow("2.4x") << "2.4" << 0 << "Asking for 2.4x";
    // No figure is expected in the output here, just the line that reports the finished burn.
    QTest::newRow("max") << "max" << 0 << "Burnt";
    QTest::newRow("not a speed") << "fast" << 2 << "-speed takes a speed";
    // Zero is a number but no usable speed, so it is turned down with the same message and exit
    // code as a word.
    QTest::newRow("no speed at all") << "0" << 2 << "-speed takes a speed";
}

void TestWriteOptions::aSpeedIsAskedFor()
{
    QFETCH(QString, speed);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    const QString drive = makeVirtualDrive(QString("speed-") + QTest::currentDataTag(), "DVD+R blank");
    const auto r = runDrutil({"burn", "-speed", speed, "-folders", m_folder}, {drive});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
    // Without -appendable a successful burn closes the disc. A rejected speed must stop the
    // command before anything is written, so the disc stays blank.
    QCOMPARE(readMedium(drive), exitCode == 0 ? QString("DVD+R closed") : QString("DVD+R blank"));
}

void TestWriteOptions::testWritesLeaveTheDiscAsItWas_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("program");  // drutil or hdiutil
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("earlierSession");
    // FOLDER, WAVS and IMAGE are placeholders that the test replaces with real paths; the image's
    // path contains the row's tag, so it differs from row to row.
    const QStringList data{"burn", "-dummy", "-folders", "FOLDER"};
    QTest::newRow("data, blank CD-R") << "CD-R blank"
                                      << "drutil" << data << false;
    // The medium starts blank; the true flag makes the test burn a real session first, which
    // leaves it appendable.
    QTest::newRow("data, appendable DVD-R") << "DVD-R blank"
                                            << "drutil" << data << true;
    QTest::newRow("data, DVD-RW") << "DVD-RW blank"
                                  << "drutil" << data << false;
    QTest::newRow("audio, CD-RW") << "CD-RW blank"
                                  << "drutil" << QStringList{"burn", "-audio", "-dummy", "WAVS"} << false;
    QTest::newRow("image, DVD-R") << "DVD-R blank"
                                  << "hdiutil" << QStringList{"burn", "IMAGE", "-drive", "1", "-dummy"} << false;
}

void TestWriteOptions::testWritesLeaveTheDiscAsItWas()
{
    QFETCH(QString, medium);
    QFETCH(QString, program);
    QFETCH(QStringList, command);
    QFETCH(bool, earlierSession);
    const QString tag = QTest::currentDataTag();
    const QString drive = makeVirtualDrive("dummy-" + tag, medium);
    if (earlierSession) {
        const auto first = runDrutil({"burn", "-appendable", "-folders", m_folder}, {drive});
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
    }
    const QString image = testsupport::home() + "/dummy-" + tag + ".iso";
    QVERIFY(runHdiutil({"makehybrid", "-o", image, m_folder, "-iso", "-joliet"}).exitCode == 0);
    // The state is recorded after any earlier session and before the test write, so that the
    // comparisons below cover the test write alone.
    const QString mediumBefore = readMedium(drive);
    const QString statusBefore = runDrutil({"status"}, {drive}).output;
    const QByteArray imageBefore = sha256Of(drive + "/disc.iso");
    // The list of names shows files added or removed beside disc.iso, which its hash would miss.
    // Hidden files count too.
    const QStringList filesBefore = QDir(drive).entryList(QDir::Files | QDir::Hidden);

    // replaceInStrings() changes the list itself and returns it, hence the chain. It matches parts
    // of strings but minds case, so "-folders" is untouched by FOLDER.
    command.replaceInStrings("FOLDER", m_folder).replaceInStrings("WAVS", m_wavs).replaceInStrings("IMAGE", image);
    const auto r = program == "drutil" ? runDrutil(command, {drive}) : runHdiutil(command, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // An exit code of 0 would also follow a real burn, so the output has to say that this was a
    // test write.
    QVERIFY2(!lineWith(r.output, "as a test write: nothing was written, the disc is as it was").isEmpty(),
             qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Test writing").isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), mediumBefore);
    QCOMPARE(runDrutil({"status"}, {drive}).output, statusBefore);
    QCOMPARE(sha256Of(drive + "/disc.iso"), imageBefore);
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

void TestWriteOptions::testWritesAreRefusedWhereMediaTakeNone_data()
{
    QTest::addColumn<QString>("drive");
    QTest::newRow("DVD+R") << "DVD+R blank";
    QTest::newRow("BD-R") << "BD-R blank";
    QTest::newRow("DVD+RW") << "DVD+RW blank";
    QTest::newRow("a pseudo-drive (DVD-RAM)") << "stdio";
}

void TestWriteOptions::testWritesAreRefusedWhereMediaTakeNone()
{
    QFETCH(QString, drive);
    const QString address = drive == "stdio" ? "stdio:" + makeDir("pseudo-dummy") + "/disc.iso"
                                             : makeVirtualDrive(QString("no-dummy-") + QTest::currentDataTag(), drive);
    const auto r = runDrutil({"burn", "-dummy", "-folders", m_folder}, {address});
    // A refusal because of the medium exits with 1, unlike a malformed -speed value, which exits
    // with 2.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(!lineWith(r.output, "a test write (-dummy) needs a CD-R, CD-RW, DVD-R or DVD-RW").isEmpty(),
             qPrintable(r.output));
    // mid(6) drops the six characters of "stdio:" and leaves the path. The refusal must come
    // before the image file is created there; a virtual drive must still report the medium it was
    // made with.
    if (drive == "stdio")
        QVERIFY(!QFile::exists(address.mid(6)));
    else
        QCOMPARE(readMedium(address), drive);
}

// The guiless main sets up a QCoreApplication, so the tests need no display. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWriteOptions)
#include "tst_write_options.moc"
