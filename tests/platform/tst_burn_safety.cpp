// The drive utility writes only where it means to, and a write that cannot finish leaves the
// drive as it was: links planted under the names of its temporary files are never written
// through, SIGTERM ends a write with nothing half done, and a last step that fails undoes the
// write instead of leaving an image beside a medium file that says otherwise.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <signal.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestBurnSafety : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plantedLinksAreNeverWrittenThrough_data();
    void plantedLinksAreNeverWrittenThrough();
    void anImageThatIsALinkIsRefused();
    void stoppedWritesLeaveTheDriveAsItWas_data();
    void stoppedWritesLeaveTheDriveAsItWas();
    void aFailingLastStepUndoesTheWrite_data();
    void aFailingLastStepUndoesTheWrite();
    void aReaderThatGoesAwayDoesNotStopTheBurn();
    void aSignalOutsideTheWriteEndsWithItsLine_data();
    void aSignalOutsideTheWriteEndsWithItsLine();
    void aStoppedEraseSaysWhatTheDiscIs_data();
    void aStoppedEraseSaysWhatTheDiscIs();

private:
    QString m_wavFolder;
    QString m_dataFolder;
};

// A drive holding one open session of data, made the way a user's first burn makes it.
static QString driveWithOneSession(const QString& name, const QString& kind, const QString& folder)
{
    QString drive = makeVirtualDrive(name, kind + " blank");
    const auto r = runDrutil({"burn", "-appendable", "-folders", folder, "-drive", "1"}, {drive});
    if (r.exitCode != 0)
        qWarning("%s", qPrintable(r.output));
    return drive;
}

void TestBurnSafety::initTestCase()
{
    m_wavFolder = makeDir("tracks");
    testsupport::makeTone(m_wavFolder + "/01.wav", 1.0);
    m_dataFolder = makeDir("data/Docs");
    writeFile(m_dataFolder + "/doc.txt", "a document\n");
}

void TestBurnSafety::plantedLinksAreNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("planted");  // the name in the drive folder that is a link
    QTest::addColumn<QStringList>("command");
    const QStringList data{"burn", "-folders", "DATA", "-drive", "1"};
    const QStringList audio{"burn", "-audio", "WAVS", "-drive", "1"};
    QTest::newRow("data image") << "DVD+R blank"
                                << ".disc.iso.part" << data;
    QTest::newRow("medium file") << "DVD+R blank"
                                 << ".medium.new" << data;
    QTest::newRow("audio image") << "CD-R blank"
                                 << ".disc.bin.part" << audio;
    QTest::newRow("cue sheet") << "CD-R blank"
                               << ".disc.cue.new" << audio;
    QTest::newRow("tray file") << "DVD+R blank"
                               << ".tray.new" << QStringList{"tray", "eject", "-drive", "1"};
}

void TestBurnSafety::plantedLinksAreNeverWrittenThrough()
{
    QFETCH(QString, medium);
    QFETCH(QString, planted);
    QFETCH(QStringList, command);
    const QString tag = QTest::currentDataTag();
    const QString drive = makeVirtualDrive("planted-" + tag, medium);
    const QString victim = writeFile("outside/" + tag + ".txt", "not yours to write\n");
    QVERIFY(QFile::link(victim, drive + "/" + planted));
    command.replaceInStrings("DATA", m_dataFolder).replaceInStrings("WAVS", m_wavFolder);
    const auto r = runDrutil(command, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readFile(victim), QByteArray("not yours to write\n"));
    QVERIFY(!QFileInfo(drive + "/" + planted).isSymLink());
}

