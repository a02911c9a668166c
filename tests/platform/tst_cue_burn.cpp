// drutil burn -cue: a CUE sheet's raw image on a blank CD, audio tracks or one data track
// (MODE1/2048, or MODE1/2352 of which the user data is burnt), read back with drutil read and
// xorriso; sheets that cannot be burnt are refused before the drive is written.

#include "PlatformTest.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestCueBurn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void burnsAndReadsBack_data();
    void burnsAndReadsBack();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();

private:
    QString m_fixtures;
    QByteArray m_iso;
    QByteArray m_tone;
};

namespace {
// A raw MODE1 sector of each 2048 bytes: sync, header, the data, and room for its error
// correction (the drive makes it anew, so zeros do here).
QByteArray rawMode1(const QByteArray& cooked)
{
    QByteArray raw;
    for (qsizetype at = 0; at < cooked.size(); at += 2048) {
        const qsizetype sector = at / 2048 + 150;
        raw += QByteArray::fromHex("00ffffffffffffffffffff00");
        raw += char(sector / 75 / 60);
        raw += char(sector / 75 % 60);
        raw += char(sector % 75);
        raw += char(1);
        raw += cooked.mid(at, 2048);
        raw += QByteArray(288, '\0');
    }
    return raw;
}
}  // namespace

