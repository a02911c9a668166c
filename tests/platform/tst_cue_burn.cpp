// drutil burn -cue: a CUE sheet's raw image on a blank CD, audio tracks, one data track
// (MODE1/2048, or MODE1/2352 of which the user data is burnt) or a mixed-mode CD of that data
// track and audio tracks after it, read back with drutil read and xorriso; sheets that cannot
// be burnt are refused before the drive is written.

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
// "mm:ss:ff" of a sector count.
QString msf(qsizetype sectors)
{
    return QString("%1:%2:%3")
        .arg(sectors / 75 / 60, 2, 10, QChar('0'))
        .arg(sectors / 75 % 60, 2, 10, QChar('0'))
        .arg(sectors % 75, 2, 10, QChar('0'));
}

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
    // A mixed-mode image in one file: the raw data track, then the audio.
    writeFile(m_fixtures + "/mixed.bin", rawMode1(m_iso) + m_tone);
    // And of 2048-byte data sectors, after which the audio's 2352-byte sectors start.
    writeFile(m_fixtures + "/mixed-cooked.bin", m_iso + m_tone);
}

void TestCueBurn::burnsAndReadsBack_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("data");
    QTest::addColumn<bool>("audio");
    const QString dataTrack = "FILE \"data.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n";
    QTest::newRow("data track, 2048-byte sectors") << dataTrack << "CD-R blank" << true << false;
    QTest::newRow("raw data track, 2352-byte sectors, lower case")
        << "file \"data.raw\" binary\r\n  track 01 mode1/2352\r\n    index 01 00:00:00\r\n"
        << "CD-RW blank" << true << false;
    QTest::newRow("two audio tracks") << "TITLE \"Tones\"\nFILE \"tone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 "
                                         "00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:05:00\n"
                                      << "CD-R blank" << false << true;
    // Mixed-mode CDs: the data track first, the audio after it.
    QTest::newRow("data, then audio, a file each")
        << dataTrack + "FILE \"tone.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n  TRACK 03 AUDIO\n"
                       "    TITLE \"Second\"\n    INDEX 01 00:05:00\n"
        << "CD-R blank" << true << true;
    QTest::newRow("raw data, then audio, one file")
        << "FILE \"mixed.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 " +
               msf(m_iso.size() / 2048) + "\n"
        << "CD-RW blank" << true << true;
    QTest::newRow("data, then audio, one file")
        << "FILE \"mixed-cooked.bin\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
           "    INDEX 01 " +
               msf(m_iso.size() / 2048) + "\n"
        << "CD-R blank" << true << true;
}

void TestCueBurn::burnsAndReadsBack()
{
    QFETCH(QString, sheet);
    QFETCH(QString, medium);
    QFETCH(bool, data);
    QFETCH(bool, audio);
    const bool mixed = data && audio;
    const QString cue = writeFile(m_fixtures + "/" + QTest::currentDataTag() + ".cue", sheet.toUtf8());
    const QString drive = makeVirtualDrive(QString("burnt ") + QTest::currentDataTag(), medium);
    const QString sums = testsupport::home() + "/" + QTest::currentDataTag() + ".sums";
    QStringList burn{"burn", "-cue", cue, "-drive", "1"};
    if (data)
        burn << "-checksums" << sums;
    auto r = runDrutil(burn, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium.section(' ', 0, 0) + " closed");
    if (mixed) {
        // Track at once, which writes no CD-TEXT: the line says so when the sheet has titles.
        QVERIFY2(lineWith(r.output, "Burning").contains("mixed-mode CD, track at once"), qPrintable(r.output));
        QCOMPARE(lineWith(r.output, "Burning").contains("without the sheet's CD-TEXT"), sheet.contains("TITLE"));
        // One session of the data track and the audio tracks, as a real drive reports it.
        r = runDrutil({"status", "-drive", "1", "-format", "keys"}, {drive});
        QVERIFY2(r.output.contains("\nsessions=1\n"), qPrintable(r.output));
        QVERIFY2(r.output.contains(QString("\ntracks=%1\n").arg(sheet.count("TRACK", Qt::CaseInsensitive))),
                 qPrintable(r.output));
    }

    // Read back as any disc is, sector by sector, and checked against what was burnt.
    const QString copies = makeDir(QString("copies/") + QTest::currentDataTag());
    // A data disc is read into the image named, an Audio CD into a sheet and samples after it,
    // a mixed-mode CD into a sheet, the data track's image and the samples.
    r = runDrutil({"read", copies + (data && !audio ? "/copy.iso" : "/copy.cue"), "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    if (mixed) {
        QCOMPARE(readFile(copies + "/copy.iso"), m_iso);
        QCOMPARE(isoVolumeId(copies + "/copy.iso"), QString("CUEDATA"));
        QVERIFY(isoPaths(drive + "/disc.iso", false).contains("/sub/a.txt"));
        QCOMPARE(readFile(copies + "/copy.bin"), m_tone);
        r = runDrutil({"verify", "-checksums", sums, "-drive", "1"}, {drive});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = runDrutil({"verify", "-cue", cue, "-drive", "1"}, {drive});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // The copy burns again as the disc it was read from.
        const QString again = makeVirtualDrive(QString("again ") + QTest::currentDataTag(), "CD-R blank");
        r = runDrutil({"burn", "-cue", copies + "/copy.cue", "-drive", "1"}, {again});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        for (const char* file : {"disc.iso", "disc.bin", "disc.cue"})
            QCOMPARE(readFile(again + "/" + file), readFile(drive + "/" + file));
    } else if (data) {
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
    QTest::newRow("two data tracks") << "FILE \"data.raw\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                                        "  TRACK 02 MODE1/2352\n    INDEX 01 00:02:00\n"
                                     << "CD-R blank"
                                     << "track 02 is a second data track";
    QTest::newRow("data, then audio beyond the file")
        << "FILE \"data.iso\" BINARY\n" + dataTrack + "  TRACK 02 AUDIO\n    INDEX 01 00:08:00\n"
        << "CD-R blank"
        << "track 2 starts beyond the end of data.iso";
    QTest::newRow("audio of a raw file not whole sectors")
        << "FILE \"data.iso\" BINARY\n" + dataTrack +
               "FILE \"odd.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
        << "CD-R blank"
        << "odd.bin holds 5000 bytes, not a whole number of the track's 2352-byte sectors";
    QTest::newRow("second file's track not at its start")
        << "FILE \"data.iso\" BINARY\n" + dataTrack +
               "FILE \"tone.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n"
        << "CD-R blank"
        << "track 2, the first of tone.bin, starts at 00:02:00";
    QTest::newRow("mixed on a DVD") << "FILE \"data.iso\" BINARY\n" + dataTrack +
                                           "FILE \"tone.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
                                    << "DVD+R blank"
                                    << "a mixed-mode CD needs a CD-R or CD-RW: the DVD+R in drive 1 is not a CD";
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
