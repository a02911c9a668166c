// A "stdio:/path" entry of the drive list is libburn's pseudo-drive on a file: it is listed,
// queried, written, appended to and erased by the code that serves a real drive. What it
// holds is read back with xorriso and cmp.

#include "PlatformTest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestPseudoDrive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listedAndQueriedAsARealDrive();
    void sessionsAreAppended();
    void anImageIsWrittenWhole();
    void erasesLeaveNothingReadable_data();
    void erasesLeaveNothingReadable();
    void whatItCannotDoIsRefused_data();
    void whatItCannotDoIsRefused();
    void oneUtilityAtATime();
    void aStoppedEraseSaysWhatIsLeft();

private:
    QString entry(const QString& name) const { return "stdio:" + m_files + "/" + name; }
    QString m_files;
    QString m_folderA;
    QString m_folderB;
};

static QString status(const QString& drive) { return runDrutil({"status"}, {drive}).output; }

static int sessionsOnImage(const QString& image)
{
    const auto r = testsupport::run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", image, "-toc"});
    return int(r.output.count(QRegularExpression("ISO session\\s*:")));
}

void TestPseudoDrive::initTestCase()
{
    m_files = makeDir("pseudo");
    m_folderA = makeDir("sources/Alpha");
    writeFile(m_folderA + "/a.bin", QByteArray(300000, 'a'));
    m_folderB = makeDir("sources/Beta");
    writeFile(m_folderB + "/b.txt", "beta\n");
}

void TestPseudoDrive::listedAndQueriedAsARealDrive()
{
    // Listed after the real drives (none here) in the list's order, beside a folder drive.
    const QString folderDrive = makeVirtualDrive("beside", "CD-R blank");
    const auto list = runDrutil({"list"}, {entry("listed.iso"), folderDrive});
    QVERIFY2(list.exitCode == 0, qPrintable(list.output));
    QVERIFY2(list.output.contains("1  stdio    listed.iso") && list.output.contains("(" + entry("listed.iso") + ")"),
             qPrintable(list.output));
    QVERIFY2(list.output.contains("2  Virtual  beside"), qPrintable(list.output));
    // A file that is not there yet is a blank medium, shown as libburn likens its pseudo-drives:
    // a DVD-RAM, which the application's medium tests see as a writable, erasable DVD.
    const QString text = status(entry("listed.iso"));
    QVERIFY2(text.contains("Type:        DVD-RAM") && text.contains("Disc:        blank"), qPrintable(text));
    const AppView view = appView(text);
    QVERIFY(!view.empty && view.oneTimeWritable && view.reWritable);
    QCOMPARE(view.kind, QString("DVD"));
    QVERIFY(!QFile::exists(m_files + "/listed.iso"));  // looking writes nothing
}

