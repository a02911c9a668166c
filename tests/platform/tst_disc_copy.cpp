// A disc is read for a copy sector by sector: a data disc from block 0 to the end of its last
// session into one image (compared with what the drive holds, its sessions and files read back
// with xorriso), on a folder drive and on a stdio: pseudo-drive, which is served by the code of
// the real drives; an Audio CD into a CUE sheet and its raw samples, which burn back into the
// same disc. A disc that cannot be read so is said to be, and a read that is stopped keeps
// nothing.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <signal.h>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestDiscCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dataDiscsAreReadWhole_data();
    void dataDiscsAreReadWhole();
    void anAudioCdIsReadAndBurntBack();
    void whatCannotBeReadIsSaid_data();
    void whatCannotBeReadIsSaid();
    void aStoppedReadKeepsNothing_data();
    void aStoppedReadKeepsNothing();
    void aReadThatCannotBeWrittenKeepsNothing_data();
    void aReadThatCannotBeWrittenKeepsNothing();

private:
    QString m_files;
    QString m_folderA;
    QString m_folderB;
};

static int sessionsOnImage(const QString& image)
{
    const auto r = testsupport::run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", image, "-toc"});
    return int(r.output.count(QRegularExpression("ISO session\\s*:")));
}

// What is in a folder, hidden files too: a read leaves its image there and nothing else.
static QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An image of folder whose file system says it is `blocks` long; `extend` makes the file as
// long too (holes, which take no room).
static bool makeImageClaiming(const QString& image, const QString& folder, qint64 blocks, bool extend)
{
    const auto r = runHdiutil({"makehybrid", "-o", image, folder, "-iso", "-joliet"});
    if (r.exitCode != 0)
        return false;
    QFile f(image);
    uchar size[8];
    qToLittleEndian(quint32(blocks), size);
    qToBigEndian(quint32(blocks), size + 4);
    return f.open(QIODevice::ReadWrite) && f.seek(16 * 2048 + 80) &&
           f.write(reinterpret_cast<const char*>(size), 8) == 8 && (!extend || f.resize(blocks * 2048));
}

void TestDiscCopy::initTestCase()
{
    m_files = makeDir("pseudo");
    m_folderA = makeDir("sources/Alpha");
    writeFile(m_folderA + "/a.bin", QByteArray(300000, 'a'));
    writeFile(m_folderA + "/deep/er/note.txt", "alpha\n");
    m_folderB = makeDir("sources/Beta");
    writeFile(m_folderB + "/b.txt", "beta\n");
}

void TestDiscCopy::dataDiscsAreReadWhole_data()
{
    QTest::addColumn<QString>("drive");    // "folder" or "stdio"
    QTest::addColumn<QString>("written");  // "sessions": two appended sessions; "image": an image burnt
    QTest::addColumn<int>("sessions");
    QTest::newRow("two sessions on a folder drive") << "folder"
                                                    << "sessions" << 2;
    QTest::newRow("two sessions on a stdio: drive") << "stdio"
                                                    << "sessions" << 2;
    QTest::newRow("an image on a stdio: drive") << "stdio"
                                                << "image" << 1;
    QTest::newRow("an image on a folder drive's pressed disc") << "folder"
                                                               << "image" << 1;
}

