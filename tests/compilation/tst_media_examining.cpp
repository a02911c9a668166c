// Several files examined with one run of the real ffmpeg give the records (or the reasons
// for leaving a file out) that examining each file alone gives, each handed on in order: every format the lists meet,
// files ffmpeg cannot read before, among and after readable ones, names that hold what a
// probe's report holds, and more inputs than one digit numbers.

#include "core/compilation/MediaFiles.h"
#include "support/TestHome.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace testsupport;

class MediaExaminingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void togetherAsAlone_data();
    void togetherAsAlone();

private:
    // Set once by initTestCase, before any row runs, and only read from then on; the rows share
    // its files.
    QString m_folder;
};

namespace {

QString ffmpegProgram() { return buildResources() + "/ffmpeg"; }

// Puts a result on one line, so that a failed comparison shows which field differs. The reason
// appears only when there is no record; with one, why is ignored.
QString describe(const std::optional<MediaFile>& f, LeftOutReason why)
{
    if (!f)
        return QString("left out (%1)").arg(int(why));
    return QStringList{f->filePath,
                       f->fileName,
                       f->folderPath,
                       f->fileExtension,
                       f->shownSize,
                       QString::number(f->sizeInBytes),
                       f->shownDuration,
                       QString::number(f->durationMilliseconds),
                       f->title,
                       f->artist,
                       f->album,
                       f->albumArtist,
                       f->picture.container,
                       f->picture.codec,
                       QString("%1x%2 %3:%4 %5")
                           .arg(f->picture.width)
                           .arg(f->picture.height)
                           .arg(f->picture.aspectWidth)
                           .arg(f->picture.aspectHeight)
                           .arg(f->picture.framesPerSecond)}
        .join(" | ");
}

}  // namespace

void MediaExaminingTest::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so a missing program is
    // reported once and not for each row.
    QVERIFY2(QFileInfo(ffmpegProgram()).isExecutable(), "the build's Resources/ffmpeg is needed");
    m_folder = makeDir("files");
    const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=330:duration=1.5"};
    // These are output options for ffmpeg, so they are appended after the input in tone.
    const QStringList tags{"-metadata", "title=Intro",         "-metadata", "artist=The Trio",
                           "-metadata", "album=Harbour Songs", "-metadata", "album_artist=Various"};
    QVERIFY(!makeTone(m_folder + "/tone.wav", 2.25).isEmpty());
    QVERIFY(!makeMedia(m_folder + "/tagged.flac", tone + tags).isEmpty());
    QVERIFY(!makeMedia(m_folder + "/tagged.mp3", tone + tags).isEmpty());
    // ffmpeg reports an Ogg file's tags under its stream and not under the container as for the
    // other two, so this file takes another path through the report.
    QVERIFY(!makeMedia(m_folder + "/stream-tags.ogg", tone + tags).isEmpty());
    // The picture lasts one second and the tone 1.5; -shortest ends the clip with the picture.
    QVERIFY(!makeMedia(m_folder + "/clip.mp4",
                       QStringList{"-f", "lavfi", "-i", "testsrc=d=1:s=320x240:r=25"} + tone + QStringList{"-shortest"})
                 .isEmpty());
    // The name promises sound and the content does not, so the file can only be left out by
    // examining it.
    writeFile(m_folder + "/text.mp3", "this is text, not sound");
    // Quotes, a line break and text shaped like ffmpeg's own "Input #" lines: a reader that trusts
    // such a line wherever it stands would give a file another's record. The copies hold sound, so
    // each must be readable. QFile::copy does not overwrite, so the folder has to be new.
    for (const QString& name : {QString("it's \"quoted\".wav"), QString("a\nInput #1, wav, from 'b.wav':\n.wav"),
                                QString("Input #0, wav, from 'tone.wav':.wav"), QString("Ärger 名前.wav")})
        QVERIFY(QFile::copy(m_folder + "/tone.wav", m_folder + "/" + name));
}

