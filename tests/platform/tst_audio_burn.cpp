// Audio CDs on a virtual CD-R: the WAV files of a folder (made by ffmpeg, whose WAV files
// carry a LIST chunk before the samples) become the tracks of disc.bin/disc.cue in the
// order they were written. ffprobe and ffmpeg, not our parser, say what the files hold.

#include "PlatformTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <libburn/libburn.h>

#include <cstdlib>

using namespace platformtest;
using testsupport::makeDir;
using testsupport::readFile;
using testsupport::writeFile;

class TestAudioBurn : public QObject {
    Q_OBJECT

private slots:
    void tracksInTheOrderTheyWereWritten();
    void refusals_data();
    void refusals();
    void wavLayouts_data();
    void wavLayouts();
    void cueSheetRefusals_data();
    void cueSheetRefusals();
    void cdTextOfTheSheet();
    void cdTextSheetRefusals_data();
    void cdTextSheetRefusals();
    void cdTextBeyondLatin1_data();
    void cdTextBeyondLatin1();
};

// A RIFF/WAVE file from chunks given as (id, body); odd bodies get their pad byte.
static QByteArray riff(const QList<QPair<QByteArray, QByteArray>>& chunks)
{
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    QByteArray body("WAVE");
    for (const auto& [id, data] : chunks) {
        body += id + le32(quint32(data.size())) + data;
        if (data.size() % 2)
            body += '\0';
    }
    return "RIFF" + le32(quint32(body.size())) + body;
}

// A format chunk: tag 1 (PCM) or 0xFFFE (extensible, with the sub-format's tag).
static QByteArray fmtChunk(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint16 subTag = 0)
{
    QByteArray f;
    auto le = [&f](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            f.append(char((v >> (8 * i)) & 0xFF));
    };
    le(tag, 2);
    le(channels, 2);
    le(rate, 4);
    le(rate * channels * bits / 8, 4);
    le(static_cast<quint32>(channels * bits / 8), 2);
    le(bits, 2);
    if (tag == 0xFFFE) {
        le(22, 2);
        le(bits, 2);
        le(3, 4);  // front left and right
        le(subTag, 2);
        f.append(QByteArray::fromHex("000000001000800000aa00389b71"));
    }
    return f;
}

static QString ffprobe() { return qEnvironmentVariable("TARNOVIX_FFPROBE", "ffprobe"); }

// Bytes of 16-bit stereo samples in a WAV file, as ffprobe counts them.
static qint64 pcmBytes(const QString& wav)
{
    const auto r = testsupport::run(ffprobe(), {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                "stream=duration_ts", "-of", "default=nw=1:nk=1", wav});
    return r.output.trimmed().toLongLong() * 4;
}

