// A Video DVD as a DVD player reads it: the real ffmpeg, dvdauthor and genisoimage make it,
// hdiutil burns it to virtual DVD-Rs, and lsdvd, ffprobe, libdvdnav (the navigation of a
// software player) and the image's own descriptors tell what was written.

#include "platform/PlatformTest.h"
#include "support/DvdReading.h"
#include "support/TestHome.h"
#include "core/compilation/MediaFiles.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/TranscoderParsing.h"
#include "core/jobs/VideoDiscJob.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <dvdnav/dvdnav.h>

using namespace platformtest;

namespace {

// What one job said, gathered in order of arrival. runToEnd appends to it by reference, so each
// run gets a fresh Watch; reusing one would mix two runs and break the check for a single end.
struct Watch {
    QStringList phases;
    QStringList log;
    QList<JobResult> results;

    // Finds the first logged command that contains word anywhere in it, paths included, so a
    // phrase such as "-dvd-video -udf" or a program with its argument can be looked for. An empty
    // string means that no such command was logged, which the cancel test relies on.
    QString commandLineWith(const QString& word) const
    {
        for (const QString& l : log)
            if (l.startsWith("Running ") && l.contains(word))
                return l;
        return {};
    }
};

// Starts the job and turns the event loop until it has ended. The result comes back only if
// finished was emitted exactly once; a timeout and a second end both give the substitute result,
// whose message shows up in the failing check.
JobResult runToEnd(DiscJob& job, Watch& w)
{
    // Connected before start(), so that signals emitted from within start() are recorded too.
    QObject::connect(&job, &DiscJob::phaseChanged, [&w](const QString& p) { w.phases << p; });
    QObject::connect(&job, &DiscJob::logLine, [&w](const QString& l) { w.log << l; });
    QObject::connect(&job, &DiscJob::finished, [&w](const JobResult& r) { w.results << r; });
    job.start();
    // Gives up after 240000 ms, four minutes, since real tools convert, author and burn in here.
    const bool ended = QTest::qWaitFor([&w] { return !w.results.isEmpty(); }, 240000);
    QTest::qWait(50);  // a second end would come right after the first
    if (ended && w.results.size() == 1)
        return w.results.first();
    JobResult none;
    none.message = QStringLiteral("the job did not end exactly once");
    return none;
}

// Sets just the path, the name and the length, and leaves the other fields at their defaults. The
// length is read from the text ffmpeg prints about the file, and the cast drops any fraction of a
// second.
MediaFile mediaFile(const QString& path)
{
    MediaFile f;
    f.filePath = path;
    f.fileName = QFileInfo(path).fileName();
    f.durationSeconds =
        qint64(secondsFromDurationText(durationTextFromProbe(probeMediaFile(ffmpegResourcePath(), path), path)));
    return f;
}

// The drive's number, its shown name, the kind of medium, and whether that medium can be written
// only once.
JobDrive dvdR() { return {"1", "Virtual DVD-R (drive 1)", "DVD-R", true}; }

// Everything in a folder, sub-folders too.
QStringList everythingIn(const QString& folder)
{
    // Lists the folder's direct entries, a sub-folder being one entry whose contents are not
    // descended into. Hidden and system entries count, so a leftover dot file is noticed, while
    // "." and ".." are left out so that an empty folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs ffprobe, named by TARNOVIX_FFPROBE, and returns its JSON with the "streams" array and the
// "format" object. Output that does not parse gives an empty object, so a caller looping over the
// streams must check that it saw some.
QJsonObject probe(const QString& file)
{
    const auto r = testsupport::run(qEnvironmentVariable("TARNOVIX_FFPROBE"),
                                    {"-v", "error", "-show_streams", "-show_format", "-of", "json", file});
    return QJsonDocument::fromJson(r.output.toUtf8()).object();
}

// The titles in the order a player plays them from insertion to its stop, as libdvdnav's
// virtual machine follows the disc's commands; at most limit of them (a disc that loops).
QList<int> titlesAsPlayed(const QString& folder, qsizetype limit, QString& error)
{
    // Stays empty if the disc cannot be opened. After a later error the titles reached so far are
    // returned along with the error text, so callers check error first.
    QList<int> played;
    dvdnav_t* nav = nullptr;
    if (dvdnav_open(&nav, QFile::encodeName(folder).constData()) != DVDNAV_STATUS_OK) {
        error = QStringLiteral("libdvdnav cannot open the disc");
        return played;
    }
    dvdnav_set_readahead_flag(nav, 0);
    // One DVD sector of 2048 bytes, the room libdvdnav needs for a block of the stream or for an
    // event's data.
    uint8_t block[DVD_VIDEO_LB_LEN];
    // Each round takes one block or event. Video data and events not named below are passed over,
    // because only the order of the titles matters; the loop ends at the player's stop, at an
    // error or at the limit.
    for (;;) {
        int32_t event = 0, length = 0;
        if (dvdnav_get_next_block(nav, block, &event, &length) != DVDNAV_STATUS_OK) {
            error = QString::fromUtf8(dvdnav_err_to_string(nav));
            break;
        }
        // The test is "more than limit", so one title too many is recorded before giving up. With
        // a limit of 4, a disc that starts over gives {1, 2, 3, 4, 1}, which cannot be mistaken
        // for one that stops after the fourth.
        if (event == DVDNAV_STOP || played.size() > limit)
            break;
        // A still frame or a wait holds the virtual machine until it is skipped; without the two
        // skips the same event would come again and again.
        if (event == DVDNAV_STILL_FRAME) {
            dvdnav_still_skip(nav);
        } else if (event == DVDNAV_WAIT) {
            dvdnav_wait_skip(nav);
        } else if (event == DVDNAV_CELL_CHANGE && dvdnav_is_domain_vts(nav)) {
            // Reached on a cell change inside a title set, so menus do not count. A title may have
            // several cells, hence it is added only when it differs from the last one; a title
            // returned to after another is listed again.
            int32_t title = 0, part = 0;
            if (dvdnav_current_title_info(nav, &title, &part) == DVDNAV_STATUS_OK && title > 0 &&
                (played.isEmpty() || played.last() != title))
                played << title;
        }
    }
    dvdnav_close(nav);
    return played;
}

}  // namespace

// Burns authored discs and reads them back. The sources in m_files and m_noise are made once and
// shared, while each test sets TARNOVIX_VIRTUAL_DRIVES to its own drive before it builds its job,
// since the variable outlives the test before it.
class DvdVideoTest : public QObject {
    Q_OBJECT
    QList<MediaFile> m_files;
    MediaFile m_noise;  // a picture that compresses badly: a stream large enough for genisoimage to count

private slots:
    void initTestCase()
    {
        // Comes first, because mediaFile below asks for ffmpegResourcePath().
        setResourceFolder(testsupport::buildResources());
        const QString media = testsupport::makeDir("media");
        // The two lengths differ by 4 s, so that titles in the wrong order can be told by their
        // length.
        for (const int seconds : {8, 12})
            m_files << mediaFile(testsupport::makeMedia(
                QStringLiteral("%1/clip%2.mp4").arg(media).arg(seconds),
                {"-f", "lavfi", "-i", QStringLiteral("testsrc=d=%1:s=320x240:r=25").arg(seconds), "-f", "lavfi", "-i",
                 QStringLiteral("sine=d=%1").arg(seconds), "-shortest", "-c:v", "mpeg4", "-c:a", "aac"}));
        // Every pixel's brightness is random in each frame, which leaves the encoder nothing to
        // predict from; 128 in both colour planes is plain grey.
        m_noise = mediaFile(testsupport::makeMedia(
            media + "/noise.mp4",
            {"-f", "lavfi", "-i", "nullsrc=s=320x240:d=20:r=25,geq=lum='random(1)*255':cb=128:cr=128", "-f", "lavfi",
             "-i", "sine=d=20", "-shortest", "-c:v", "mpeg4", "-q:v", "2", "-c:a", "aac"}));
    }