void TestBurnSafety::anImageThatIsALinkIsRefused()
{
    // An appendable disc whose image has been swapped for a link to an image elsewhere: the
    // session would be appended to that file.
    const QString other = driveWithOneSession("elsewhere", "DVD+R", m_dataFolder);
    const QByteArray before = sha256Of(other + "/disc.iso");
    const QString drive = makeVirtualDrive("linked-image", "DVD+R appendable");
    QVERIFY(QFile::link(other + "/disc.iso", drive + "/disc.iso"));
    const auto r = runDrutil({"burn", "-folders", m_dataFolder, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, "not a plain file").isEmpty(), qPrintable(r.output));
    QCOMPARE(sha256Of(other + "/disc.iso"), before);
    QCOMPARE(readMedium(drive), QString("DVD+R appendable"));
}

void TestBurnSafety::stoppedWritesLeaveTheDriveAsItWas_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("image");  // hdiutil burn of an image (with checksums), else drutil burn of a folder
    QTest::newRow("first session, blank BD-R") << false << false;
    QTest::newRow("second session, appended in place") << true << false;
    QTest::newRow("an image, blank BD-R") << false << true;
}

void TestBurnSafety::stoppedWritesLeaveTheDriveAsItWas()
{
    QFETCH(bool, append);
    QFETCH(bool, image);
    const QString tag = image ? "image" : append ? "append" : "blank";
    // Gigabytes that take no disk space, so that the write lasts while the signal comes.
    const QString big = makeDir("stopped-" + tag + "/Big");
    {
        QFile f(big + "/zeros.bin");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(image ? 0 : 8LL << 30));
    }
    // An image: a small file system that a reader mounts, followed by gigabytes of nothing.
    const QString imageFile = testsupport::home() + "/stopped-" + tag + "/image.iso";
    const QString sums = testsupport::home() + "/stopped-" + tag + "/image.sums";
    if (image) {
        const auto made = runHdiutil({"makehybrid", "-o", imageFile, big, "-iso"});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        QVERIFY(QFile::resize(imageFile, 8LL << 30));
    }
    const QString drive = append ? driveWithOneSession("stopped-" + tag, "BD-R", m_dataFolder)
                                 : makeVirtualDrive("stopped-" + tag, "BD-R blank");
    const QString mediumBefore = readMedium(drive);
    const QString statusBefore = runDrutil({"status"}, {drive}).output;
    const QByteArray imageBefore = sha256Of(drive + "/disc.iso");

    // Stopped once the image is being written.
    const StoppedRun run = image
                               ? actOnceUnderWay(hdiutil(), {"burn", imageFile, "-checksums", sums, "-drive", "1"},
                                                 {drive}, "Writing: ", [](qint64 pid) { ::kill(pid_t(pid), SIGTERM); })
                               : stopOnceUnderWay({"burn", "-folders", big, "-drive", "1"}, {drive}, "Writing: ");
    QVERIFY2(run.stoppedWhileRunning, run.output.constData());
    QVERIFY2(run.endedInFailure, run.output.constData());
    QVERIFY2(run.output.contains("SIGTERM"), run.output.constData());
    // Its progress lines went on, and never said that the write was complete.
    QVERIFY2(run.output.contains("progress phase=writing "), run.output.constData());
    QVERIFY2(!run.output.contains("percent=100.0"), run.output.constData());

    QCOMPARE(readMedium(drive), mediumBefore);
    QCOMPARE(runDrutil({"status"}, {drive}).output, statusBefore);
    QCOMPARE(sha256Of(drive + "/disc.iso"), imageBefore);
    const QStringList expected = append ? QStringList{"disc.iso", "medium"} : QStringList{"medium"};
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), expected);
    QVERIFY(!QFile::exists(sums));
}

void TestBurnSafety::aFailingLastStepUndoesTheWrite_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("first session") << false;
    QTest::newRow("appended session") << true;
}