static void setWritten(const QString& path, const QDateTime& when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

void TestAudioBurn::tracksInTheOrderTheyWereWritten()
{
    const QString folder = makeDir("audio");
    // Written in this order, which is neither the order of the names nor of the lengths.
    const QList<QPair<QString, double>> tones{{"Zulu", 1.5}, {"Alpha", 2.2}, {"Mike", 0.9}};
    const QDateTime start = QDateTime::currentDateTime().addSecs(-600);
    for (int i = 0; i < tones.size(); ++i) {
        const QString wav = testsupport::makeTone(folder + "/" + tones[i].first + ".wav", tones[i].second);
        setWritten(wav, start.addSecs(qint64(10) * i));
    }
    const QByteArray firstWav = readFile(folder + "/Zulu.wav");
    QVERIFY2(firstWav.indexOf("LIST") > 0 && firstWav.indexOf("LIST") < firstWav.indexOf("data"),
             "ffmpeg's WAV files should carry a LIST chunk before the samples");
    writeFile(folder + "/notes.txt", "not audio");

    const QString drive = makeVirtualDrive("cd", "CD-R blank");
    const auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QVERIFY2(!lineWith(r.output, "Burnt 3 audio tracks").isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), QString("CD-R closed"));

    // The CUE sheet: three tracks, in the order written, each starting where the one
    // before ends in whole 2352-byte sectors. Each lasts at least four seconds (300 sectors),
    // the shortest track a drive writes: libburn pads a shorter one with silence.
    const QString cue = QString::fromUtf8(readFile(drive + "/disc.cue"));
    // The file names are the titles, as CD-TEXT too.
    QVERIFY2(cue.startsWith("CDTEXTFILE \"disc.cdt\"\nFILE \"disc.bin\" BINARY"), qPrintable(cue));
    const auto tracks =
        QRegularExpression("TRACK (\\d\\d) AUDIO\\s+TITLE \"([^\"]*)\"\\s+INDEX 01 (\\d\\d):(\\d\\d):(\\d\\d)")
            .globalMatch(cue);
    qint64 sector = 0;
    qint64 binBytes = 0;
    int n = 0;
    QList<qint64> starts;
    for (auto it = tracks; it.hasNext();) {
        const auto m = it.next();
        QCOMPARE(m.captured(1).toInt(), n + 1);
        QCOMPARE(m.captured(2), tones[n].first);
        const qint64 at =
            (m.captured(3).toLongLong() * 60 + m.captured(4).toLongLong()) * 75 + m.captured(5).toLongLong();
        QCOMPARE(at, sector);
        starts << at * 2352;
        const qint64 bytes = pcmBytes(folder + "/" + tones[n].first + ".wav");
        QVERIFY(bytes > 0);
        const qint64 sectors = std::max<qint64>((bytes + 2351) / 2352, 300);
        sector += sectors;
        binBytes += sectors * 2352;
        ++n;
    }
    QCOMPARE(n, 3);
    QCOMPARE(QFileInfo(drive + "/disc.bin").size(), binBytes);

    // The second track holds exactly the samples ffmpeg decodes from Alpha.wav, then zeros.
    const QString raw = testsupport::home() + "/alpha.raw";
    const auto d = testsupport::run("ffmpeg", {"-v", "error", "-y", "-i", folder + "/Alpha.wav", "-f", "s16le", raw});
    QCOMPARE(d.exitCode, 0);
    const QByteArray samples = readFile(raw);
    const QByteArray bin = readFile(drive + "/disc.bin");
    QCOMPARE(bin.mid(starts[1], samples.size()), samples);
    const QByteArray padding = bin.mid(starts[1] + samples.size(), starts[2] - starts[1] - samples.size());
    QCOMPARE(padding, QByteArray(padding.size(), '\0'));

    const auto status = runDrutil({"status", "-drive", "1"}, {drive});
    QCOMPARE(lineWith(status.output, "Tracks:").section(':', 1).trimmed(), QString("3"));
}

void TestAudioBurn::refusals_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("content");  // what the folder holds
    QTest::addColumn<QString>("complaint");

    QTest::newRow("48 kHz") << "CD-R blank"
                            << "48k"
                            << "48000 Hz";
    QTest::newRow("mono") << "CD-R blank"
                          << "mono"
                          << "1 channel";
    QTest::newRow("no WAV") << "CD-R blank"
                            << "text"
                            << "no WAV";
    QTest::newRow("missing folder") << "CD-R blank"
                                    << "missing"
                                    << "does not exist";
    QTest::newRow("too long for the CD") << "CD-R blank"
                                         << "long"
                                         << "do not fit";
    QTest::newRow("a DVD") << "DVD+R blank"
                           << "good"
                           << "not a CD";
    QTest::newRow("closed CD-R") << "CD-R closed"
                                 << "good"
                                 << "closed";
    QTest::newRow("CD-RW with a session") << "CD-RW appendable"
                                          << "good"
                                          << "blank disc";
    QTest::newRow("no medium") << "none"
                               << "good"
                               << "no medium";
}

void TestAudioBurn::refusals()
{
    QFETCH(QString, medium);
    QFETCH(QString, content);
    QFETCH(QString, complaint);

    const QString folder = testsupport::home() + "/refused-" + content;
    if (content != "missing")
        makeDir(folder);
    if (content == "good" || content == "48k" || content == "mono")
        testsupport::makeTone(folder + "/good.wav", 0.5);
    if (content == "48k")
        testsupport::makeTone(folder + "/high.wav", 0.5, 48000);
    if (content == "mono")
        testsupport::makeTone(folder + "/mono.wav", 0.5, 44100, 1);
    if (content == "text")
        writeFile(folder + "/readme.txt", "no audio here");
    if (content == "long") {
        // 85 minutes of CD audio that take no disk space: a header, then a hole.
        const quint32 dataBytes = 85u * 60 * 44100 * 4;
        const QByteArray h = cdWavHeader(dataBytes);
        QFile f(folder + "/long.wav");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(h);
        QVERIFY(f.resize(h.size() + dataBytes));
    }
    const QString drive = makeVirtualDrive(QString("audio-") + QTest::currentDataTag(), medium);
    const auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), medium);
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
}

