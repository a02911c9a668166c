// drutil verify reads back what a burn wrote and compares it with what was written: a data
// session with the MD5 tags libisofs wrote into it (on folder drives and on a stdio:
// pseudo-drive, which is served by the code of the real drives), an image burnt by hdiutil
// with the checksums its burn recorded, an Audio CD with the samples of its files, allowing
// for the drive's read offset. A disc that a test spoils between the burn and the verify fails
// it, naming the block and the file or track. Where blocks and MD5 tags lie on the disc is
// read with xorriso, the volume name with isoinfo, the utilities' dynamic symbols with nm.

#include "PlatformTest.h"
#include "verify/ReadOffset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestVerify : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dataSessionsVerify_data();
    void dataSessionsVerify();
    void anImageVerifiesHoweverItWasBurnt_data();
    void anImageVerifiesHoweverItWasBurnt();
    void checksumFilesAsTheyWereWrittenVerify_data();
    void checksumFilesAsTheyWereWrittenVerify();
    void theBlockThatDiffersIsNamedWhereverItLies_data();
    void theBlockThatDiffersIsNamedWhereverItLies();
    void aSpoiltBlockFailsTheVerify_data();
    void aSpoiltBlockFailsTheVerify();
    void checksumsThatCannotBeWrittenStopTheBurnFirst_data();
    void checksumsThatCannotBeWrittenStopTheBurnFirst();
    void noHashingRestsOnTheDynamicLinker();
    void theVolumeNameReachesTheDisc();
    void wrongCommandLinesAreRefused_data();
    void wrongCommandLinesAreRefused();
    void anAudioCdVerifiesAtTheDrivesReadOffset_data();
    void anAudioCdVerifiesAtTheDrivesReadOffset();
    void aCopiedAudioCdVerifiesAgainstItsCueSheet();
    void theReadOffsetIsTheShiftThatAlignsTheWholeTrack();

private:
    QString m_alpha;
    QString m_beta;
    QString m_sums;  // checksum files that are not what a burn records
    QString m_wavs;
    QString m_image;      // an image of several MiB, which a burn copies in several pieces
    QString m_imageSums;  // its checksums as libburn's stdio: drive records them
};

static QString xorriso() { return qEnvironmentVariable("TARNOVIX_XORRISO", "xorriso"); }

// The first block of a file's data in an image, as xorriso reports it; -1 when not found.
static qint64 firstBlockOf(const QString& image, const QString& path)
{
    const auto r = testsupport::run(xorriso(), {"-indev", image, "-find", path, "-exec", "report_lba", "--"});
    const auto m = QRegularExpression("File data lba:\\s*\\d+\\s*,\\s*(\\d+)\\s*,").match(r.output);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Where the newest session of an image starts, as xorriso's table of contents says.
static qint64 newestSessionStart(const QString& image)
{
    const auto r = testsupport::run(xorriso(), {"-indev", image, "-toc"});
    qint64 start = -1;
    auto it = QRegularExpression("ISO session\\s*:\\s*\\d+\\s*,\\s*(\\d+)\\s*,").globalMatch(r.output);
    while (it.hasNext())
        start = it.next().captured(1).toLongLong();
    return start;
}

// The blocks of a session's MD5 tags, as xorriso -check_media finds them matching.
struct SessionTags {
    qint64 superblock = -1;
    qint64 tree = -1;
    qint64 session = -1;
};
static QMap<qint64, SessionTags> md5TagsOf(const QString& image)
{
    const auto r = testsupport::run(xorriso(), {"-md5", "on", "-indev", image, "-check_media", "--"});
    QMap<qint64, SessionTags> sessions;
    auto it = QRegularExpression("Found matching MD5 (superblock|tree|session) tag: start=(\\d+) size=(\\d+)")
                  .globalMatch(r.output);
    while (it.hasNext()) {
        const auto m = it.next();
        const qint64 start = m.captured(2).toLongLong();
        const qint64 tag = start + m.captured(3).toLongLong();
        SessionTags& t = sessions[start];
        (m.captured(1) == "superblock" ? t.superblock : m.captured(1) == "tree" ? t.tree : t.session) = tag;
    }
    return sessions;
}

// The block of blocks 0 to 31 that holds the relocated superblock tag, as libisofs writes it
// there; -1 when none does.
static qint64 relocatedTagOf(const QString& image)
{
    QFile f(image);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (qint64 block = 0; block < 32; ++block)
        if (f.seek(block * 2048) && f.read(31) == "libisofs_rlsb32_checksum_tag_v1")
            return block;
    return -1;
}

// Flips every bit of one byte; flipping it again puts it back.
static void flipByte(const QString& file, qint64 offset)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    char c = 0;
    QVERIFY(f.getChar(&c));
    QVERIFY(f.seek(offset));
    QVERIFY(f.putChar(static_cast<char>(~c)));
}

// The header of a checksum file: start and blocks.
static QPair<qint64, qint64> checksumHeader(const QString& file)
{
    const QList<QByteArray> lines = readFile(file).split('\n');
    if (lines.size() < 3 || lines[0] != "tarnovix-checksums 1")
        return {-1, -1};
    return {lines[1].mid(6).toLongLong(), lines[2].mid(7).toLongLong()};
}

