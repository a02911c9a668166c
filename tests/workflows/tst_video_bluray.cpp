// A Video Blu-ray as the disc holds it: the real ffmpeg converts what a Blu-ray player would
// not take, drutil writes the files to a virtual BD-R, and xorriso, cmp and ffprobe tell what
// is on it.

#include "core/compilation/MediaFiles.h"
#include "platform/PlatformTest.h"
#include "support/TestHome.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/VideoFormats.h"
#include "core/jobs/VideoDiscJob.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace platformtest;

namespace {

struct Source {
    const char* name;
    const char* picture;  // lavfi's testsrc size and rate
    QStringList codec;
};
// Two seconds each, with a tone.
const QList<Source> sources{
    {"film.mpg", "s=1280x720:r=24000/1001", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpeg"}},
    {"broadcast.ts", "s=1280x720:r=50", {"-c:v", "mpeg2video", "-c:a", "mp2"}},
    {"slow.mpg", "s=1280x720:r=25", {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "mpeg"}},
    {"phone.mp4", "s=1280x720:r=30", {"-c:v", "libx264", "-c:a", "aac"}},
    {"large.mkv", "s=2560x1440:r=25", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
};

}  // namespace

class VideoBlurayTest : public QObject {
    Q_OBJECT
    QString m_media;
    QString m_disc;  // the disc's files, extracted
    QList<MediaFile> m_files;

private slots:
    void initTestCase()
    {
        setResourceFolder(testsupport::buildResources());
        m_media = testsupport::makeDir("media");
        QList<MediaFile> files;
        for (const Source& s : sources) {
            const QString path =
                testsupport::makeMedia(m_media + "/" + s.name,
                                       QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc=d=2:%1").arg(s.picture),
                                                   "-f", "lavfi", "-i", "sine=d=2", "-shortest"} +
                                           s.codec);
            const std::optional<MediaFile> f = examineMediaFile(QUrl::fromLocalFile(path), ffmpegResourcePath());
            QVERIFY2(f, s.name);
            files << *f;
        }
        m_files = files;
        const QString drive = makeVirtualDrive("bd-r", "BD-R blank");
        qputenv("TARNOVIX_VIRTUAL_DRIVES", drive.toUtf8());
        VideoDiscJob job("Video Blu-ray", {"1", "Virtual BD-R (drive 1)", "BD-R", true}, BurnChoices{}, files,
                         testsupport::makeDir("work"), ffmpegResourcePath(),
                         VideoSettings{VideoStandard::Pal, VideoSound::Ac3}, VideoDiscJob::Layout::DataDisc);
        QList<JobResult> results;
        QObject::connect(&job, &DiscJob::finished, [&results](const JobResult& r) { results << r; });
        job.start();
        QVERIFY(QTest::qWaitFor([&results] { return !results.isEmpty(); }, 240000));
        QVERIFY2(results.first().done(), qPrintable(results.first().message + "\n" + results.first().informative));
        m_disc = testsupport::makeDir("disc");
        QVERIFY(isoExtract(drive + "/disc.iso", m_disc, false));
    }

    // An MPEG-2 stream at a Blu-ray size and one of its rates is the very file; any other
    // file is converted at its own size (at most 1920x1080) and rate (the nearest Blu-ray one).
    void everyFileAsTheDiscHoldsIt_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("onDisc");
        QTest::addColumn<QString>("picture");  // empty: the source's bytes
        QTest::newRow("MPEG-2 720p at 23.976 in a program stream") << "film.mpg"
                                                                   << "film.mpg"
                                                                   << "";
        QTest::newRow("MPEG-2 720p at 50 in a transport stream") << "broadcast.ts"
                                                                 << "broadcast.ts"
                                                                 << "";
        QTest::newRow("MPEG-2 720p at 25, a rate 720p does not have") << "slow.mpg"
                                                                      << "slow.mpg"
                                                                      << "mpeg2video 1280x720 25/1 ac3";
        QTest::newRow("H.264 720p at 30") << "phone.mp4"
                                          << "phone.mpg"
                                          << "mpeg2video 1280x720 30000/1001 ac3";
        QTest::newRow("H.264 1440p") << "large.mkv"
                                     << "large.mpg"
                                     << "mpeg2video 1920x1080 25/1 ac3";
    }
    void everyFileAsTheDiscHoldsIt()
    {
        QFETCH(QString, source);
        QFETCH(QString, onDisc);
        QFETCH(QString, picture);
        const QString file = m_disc + "/" + onDisc;
        QVERIFY2(QFileInfo::exists(file), qPrintable(QDir(m_disc).entryList().join(", ")));
        if (picture.isEmpty()) {
            const testsupport::ToolResult same = testsupport::run("cmp", {m_media + "/" + source, file});
            QVERIFY2(same.exitCode == 0, qPrintable(same.output));
            return;
        }
        const testsupport::ToolResult r =
            testsupport::run(qEnvironmentVariable("TARNOVIX_FFPROBE"),
                             {"-v", "error", "-show_streams", "-show_format", "-of", "json", file});
        const QJsonObject info = QJsonDocument::fromJson(r.output.toUtf8()).object();
        QCOMPARE(info["format"].toObject()["format_name"].toString(), QString("mpeg"));
        QStringList read;
        for (const auto& v : info["streams"].toArray()) {
            const QJsonObject s = v.toObject();
            if (s["codec_type"].toString() == "video")
                read.prepend(QStringLiteral("%1 %2x%3 %4")
                                 .arg(s["codec_name"].toString())
                                 .arg(s["width"].toInt())
                                 .arg(s["height"].toInt())
                                 .arg(s["r_frame_rate"].toString()));
            else if (s["codec_type"].toString() == "audio")
                read << s["codec_name"].toString();
        }
        QCOMPARE(read.join(' '), picture);
    }

    // What the gauge counts for each file against what the disc holds: a copy exactly, a
    // conversion no less than it makes (PAL, AC-3, as the job above): the bit rates it asks
    // for, which a test picture, easy to encode, stays under.
    void theGaugeCountsWhatTheDiscHolds()
    {
        for (const MediaFile& f : std::as_const(m_files)) {
            const QString name = f.fileName;
            const bool copied = VideoFormats::blurayTakesAsItIs(f.picture);
            const QString onDisc = copied ? name : name.left(name.lastIndexOf('.')) + ".mpg";
            const quint64 held = quint64(QFileInfo(m_disc + "/" + onDisc).size());
            const quint64 counted =
                VideoFormats::blurayFileBytes(f.picture, f.sizeInBytes, f.durationMilliseconds, false, true);
            qInfo("%s: counted %llu, on the disc %llu", qPrintable(name), counted, held);
            if (copied)
                QCOMPARE(counted, held);
            else
                QVERIFY2(counted >= held, qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(VideoBlurayTest)
#include "tst_video_bluray.moc"