void TestAudioBurn::wavLayouts_data()
{
    QTest::addColumn<QByteArray>("wav");
    QTest::addColumn<QString>("complaint");  // empty: burnt

    const QByteArray samples(44100 * 4 / 3, '\x11');  // a third of a second, not whole sectors
    QTest::newRow("odd chunk before the format, extensible PCM")
        << riff({{"junk", "abc"}, {"fmt ", fmtChunk(0xFFFE, 2, 44100, 16, 1)}, {"LIST", "INFOtest"}, {"data", samples}})
        << "";
    QTest::newRow("extensible float") << riff({{"fmt ", fmtChunk(0xFFFE, 2, 44100, 32, 3)}, {"data", samples}})
                                      << "not PCM";
    QTest::newRow("24-bit") << riff({{"fmt ", fmtChunk(1, 2, 44100, 24)}, {"data", samples}}) << "24-bit";
    QTest::newRow("no samples") << riff({{"fmt ", fmtChunk(1, 2, 44100, 16)}, {"LIST", "INFO"}}) << "no data chunk";
    QTest::newRow("not RIFF") << QByteArray("ID3\x03 an mp3 named .wav") << "not a WAV file";
}

void TestAudioBurn::wavLayouts()
{
    QFETCH(QByteArray, wav);
    QFETCH(QString, complaint);
    const QString folder = makeDir(QString("layout-") + QTest::currentDataTag());
    writeFile(folder + "/track.wav", wav);
    const QString drive = makeVirtualDrive(QString("layout-") + QTest::currentDataTag(), "CD-RW blank");
    const auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    if (complaint.isEmpty()) {
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        const qint64 samples = 44100 * 4 / 3;
        const QByteArray bin = readFile(drive + "/disc.bin");
        // A third of a second becomes the shortest track a drive writes: four seconds.
        QCOMPARE(bin.size(), 300 * 2352);
        QCOMPARE(bin.left(samples), QByteArray(samples, '\x11'));
        QCOMPARE(bin.mid(samples), QByteArray(bin.size() - samples, '\0'));
    } else {
        QVERIFY(r.exitCode != 0);
        QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
        QCOMPARE(readMedium(drive), QString("CD-RW blank"));
    }
}

void TestAudioBurn::cueSheetRefusals_data()
{
    // A CUE sheet (of a copied Audio CD) describes a raw image of 2352-byte sectors; what such
    // an image cannot be is refused before the disc is touched.
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("complaint");
    const QString track1 = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    QTest::newRow("a mode-2 data track") << "FILE \"image.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
                                         << "line 2: track 01 is MODE2/2352";
    QTest::newRow("silence the file does not hold")
        << "FILE \"image.bin\" BINARY\n" + track1 + "  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:04:00\n"
        << "line 5: PREGAP asks for silence";
    QTest::newRow("a file without a track") << "FILE \"image.bin\" BINARY\n" + track1 + "FILE \"other.bin\" BINARY\n"
                                            << "line 4: a FILE without a TRACK after it";
    QTest::newRow("a WAVE file") << "FILE \"image.wav\" WAVE\n" + track1 << "only raw BINARY images";
    QTest::newRow("big-endian samples") << "FILE \"image.bin\" MOTOROLA\n" + track1 << "big-endian";
    QTest::newRow("a first track that does not start the file")
        << "FILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:02:00\n"
        << "must start at 00:00:00";
    QTest::newRow("tracks out of order") << "FILE \"image.bin\" BINARY\n" + track1 +
                                                "  TRACK 03 AUDIO\n    INDEX 01 00:04:00\n"
                                         << "track 03 should be track 2";
    QTest::newRow("a track without its start") << "FILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n"
                                               << "no INDEX 01";
    QTest::newRow("a track beyond the file")
        << "FILE \"image.bin\" BINARY\n" + track1 + "  TRACK 02 AUDIO\n    INDEX 01 00:09:00\n"
        << "track 2 starts beyond the end of image.bin";
    QTest::newRow("no samples") << "FILE \"missing.bin\" BINARY\n" + track1 << "missing.bin: No such file";
    QTest::newRow("no track") << "FILE \"image.bin\" BINARY\n"
                              << "lists no track";
}