// The checksum file of an image's blocks from block 0 on, each block's XXH3 as xxhsum takes
// it (the image is cut into block files for it; -q keeps its status lines off the output);
// empty when xxhsum fails.
static QByteArray checksumsByXxhsum(const QString& image, const QString& folder)
{
    if (testsupport::run("split", {"-b", "2048", "-a", "5", "-d", image, folder + "/b"}).exitCode != 0)
        return {};
    QStringList blocks = QDir(folder).entryList({"b*"}, QDir::Files, QDir::Name);
    for (QString& b : blocks)
        b.prepend(folder + "/");
    const auto r = testsupport::run("xxhsum", QStringList{"-q", "-H3"} + blocks);
    const QList<QByteArray> lines = r.output.toUtf8().trimmed().split('\n');
    if (r.exitCode != 0 || lines.size() != blocks.size())
        return {};
    QByteArray text = "tarnovix-checksums 1\nstart 0\nblocks " + QByteArray::number(blocks.size()) + "\n";
    for (const QByteArray& line : lines)
        text += line.right(16) + "\n";
    return text;
}

// XXH3 of a block of zeros, as xxhsum takes it.
static QByteArray zeroBlockHash()
{
    const QString zero = writeFile(testsupport::home() + "/zero-block", QByteArray(2048, '\0'));
    return testsupport::run("xxhsum", {"-q", "-H3", zero}).output.trimmed().right(16).toUtf8();
}

// Writes one byte at offset.
static void putByte(const QString& file, qint64 offset, char c)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    QVERIFY(f.putChar(c));
}