    // Two files become two titles of the right lengths, in the list's order, in the standard
    // and with the sound of the video settings; the image carries the UDF bridge and the
    // disc's name; the working folder is left empty.
    void aVideoDvdPlaysInAPlayer_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("format");  // the video settings' "0": NTSC with AC-3
        QTest::addColumn<QString>("discName");
        // The name expected on the disc, in capitals with underscores: "Holiday films" becomes
        // HOLIDAY_FILMS. Without a disc name the working folder's name is expected instead,
        // work-stdio as WORK_STDIO.
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("audio");  // lsdvd's name, ffprobe's name
        QTest::newRow("PAL, MP2, named, folder drive") << "folder"
                                                       << "1"
                                                       << "Holiday films"
                                                       << "HOLIDAY_FILMS"
                                                       << "PAL"
                                                       << "720x576"
                                                       << "mpeg1 mp2";
        QTest::newRow("NTSC, AC-3, default name, stdio drive") << "stdio"
                                                               << "0"
                                                               << ""
                                                               << "WORK_STDIO"
                                                               << "NTSC"
                                                               << "720x480"
                                                               << "ac3 ac3";
    }
    void aVideoDvdPlaysInAPlayer()
    {
        QFETCH(QString, drive);
        QFETCH(QString, format);
        QFETCH(QString, discName);
        QFETCH(QString, volume);
        QFETCH(QString, standard);
        QFETCH(QString, size);
        QFETCH(QString, audio);
        QString image;
        // Either way image ends up as the file the burn writes: disc.iso inside a folder drive, or
        // the very file a stdio drive stands on. All later checks read that file.
        if (drive == "folder") {
            const QString folder = makeVirtualDrive("dvd-r", "DVD-R blank");
            qputenv("TARNOVIX_VIRTUAL_DRIVES", folder.toUtf8());
            image = folder + "/disc.iso";
        } else {
            image = testsupport::home() + "/pseudo-dvd.iso";
            qputenv("TARNOVIX_VIRTUAL_DRIVES", ("stdio:" + image).toUtf8());
        }
        // In the row without a disc name this folder's name decides the expected volume name, so
        // renaming it means changing WORK_STDIO as well.
        const QString work = testsupport::makeDir("work-" + drive);
        BurnChoices choices;
        choices.verify = true;
        choices.discName = discName;
        // The one format code settles both settings: "1" stands for PAL with MP2 sound, "0" for
        // NTSC with AC-3.
        VideoDiscJob job("Video DVD", dvdR(), choices, m_files, work, ffmpegResourcePath(),
                         VideoSettings{videoStandardOf(format), videoSoundOf(format)}, VideoDiscJob::Layout::DvdVideo);
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.message + "\n" + r.informative + "\n" + w.log.join('\n')));
        QVERIFY(r.verified);
        // A phase that was never reported has index -1, so a missing "Authoring", "Building the
        // image" or "Writing" breaks the chain just as a wrong order does.
        QVERIFY2(w.phases.indexOf("Converting 2 of 2") < w.phases.indexOf("Authoring") &&
                     w.phases.indexOf("Authoring") < w.phases.indexOf("Building the image") &&
                     w.phases.indexOf("Building the image") < w.phases.indexOf("Writing"),
                 qPrintable(w.phases.join(", ")));
        // The first option lays the files out as a DVD player expects them, the second adds the
        // UDF file system beside ISO 9660.
        QVERIFY2(w.commandLineWith("genisoimage").contains("-dvd-video -udf"), qPrintable(w.log.join('\n')));
        // The burn must read the image built in the working folder; the next check then finds that
        // image removed.
        QVERIFY(w.commandLineWith("hdiutil burn " + work + "/disc.iso").contains("-checksums"));
        QVERIFY2(everythingIn(work).isEmpty(), qPrintable(everythingIn(work).join(", ")));

        const testsupport::DvdReading dvd = testsupport::readDvd(image);
        QVERIFY2(dvd.read, qPrintable(dvd.output));
        QCOMPARE(dvd.volume, volume);
        QCOMPARE(isoVolumeId(image), volume);
        // A failed QCOMPARE leaves the test function, so the loop below can index both titles.
        QCOMPARE(dvd.titles.size(), 2);
        // The same sound has two names: "mpeg1 mp2" splits into "mpeg1" for the disc's reading and
        // "mp2" for ffprobe's.
        const QStringList names = audio.split(' ');
        for (int i = 0; i < 2; ++i) {
            // The tolerance of 1 s allows for whole frames and rounding, and is still well below
            // the 4 s between the two clips.
            const double expected = i == 0 ? 8 : 12;
            QVERIFY2(qAbs(dvd.titles[i].seconds - expected) < 1.0,
                     qPrintable(QStringLiteral("title %1 lasts %2 s").arg(i + 1).arg(dvd.titles[i].seconds)));
            QCOMPARE(dvd.titles[i].standard, standard);
            QCOMPARE(dvd.titles[i].audio, QStringList{names[0]});
            QCOMPARE(dvd.titles[i].chapters, 1);
        }
        // ISO 9660 first, then the UDF volume recognition sequence.
        const QStringList descriptors = testsupport::volumeDescriptors(image);
        // At least five, because ISO 9660 alone has a primary descriptor and a terminator, both
        // marked CD001, before the three of UDF. If BEA01 is absent, the slice cannot equal the
        // three expected names and the check fails.
        QVERIFY2(descriptors.size() >= 5 && descriptors[0] == "CD001" &&
                     descriptors.mid(descriptors.indexOf("BEA01"), 3) == (QStringList{"BEA01", "NSR02", "TEA01"}),
                 qPrintable(descriptors.join(' ')));

        // The .mpg streams that were converted for dvdauthor must not have reached the disc beside
        // the VOBs made from them.
        const QStringList paths = isoPaths(image, false);
        QVERIFY2(paths.contains("/VIDEO_TS/VIDEO_TS.IFO") && paths.contains("/VIDEO_TS/VTS_01_1.VOB") &&
                     paths.filter(".mpg").isEmpty(),
                 qPrintable(paths.join('\n')));
        const QString extracted = testsupport::makeDir("extracted-" + drive);
        QVERIFY(isoExtract(image, extracted, false));
        const QJsonObject info = probe(extracted + "/VIDEO_TS/VTS_01_1.VOB");
        // A file without streams would pass through the loop with nothing compared, so both kinds
        // have to be seen. Streams of other types are ignored.
        bool sawVideo = false, sawAudio = false;
        for (const auto& v : info["streams"].toArray()) {
            const QJsonObject s = v.toObject();
            if (s["codec_type"].toString() == "video") {
                sawVideo = true;
                QCOMPARE(s["codec_name"].toString(), QString("mpeg2video"));
                QCOMPARE(QString("%1x%2").arg(s["width"].toInt()).arg(s["height"].toInt()), size);
            } else if (s["codec_type"].toString() == "audio") {
                sawAudio = true;
                QCOMPARE(s["codec_name"].toString(), names[1]);
                // ffprobe writes the sample rate as a JSON string but width and height as numbers,
                // hence toString() here and toInt() above.
                QCOMPARE(s["sample_rate"].toString(), QString("48000"));
            }
        }
        QVERIFY2(sawVideo && sawAudio, qPrintable(QJsonDocument(info).toJson()));
    }

    // Clips of both shapes on one disc: each title has its clip's shape, on the disc and in
    // its stream, in the list's order, and dvdauthor had nothing to say about aspects. A wider
    // film is kept whole on 16:9, with bars above and below.
    void everyTitleKeepsItsShape_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("film");  // the size of the 2.39:1 picture in the frame
        // The 1920x804 clip fills 804/1920 x 16/9, about 0.744, of a 16:9 frame's height. That is
        // 428.8 of PAL's 576 lines and 357.3 of NTSC's 480, and the nearest even numbers are 428
        // and 358.
        QTest::newRow("PAL") << "1"
                             << "720:428";
        QTest::newRow("NTSC") << "0"
                              << "720:358";
    }
    void everyTitleKeepsItsShape()
    {
        QFETCH(QString, format);
        QFETCH(QString, film);
        const QString media = testsupport::makeDir("shapes-" + format);
        // Told apart by their lengths: 3, 4, 5 and 6 s.
        const QList<std::pair<QString, QString>> clips{
            {"1280x720", "16/9"}, {"640x480", "4/3"}, {"1920x804", "16/9"}, {"1280x720", "16/9"}};
        QList<MediaFile> files;
        // Clip i + 1 lasts i + 3 seconds, and the title checks below use the same formula.
        for (qsizetype i = 0; i < clips.size(); ++i) {
            const QString path = testsupport::makeMedia(
                QStringLiteral("%1/clip%2.mp4").arg(media).arg(i + 1),
                {"-f", "lavfi", "-i", QStringLiteral("testsrc=d=%1:s=%2:r=25").arg(i + 3).arg(clips[i].first), "-f",
                 "lavfi", "-i", QStringLiteral("sine=d=%1").arg(i + 3), "-shortest", "-c:v", "mpeg4", "-c:a", "aac"});
            // The program's own examination fills the entry here, since the helper mediaFile
            // records nothing about the picture.
            const std::optional<MediaFile> f = examineMediaFile(QUrl::fromLocalFile(path), ffmpegResourcePath());
            QVERIFY(f);
            files << *f;
        }
        const QString folder = makeVirtualDrive("dvd-shapes-" + format, "DVD+R blank");
        qputenv("TARNOVIX_VIRTUAL_DRIVES", folder.toUtf8());
        const QString work = testsupport::makeDir("work-shapes-" + format);
        VideoDiscJob job("Video DVD", {"1", "Virtual DVD+R (drive 1)", "DVD+R", true}, BurnChoices{}, files, work,
                         ffmpegResourcePath(), VideoSettings{videoStandardOf(format), videoSoundOf(format)},
                         VideoDiscJob::Layout::DvdVideo);
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.message + "\n" + r.informative + "\n" + w.log.join('\n')));
        const QStringList aspectWarnings =
            w.log.filter(QRegularExpression("WARN.*aspect", QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(aspectWarnings.isEmpty(), qPrintable(aspectWarnings.join('\n')));

        // This one extraction serves all the readings that follow: the titles, the navigation, the
        // streams and the black bars.
        const QString extracted = testsupport::makeDir("extracted-shapes-" + format);
        QVERIFY(isoExtract(folder + "/disc.iso", extracted, false));
        const testsupport::DvdReading dvd = testsupport::readDvd(extracted);
        QVERIFY2(dvd.read, qPrintable(dvd.output));
        QCOMPARE(dvd.titles.size(), clips.size());
        for (qsizetype i = 0; i < clips.size(); ++i) {
            const QString title = QStringLiteral("title %1").arg(i + 1);
            // Neighbouring clips differ by just 1 s, so the tolerance cannot be any wider without
            // letting swapped titles through.
            QVERIFY2(qAbs(dvd.titles[i].seconds - double(i + 3)) < 1.0,
                     qPrintable(title + QStringLiteral(" lasts %1 s").arg(dvd.titles[i].seconds)));
            // The disc's reading writes a shape as "16/9", ffprobe as "16:9", which is why clips
            // and sets spell it differently.
            QCOMPARE(dvd.titles[i].aspect, clips[i].second);
        }
        // From one title set to the next the player goes through the disc's menu.
        QString navigationError;
        // The number of clips is the limit, so a menu that leads back to the first title yields a
        // fifth entry and fails the comparison.
        const QList<int> played = titlesAsPlayed(extracted, clips.size(), navigationError);
        QVERIFY2(navigationError.isEmpty(), qPrintable(navigationError));
        QCOMPARE(played, (QList<int>{1, 2, 3, 4}));
        // Each run of one shape is a title set; its stream says the same shape.
        const QList<std::pair<QString, QString>> sets{
            {"VTS_01_1.VOB", "16:9"}, {"VTS_02_1.VOB", "4:3"}, {"VTS_03_1.VOB", "16:9"}};
        // Four clips make three sets, because the third and fourth are both 16:9 and share VTS_03.
        // With no video stream, shown stays empty and the comparison fails.
        for (const auto& [vob, aspect] : sets) {
            const QJsonObject info = probe(extracted + "/VIDEO_TS/" + vob);
            QString shown;
            for (const auto& v : info["streams"].toArray())
                if (v.toObject()["codec_type"].toString() == "video")
                    shown = v.toObject()["display_aspect_ratio"].toString();
            QCOMPARE(shown, aspect);
        }
        // The third set begins with the film: the first four seconds are its own.
        const testsupport::ToolResult crop =
            testsupport::run(ffmpegResourcePath(), {"-t", "4", "-i", extracted + "/VIDEO_TS/VTS_03_1.VOB", "-vf",
                                                    "cropdetect=limit=24:round=2:reset=0", "-an", "-f", "null", "-"});
        // cropdetect reports width, height and offsets, for PAL 720:428:0:74, and only the first
        // two are captured. With reset=0 the area found can only grow, so the last report covers
        // all the frames read. The film lasts 5 s, so 4 s of it stay clear of the next title.
        const QRegularExpressionMatchIterator found = QRegularExpression("crop=(\\d+:\\d+)").globalMatch(crop.output);
        QString lastCrop;
        // The loop works on a copy, because next() moves the iterator and found is const.
        for (auto it = found; it.hasNext();)
            lastCrop = it.next().captured(1);
        QCOMPARE(lastCrop, film);
    }

    // Cancelled while dvdauthor runs, or once genisoimage has told a share of its image: the
    // job ends as cancelled, the working folder is empty and the disc blank.
    void cancelWhileAuthoringLeavesNothing_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("measured");
        // Authoring is cancelled at a report without a percentage, making the image only at one
        // that has a percentage.
        QTest::newRow("authoring") << "Authoring" << false;
        QTest::newRow("making the image") << "Building the image" << true;
    }
    void cancelWhileAuthoringLeavesNothing()
    {
        QFETCH(QString, phase);
        QFETCH(bool, measured);
        const QString folder = makeVirtualDrive("dvd-cancel", "DVD-R blank");
        qputenv("TARNOVIX_VIRTUAL_DRIVES", folder.toUtf8());
        const QString work = testsupport::makeDir("work-cancel");
        VideoDiscJob job("Video DVD", dvdR(), BurnChoices{}, {m_noise}, work, ffmpegResourcePath(),
                         VideoSettings{VideoStandard::Pal, VideoSound::Mpeg2Audio}, VideoDiscJob::Layout::DvdVideo);
        bool cancelled = false;
        // cancel() is called from inside the job's own progress signal, so the job has to bear
        // being stopped in the middle of a report.
        QObject::connect(&job, &DiscJob::progressed, &job, [&](const JobProgress& p) {
            // For the image, 0 and 100 are left out: a report of 40 shows that genisoimage is in
            // the middle of its work, whereas at 100 there may be nothing left to interrupt.
            if (p.phase == phase && p.measured == measured && (!measured || (p.percent > 0 && p.percent < 100)) &&
                !cancelled) {
                // Set before cancel(), so that a report emitted while cancelling does not cancel a
                // second time.
                cancelled = true;
                job.cancel();
            }
        });
        Watch w;
        const JobResult r = runToEnd(job, w);
        // Checked first: if the awaited report never came, the job was never cancelled and the
        // checks below would mislead.
        QVERIFY2(cancelled, qPrintable(w.phases.join(", ")));
        QVERIFY2(r.cancelled(), qPrintable(r.message + "\n" + r.informative));
        QVERIFY(r.informative.contains("Nothing was written"));
        QVERIFY2(everythingIn(work).isEmpty(), qPrintable(everythingIn(work).join(", ")));
        // No command naming hdiutil at all, so the job stopped before the burn was even started.
        QVERIFY(w.commandLineWith("hdiutil").isEmpty());
        QCOMPARE(readMedium(folder), QStringLiteral("DVD-R blank"));
        QVERIFY(!QFileInfo::exists(folder + "/disc.iso"));
    }

    // Without dvdauthor the job ends saying what could not be done; nothing is left or written.
    void withoutTheAuthoringToolTheJobFails()
    {
        const QString folder = makeVirtualDrive("dvd-none", "DVD-R blank");
        qputenv("TARNOVIX_VIRTUAL_DRIVES", folder.toUtf8());
        const QString work = testsupport::makeDir("work-none");
        VideoDiscJob job("Video DVD", dvdR(), BurnChoices{}, {m_files.first()}, work, ffmpegResourcePath(),
                         VideoSettings{VideoStandard::Pal, VideoSound::Mpeg2Audio}, VideoDiscJob::Layout::DvdVideo);
        // The transcoder is named by its path; dvdauthor is looked up on the PATH.
        const QByteArray path = qgetenv("PATH");
        // PATH is changed for the whole process once converting is announced. Authoring comes
        // after converting, so the search for dvdauthor meets an empty folder.
        QObject::connect(&job, &DiscJob::phaseChanged, &job, [](const QString& p) {
            if (p.startsWith("Converting"))
                qputenv("PATH", testsupport::makeDir("empty-path").toUtf8());
        });
        Watch w;
        const JobResult r = runToEnd(job, w);
        // Restored before the first check, because a failing check leaves the function and later
        // code would run with the empty PATH.
        qputenv("PATH", path);
        QCOMPARE(int(r.kind), int(JobResult::Kind::Failed));
        QCOMPARE(r.message, QStringLiteral("The Video DVD could not be authored."));
        // The message says which step failed, and the informative text carries the reason, here
        // that the program did not start.
        QVERIFY2(r.informative.contains("could not be started"), qPrintable(r.informative));
        QVERIFY2(everythingIn(work).isEmpty(), qPrintable(everythingIn(work).join(", ")));
        QCOMPARE(readMedium(folder), QStringLiteral("DVD-R blank"));
    }
};

// Runs the tests with a QCoreApplication, which gives the jobs their event loop without needing a
// display. The .moc file is included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(DvdVideoTest)
#include "tst_dvd_video.moc"