void TestPseudoDrive::sessionsAreAppended()
{
    const QString drive = entry("sessions.iso");
    auto r = runDrutil({"burn", "-folders", m_folderA}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(status(drive).contains("Sessions:    1"), qPrintable(status(drive)));
    r = runDrutil({"burn", "-folders", m_folderB, m_folderA}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString text = status(drive);
    QVERIFY2(text.contains("Disc:        appendable") && text.contains("Sessions:    2"), qPrintable(text));
    const QString image = m_files + "/sessions.iso";
    QCOMPARE(sessionsOnImage(image), 2);
    QCOMPARE(isoPaths(image, false), QStringList({"/Alpha", "/Alpha 1", "/Alpha 1/Alpha", "/Alpha 1/Alpha/a.bin",
                                                  "/Alpha/a.bin", "/Beta", "/Beta/b.txt"}));
    const QString out = makeDir("extracted-sessions");
    QVERIFY(isoExtract(image, out, false));
    QCOMPARE(readFile(out + "/Alpha 1/Alpha/a.bin"), readFile(m_folderA + "/a.bin"));
}

void TestPseudoDrive::anImageIsWrittenWhole()
{
    const QString image = testsupport::home() + "/made.iso";
    auto r = runHdiutil({"makehybrid", "-o", image, m_folderA, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString drive = entry("image.iso");
    r = runHdiutil({"burn", image, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // What was written is the image, block for block, from the start of the medium.
    const QByteArray written = readFile(m_files + "/image.iso");
    QVERIFY(written.size() >= QFileInfo(image).size());
    QCOMPARE(written.left(int(QFileInfo(image).size())), readFile(image));
}

void TestPseudoDrive::erasesLeaveNothingReadable_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("full") << "full";
    QTest::newRow("quick") << "quick";
}

void TestPseudoDrive::erasesLeaveNothingReadable()
{
    QFETCH(QString, mode);
    const QString drive = entry("erase-" + mode + ".iso");
    auto r = runDrutil({"burn", "-folders", m_folderA}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    r = runDrutil({"erase", mode}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString text = status(drive);
    QVERIFY2(text.contains("Disc:        blank") && text.contains("Sessions:    0"), qPrintable(text));
    QVERIFY(isoPaths(m_files + "/erase-" + mode + ".iso", false).isEmpty());
}

void TestPseudoDrive::whatItCannotDoIsRefused_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("an Audio CD") << QStringList{"burn", "-audio", "WAVS"} << "needs a CD-R or CD-RW" << 1;
    QTest::newRow("a copied Audio CD") << QStringList{"burn", "-cue", "CUE"} << "needs a CD-R or CD-RW" << 1;
    QTest::newRow("the tray") << QStringList{"tray", "eject"} << "has no tray" << 0;
}

void TestPseudoDrive::whatItCannotDoIsRefused()
{
    QFETCH(QStringList, command);
    QFETCH(QString, says);
    QFETCH(int, exitCode);
    const QString wavs = makeDir("wavs");
    testsupport::makeTone(wavs + "/01.wav", 1.0);
    const QString cue =
        writeFile("copied/image.cue", "FILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    writeFile("copied/image.bin", QByteArray(qsizetype(2352) * 300, '\0'));
    command.replaceInStrings("WAVS", wavs).replaceInStrings("CUE", cue);
    const auto r = runDrutil(command, {entry("refusing.iso")});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
    QVERIFY(!QFile::exists(m_files + "/refusing.iso"));
}

void TestPseudoDrive::oneUtilityAtATime()
{
    // The drive's lock, held as a burn of ours holds it (flock on the file behind the drive).
    const QString drive = entry("held.iso");
    auto r = runDrutil({"burn", "-folders", m_folderB}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QByteArray before = readFile(m_files + "/held.iso");
    QProcess holder;
    holder.start("flock", {"--no-fork", "-x", m_files + "/held.iso", "-c", "echo held; exec sleep 60"});
    QVERIFY(holder.waitForReadyRead(10000));
    const auto release = qScopeGuard([&] {
        holder.kill();
        holder.waitForFinished();
    });
    // Looked at: told in use, nothing sent to it.
    r = runDrutil({"status"}, {drive});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.output.startsWith("In Use:      drive 1 (" + drive + ") is in use by another drutil or hdiutil"),
             qPrintable(r.output));
    // Used: refused before anything is written.
    r = runDrutil({"burn", "-folders", m_folderA}, {drive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("is in use: another drutil or hdiutil is working with it"), qPrintable(r.output));
    const QString image = testsupport::home() + "/held-image.iso";
    QCOMPARE(runHdiutil({"makehybrid", "-o", image, m_folderA, "-iso"}).exitCode, 0);
    r = runHdiutil({"burn", image, "-drive", "1"}, {drive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("is in use"), qPrintable(r.output));
    QCOMPARE(runDrutil({"erase", "quick"}, {drive}).exitCode, 1);
    QCOMPARE(readFile(m_files + "/held.iso"), before);
    holder.kill();
    holder.waitForFinished();
    QVERIFY(status(drive).contains("Sessions:    1"));
}

void TestPseudoDrive::aStoppedEraseSaysWhatIsLeft()
{
    // A full erase writes zeros over all the medium holds: 1.5 GB here, long enough to stop.
    const QString drive = entry("erased.iso");
    QCOMPARE(runDrutil({"burn", "-folders", m_folderA}, {drive}).exitCode, 0);
    QVERIFY(QFile::resize(m_files + "/erased.iso", qint64(1536) << 20));
    const StoppedRun run = stopOnceUnderWay({"erase", "full"}, {drive}, "phase=erasing percent");
    QVERIFY2(run.stoppedWhileRunning && run.endedInFailure, run.output.constData());
    QVERIFY2(run.output.contains("stopped by SIGTERM during the erase, at block") &&
                 run.output.contains("holds no file system any more"),
             run.output.constData());
    // What it says holds: nothing is left to mount, and the drive is free again.
    QCOMPARE(sessionsOnImage(m_files + "/erased.iso"), 0);
    const QString text = status(drive);
    QVERIFY2(text.contains("Disc:        blank"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestPseudoDrive)
#include "tst_pseudo_drive.moc"
