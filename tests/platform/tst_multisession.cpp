// Data sessions added to discs that hold earlier ones: every session's files stay, names
// already on the disc are never replaced, and what goes on the disc follows the one rule of
// links, loops and special files. Read back with xorriso.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestMultisession : public QObject {
    Q_OBJECT
private slots:
    void sessionsKeepEveryFile_data();
    void sessionsKeepEveryFile();
    void aContentsBurnKeepsEarlierNamesToo();
    void discsThatTakeNoSessionAreLeftAlone_data();
    void discsThatTakeNoSessionAreLeftAlone();
    void theDiscRuleForLinksAndSpecialFiles();
};

// The sessions xorriso finds in an image, as "start,size" pairs of its -toc.
static QStringList tocSessions(const QString& image)
{
    const auto r = testsupport::run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", image, "-toc"});
    QStringList sessions;
    static const QRegularExpression line("ISO session\\s*:\\s*\\d+\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)s");
    for (auto it = line.globalMatch(r.output); it.hasNext();) {
        const auto m = it.next();
        sessions << m.captured(1) + "," + m.captured(2);
    }
    return sessions;
}

static QString statusLine(const QString& drive, const QString& label)
{
    return lineWith(runDrutil({"status"}, {drive}).output, label).simplified();
}

void TestMultisession::sessionsKeepEveryFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("closedAs");  // the medium file after the last session
    QTest::newRow("DVD+R") << "DVD+R"
                           << "DVD+R closed";
    QTest::newRow("CD-R") << "CD-R"
                          << "CD-R closed";
    QTest::newRow("BD-R") << "BD-R"
                          << "BD-R closed";
    QTest::newRow("DVD-RW") << "DVD-RW"
                            << "DVD-RW closed";
    QTest::newRow("DVD+RW, grown in place") << "DVD+RW"
                                            << "DVD+RW closed";
}

void TestMultisession::sessionsKeepEveryFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, closedAs);
    const QString tag = QTest::currentDataTag();
    const QString drive = makeVirtualDrive("ms-" + tag, kind + " blank");
    const QString alpha = makeDir("ms/" + tag + "/first/Alpha"), beta = makeDir("ms/" + tag + "/first/Beta");
    writeFile(alpha + "/a.txt", "alpha\n");
    writeFile(beta + "/deep/b.bin", QByteArray(70000, 'b'));

    // The first session leaves the disc open.
    auto r = runDrutil({"burn", "-appendable", "-folders", alpha, beta, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(drive), kind + " appendable");
    QCOMPARE(statusLine(drive, "Sessions:"), QString("Sessions: 1"));
    const QString volume = isoVolumeId(drive + "/disc.iso");

    // The second holds a new folder and one whose name the disc already has.
    const QString gamma = makeDir("ms/" + tag + "/second/Gamma"), alpha2 = makeDir("ms/" + tag + "/second/Alpha");
    writeFile(gamma + "/g.txt", "gamma\n");
    writeFile(alpha2 + "/a.txt", "another alpha\n");
    r = runDrutil({"burn", "-folders", gamma, alpha2, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "as /Alpha 1/Alpha").isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), closedAs);
    QCOMPARE(statusLine(drive, "Sessions:"), QString("Sessions: 2"));
    QCOMPARE(tocSessions(drive + "/disc.iso").size(), 2);

    QCOMPARE(isoPaths(drive + "/disc.iso", false),
             QStringList({"/Alpha", "/Alpha 1", "/Alpha 1/Alpha", "/Alpha 1/Alpha/a.txt", "/Alpha/a.txt", "/Beta",
                          "/Beta/deep", "/Beta/deep/b.bin", "/Gamma", "/Gamma/g.txt"}));
    const QString out = makeDir("ms/" + tag + "/extracted");
    QVERIFY(isoExtract(drive + "/disc.iso", out, false));
    QCOMPARE(readFile(out + "/Alpha/a.txt"), QByteArray("alpha\n"));
    QCOMPARE(readFile(out + "/Alpha 1/Alpha/a.txt"), QByteArray("another alpha\n"));
    QCOMPARE(readFile(out + "/Beta/deep/b.bin"), QByteArray(70000, 'b'));
    QCOMPARE(readFile(out + "/Gamma/g.txt"), QByteArray("gamma\n"));
    // The disc keeps its name.
    QCOMPARE(isoVolumeId(drive + "/disc.iso"), volume);
    // Nothing of the work is left beside the image.
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"disc.iso", "medium"}));
}