void TestVerify::initTestCase()
{
    m_alpha = makeDir("sources/Alpha");
    QByteArray data(600000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 2048);
    writeFile(m_alpha + "/a.bin", data);
    writeFile(m_alpha + "/deep/note.txt", "alpha\n");
    m_beta = makeDir("sources/Beta");
    writeFile(m_beta + "/b.bin", QByteArray(300000, 'b'));
    m_sums = makeDir("not-burnt");
    writeFile(m_sums + "/no-blocks", "tarnovix-checksums 1\nstart 0\nblocks 0\n");
    writeFile(m_sums + "/header-only", "tarnovix-checksums 1\nstart 0\nblocks 278\n");
    writeFile(m_sums + "/no-tagged-blocks", "tarnovix-checksums 1\nstart 32\nblocks 0\nmd5-tags\n");
    writeFile(m_sums + "/no-source", "tarnovix-checksums 1\nstart 32\nblocks 300\nmd5-tags\nfile /a.bin\n");
    const QByteArray header = "tarnovix-checksums 1\nstart 0\nblocks 4\n";
    const QByteArray hash = "0123456789abcdef\n";
    writeFile(m_sums + "/cut-short", header + hash.repeated(3));
    writeFile(m_sums + "/one-too-many", header + hash.repeated(5));
    writeFile(m_sums + "/counts-too-many", "tarnovix-checksums 1\nstart 0\nblocks 90\n" + hash.repeated(3));
    writeFile(m_sums + "/not-hex", header + hash + "0123456789abcdeg\n" + hash.repeated(2));
    writeFile(m_sums + "/a-short-hash", header + hash.repeated(3) + "0123456789abcde\n");
    writeFile(m_sums + "/a-long-hash", header + hash.repeated(2) + "0123456789abcdef0\n" + hash);
    writeFile(m_sums + "/an-empty-line", header + hash.repeated(2) + "\n" + hash.repeated(2));
    writeFile(m_sums + "/a-line-break-too-many", header + hash.repeated(4) + "\n");
    writeFile(m_sums + "/carriage-returns", header + QByteArray("0123456789abcdef\r\n").repeated(4));
    // Wrong far into the file, beyond the first megabyte of it.
    writeFile(m_sums + "/wrong-far-in", "tarnovix-checksums 1\nstart 0\nblocks 70000\n" + hash.repeated(69000) +
                                            "0123456789abcdeX\n" + hash.repeated(999));
    // Tones that are not whole sectors long; the second track is the one spoilt.
    m_wavs = makeDir("tones");
    testsupport::makeTone(m_wavs + "/01 First.wav", 4.3);
    testsupport::makeTone(m_wavs + "/02 Second.wav", 5.013);
    testsupport::makeTone(m_wavs + "/03 Third.wav", 4.0);

    const QString imageSource = makeDir("sources/Image");
    QByteArray large(5 * 1024 * 1024 + 3 * 2048 + 100, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 13 + i / 4096);
    writeFile(imageSource + "/large.bin", large);
    writeFile(imageSource + "/deep/note.txt", "image\n");
    m_image = testsupport::home() + "/image.iso";
    auto r = runHdiutil({"makehybrid", "-o", m_image, imageSource, "-iso", "-joliet"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    m_imageSums = testsupport::home() + "/image.sums";
    r = runHdiutil({"burn", m_image, "-checksums", m_imageSums}, {"stdio:" + makeDir("reference") + "/disc.iso"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(checksumHeader(m_imageSums), qMakePair(qint64(0), QFile(m_image).size() / 2048));
    // One hash a line, as xxhsum takes each block.
    QCOMPARE(readFile(m_imageSums), checksumsByXxhsum(m_image, makeDir("image-blocks")));
}

void TestVerify::dataSessionsVerify_data()
{
    QTest::addColumn<QString>("drive");  // a folder drive's medium, or "stdio"
    QTest::newRow("folder drive, DVD+R") << "DVD+R blank";
    QTest::newRow("folder drive, CD-R") << "CD-R blank";
    QTest::newRow("stdio: drive") << "stdio";
}

void TestVerify::dataSessionsVerify()
{
    QFETCH(QString, drive);
    const QString tag = QString(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z0-9]"));
    QString entry;
    QString medium;  // the file that holds what the drive holds
    if (drive == "stdio") {
        medium = makeDir("pseudo") + "/" + tag + ".iso";
        entry = "stdio:" + medium;
    } else {
        entry = makeVirtualDrive(tag, drive);
        medium = entry + "/disc.iso";
    }
    const QString sums = makeDir("sums/" + tag);

    auto r = runDrutil({"burn", "-appendable", "-checksums", sums + "/first", "-folders", m_alpha}, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const auto [start, blocks] = checksumHeader(sums + "/first");
    QCOMPARE(start, newestSessionStart(medium));
    QVERIFY(blocks > 600000 / 2048);
    QVERIFY2(r.output.contains(QString("Checksums: %1 blocks from block %2\n").arg(blocks).arg(start)),
             qPrintable(r.output));
    r = runDrutil({"verify", "-checksums", sums + "/first"}, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(r.output.contains(QString("Verified: %1 blocks match what was written.").arg(blocks)),
             qPrintable(r.output));
    // xorriso finds the session's three tags matching, the last in its last block.
    const SessionTags tags = md5TagsOf(medium).value(start);
    QVERIFY(start < tags.superblock && tags.superblock < tags.tree && tags.tree < tags.session);
    QCOMPARE(tags.session, start + blocks - 1);

    // One byte of the file's third block spoilt: the first block that differs is named, in that file.
    const qint64 bad = firstBlockOf(medium, "/Alpha/a.bin") + 2;
    QVERIFY(bad > start);
    flipByte(medium, bad * 2048 + 1000);
    r = runDrutil({"verify", "-checksums", sums + "/first", "-drive", "1"}, {entry});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains(QString("drutil: The disc does not match what was written: block %1 differs, in "
                                       "/Alpha/a.bin.\n")
                                   .arg(bad)),
             qPrintable(r.output));
    QVERIFY(!r.output.contains("Verified"));
    flipByte(medium, bad * 2048 + 1000);
    // A block of the file system's own (a volume descriptor).
    flipByte(medium, (start + 16) * 2048 + 40);
    r = runDrutil({"verify", "-checksums", sums + "/first"}, {entry});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains(QRegularExpression(QString("blocks %1 to \\d+ differ from their MD5 tag in block \\d+, "
                                                          "in the file system's own records.")
                                                      .arg(start))),
             qPrintable(r.output));
    flipByte(medium, (start + 16) * 2048 + 40);

    // A grown second session: its checksums start where it does, after the first.
    r = runDrutil({"burn", "-appendable", "-checksums", sums + "/second", "-folders", m_beta}, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const auto [secondStart, secondBlocks] = checksumHeader(sums + "/second");
    QVERIFY(secondStart >= start + blocks);
    QCOMPARE(secondStart, newestSessionStart(medium));
    r = runDrutil({"verify", "-checksums", sums + "/second"}, {entry});
    QVERIFY2(r.exitCode == 0 && r.output.contains(QString("Verified: %1 blocks").arg(secondBlocks)),
             qPrintable(r.output));
    QCOMPARE(md5TagsOf(medium).value(secondStart).session, secondStart + secondBlocks - 1);
    // The first session still holds what its burn wrote, beside the copy of the second's
    // volume descriptors at block 0.
    r = runDrutil({"verify", "-checksums", sums + "/first"}, {entry});
    QVERIFY2(r.exitCode == 0 && r.output.contains(QString("Verified: %1 blocks").arg(blocks)), qPrintable(r.output));
    // A third session burnt without checksums carries no MD5 tags, nor does the copy of its
    // volume descriptors at block 0: the two before still verify.
    r = runDrutil({"burn", "-folders", m_beta}, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY(newestSessionStart(medium) > secondStart && !md5TagsOf(medium).contains(newestSessionStart(medium)));
    for (const char* name : {"first", "second"}) {
        r = runDrutil({"verify", "-checksums", sums + "/" + QString(name)}, {entry});
        QVERIFY2(r.exitCode == 0 && r.output.contains("Verified: "), qPrintable(r.output));
    }
    // A block of the second session that an unchanged file of the first is kept in is no file of it.
    const qint64 badB = firstBlockOf(medium, "/Beta/b.bin");
    flipByte(medium, badB * 2048);
    r = runDrutil({"verify", "-checksums", sums + "/second"}, {entry});
    QVERIFY2(r.exitCode == 1 && r.output.contains(QString("block %1 differs, in /Beta/b.bin.").arg(badB)),
             qPrintable(r.output));
}

void TestVerify::anImageVerifiesHoweverItWasBurnt_data()
{
    // A folder drive copies an image itself; at a set speed, and onto a stdio: drive, libburn
    // writes it. However it went, the disc holds the image and the checksum file is the one
    // libburn's stdio: drive records.
    QTest::addColumn<QString>("medium");  // a folder drive's, or "stdio"
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");  // IMAGE, CUE and SUMS stand for the files
    const QStringList image{"burn", "IMAGE", "-checksums", "SUMS", "-drive", "1"};
    QTest::newRow("folder drive") << "DVD-R blank"
                                  << "hdiutil" << image;
    QTest::newRow("folder drive at a set speed")
        << "DVD-R blank"
        << "hdiutil" << QStringList{"burn", "IMAGE", "-speed", "16", "-checksums", "SUMS", "-drive", "1"};
    QTest::newRow("stdio: drive") << "stdio"
                                  << "hdiutil" << image;
    QTest::newRow("a CUE sheet's data track, folder drive")
        << "CD-R blank"
        << "drutil" << QStringList{"burn", "-cue", "CUE", "-checksums", "SUMS", "-drive", "1"};
}

void TestVerify::anImageVerifiesHoweverItWasBurnt()
{
    QFETCH(QString, medium);
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    const QString tag = QString(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z0-9]"));
    QString entry;
    QString disc;
    if (medium == "stdio") {
        disc = makeDir("image-targets") + "/" + tag + ".iso";
        entry = "stdio:" + disc;
    } else {
        entry = makeVirtualDrive("image-" + tag, medium);
        disc = entry + "/disc.iso";
    }
    const QString sums = makeDir("image-sums") + "/" + tag;
    const QString cue = testsupport::home() + "/image.cue";
    writeFile(cue, "FILE \"image.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n");
    args.replaceInStrings(QRegularExpression("^IMAGE$"), m_image)
        .replaceInStrings(QRegularExpression("^CUE$"), cue)
        .replaceInStrings(QRegularExpression("^SUMS$"), sums);
    auto r = program == "hdiutil" ? runHdiutil(args, {entry}) : runDrutil(args, {entry});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(readFile(sums), readFile(m_imageSums));
    const QByteArray image = readFile(m_image);
    QCOMPARE(readFile(disc).left(image.size()), image);

    r = runDrutil({"verify", "-checksums", sums}, {entry});
    QVERIFY2(r.exitCode == 0 && r.output.contains("Verified: "), qPrintable(r.output));
    const qint64 bad = firstBlockOf(disc, "/deep/note.txt");
    QVERIFY(bad > 0);
    flipByte(disc, bad * 2048);
    r = runDrutil({"verify", "-checksums", sums}, {entry});
    QVERIFY2(r.exitCode == 1 && r.output.contains(QString("block %1 differs, in /deep/note.txt.").arg(bad)),
             qPrintable(r.output));
}

void TestVerify::checksumFilesAsTheyWereWrittenVerify_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<qint64>("discBlocks");  // what is left of the disc's 600 blocks
    QTest::addColumn<QString>("says");
    const QString verified = "Verified: 600 blocks match what was written.";
    QTest::newRow("as a burn writes it") << "lower" << qint64(600) << verified;
    QTest::newRow("upper-case digits") << "upper" << qint64(600) << verified;
    QTest::newRow("no line break after the last hash") << "unended" << qint64(600) << verified;
    // A disc that ends early: a drive hands on the piece it ends in (32 blocks) whole, and fails
    // to read the next.
    const QString differs = "drutil: The disc does not match what was written: block %1 %2, in the file system's "
                            "own records.";
    QTest::newRow("the disc ends 10 blocks early") << "lower" << qint64(590) << differs.arg(590).arg("differs");
    QTest::newRow("the disc ends after a read's piece")
        << "lower" << qint64(576) << differs.arg(576).arg("could not be read");
    QTest::newRow("the disc ends within its first piece") << "lower" << qint64(1) << differs.arg(1).arg("differs");
}

void TestVerify::checksumFilesAsTheyWereWrittenVerify()
{
    QFETCH(QString, form);
    QFETCH(qint64, discBlocks);
    QFETCH(QString, says);
    // A disc of 600 blocks that all differ, and the checksum file of the form, from xxhsum's
    // hashes of its blocks.
    const QString tag = QString(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z0-9]"));
    const QString drive = makeVirtualDrive("forms-" + tag, "DVD+R closed");
    QByteArray disc(qsizetype(600) * 2048, '\0');
    for (qsizetype i = 0; i < disc.size(); ++i)
        disc[i] = char(i * 13 + i / 2048);
    writeFile(drive + "/disc.iso", disc);
    QByteArray text = checksumsByXxhsum(drive + "/disc.iso", makeDir("forms-blocks-" + tag));
    QVERIFY(!text.isEmpty());
    if (form == "upper") {
        const qsizetype hashes = text.indexOf("blocks 600\n") + 11;
        text = text.left(hashes) + text.mid(hashes).toUpper();
    } else if (form == "unended") {
        text.chop(1);
    }
    const QString sums = writeFile(testsupport::home() + "/forms-" + tag + ".sums", text);
    QVERIFY(QFile::resize(drive + "/disc.iso", discBlocks * 2048));
    const auto r = runDrutil({"verify", "-checksums", sums}, {drive});
    QCOMPARE(r.exitCode, discBlocks == 600 ? 0 : 1);
    QVERIFY2(r.output.contains(says), qPrintable(r.output));
}

void TestVerify::theBlockThatDiffersIsNamedWhereverItLies_data()
{
    // The disc is read a megabyte (512 blocks) at a time, the checksum file a megabyte at a time
    // too (61680 lines and a part of the next), its hashes taken 4096 at a time.
    QTest::addColumn<qint64>("block");  // the block spoilt
    QTest::addColumn<QString>("says");
    const QString differs = "block %1 differs, in the file system's own records.";
    for (const qint64 block : {0, 511, 512, 4095, 4096, 61679, 61680, 61681, 69999})
        QTest::addRow("block %lld", static_cast<long long>(block)) << block << differs.arg(block);
}

void TestVerify::theBlockThatDiffersIsNamedWhereverItLies()
{
    QFETCH(qint64, block);
    QFETCH(QString, says);
    constexpr qint64 kBlocks = 70000;
    // A disc of zeros (a sparse file), the same hash a block.
    const QString drive = makeVirtualDrive("spoilt-zeros", "BD-R closed");
    const QString disc = drive + "/disc.iso";
    QFile f(disc);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(kBlocks * 2048));
    f.close();
    const QString sums = testsupport::home() + "/zeros.sums";
    if (!QFile::exists(sums)) {
        const QByteArray hash = zeroBlockHash();
        QCOMPARE(hash.size(), 16);
        QByteArray text = "tarnovix-checksums 1\nstart 0\nblocks " + QByteArray::number(kBlocks) + "\n";
        text += (hash + "\n").repeated(kBlocks);
        writeFile(sums, text);
    }
    auto r = runDrutil({"verify", "-checksums", sums}, {drive});
    QVERIFY2(r.exitCode == 0 && r.output.contains("Verified: 70000 blocks match"), qPrintable(r.output));
    putByte(disc, block * 2048 + 1000, 'x');
    r = runDrutil({"verify", "-checksums", sums}, {drive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("drutil: The disc does not match what was written: " + says), qPrintable(r.output));
    QVERIFY(!r.output.contains("Verified"));
}

void TestVerify::aSpoiltBlockFailsTheVerify_data()
{
    QTest::addColumn<QString>("drive");  // a folder drive's medium, or "stdio"
    QTest::addColumn<QString>("burn");   // "data", "second session" (appended to a first), "image", "data, files gone"
    // "first", "file" (a block of the file), "last", "copy" (block 16 at 0), "copy's tag" (its
    // relocated superblock tag)
    QTest::addColumn<QString>("spot");
    QTest::addColumn<QString>("file");  // the file on the disc
    // A pattern of the failure: {block} the spoilt block, {start} where the burn's blocks begin,
    // {sbtag} the block of the session's superblock tag, {last} the burn's last block.
    QTest::addColumn<QString>("says");
    const QString superblock = "blocks {start} to \\d+ differ from their MD5 tag in block {sbtag}, in the file "
                               "system's own records\\.";
    const QString inFile = "block {block} differs, in {file}\\.";
    const QString theTag = "block {last} differs, in the file system's own records\\.";
    const QString theCopy =
        "blocks 0 to \\d+ differ from their MD5 tag in block \\d+, in the file system's own records\\.";
    for (const auto& [name, drive] : {std::pair("folder drive", "DVD+RW blank"), std::pair("stdio: drive", "stdio")}) {
        QTest::addRow("%s, first block", name) << drive << "data"
                                               << "first"
                                               << "/Alpha/a.bin" << superblock;
        QTest::addRow("%s, a file's block", name) << drive << "data"
                                                  << "file"
                                                  << "/Alpha/a.bin" << inFile;
        QTest::addRow("%s, last block", name) << drive << "data"
                                              << "last"
                                              << "/Alpha/a.bin" << theTag;
        QTest::addRow("%s, block 16 at 0", name) << drive << "data"
                                                 << "copy"
                                                 << "/Alpha/a.bin" << theCopy;
    }
    QTest::newRow("second session, first block") << "stdio"
                                                 << "second session"
                                                 << "first"
                                                 << "/Beta/b.bin" << superblock;
    QTest::newRow("second session, a file's block") << "stdio"
                                                    << "second session"
                                                    << "file"
                                                    << "/Beta/b.bin" << inFile;
    QTest::newRow("second session, last block") << "stdio"
                                                << "second session"
                                                << "last"
                                                << "/Beta/b.bin" << theTag;
    QTest::newRow("second session, block 16 at 0") << "stdio"
                                                   << "second session"
                                                   << "copy"
                                                   << "/Beta/b.bin" << theCopy;
    QTest::newRow("the copy's tag") << "stdio"
                                    << "data"
                                    << "copy's tag"
                                    << "/Alpha/a.bin"
                                    << "no MD5 tag covers blocks 0 to 31, in the file system's own records\\.";
    // Without the files it was made of, the run the session tag holds is named, with its files.
    QTest::newRow("files gone, a file's block")
        << "stdio"
        << "data, files gone"
        << "file"
        << "/Alpha/a.bin"
        << "blocks \\d+ to \\d+ differ from their MD5 tag in block {last}, in /Alpha/a.bin and /Alpha/deep/note.txt\\.";
    QTest::newRow("image, first block") << "DVD-R blank"
                                        << "image"
                                        << "first"
                                        << "/a.bin"
                                        << "block {block} differs, in the file system's own records\\.";
    QTest::newRow("image, a file's block") << "DVD-R blank"
                                           << "image"
                                           << "file"
                                           << "/a.bin" << inFile;
    QTest::newRow("image, last block") << "DVD-R blank"
                                       << "image"
                                       << "last"
                                       << "/a.bin"
                                       << "block {block} differs, in ";
}

void TestVerify::aSpoiltBlockFailsTheVerify()
{
    QFETCH(QString, drive);
    QFETCH(QString, burn);
    QFETCH(QString, spot);
    QFETCH(QString, file);
    QFETCH(QString, says);
    const QString tag = QString(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z0-9]"));
    QString entry;
    QString medium;
    if (drive == "stdio") {
        medium = makeDir("spoilt") + "/" + tag + ".iso";
        entry = "stdio:" + medium;
    } else {
        entry = makeVirtualDrive("spoilt-" + tag, drive);
        medium = entry + "/disc.iso";
    }
    const QString sums = makeDir("spoilt-sums") + "/" + tag;

    testsupport::ToolResult r;
    if (burn == "image") {
        const QString image = makeDir("spoilt-images") + "/" + tag + ".iso";
        r = runHdiutil({"makehybrid", "-o", image, m_alpha, "-iso", "-joliet"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = runHdiutil({"burn", image, "-checksums", sums}, {entry});
    } else {
        QString source = m_alpha;
        if (burn == "second session") {
            r = runDrutil({"burn", "-appendable", "-folders", m_alpha}, {entry});
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
            source = m_beta;
        } else if (burn == "data, files gone") {
            source = makeDir("gone/" + tag + "/Alpha");
            for (const char* f : {"/a.bin", "/deep/note.txt"})
                writeFile(source + f, readFile(m_alpha + f));
        }
        r = runDrutil({"burn", "-checksums", sums, "-folders", source}, {entry});
        if (burn == "data, files gone")
            QVERIFY(QDir(source).removeRecursively());
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const auto [start, blocks] = checksumHeader(sums);
    QVERIFY(blocks > 0);
    r = runDrutil({"verify", "-checksums", sums}, {entry});
    QVERIFY2(r.exitCode == 0 && r.output.contains("Verified: "), qPrintable(r.output));

    qint64 block = start;
    qint64 offset = 5;
    if (spot == "file")
        block = firstBlockOf(medium, file) + 2;
    else if (spot == "last")
        block = start + blocks - 1;
    else if (spot == "copy")
        std::tie(block, offset) = std::make_pair(16, 161);  // the root directory's block, now far off the disc
    else if (spot == "copy's tag")
        std::tie(block, offset) = std::make_pair(relocatedTagOf(medium), 0);
    QVERIFY(block >= 0);
    const QString pattern = QString(says)
                                .replace("{block}", QString::number(block))
                                .replace("{start}", QString::number(start))
                                .replace("{sbtag}", QString::number(md5TagsOf(medium).value(start).superblock))
                                .replace("{last}", QString::number(start + blocks - 1))
                                .replace("{file}", file);
    flipByte(medium, block * 2048 + offset);
    if (spot == "copy")  // what readers see of the disc is spoilt: xorriso finds no tree
        QVERIFY(isoPaths(medium, false).isEmpty());
    r = runDrutil({"verify", "-checksums", sums}, {entry});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains(QRegularExpression("drutil: The disc does not match what was written: " + pattern)),
             qPrintable(pattern + "\n" + r.output));
    QVERIFY(!r.output.contains("Verified"));
    // Put back, the disc verifies again: the spoilt byte was what failed it.
    flipByte(medium, block * 2048 + offset);
    r = runDrutil({"verify", "-checksums", sums}, {entry});
    QVERIFY2(r.exitCode == 0 && r.output.contains("Verified: "), qPrintable(r.output));
}

void TestVerify::checksumsThatCannotBeWrittenStopTheBurnFirst_data()
{
    QTest::addColumn<bool>("image");  // hdiutil burn, or drutil burn of a folder
    QTest::newRow("data session") << false;
    QTest::newRow("image") << true;
}

void TestVerify::checksumsThatCannotBeWrittenStopTheBurnFirst()
{
    QFETCH(bool, image);
    const QString drive = makeVirtualDrive(image ? "unwritable-image" : "unwritable-data", "DVD-R blank");
    // Where the checksum file is made first, a folder is in the way (as root may write anywhere).
    const QString sums = makeDir(image ? "unwritable/image" : "unwritable/data");
    writeFile(sums + "/.sums.new/in-the-way", "x");
    testsupport::ToolResult r;
    if (image) {
        const QString iso = sums + "/alpha.iso";
        r = runHdiutil({"makehybrid", "-o", iso, m_alpha, "-iso", "-joliet"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = runHdiutil({"burn", iso, "-checksums", sums + "/sums"}, {drive});
    } else {
        r = runDrutil({"burn", "-checksums", sums + "/sums", "-folders", m_alpha}, {drive});
    }
    // Found out before the write-once disc was touched: it is still blank.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.output.contains("cannot write " + sums + "/.sums.new: a folder is in the way") &&
                 r.output.contains("nothing was written"),
             qPrintable(r.output));
    QVERIFY(!QFile::exists(sums + "/sums"));
    QCOMPARE(readMedium(drive), QString("DVD-R blank"));
    QVERIFY(!QFile::exists(drive + "/disc.iso"));
}

void TestVerify::noHashingRestsOnTheDynamicLinker()
{
    // The utilities call libburn's burn_track_set_source, and define no function of libburn,
    // libisofs or libisoburn for the dynamic linker to take for the library's.
    for (const QString& program : {drutil(), hdiutil()}) {
        const auto imported = testsupport::run("nm", {"-D", "--undefined-only", program});
        QVERIFY2(imported.exitCode == 0 && imported.output.contains(QRegularExpression("\\bburn_track_set_source\\b")),
                 qPrintable(imported.output));
        const auto defined = testsupport::run("nm", {"-D", "--defined-only", program});
        QCOMPARE(defined.exitCode, 0);
        QVERIFY2(!defined.output.contains(QRegularExpression("\\b(burn|iso|isoburn)_\\w+")),
                 qPrintable(defined.output));
    }
}

void TestVerify::theVolumeNameReachesTheDisc()
{
    const QString drive = makeVirtualDrive("named", "DVD+RW blank");
    auto r = runDrutil({"burn", "-volid", "Summer 2024!", "-folders", m_alpha}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    // Both the ISO 9660 and the Joliet volume descriptor carry it.
    for (const QStringList& joliet : {QStringList(), QStringList{"-J"}}) {
        const auto info =
            testsupport::run("isoinfo", QStringList{"-d"} + joliet + QStringList{"-i", drive + "/disc.iso"});
        QVERIFY2(info.output.contains("Volume id: SUMMER_2024\n"), qPrintable(info.output));
    }
    // A later session without a name keeps the disc's; with one, it takes that.
    r = runDrutil({"burn", "-folders", m_beta}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(isoVolumeId(drive + "/disc.iso"), QString("SUMMER_2024"));
    r = runDrutil({"burn", "-volid", "autumn", "-folders", m_beta}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(isoVolumeId(drive + "/disc.iso"), QString("AUTUMN"));
}

void TestVerify::wrongCommandLinesAreRefused_data()
{
    QTest::addColumn<QStringList>("args");  // "FOLDER" stands for a folder to burn
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("a name of nothing usable")
        << QStringList{"burn", "-volid", "!!!", "FOLDER"} << 2 << "leaves no volume name";
    QTest::newRow("a name too long") << QStringList{"burn", "-volid", QString(33, 'A'), "FOLDER"} << 2
                                     << "longer than the 32";
    QTest::newRow("a name for an Audio CD")
        << QStringList{"burn", "-audio", "-volid", "X", "FOLDER"} << 2 << "go with data burns";
    QTest::newRow("checksums of a test write")
        << QStringList{"burn", "-dummy", "-checksums", "s", "FOLDER"} << 2 << "writes nothing to verify";
    QTest::newRow("verify of nothing") << QStringList{"verify"} << 2 << "verify needs one of";
    QTest::newRow("verify of two things")
        << QStringList{"verify", "-audio", "-checksums", "s", "FOLDER"} << 2 << "verify needs one of";
    QTest::newRow("a checksum file that is none")
        << QStringList{"verify", "-checksums", "FOLDER/a.bin"} << 1 << "is not a checksum file of a burn: line 1";
    QTest::newRow("a checksum folder that is not there")
        << QStringList{"burn", "-checksums", "/nonexistent/s", "FOLDER"} << 1 << "for the checksum file does not exist";
    QTest::newRow("checksums of no blocks")
        << QStringList{"verify", "-checksums", "SUMS/no-blocks"} << 1 << "no-blocks holds no blocks: nothing to verify";
    QTest::newRow("checksums of a header only") << QStringList{"verify", "-checksums", "SUMS/header-only"} << 1
                                                << "header-only holds no blocks: nothing to verify";
    QTest::newRow("MD5 tags of no blocks") << QStringList{"verify", "-checksums", "SUMS/no-tagged-blocks"} << 1
                                           << "no-tagged-blocks holds no blocks: nothing to verify";
    const auto notOne = [](const char* file, int line) {
        return QString("%1 is not a checksum file of a burn: line %2 should be a hash of 16 hex digits")
            .arg(file)
            .arg(line);
    };
    QTest::newRow("hashes cut short") << QStringList{"verify", "-checksums", "SUMS/cut-short"} << 1
                                      << "cut-short is cut short: it says 4 blocks and holds 3 hashes";
    QTest::newRow("a hash too many") << QStringList{"verify", "-checksums", "SUMS/one-too-many"} << 1
                                     << "one-too-many is cut short: it says 4 blocks and holds 5 hashes";
    QTest::newRow("more blocks than lines")
        << QStringList{"verify", "-checksums", "SUMS/counts-too-many"} << 1
        << "counts-too-many is not a checksum file of a burn: line 3 counts more blocks than the file holds";
    QTest::newRow("a digit that is not hex")
        << QStringList{"verify", "-checksums", "SUMS/not-hex"} << 1 << notOne("not-hex", 5);
    QTest::newRow("a hash of 15 digits") << QStringList{"verify", "-checksums", "SUMS/a-short-hash"} << 1
                                         << notOne("a-short-hash", 7);
    QTest::newRow("a hash of 17 digits") << QStringList{"verify", "-checksums", "SUMS/a-long-hash"} << 1
                                         << notOne("a-long-hash", 6);
    QTest::newRow("an empty line") << QStringList{"verify", "-checksums", "SUMS/an-empty-line"} << 1
                                   << notOne("an-empty-line", 6);
    QTest::newRow("an empty last line") << QStringList{"verify", "-checksums", "SUMS/a-line-break-too-many"} << 1
                                        << notOne("a-line-break-too-many", 8);
    QTest::newRow("carriage returns") << QStringList{"verify", "-checksums", "SUMS/carriage-returns"} << 1
                                      << notOne("carriage-returns", 4);
    QTest::newRow("wrong far into the file")
        << QStringList{"verify", "-checksums", "SUMS/wrong-far-in"} << 1 << notOne("wrong-far-in", 69004);
    QTest::newRow("a file without the file it was made of")
        << QStringList{"verify", "-checksums", "SUMS/no-source"} << 1
        << "no-source is not a checksum file of a burn: line 6 should be \"from <path of the file it was made of>\"";
}

void TestVerify::wrongCommandLinesAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    const QString drive = makeVirtualDrive("refusing", "DVD+R blank");
    args.replaceInStrings("FOLDER", m_alpha);
    args.replaceInStrings("SUMS", m_sums);
    const auto r = runDrutil(args, {drive});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.output.contains(says), qPrintable(r.output));
    // Nothing was written.
    QVERIFY(!QFile::exists(drive + "/disc.iso"));
    QCOMPARE(readMedium(drive), QString("DVD+R blank"));
}

// Where track k (1-based) starts in disc.bin, in sectors, from the CUE sheet.
static qint64 trackStart(const QString& cue, int k)
{
    const QString text = QString::fromUtf8(readFile(cue));
    const auto m =
        QRegularExpression(
            QString("TRACK %1 AUDIO\\n(?:.*\\n)*?\\s*INDEX 01 (\\d+):(\\d+):(\\d+)").arg(k, 2, 10, QChar('0')))
            .match(text);
    return m.hasMatch()
               ? (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 75 + m.captured(3).toLongLong()
               : -1;
}

void TestVerify::anAudioCdVerifiesAtTheDrivesReadOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("no read offset") << 0;
    QTest::newRow("a sector late") << 588;
    QTest::newRow("early") << -1234;
}

void TestVerify::anAudioCdVerifiesAtTheDrivesReadOffset()
{
    QFETCH(int, offset);
    const QString drive = makeVirtualDrive(QString("audio%1").arg(offset), "CD-R blank");
    auto r = runDrutil({"burn", "-audio", m_wavs}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    writeFile(drive + "/read-offset", QByteArray::number(offset) + "\n");
    r = runDrutil({"verify", "-audio", m_wavs}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(
        r.output.contains(QString("Verified: 3 tracks match what was written (read offset %1 samples).").arg(offset)),
        qPrintable(r.output));

    // A byte of the second track spoilt, ten sectors into it.
    const qint64 block = trackStart(drive + "/disc.cue", 2) + 10;
    QVERIFY(block > 10);
    flipByte(drive + "/disc.bin", block * 2352 + 777);
    r = runDrutil({"verify", "-audio", m_wavs}, {drive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(
        r.output.contains(
            QString("drutil: Track 2 (02 Second.wav) does not match what was written: block %1 differs.\n").arg(block)),
        qPrintable(r.output));
}

void TestVerify::aCopiedAudioCdVerifiesAgainstItsCueSheet()
{
    const QString source = makeVirtualDrive("cue-source", "CD-R blank");
    auto r = runDrutil({"burn", "-audio", m_wavs}, {source});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString copy = makeDir("cue-copy") + "/copy.iso";
    r = runDrutil({"read", copy}, {source});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString target = makeVirtualDrive("cue-target", "CD-RW blank");
    writeFile(target + "/read-offset", "-30\n");
    const QString cue = QString(copy).replace(".iso", ".cue");
    r = runDrutil({"burn", "-cue", cue}, {target});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    r = runDrutil({"verify", "-cue", cue}, {target});
    QVERIFY2(r.exitCode == 0 &&
                 r.output.contains("Verified: 3 tracks match what was written (read offset -30 samples)."),
             qPrintable(r.output));
    // A spoilt track of a CUE sheet's one file is named by its title.
    const qint64 block = trackStart(target + "/disc.cue", 3) + 1;
    flipByte(target + "/disc.bin", block * 2352);
    r = runDrutil({"verify", "-cue", cue}, {target});
    QVERIFY2(r.exitCode == 1 &&
                 r.output.contains(
                     QString("Track 3 (03 Third) does not match what was written: block %1 differs.").arg(block)),
             qPrintable(r.output));
}

// Samples of a tone that repeats every `period` samples, after `silence` samples of nothing.
static QByteArray tone(int samples, int period, int silence)
{
    QByteArray s(qsizetype(samples) * 4, '\0');
    for (int i = silence; i < samples; ++i)
        for (int b = 0; b < 4; ++b)
            s[i * 4 + b] = char(1 + (i - silence) % period + b);
    return s;
}

static std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void TestVerify::theReadOffsetIsTheShiftThatAlignsTheWholeTrack()
{
    using namespace tarnovix::platform;
    // A tone that repeats every 147 samples aligns its stretch at every period; only the
    // silence before it tells the true shift, 294.
    const QByteArray written = tone(20000, 147, 7000);
    const QByteArray read = QByteArray(qsizetype(294) * 4, '\0') + written;  // read[i] = written[i - 294]: offset -294
    const auto at = loudStretch(viewOf(written));
    QVERIFY(at && *at >= 6000);
    const auto found = findReadOffset(viewOf(written), viewOf(read), *at);
    QCOMPARE(found, std::optional<std::int64_t>(-294));
    // All silence: no stretch to align.
    const QByteArray silence(qsizetype(10000) * 4, '\0');
    QVERIFY(!loudStretch(viewOf(silence)));
    // What does not match anywhere: no shift.
    const QByteArray other = tone(20000, 151, 0);
    QVERIFY(!findReadOffset(viewOf(written), viewOf(other), *at));
}

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_verify.moc"