void TestAudioBurn::cueSheetRefusals()
{
    QFETCH(QString, cue);
    QFETCH(QString, complaint);
    const QString folder = makeDir(QString("cue-") + QTest::currentDataTag());
    writeFile(folder + "/image.bin", QByteArray(qsizetype(2352) * 600, '\x22'));  // 8 seconds
    writeFile(folder + "/image.cue", cue.toUtf8());
    const QString drive = makeVirtualDrive(QString("cue-") + QTest::currentDataTag(), "CD-R blank");
    const auto r = runDrutil({"burn", "-cue", folder + "/image.cue"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), QString("CD-R blank"));
    QCOMPARE(QDir(drive).entryList(QDir::Files | QDir::Hidden), QStringList({"medium"}));
}

// libburn's own reading of a CD-TEXT pack file: the Sony input sheet it makes of the packs
// ("Album Title = ...", "Track 01 Performer = ..."), in the packs' ISO-8859-1.
static QString cdTextListing(const QString& packFile)
{
    if (!burn::burn_initialize())
        return "libburn did not start";
    QByteArray path = QFile::encodeName(packFile);
    unsigned char* packs = nullptr;
    int count = 0;
    if (burn::burn_cdtext_from_packfile(path.data(), &packs, &count, 0) <= 0 || !packs)
        return "libburn cannot read " + packFile;
    char* sheet = nullptr;
    int charCode = -1;
    const int bytes = burn::burn_make_input_sheet_v07t(packs, count, 0, 0, &sheet, &charCode, 0);
    std::free(packs);
    const QString text = bytes > 0 ? QString::fromLatin1(sheet, bytes) : QString("no sheet from the packs");
    std::free(sheet);
    return (charCode == 0 ? QString() : QString("character code %1\n").arg(charCode)) + text;
}

