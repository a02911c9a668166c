// The files' tags read from the transcoder's probe, the same text that gives their length:
// first from literal texts as ffmpeg prints them, then from files the real ffmpeg made.

#include "core/compilation/MediaFiles.h"
#include "core/compilation/MediaTags.h"
#include "support/TestHome.h"

#include <QFileInfo>
#include <QtTest>

using namespace testsupport;

// Checks how title, artist, album and album artist are got from ffmpeg's probe text. One test
// hands literal probe texts to mediaTagsFromProbe; the other has the build's ffmpeg make
// one-second files with chosen tags and reads them back through examineMediaFile. Qt Test fills
// the table of a test from the slot of the same name ending in _data, so the column names and
// types there must match the QFETCH lines. MediaTags is declared a metatype here so that it can be
// a column of those tables.
Q_DECLARE_METATYPE(MediaTags)

namespace {

// Gives an empty string when the resource is missing or not executable, so a caller has to test
// for that before starting it, as tagsOfGeneratedFiles does.
QString ffmpegProgram()
{
    const QString resource = buildResources() + "/ffmpeg";
    return QFileInfo(resource).isExecutable() ? resource : QString();
}

}  // namespace

class MediaTagsTest : public QObject {
    Q_OBJECT

private slots:
    void tagsOfProbeText_data();
    void tagsOfProbeText();
    void tagsOfGeneratedFiles_data();
    void tagsOfGeneratedFiles();
};