void MediaExaminingTest::togetherAsAlone_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("needsPicture");
    QTest::newRow("every format") << QStringList{"tone.wav", "tagged.flac", "tagged.mp3", "stream-tags.ogg", "clip.mp4"}
                                  << false;
    QTest::newRow("unreadable first") << QStringList{"text.mp3", "tone.wav", "tagged.flac"} << false;
    // Unreadable files singly and two in a row: each must keep its own place, or the results after
    // it would shift to the wrong files.
    QTest::newRow("unreadable among them")
        << QStringList{"tone.wav", "text.mp3", "tagged.mp3", "text.mp3", "text.mp3", "stream-tags.ogg"} << false;
    QTest::newRow("unreadable last") << QStringList{"tagged.flac", "text.mp3"} << false;
    QTest::newRow("names like a report") << QStringList{"it's \"quoted\".wav", "a\nInput #1, wav, from 'b.wav':\n.wav",
                                                        "Input #0, wav, from 'tone.wav':.wav", "tone.wav",
                                                        "Ärger 名前.wav"}
                                         << false;
    // Results have to go by position, as a path does not tell these two apart.
    QTest::newRow("the same file twice") << QStringList{"tagged.mp3", "tagged.mp3"} << false;
    QTest::newRow("pictures for the Video list") << QStringList{"clip.mp4", "tone.wav", "clip.mp4"} << true;
    QStringList twelve;
    // Repeats the four sound files in turn for eleven entries. The clip added below becomes number
    // 11 counted from 0, so inputs 10 and 11 need two digits.
    for (int i = 0; i < 11; ++i)
        twelve << QStringList{"tone.wav", "tagged.flac", "tagged.mp3", "stream-tags.ogg"}[i % 4];
    QTest::newRow("more than ten inputs") << (twelve << "clip.mp4") << true;
}

void MediaExaminingTest::togetherAsAlone()
{
    QFETCH(QStringList, names);
    QFETCH(bool, needsPicture);
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << QUrl::fromLocalFile(m_folder + "/" + name);
    QList<qsizetype> handedOn;
    QList<std::optional<MediaFile>> handedRecords;
    // The callback notes each index and a copy of its record, to be compared afterwards with the
    // list given back.
    const QList<ExaminedFile> together =
        examineMediaFiles(urls, ffmpegProgram(), needsPicture, [&](qsizetype i, const ExaminedFile& examined) {
            handedOn << i;
            handedRecords << examined.record;
        });
    // Comes first because the loops below index the results by the position of the url.
    QCOMPARE(together.size(), urls.size());
    // Each file is handed on once, in order, as it is given back.
    QList<qsizetype> inOrder;
    for (qsizetype i = 0; i < urls.size(); ++i)
        inOrder << i;
    // Equal lists also mean that as many records were handed on as there are files, so the
    // indexing below stays in range.
    QCOMPARE(handedOn, inOrder);
    for (qsizetype i = 0; i < urls.size(); ++i)
        QVERIFY(handedRecords[i] == together[i].record);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        // Set anew for each file, so that no reason is carried over from the file before.
        LeftOutReason why = LeftOutReason::NoTranscoder;
        const std::optional<MediaFile> alone = examineMediaFile(urls[i], ffmpegProgram(), &why, needsPicture);
        // The readable comparison comes first; the one after it covers the whole record, with any
        // field that describe leaves out.
        QCOMPARE(describe(together[i].record, together[i].why), describe(alone, why));
        QVERIFY(together[i].record == alone);
        // Every file but the text, and on the Video list the clip only.
        const bool readable = names[i] != "text.mp3" && (!needsPicture || names[i] == "clip.mp4");
        // Needed besides the comparison: if both ways left every file out for the same reason,
        // they would still agree.
        QCOMPARE(together[i].record.has_value(), readable);
    }
}

QTEST_GUILESS_MAIN(MediaExaminingTest)
#include "tst_media_examining.moc"