// The CD-TEXT sheet beside the WAVs: its titles and performers go into disc.cue and into the
// packs of disc.cdt, which libburn reads back; a copy of the disc keeps them.
void TestAudioBurn::cdTextOfTheSheet()
{
    const QString folder = makeDir("cdtext");
    const QDateTime start = QDateTime::currentDateTime().addSecs(-600);
    setWritten(testsupport::makeTone(folder + "/first.wav", 1.0), start);
    setWritten(testsupport::makeTone(folder + "/second.wav", 1.0), start.addSecs(10));
    writeFile(folder + "/CD-TEXT.txt", "# made by hand\n"
                                       "TITLE=Caf\xc3\xa9 \"Live\" = 1\n"
                                       "PERFORMER=The Band\n"
                                       "TRACK\n"
                                       "TITLE=Opening\n"
                                       "PERFORMER=Solo\n"
                                       "TRACK\n"
                                       "PERFORMER=\n");
    const QString drive = makeVirtualDrive("cdtext", "CD-R blank");
    auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString cue = QString::fromUtf8(readFile(drive + "/disc.cue"));
    // A quote cannot be quoted in a CUE sheet; the packs keep it. A track the sheet leaves
    // untitled keeps its file's name.
    QCOMPARE(cue.section("  TRACK 01", 0, 0),
             QString::fromUtf8("CDTEXTFILE \"disc.cdt\"\nTITLE \"Café 'Live' = 1\"\nPERFORMER \"The Band\"\n"
                               "FILE \"disc.bin\" BINARY\n"));
    QVERIFY2(cue.contains("TRACK 01 AUDIO\n    TITLE \"Opening\"\n    PERFORMER \"Solo\"\n    INDEX 01"),
             qPrintable(cue));
    QVERIFY2(cue.contains("TRACK 02 AUDIO\n    TITLE \"second\"\n    INDEX 01"), qPrintable(cue));

    const QString listing = cdTextListing(drive + "/disc.cdt");
    QMap<QString, QString> items;
    for (const QString& line : listing.split('\n'))
        if (const qsizetype equals = line.indexOf(" = "); equals > 0)
            items[line.left(equals).trimmed()] = line.mid(equals + 3);
    const QMap<QString, QString> expected{{"Album Title", QString::fromUtf8("Café \"Live\" = 1")},
                                          {"Artist Name", "The Band"},
                                          {"Track 01 Title", "Opening"},
                                          {"Track 01 Artist", "Solo"},
                                          {"Track 02 Title", "second"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(items.value(it.key()) == it.value(),
                 qPrintable(it.key() + " is not " + it.value() + " in\n" + listing));

    // A copy of the disc keeps the text of its CUE sheet, and a burn of the copy writes it again.
    const QString copies = makeDir("cdtext-copy");
    r = runDrutil({"read", copies + "/copy.cue", "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const QString target = makeVirtualDrive("cdtext-target", "CD-R blank");
    r = runDrutil({"burn", "-cue", copies + "/copy.cue", "-drive", "1"}, {target});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    QCOMPARE(QString::fromUtf8(readFile(target + "/disc.cue")), cue);
    // What the copy's sheet holds is what its packs hold: the quotes as the sheet has them.
    QVERIFY2(cdTextListing(target + "/disc.cdt").contains(QString::fromUtf8("Café 'Live' = 1")),
             qPrintable(cdTextListing(target + "/disc.cdt")));
}

void TestAudioBurn::cdTextSheetRefusals_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("a track too many") << QByteArray("TRACK\nTITLE=a\nTRACK\nTITLE=b\n")
                                      << "CD-TEXT.txt lists 2 tracks; the folder holds 1 WAV files";
    QTest::newRow("an unknown line") << QByteArray("TITLE=x\nSONG=y\nTRACK\n")
                                     << "CD-TEXT.txt, line 2: \"SONG\" is not a line of a CD-TEXT sheet";
}

void TestAudioBurn::cdTextSheetRefusals()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, complaint);
    const QString folder = makeDir(QString("sheet-") + QTest::currentDataTag());
    testsupport::makeTone(folder + "/only.wav", 1.0);
    writeFile(folder + "/CD-TEXT.txt", sheet);
    const QString drive = makeVirtualDrive(QString("sheet-") + QTest::currentDataTag(), "CD-R blank");
    const auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    QVERIFY(r.exitCode != 0);
    QVERIFY2(!lineWith(r.output, complaint).isEmpty(), qPrintable(r.output));
    QCOMPARE(readMedium(drive), QString("CD-R blank"));
}

// The texts of one pack type in one block of a pack file, read by libburn (which checks the
// packs' CRCs): the album's first, then each track's, as their bytes stand ("\t" is libburn's
// "same as the track before"); double-byte blocks as Shift-JIS. Empty when the block has none.
static QStringList packTexts(const QString& packFile, int packType, int block, bool* doubleByte = nullptr)
{
    if (!burn::burn_initialize())
        return {"libburn did not start"};
    QByteArray path = QFile::encodeName(packFile);
    unsigned char* packs = nullptr;
    int count = 0;
    if (burn::burn_cdtext_from_packfile(path.data(), &packs, &count, 0) <= 0 || !packs)
        return {"libburn cannot read " + packFile};
    QByteArray text;
    bool wide = false;
    for (int i = 0; i < count; ++i) {
        const unsigned char* pack = packs + ptrdiff_t(18) * i;
        if (pack[0] != packType || ((pack[3] >> 4) & 7) != block)
            continue;
        wide = pack[3] & 0x80;
        text.append(reinterpret_cast<const char*>(pack + 4), 12);
    }
    std::free(packs);
    if (doubleByte)
        *doubleByte = wide;
    QStringList texts;
    const int unit = wide ? 2 : 1;
    QByteArray item;
    for (qsizetype at = 0; at + unit <= text.size(); at += unit) {
        const QByteArray character = text.mid(at, unit);
        if (character != QByteArray(unit, '\0')) {
            item += character;
            continue;
        }
        if (wide)
            texts << (item == "\t\t" ? QString("\t") : QStringDecoder("Shift_JIS").decode(item));
        else
            texts << QString::fromLatin1(item);
        item.clear();
    }
    // The last pack is filled up with zeros, which are no texts.
    while (!texts.isEmpty() && texts.last().isEmpty() && texts.size() > 1)
        texts.removeLast();
    return texts;
}

void TestAudioBurn::cdTextBeyondLatin1_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("latin");     // block 0, ISO-8859-1
    QTest::addColumn<QStringList>("japanese");  // block 1, MS-JIS; none when empty
    const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("Latin-1 as it is") << QStringList{u("Café au lait"), u("Ærø")}
                                      << QStringList{u("Café au lait"), u("Ærø")} << QStringList{};
    QTest::newRow("Cyrillic") << QStringList{u("Привет"), u("Щука и ёж")} << QStringList{"Privet", "Shchuka i yozh"}
                              << QStringList{};
    QTest::newRow("Greek") << QStringList{u("Ελλάδα"), u("Θάλασσα")} << QStringList{"Ellada", "Thalassa"}
                           << QStringList{};
    QTest::newRow("Latin beyond Latin-1")
        << QStringList{u("Łódź"), u("Gődör")} << QStringList{u("Lódz"), u("Godör")} << QStringList{};
    // A kanji has no Latin letters here: its code point, which keeps different titles apart.
    QTest::newRow("Japanese") << QStringList{u("さくら"), u("東京"), u("Intro")}
                              << QStringList{"sakura", "[U+6771 U+4EAC]", "Intro"}
                              << QStringList{u("さくら"), u("東京"), u("Ｉｎｔｒｏ")};
    // Small kana join the syllable before or double the consonant after; a Latin-1 letter that
    // Shift-JIS lacks is its base letter there.
    QTest::newRow("kana joined") << QStringList{u("ちょっと"), u("きゃりーぱみゅぱみゅ"), u("Café")}
                                 << QStringList{"chotto", "kyariipamyupamyu", u("Café")}
                                 << QStringList{u("ちょっと"), u("きゃりーぱみゅぱみゅ"), u("Ｃａｆｅ")};
    QTest::newRow("no letters for it") << QStringList{u("😀 Party")} << QStringList{"[U+1F600] Party"} << QStringList{};
    // Different titles that read the same in Latin letters stay different; the same title
    // twice is libburn's TAB.
    QTest::newRow("two Cyrillic titles alike")
        << QStringList{u("Привет"), u("Привeт")} << QStringList{"Privet", "Privet (2)"} << QStringList{};
    QTest::newRow("kana alike") << QStringList{u("さくら"), u("サクラ")} << QStringList{"sakura", "sakura (2)"}
                                << QStringList{u("さくら"), u("サクラ")};
    QTest::newRow("the same title") << QStringList{u("Привет"), u("Привет")} << QStringList{"Privet", "\t"}
                                    << QStringList{};
}