void TestMultisession::aContentsBurnKeepsEarlierNamesToo()
{
    // A prepared folder burnt as the disc itself (MP3 and video discs): its entries go to the
    // root, and an entry whose name the disc already has goes into "name 1".
    const QString drive = makeVirtualDrive("ms-contents", "CD-R blank");
    const QString first = makeDir("contents/first"), second = makeDir("contents/second");
    writeFile(first + "/song.mp3", "first song");
    writeFile(second + "/song.mp3", "second song");
    writeFile(second + "/other.mp3", "other");
    auto r = runDrutil({"burn", "-appendable", first, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    r = runDrutil({"burn", second, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(isoPaths(drive + "/disc.iso", false),
             QStringList({"/other.mp3", "/song.mp3", "/song.mp3 1", "/song.mp3 1/song.mp3"}));
    const QString out = makeDir("contents/extracted");
    QVERIFY(isoExtract(drive + "/disc.iso", out, false));
    QCOMPARE(readFile(out + "/song.mp3"), QByteArray("first song"));
    QCOMPARE(readFile(out + "/song.mp3 1/song.mp3"), QByteArray("second song"));
}

void TestMultisession::discsThatTakeNoSessionAreLeftAlone_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QByteArray>("image");  // what disc.iso holds
    QTest::addColumn<QString>("complaint");
    QTest::newRow("closed disc") << "DVD+R closed" << QByteArray() << "closed";
    // An appendable disc whose data is no ISO 9660 file system: a session added to it could not
    // carry the earlier files.
    QTest::newRow("appendable, not ISO 9660")
        << "DVD+R appendable" << QByteArray(qsizetype(20) * 2048, 'o') << "no more sessions";
}

void TestMultisession::discsThatTakeNoSessionAreLeftAlone()
{
    QFETCH(QString, medium);
    QFETCH(QByteArray, image);
    QFETCH(QString, complaint);
    const QString drive = makeVirtualDrive(QString("ms-refused-") + QTest::currentDataTag(), medium);
    if (!image.isEmpty())
        writeFile(drive + "/disc.iso", image);
    const QString folder = makeDir("refused/Folder");
    writeFile(folder + "/f.txt", "f");
    const auto r = runDrutil({"burn", "-folders", folder, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium);
    if (!image.isEmpty())
        QCOMPARE(readFile(drive + "/disc.iso"), image);
}

void TestMultisession::theDiscRuleForLinksAndSpecialFiles()
{
    // Links to the root, to an enclosing folder and into a loop of links, a link that leads
    // nowhere, and a FIFO that nobody writes: the burn completes without hanging, carries none
    // of them (nothing of /etc), names each in its output, and follows a link to a folder
    // elsewhere.
    const QString listed = makeDir("rule/Listed");
    writeFile(listed + "/kept.txt", "kept");
    const QString elsewhere = makeDir("rule/elsewhere");
    writeFile(elsewhere + "/seen.txt", "seen");
    QVERIFY(QFile::link("/", listed + "/to the root"));
    makeDir("rule/Listed/sub");
    QVERIFY(QFile::link(listed, listed + "/sub/up"));
    QVERIFY(QFile::link(listed + "/loop-b", listed + "/loop-a"));
    QVERIFY(QFile::link(listed + "/loop-a", listed + "/loop-b"));
    QVERIFY(QFile::link(testsupport::home() + "/nothing here", listed + "/dangling"));
    QVERIFY(QFile::link(elsewhere, listed + "/linked"));
    QCOMPARE(::mkfifo(QFile::encodeName(listed + "/fifo").constData(), 0600), 0);

    const QString drive = makeVirtualDrive("rule", "DVD+R blank");
    const auto r = testsupport::run(drutil(), {"burn", "-folders", listed, "-drive", "1"}, cLocaleEnv({drive}), 120000);
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    for (const char* skipped :
         {"Listed/to the root", "Listed/sub/up", "Listed/loop-a", "Listed/dangling", "Listed/fifo"})
        QVERIFY2(!lineWith(r.output, QString("Skipped %1:").arg(skipped)).isEmpty(), qPrintable(r.output));
    QCOMPARE(isoPaths(drive + "/disc.iso", false),
             QStringList({"/Listed", "/Listed/kept.txt", "/Listed/linked", "/Listed/linked/seen.txt", "/Listed/sub"}));
}

QTEST_GUILESS_MAIN(TestMultisession)
#include "tst_multisession.moc"