void TestDiscCopy::dataDiscsAreReadWhole()
{
    QFETCH(QString, drive);
    QFETCH(QString, written);
    QFETCH(int, sessions);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '-').remove(':').remove('\'');
    QString entry;
    QString medium;  // the file that holds what the drive holds
    if (drive == "folder") {
        entry = makeVirtualDrive(tag, "DVD+R blank");
        medium = entry + "/disc.iso";
    } else {
        medium = m_files + "/" + tag + ".iso";
        entry = "stdio:" + medium;
    }
    // What the read must give: what the drive holds, or the image that was burnt.
    QString expected = medium;
    if (written == "sessions") {
        for (const QString& folder : {m_folderA, m_folderB}) {
            const auto r = runDrutil({"burn", "-appendable", "-folders", folder}, {entry});
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        }
    } else {
        expected = testsupport::home() + "/" + tag + "-made.iso";
        auto r = runHdiutil({"makehybrid", "-o", expected, m_folderA, "-iso", "-joliet"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        if (drive == "folder") {
            // A pressed disc: the image is all it holds.
            QVERIFY(QFile::copy(expected, medium));
            writeFile(entry + "/medium", "DVD-ROM closed\n");
        } else {
            r = runHdiutil({"burn", expected, "-drive", "1"}, {entry});
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        }
    }

    const auto check = runDrutil({"read", "-check"}, {entry});
    QCOMPARE(check.exitCode, 0);
    QVERIFY2(check.output.startsWith("Readable sector by sector: ") &&
                 check.output.contains(QString("holds %1 data session").arg(sessions)),
             qPrintable(check.output));

    const QString out = makeDir("copies/" + tag);
    const auto r = runDrutil({"read", out + "/image.iso", "-drive", "1"}, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Read " + QString::number(sessions) + " data session").isEmpty(),
             qPrintable(r.output));
    QCOMPARE(entries(out), QStringList{"image.iso"});
    // Byte for byte what the drive holds, up to the end of its last session.
    const QByteArray image = readFile(out + "/image.iso");
    QCOMPARE(image.size(), QFileInfo(expected).size());
    QVERIFY(image == readFile(expected));
    QCOMPARE(sessionsOnImage(out + "/image.iso"), sessions);
    QCOMPARE(isoPaths(out + "/image.iso", false), isoPaths(expected, false));
    QCOMPARE(isoVolumeId(out + "/image.iso"), isoVolumeId(expected));
}

void TestDiscCopy::anAudioCdIsReadAndBurntBack()
{
    const QString wavs = makeDir("audio-source");
    // A track shorter than the four seconds a drive writes at least, and one not of whole sectors.
    testsupport::makeTone(wavs + "/01 Short.wav", 1.0);
    testsupport::makeTone(wavs + "/02 Long.wav", 5.013);
    testsupport::makeTone(wavs + "/03 Last.wav", 4.2);
    const QString source = makeVirtualDrive("audio-source", "CD-R blank");
    auto r = runDrutil({"burn", "-audio", wavs}, {source});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));

    const auto check = runDrutil({"read", "-check"}, {source});
    QVERIFY2(check.output.startsWith("Readable sector by sector: the CD-R in drive 1 holds 3 audio tracks"),
             qPrintable(check.output));
    const QString out = makeDir("copies/audio");
    writeFile(out + "/copy.iso", "an image of an earlier read");
    r = runDrutil({"read", out + "/copy.iso"}, {source});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // The other form of the copy is gone: what is there is this disc.
    QCOMPARE(entries(out), (QStringList{"copy.bin", "copy.cue"}));
    QVERIFY(readFile(out + "/copy.bin") == readFile(source + "/disc.bin"));
    QCOMPARE(QString::fromUtf8(readFile(out + "/copy.cue")), QString::fromUtf8(readFile(source + "/disc.cue"))
                                                                 .replace("\"disc.bin\"", "\"copy.bin\"")
                                                                 .remove("CDTEXTFILE \"disc.cdt\"\n"));

    const QString target = makeVirtualDrive("audio-target", "CD-RW blank");
    r = runDrutil({"burn", "-cue", out + "/copy.cue"}, {target});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(target), QString("CD-RW closed"));
    QVERIFY(readFile(target + "/disc.bin") == readFile(source + "/disc.bin"));
    QCOMPARE(readFile(target + "/disc.cue"), readFile(source + "/disc.cue"));
}

void TestDiscCopy::whatCannotBeReadIsSaid_data()
{
    QTest::addColumn<QString>("medium");       // a folder drive's medium; empty: a stdio: drive on no file
    QTest::addColumn<QStringList>("written");  // files the folder drive holds
    QTest::addColumn<int>("checkExit");
    QTest::addColumn<QString>("says");
    QTest::newRow("no medium") << "none" << QStringList() << 1 << "no medium in drive 1";
    QTest::newRow("a blank disc") << "DVD+R blank" << QStringList() << 0 << "is blank";
    QTest::newRow("a blank stdio: drive") << "" << QStringList() << 0 << "is blank";
    QTest::newRow("a pressed disc of which nothing is known")
        << "DVD-ROM closed" << QStringList() << 0 << "holds nothing that was written";
    QTest::newRow("audio and data on one CD") << "CD-R appendable" << QStringList{"disc.iso", "disc.bin", "disc.cue"}
                                              << 0 << "holds both audio and data tracks";
    QTest::newRow("a CUE sheet with a data track") << "CD-R closed" << QStringList{"disc.bin", "data.cue"} << 1
                                                   << "MODE1/2352; an Audio CD holds AUDIO tracks only";
}