void TestBurnSafety::aFailingLastStepUndoesTheWrite()
{
    // The medium file is the last thing written. When that fails (here a folder stands where
    // its new version goes, as a full disk would make the write fail), the image is taken back:
    // the status never shows a blank disc beside a complete image, nor a session it has not.
    QFETCH(bool, append);
    const QString tag = append ? "append" : "blank";
    const QString drive = append ? driveWithOneSession("last-step-" + tag, "DVD+R", m_dataFolder)
                                 : makeVirtualDrive("last-step-" + tag, "DVD+R blank");
    const QString mediumBefore = readMedium(drive);
    const QString statusBefore = runDrutil({"status"}, {drive}).output;
    const QByteArray imageBefore = sha256Of(drive + "/disc.iso");
    makeDir(drive.mid(testsupport::home().size() + 1) + "/.medium.new");
    const QString more = makeDir("last-step-" + tag + "/More");
    writeFile(more + "/more.txt", "more");
    const auto r = runDrutil({"burn", "-folders", more, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, "cannot write").isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), mediumBefore);
    QCOMPARE(runDrutil({"status"}, {drive}).output, statusBefore);
    QCOMPARE(sha256Of(drive + "/disc.iso"), imageBefore);
    QVERIFY(!QFile::exists(drive + "/.disc.iso.part"));
}

void TestBurnSafety::aReaderThatGoesAwayDoesNotStopTheBurn()
{
    // The application may stop reading (it quits); the burn goes on to its end, since the
    // program keeps SIGPIPE ignored. A pseudo-drive takes the path of a real drive.
    const QString big = makeDir("reader-gone/Data");
    writeFile(big + "/data.bin", QByteArray(40 << 20, 'd'));
    const QString image = makeDir("reader-gone/pseudo") + "/disc.iso";
    const QString drive = "stdio:" + image;
    QProcess p;
    p.setProcessEnvironment(cLocaleEnv({drive}));
    p.start(drutil(), {"burn", "-folders", big, "-drive", "1"});
    QVERIFY(p.waitForStarted());
    QVERIFY(p.waitForReadyRead(60000));
    p.closeReadChannel(QProcess::StandardOutput);
    p.closeReadChannel(QProcess::StandardError);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(isoPaths(image, false), QStringList({"/Data", "/Data/data.bin"}));
}

void TestBurnSafety::aSignalOutsideTheWriteEndsWithItsLine_data()
{
    QTest::addColumn<bool>("image");         // hdiutil makehybrid, else drutil burn to a folder drive
    QTest::addColumn<QByteArray>("marker");  // SIGTERM as soon as the output shows it
    QTest::newRow("a burn, at start-up") << false << QByteArray("progress phase=starting");
    QTest::newRow("a burn, right after its last 100% line") << false << QByteArray("percent=100.0");
    // An image holds no signal back: its last line is followed by the rename and the exit.
    QTest::newRow("makehybrid, right after its last 100% line") << true << QByteArray("percent=100.0");
}

void TestBurnSafety::aSignalOutsideTheWriteEndsWithItsLine()
{
    // Before a write holds signals back, as it ends or once it let them go, a SIGTERM ends the
    // program by that signal with the one line that says so, as one during a write does, and no
    // line of libburn's; nothing is left half made: what was being made is there whole, or not at all.
    QFETCH(bool, image);
    QFETCH(QByteArray, marker);
    const QString tag = QString(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "-");
    const QString data = makeDir("signalled-" + tag + "/Data");
    writeFile(data + "/data.bin", QByteArray(40 << 20, 'd'));
    const QString drive = makeVirtualDrive("signalled-" + tag, "DVD+R blank");
    const QString out = makeDir("signalled-" + tag + "/out");
    const QString program = image ? hdiutil() : drutil();
    const QStringList args = image ? QStringList{"makehybrid", "-o", out + "/image.iso", data, "-iso", "-joliet"}
                                   : QStringList{"burn", "-folders", data, "-drive", "1"};
    const StoppedRun run =
        actOnceUnderWay(program, args, {drive}, marker, [](qint64 pid) { ::kill(pid_t(pid), SIGTERM); });
    QVERIFY2(run.stoppedWhileRunning, run.output.constData());
    QCOMPARE(run.endedBySignal, SIGTERM);
    const QString name = QFileInfo(program).fileName();
    const QStringList lines = QString::fromUtf8(run.output).split('\n').filter(QRegularExpression("^" + name + ": "));
    QVERIFY2(lines.size() == 1 && lines.front().startsWith(name + ": stopped by SIGTERM"), run.output.constData());
    QVERIFY2(!run.output.contains("UNIX-SIGNAL"), run.output.constData());

    const QStringList made = QDir(image ? out : drive).entryList(QDir::Files | QDir::Hidden);
    if (image) {
        if (!made.isEmpty()) {
            QCOMPARE(made, QStringList{"image.iso"});
            QCOMPARE(isoPaths(out + "/image.iso", false), QStringList({"/data.bin"}));
        }
    } else if (readMedium(drive) == "DVD+R blank") {
        QCOMPARE(made, QStringList{"medium"});
    } else {
        QCOMPARE(readMedium(drive), QString("DVD+R closed"));
        QCOMPARE(made, QStringList({"disc.iso", "medium"}));
        QCOMPARE(isoPaths(drive + "/disc.iso", false), QStringList({"/Data", "/Data/data.bin"}));
    }
}