void TestCueBurn::initTestCase()
{
    m_fixtures = makeDir("fixtures");
    const QString tree = makeDir("fixtures/tree");
    writeFile(tree + "/numbers.txt", QByteArray::number(1234567890).repeated(30000));
    writeFile(tree + "/sub/a.txt", "a");
    const QString iso = m_fixtures + "/data.iso";
    auto r = testsupport::run("xorriso", {"-as", "mkisofs", "-quiet", "-J", "-R", "-V", "CUEDATA", "-o", iso, tree});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    m_iso = readFile(iso);
    QVERIFY(m_iso.size() % 2048 == 0);
    writeFile(m_fixtures + "/data.raw", rawMode1(m_iso));
    // Ten seconds of tone as a CD's samples: 750 sectors of 2352 bytes.
    r = testsupport::run(testsupport::buildResources() + "/ffmpeg",
                         {"-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=523:duration=10", "-ac", "2",
                          "-ar", "44100", "-f", "s16le", "-y", m_fixtures + "/tone.bin"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    m_tone = readFile(m_fixtures + "/tone.bin");
    QCOMPARE(m_tone.size(), qsizetype(750 * 2352));
    writeFile(m_fixtures + "/odd.bin", QByteArray(5000, '\0'));
}

void TestCueBurn::burnsAndReadsBack_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("data");
    QTest::newRow("data track, 2048-byte sectors")
        << "FILE \"data.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
        << "CD-R blank" << true;
    QTest::newRow("raw data track, 2352-byte sectors, lower case")
        << "file \"data.raw\" binary\r\n  track 01 mode1/2352\r\n    index 01 00:00:00\r\n"
        << "CD-RW blank" << true;
    QTest::newRow("two audio tracks") << "TITLE \"Tones\"\nFILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 "
                                         "00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:05:00\n"
                                      << "CD-R blank" << false;
}

void TestCueBurn::burnsAndReadsBack()
{
    QFETCH(QString, sheet);
    QFETCH(QString, medium);
    QFETCH(bool, data);
    const QString cue = writeFile(m_fixtures + "/" + QTest::currentDataTag() + ".cue", sheet.toUtf8());
    const QString drive = makeVirtualDrive(QString("burnt ") + QTest::currentDataTag(), medium);
    const QString sums = testsupport::home() + "/" + QTest::currentDataTag() + ".sums";
    QStringList burn{"burn", "-cue", cue, "-drive", "1"};
    if (data)
        burn << "-checksums" << sums;
    auto r = runDrutil(burn, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium.section(' ', 0, 0) + " closed");

    // Read back as any disc is, sector by sector, and checked against what was burnt.
    const QString copies = makeDir(QString("copies/") + QTest::currentDataTag());
    // A data disc is read into the image named, an Audio CD into a sheet and samples after it.
    r = runDrutil({"read", copies + (data ? "/copy.iso" : "/copy.cue"), "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    if (data) {
        QCOMPARE(readFile(copies + "/copy.iso"), m_iso);
        QCOMPARE(isoVolumeId(copies + "/copy.iso"), QString("CUEDATA"));
        QVERIFY(isoPaths(drive + "/disc.iso", false).contains("/sub/a.txt"));
        r = runDrutil({"verify", "-checksums", sums, "-drive", "1"}, {drive});
    } else {
        QCOMPARE(readFile(copies + "/copy.bin"), m_tone);
        r = runDrutil({"verify", "-cue", cue, "-drive", "1"}, {drive});
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
}

void TestCueBurn::refusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("why");
    const QString dataTrack = "  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n";
    QTest::newRow("missing file") << "FILE \"gone.bin\" BINARY\n" + dataTrack << "CD-R blank"
                                  << "gone.bin: No such file or directory";
    QTest::newRow("not whole sectors") << "FILE \"odd.bin\" BINARY\n" + dataTrack << "CD-R blank"
                                       << "odd.bin holds 5000 bytes, not a whole number of the track's 2048-byte "
                                          "sectors";
    QTest::newRow("raw track of cooked sectors")
        << "FILE \"data.iso\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
        << "CD-R blank"
        << "not a whole number of the track's 2352-byte sectors";
    QTest::newRow("unknown mode") << "FILE \"data.iso\" BINARY\n  TRACK 01 MODE2/2336\n    INDEX 01 00:00:00\n"
                                  << "CD-R blank"
                                  << "track 01 is MODE2/2336";
    QTest::newRow("not a BINARY file") << "FILE \"tone.bin\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                       << "CD-R blank"
                                       << "the file is WAVE";
    QTest::newRow("data, then audio") << "FILE \"data.iso\" BINARY\n" + dataTrack +
                                             "  TRACK 02 AUDIO\n    INDEX 01 00:08:00\n"
                                      << "CD-R blank"
                                      << "track 02 follows a data track";
    QTest::newRow("audio, then data")
        << "FILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 MODE1/2048\n    INDEX 01 "
           "00:05:00\n"
        << "CD-R blank"
        << "track 02 is MODE1/2048 after audio tracks";
    QTest::newRow("index beyond the file")
        << "FILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 "
           "00:10:00\n"
        << "CD-R blank"
        << "track 2 starts beyond the end of tone.bin (750 sectors)";
    QTest::newRow("data track on a DVD") << "FILE \"data.iso\" BINARY\n" + dataTrack << "DVD+R blank"
                                         << "needs a CD-R or CD-RW: the DVD+R in drive 1 is not a CD";
    QTest::newRow("audio tracks on a DVD") << "FILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                           << "DVD-R blank"
                                           << "needs a CD-R or CD-RW: the DVD-R in drive 1 is not a CD";
    QTest::newRow("written CD") << "FILE \"data.iso\" BINARY\n" + dataTrack << "CD-R closed"
                                << "the CD-R in drive 1 is closed";
}

void TestCueBurn::refusedBeforeAnythingIsWritten()
{
    QFETCH(QString, sheet);
    QFETCH(QString, medium);
    QFETCH(QString, why);
    const QString cue = writeFile(m_fixtures + "/bad " + QTest::currentDataTag() + ".cue", sheet.toUtf8());
    const QString drive = makeVirtualDrive(QString("refused ") + QTest::currentDataTag(), medium);
    const QByteArray mediumFile = readFile(drive + "/medium");
    const auto r = runDrutil({"burn", "-cue", cue, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    const QString line = lineWith(r.output, "drutil: ");
    QVERIFY2(line.contains(why), qPrintable(r.output));
    QCOMPARE(readFile(drive + "/medium"), mediumFile);
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList{"medium"});
}

QTEST_GUILESS_MAIN(TestCueBurn)
#include "tst_cue_burn.moc"