// The texts are put together from shared pieces. The header names the same path as the path
// column, except in the rows that test a mismatch, because a header counts only for the file that
// was asked about.
void MediaTagsTest::tagsOfProbeText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<MediaTags>("tags");
    const QString path = "/music/a.flac";
    const QString header = "Input #0, flac, from '/music/a.flac':\n";
    const QString duration = "  Duration: 00:00:01.00, start: 0.000000, bitrate: 163 kb/s\n";
    const QString stream = "  Stream #0:0: Audio: flac, 44100 Hz, mono, s16\n";
    const QString oggStream = "  Stream #0:0: Audio: vorbis, 44100 Hz, mono, fltp, 80 kb/s\n";
    const QString end = "At least one output file must be specified\n";

    // The fields of MediaTags are filled in the order title, artist, album, album artist. The
    // encoder line is in the block too but belongs to none of them.
    QTest::newRow("format tags") << path
                                 << header +
                                        "  Metadata:\n    title           : Intro\n    artist          : The Trio\n"
                                        "    album           : Harbour Songs\n    album_artist    : Various\n"
                                        "    encoder         : Lavf59.27.100\n" +
                                        duration + stream + end
                                 << MediaTags{"Intro", "The Trio", "Harbour Songs", "Various"};
    QTest::newRow("keys in capitals")
        << path
        << header +
               "  Metadata:\n    TITLE           : Intro\n    ARTIST          : The Trio\n"
               "    ALBUM           : Harbour Songs\n    ALBUMARTIST     : Various\n" +
               duration + stream + end
        << MediaTags{"Intro", "The Trio", "Harbour Songs", "Various"};
    // The third spelling of this key: album_artist, ALBUMARTIST and "album artist" all fill
    // albumArtist. Fields without a line stay empty.
    QTest::newRow("album artist with a blank")
        << path << header + "  Metadata:\n    album artist    : Various\n" + duration + stream + end
        << MediaTags{"", "", "", "Various"};
    // No block stands between the header and the duration here. The tags are in the block below
    // the audio stream, indented two columns deeper than a format's.
    QTest::newRow("stream tags of an Ogg")
        << "/music/b.opus"
        << "Input #0, ogg, from '/music/b.opus':\n" + duration +
               "  Stream #0:0: Audio: opus, 48000 Hz, mono, fltp\n    Metadata:\n"
               "      title           : Night Ferry\n      artist          : Lone Piper\n"
               "      encoder         : Lavc59.37.100 libopus\n" +
               end
        << MediaTags{"Night Ferry", "Lone Piper", "", ""};
    // The two blocks are merged field by field. The title is in both and the format's wins; the
    // artist is only in the stream's; the album is in the format's block but empty, so the
    // stream's value fills it.
    QTest::newRow("both, the format's first")
        << path
        << header + "  Metadata:\n    title           : Format Title\n    album           : \n" + duration + oggStream +
               "    Metadata:\n      title           : Stream Title\n"
               "      artist          : Stream Artist\n      album           : Stream Album\n" +
               end
        << MediaTags{"Format Title", "Stream Artist", "Stream Album", ""};
    // A line with an empty key continues the value above it and is joined on with one blank. Only
    // the one blank after the colon is cut off, so ":  and Coda" keeps its second blank and the
    // title has two before "and". The line after the comment must not end up in the title, and an
    // equals sign is part of the value.
    QTest::newRow("continuation lines")
        << path
        << header +
               "  Metadata:\n    comment         : first\n                    : second\n"
               "    title           : Intro = Part 1\n                    : Reprise\n"
               "                    :  and Coda\n    artist          : The Trio\n" +
               duration + stream + end
        << MediaTags{"Intro = Part 1 Reprise  and Coda", "The Trio", "", ""};
    // compatible_brands has 17 letters and overruns the 16 columns for keys, so its colon follows
    // at once. The key Ærø is padded by bytes, which puts its colon two columns further left than
    // the others. The key therefore ends at the first colon, not at a fixed column, and later
    // colons stay in the value.
    QTest::newRow("letters beyond ASCII, colons, a long key")
        << path
        << header +
               QString::fromUtf8("  Metadata:\n    compatible_brands: M4A isomiso2\n"
                                 "    title           : Ballad: No. 2 = \"Sæl\"\n"
                                 "    artist          : Ærøskøbing Trio\n"
                                 "    Ærø           : not a title\n") +
               duration + stream + end
        << MediaTags{QString::fromUtf8("Ballad: No. 2 = \"Sæl\""), QString::fromUtf8("Ærøskøbing Trio"), "", ""};
    // The replacement character stands for a letter of which only some bytes were there. It is
    // dropped from the end, so "Caf" is left.
    QTest::newRow("a letter cut at the end of a line")
        << path << header + "  Metadata:\n    title           : Caf" + QChar::ReplacementCharacter + "\n" + duration
        << MediaTags{"Caf", "", "", ""};

    // What the file's name holds, and what comes before the header, is no tag of it.
    const QString fakeName = "/m/x':\n  Metadata:\n    TITLE           : Fake\ny.flac";
    // The path holds "':" and a line break, just as the end of a header does. A reader that
    // stopped at the first "':" would return Fake; the header ends only after the whole path.
    QTest::newRow("name holds a metadata block")
        << fakeName
        << "Input #0, flac, from '" + fakeName + "':\n  Metadata:\n    TITLE           : Real\n" + duration + stream +
               end
        << MediaTags{"Real", "", "", ""};
    // With the same name but no block of its own, the file must come out with four empty fields.
    QTest::newRow("name holds a metadata block, the file none")
        << fakeName << "Input #0, flac, from '" + fakeName + "':\n" + duration + stream + end << MediaTags{};
    // A well-formed block counts only after the header line of the file.
    QTest::newRow("before the header") << path
                                       << "  Metadata:\n    title           : Earlier\n" + header + duration + stream +
                                              end
                                       << MediaTags{};
    QTest::newRow("no header") << path << "/music/a.flac: Invalid data found when processing input\n" << MediaTags{};
    // The block is well formed, but the header names another path than the one asked for, so
    // nothing is taken.
    QTest::newRow("header of another file")
        << path << "Input #0, flac, from '/music/other.flac':\n  Metadata:\n    title           : Other\n" + duration
        << MediaTags{};

    // Only the first audio stream's block: not a picture's, a chapter's or a second stream's.
    QTest::newRow("other blocks")
        << path
        << header + duration +
               "  Chapters:\n    Chapter #0:0: start 0.000000, end 1.000000\n      Metadata:\n"
               "        title           : Chapter 1\n"
               "  Stream #0:0: Video: mjpeg (Baseline), yuvj420p, 300x300 (attached pic)\n"
               "    Metadata:\n      title           : Cover\n      comment         : Cover (front)\n" +
               "  Stream #0:1: Audio: vorbis, 44100 Hz, mono, fltp, 80 kb/s\n"
               "  Stream #0:2: Audio: vorbis, 44100 Hz\n    Metadata:\n      title           : Second\n" +
               end
        << MediaTags{};
    // The encoder is the only line in the block, and it fills none of the four fields.
    QTest::newRow("no tags")
        << "/music/e.wav"
        << "Guessed Channel Layout for Input Stream #0.0 : mono\nInput #0, wav, from '/music/e.wav':\n"
           "  Metadata:\n    encoder         : Lavf59.27.100\n  Duration: 00:00:01.00, bitrate: 706 kb/s\n"
           "  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, mono, s16, 705 kb/s\n" +
               end
        << MediaTags{};
    QTest::newRow("empty") << path << "" << MediaTags{};
}