void TestBurnSafety::aStoppedEraseSaysWhatTheDiscIs_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("signal");
    QTest::newRow("DVD+RW, full, SIGTERM") << "DVD+RW" << true << SIGTERM;
    QTest::newRow("DVD+RW, quick, SIGINT") << "DVD+RW" << false << SIGINT;
    QTest::newRow("CD-RW, full, SIGHUP") << "CD-RW" << true << SIGHUP;
    QTest::newRow("CD-RW, quick, SIGTERM") << "CD-RW" << false << SIGTERM;
}

void TestBurnSafety::aStoppedEraseSaysWhatTheDiscIs()
{
    // The erase is held as it starts and told to stop: whatever it had done by then, its last
    // line says what the disc is now, the program ends by the signal, and the drive's status
    // (its medium file) says the same.
    QFETCH(QString, medium);
    QFETCH(bool, full);
    QFETCH(int, signal);
    const QString tag = QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    const QString drive = driveWithOneSession("erase-" + tag, medium, m_dataFolder);
    QVERIFY(readMedium(drive).endsWith("appendable"));
    // A long full erase of an overwritable disc: the image is made 1 GB long (sparse).
    if (medium == "DVD+RW")
        QVERIFY(QFile::resize(drive + "/disc.iso", qint64(1) << 30));
    const StoppedRun run = actOnceUnderWay(drutil(), {"erase", full ? "full" : "quick", "-drive", "1"}, {drive},
                                           "phase=", [&](qint64 pid) {
                                               ::kill(pid_t(pid), SIGSTOP);
                                               ::kill(pid_t(pid), signal);
                                               ::kill(pid_t(pid), SIGCONT);
                                           });
    const QString out = QString::fromUtf8(run.output);
    const QString status = runDrutil({"status"}, {drive}).output;
    if (!run.stoppedWhileRunning) {
        // Done before it could be stopped: erased, and said so.
        QVERIFY2(out.contains("Erased the " + medium) && status.contains("Disc:        blank"),
                 qPrintable(out + status));
        return;
    }
    QCOMPARE(run.endedBySignal, signal);
    const QString line = lineWith(out, "drutil: stopped by");
    QVERIFY2(!line.isEmpty(), qPrintable(out));
    QVERIFY2(!out.contains("UNIX-SIGNAL"), qPrintable(out));
    if (line.contains("as it was")) {
        QVERIFY2(status.contains("Disc:        appendable"), qPrintable(line + "\n" + status));
    } else {
        QVERIFY2(line.contains("blank") || line.contains("holds nothing"), qPrintable(line));
        QVERIFY2(status.contains("Disc:        blank") && status.contains("Sessions:    0"),
                 qPrintable(line + "\n" + status));
    }
}

QTEST_GUILESS_MAIN(TestBurnSafety)
#include "tst_burn_safety.moc"