void TestDiscCopy::whatCannotBeReadIsSaid()
{
    QFETCH(QString, medium);
    QFETCH(QStringList, written);
    QFETCH(int, checkExit);
    QFETCH(QString, says);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '-').remove(':');
    QString entry = "stdio:" + m_files + "/" + tag + ".iso";
    if (!medium.isEmpty()) {
        entry = makeVirtualDrive("unreadable-" + tag, medium);
        if (written.contains("disc.iso"))
            writeFile(entry + "/disc.iso", QByteArray(qsizetype(2048) * 32, '\0'));
        if (written.contains("disc.bin"))
            writeFile(entry + "/disc.bin", QByteArray(qsizetype(2352) * 300, '\1'));
        if (written.contains("disc.cue"))
            writeFile(entry + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        if (written.contains("data.cue"))
            writeFile(entry + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n");
    }
    const auto check = runDrutil({"read", "-check"}, {entry});
    QCOMPARE(check.exitCode, checkExit);
    QVERIFY2(!lineWith(check.output, says).isEmpty(), qPrintable(check.output));
    if (checkExit == 0)
        QVERIFY2(check.output.startsWith("Not readable sector by sector: "), qPrintable(check.output));

    const QString out = makeDir("copies/unreadable-" + tag);
    const auto r = runDrutil({"read", out + "/image.iso"}, {entry});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(!lineWith(r.output, says).isEmpty(), qPrintable(r.output));
    QCOMPARE(entries(out), QStringList());
    if (medium.isEmpty())
        QVERIFY(!QFile::exists(m_files + "/" + tag + ".iso"));  // looking writes nothing
    else
        QCOMPARE(readMedium(entry), medium);
}

void TestDiscCopy::aStoppedReadKeepsNothing_data()
{
    QTest::addColumn<QString>("drive");
    QTest::newRow("folder drive") << "folder";
    QTest::newRow("stdio: drive") << "stdio";
}

void TestDiscCopy::aStoppedReadKeepsNothing()
{
    QFETCH(QString, drive);
    // Gigabytes that take no room, so that the read lasts while the signal comes.
    constexpr qint64 blocks = 2000000;
    QString entry;
    if (drive == "folder") {
        // What a pressed disc holds that is not ISO 9660 is read whole.
        entry = makeVirtualDrive("stopped-read", "DVD-ROM closed");
        QFile f(entry + "/disc.iso");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(blocks * 2048));
    } else {
        // A file system that says it is that long.
        const QString image = m_files + "/stopped-read.iso";
        QVERIFY(makeImageClaiming(image, m_folderB, blocks, true));
        entry = "stdio:" + image;
    }
    const QString out = makeDir("copies/stopped-" + drive);
    const StoppedRun run = stopOnceUnderWay({"read", out + "/image.iso"}, {entry}, "Reading: ");
    QVERIFY2(run.stoppedWhileRunning, run.output.constData());
    QVERIFY2(run.endedInFailure, run.output.constData());
    QVERIFY2(run.output.contains("stopped by"), run.output.constData());
    QCOMPARE(entries(out), QStringList());
}

void TestDiscCopy::aReadThatCannotBeWrittenKeepsNothing_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("inTheWay");  // what stands where the read writes first
    QTest::newRow("a data disc") << "DVD-ROM closed"
                                 << ".image.iso.part";
    QTest::newRow("an Audio CD") << "CD-R closed"
                                 << ".image.bin.part";
}

void TestDiscCopy::aReadThatCannotBeWrittenKeepsNothing()
{
    QFETCH(QString, medium);
    QFETCH(QString, inTheWay);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
    const QString drive = makeVirtualDrive("unwritable-" + tag, medium);
    if (medium.startsWith("CD")) {
        writeFile(drive + "/disc.bin", QByteArray(qsizetype(2352) * 300, '\1'));
        writeFile(drive + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    } else {
        const auto r = runHdiutil({"makehybrid", "-o", drive + "/disc.iso", m_folderA, "-iso", "-joliet"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }
    const QString out = makeDir("copies/unwritable-" + tag);
    writeFile(out + "/" + inTheWay + "/not ours", "x");
    const auto r = runDrutil({"read", out + "/image.iso"}, {drive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(!lineWith(r.output, "a folder is in the way").isEmpty(), qPrintable(r.output));
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{inTheWay});
    QCOMPARE(readFile(out + "/" + inTheWay + "/not ours"), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestDiscCopy)
#include "tst_disc_copy.moc"