void MediaTagsTest::tagsOfProbeText()
{
    QFETCH(QString, path);
    QFETCH(QString, probeOutput);
    QFETCH(MediaTags, tags);
    const MediaTags read = mediaTagsFromProbe(probeOutput, path);
    // Compared field by field, so that a failure names the field and MediaTags needs no comparison
    // operator.
    QCOMPARE(read.title, tags.title);
    QCOMPARE(read.artist, tags.artist);
    QCOMPARE(read.album, tags.album);
    QCOMPARE(read.albumArtist, tags.albumArtist);
}

// The encoding column holds the arguments that follow the input on ffmpeg's command line; the tags
// column holds what must be read back.
void MediaTagsTest::tagsOfGeneratedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<MediaTags>("tags");
    // The title is written with a line break in it. The probe prints the second part as a
    // continuation line, so it comes back with a blank: "Intro = Part 1 Reprise".
    QTest::newRow("flac") << "a.flac" << QStringList{"-metadata", "TITLE=Intro = Part 1\nReprise",
                                                     "-metadata", QString::fromUtf8("ARTIST=Ærøskøbing Trio"),
                                                     "-metadata", "ALBUM=Harbour Songs",
                                                     "-metadata", "ALBUMARTIST=Various"}
                          << MediaTags{"Intro = Part 1 Reprise", QString::fromUtf8("Ærøskøbing Trio"), "Harbour Songs",
                                       "Various"};
    // The s:a:0 specifier writes the tags to the first audio stream and not to the format.
    QTest::newRow("opus") << "b.opus" << QStringList{"-c:a",
                                                     "libopus",
                                                     "-metadata:s:a:0",
                                                     "title=Night Ferry",
                                                     "-metadata:s:a:0",
                                                     "artist=Lone Piper"}
                          << MediaTags{"Night Ferry", "Lone Piper", "", ""};
    // The line breaks are really in the file's name, so the file system has to allow them.
    QTest::newRow("name holds a metadata block")
        << "x':\n  Metadata:\n    TITLE           : Fake\ny.flac" << QStringList{"-metadata", "TITLE=Real"}
        << MediaTags{"Real", "", "", ""};
    // Without a title tag, examineMediaFile gives the file's name without its suffix as the title.
    // The other fields stay empty.
    QTest::newRow("untagged, named after the file")
        << "Untagged Tune.wav" << QStringList{} << MediaTags{"Untagged Tune", "", "", ""};
}

void MediaTagsTest::tagsOfGeneratedFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(MediaTags, tags);
    // A missing ffmpeg fails the row; it does not skip it.
    QVERIFY2(!ffmpegProgram().isEmpty(), "the build's Resources/ffmpeg is needed");
    // The folder carries the row's tag, so the rows don't share one.
    const QString path = makeDir(QString("generated/%1").arg(QTest::currentDataTag())) + '/' + name;
    // ffmpeg applies options to the next file named after them, so the sine input must come before
    // the row's tags and codec. Its duration of 1 is the second expected below.
    QVERIFY(QFileInfo::exists(
        makeMedia(path, QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=1"} + encoding)));
    const auto file = examineMediaFile(QUrl::fromLocalFile(path), ffmpegProgram());
    // The result is dereferenced below, so an empty one has to end the test here.
    QVERIFY(file);
    QCOMPARE(file->durationSeconds, qint64(1));
    QCOMPARE(file->title, tags.title);
    QCOMPARE(file->artist, tags.artist);
    QCOMPARE(file->album, tags.album);
    QCOMPARE(file->albumArtist, tags.albumArtist);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(MediaTagsTest)
#include "tst_media_tags.moc"