// Titles beyond Latin-1 in the packs of disc.cdt, and as given in disc.cue.
void TestAudioBurn::cdTextBeyondLatin1()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, latin);
    QFETCH(QStringList, japanese);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
    const QString folder = makeDir("letters-" + tag);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-600);
    QByteArray sheet = "TITLE=Album\nPERFORMER=Band\n";
    for (int i = 0; i < titles.size(); ++i) {
        setWritten(testsupport::makeTone(folder + QString("/%1.wav").arg(i + 1), 1.0), start.addSecs(qint64(10) * i));
        sheet += "TRACK\nTITLE=" + titles[i].toUtf8() + "\nPERFORMER=Band\n";
    }
    writeFile(folder + "/CD-TEXT.txt", sheet);
    const QString drive = makeVirtualDrive("letters-" + tag, "CD-R blank");
    const auto r = runDrutil({"burn", "-audio", folder, "-drive", "1"}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));

    QCOMPARE(packTexts(drive + "/disc.cdt", 0x80, 0), QStringList{"Album"} + latin);
    bool doubleByte = true;
    QCOMPARE(packTexts(drive + "/disc.cdt", 0x81, 0, &doubleByte).first(), QString("Band"));
    QVERIFY(!doubleByte);
    if (japanese.isEmpty()) {
        QVERIFY(packTexts(drive + "/disc.cdt", 0x80, 1).isEmpty());
    } else {
        QCOMPARE(packTexts(drive + "/disc.cdt", 0x80, 1, &doubleByte), QStringList{u"Ａｌｂｕｍ"_qs} + japanese);
        QVERIFY(doubleByte);
        // The block's size pack names its character code and its language.
        const QString listing = cdTextListing(drive + "/disc.cdt");
        QVERIFY2(listing.contains("Japanese"), qPrintable(listing));
    }
    // The CUE sheet keeps the titles as they were given.
    const QString cue = QString::fromUtf8(readFile(drive + "/disc.cue"));
    for (int i = 0; i < titles.size(); ++i)
        QVERIFY2(
            cue.contains(QString("  TRACK %1 AUDIO\n    TITLE \"%2\"\n").arg(i + 1, 2, 10, QChar('0')).arg(titles[i])),
            qPrintable(cue));
}

QTEST_GUILESS_MAIN(TestAudioBurn)
#include "tst_audio_burn.moc"
