// The jobs without a window: each runs the real ffmpeg, drutil and hdiutil on folder drives and
// libburn's stdio: drives, reports its progress and ends once; its questions are answered here.

#include "core/compilation/MediaFiles.h"
#include "platform/PlatformTest.h"
#include "support/TestHome.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/TranscoderParsing.h"
#include "core/jobs/AudioCdJob.h"
#include "core/jobs/Mp3DiscJob.h"
#include "core/jobs/VideoDiscJob.h"
#include "core/jobs/DataDiscJob.h"
#include "core/jobs/DiscCopyJob.h"
#include "core/jobs/ImageJobs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace platformtest;

namespace {

// What one job said, in order.
struct Watch {
    QList<JobProgress> progress;
    QStringList phases;
    QStringList log;
    QList<JobResult> results;
    QList<BlankRequest> blanks;

    void follow(DiscJob* job)
    {
        QObject::connect(job, &DiscJob::progressed, [this](const JobProgress& p) { progress << p; });
        QObject::connect(job, &DiscJob::phaseChanged, [this](const QString& p) { phases << p; });
        QObject::connect(job, &DiscJob::logLine, [this](const QString& l) { log << l; });
        QObject::connect(job, &DiscJob::finished, [this](const JobResult& r) { results << r; });
    }
    // The highest percent reported in phases whose name holds word.
    double highest(const QString& word) const
    {
        double best = -1;
        for (const JobProgress& p : progress)
            if (p.phase.contains(word) && p.measured)
                best = std::max(best, p.percent);
        return best;
    }
    // The first command line that has word as one of its arguments (not inside a path: a
    // build in a folder named "imageburn" runs no burn by it).
    QString commandLineWith(const QString& word) const
    {
        for (const QString& l : log)
            if (l.startsWith("Running ") && l.split(' ').contains(word))
                return l;
        return {};
    }
};

// Answers the job's questions in code, later, from the event loop (as a window's prompt
// would): each answer runs its action (a new blank) first.
struct Answers {
    std::function<bool(const BlankRequest&)> answer;
    QList<BlankRequest> asked;
    // Each time the answer came, the job was still waiting for it, writing nothing.
    bool waitedEachTime = true;

    void follow(DiscJob& job)
    {
        QObject::connect(&job, &DiscJob::blankNeeded, &job, [this, &job](const BlankRequest& r) {
            asked << r;
            QTimer::singleShot(100, &job, [this, &job, r] {
                waitedEachTime =
                    waitedEachTime && job.isRunning() && job.isWaitingForBlank() && !job.isWritingTheDisc();
                job.blankAnswered(answer ? answer(r) : false);
            });
        });
    }
};

bool waitForEnd(const Watch& w, int ms = 240000)
{
    QElapsedTimer t;
    t.start();
    while (w.results.isEmpty() && t.elapsed() < ms)
        QTest::qWait(20);
    // A second end would come from the event loop right after the first.
    QTest::qWait(50);
    return w.results.size() == 1;
}

// Starts the job and waits for its one end.
JobResult runToEnd(DiscJob& job, Watch& w, int ms = 240000)
{
    w.follow(&job);
    job.start();
    if (waitForEnd(w, ms))
        return w.results.first();
    JobResult none;
    none.message = QStringLiteral("the job did not end exactly once");
    return none;
}

// A new blank in a folder drive, its tray closed, as the user puts one in.
void insertBlank(const QString& folder, const QString& medium)
{
    QFile::remove(folder + "/disc.iso");
    testsupport::writeFile(folder + "/medium", medium.toUtf8() + "\n");
    testsupport::writeFile(folder + "/tray", "closed\n");
}

JobDrive virtualDrive(const QString& number, const QString& kind, bool writeOnce)
{
    return {number, QStringLiteral("Virtual %1 (drive %2)").arg(kind, number), kind, writeOnce};
}

BurnChoices choices(bool verify = true)
{
    BurnChoices c;
    c.verify = verify;
    return c;
}

QString folderOfFiles(const QString& name, int files, qint64 bytesEach)
{
    QString folder = testsupport::makeDir(name);
    for (int i = 0; i < files; ++i) {
        QFile f(QStringLiteral("%1/file%2.bin").arg(folder).arg(i));
        f.open(QIODevice::WriteOnly);
        QByteArray chunk(1 << 20, '\0');
        for (qint64 done = 0; done < bytesEach; done += chunk.size()) {
            for (int k = 0; k < chunk.size(); k += 4096)
                chunk[k] = char((qint64(i) * 7 + done / 4096 + k) & 0xff);
            f.write(chunk.constData(), std::min<qint64>(chunk.size(), bytesEach - done));
        }
    }
    return folder;
}

MediaFile mediaFile(const QString& path)
{
    MediaFile f;
    f.filePath = path;
    f.fileName = QFileInfo(path).fileName();
    const QString text = durationTextFromProbe(probeMediaFile(ffmpegResourcePath(), path), path);
    f.durationSeconds = qint64(secondsFromDurationText(text));
    return f;
}

// The lengths of a CUE sheet's tracks, in frames of 1/75 s, from their INDEX 01 positions and
// the size of the image they are in.
QList<qint64> cueTrackLengths(const QString& cueFile, const QString& binFile)
{
    QList<qint64> starts;
    static const QRegularExpression index("INDEX 01 (\\d+):(\\d+):(\\d+)");
    for (auto it = index.globalMatch(QString::fromUtf8(testsupport::readFile(cueFile))); it.hasNext();) {
        const auto m = it.next();
        starts << (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 75 + m.captured(3).toLongLong();
    }
    starts << QFileInfo(binFile).size() / 2352;
    QList<qint64> lengths;
    for (qsizetype i = 0; i + 1 < starts.size(); ++i)
        lengths << starts[i + 1] - starts[i];
    return lengths;
}

}  // namespace

class JobsTest : public QObject {
    Q_OBJECT
private:
    QStringList m_drives;
    void useDrives(const QStringList& drives)
    {
        m_drives = drives;
        qputenv("TARNOVIX_VIRTUAL_DRIVES", drives.join(':').toUtf8());
    }

private slots:
    void initTestCase() { setResourceFolder(testsupport::buildResources()); }

    // A data disc on each kind of drive: progress rises to 100 in writing and verifying, one
    // end, the summary names what was written, and the disc holds the folder.
    void dataDiscWritesAndVerifies_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::newRow("folder drive DVD+R") << "folder";
        QTest::newRow("stdio drive") << "stdio";
    }
    void dataDiscWritesAndVerifies()
    {
        QFETCH(QString, drive);
        const QString source = folderOfFiles("data-" + drive + "/Photos", 4, 3 << 20);
        QString image;
        if (drive == "folder") {
            const QString folder = makeVirtualDrive("dvd-" + drive, "DVD+R blank");
            useDrives({folder});
            image = folder + "/disc.iso";
        } else {
            image = testsupport::home() + "/pseudo.iso";
            QFile::remove(image);
            useDrives({"stdio:" + image});
        }
        DataDiscJob job("Data DVD", virtualDrive("1", "DVD+R", true), choices(), {source});
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.message + "\n" + r.informative + "\n" + w.log.join('\n')));
        QVERIFY(r.verified);
        QCOMPARE(w.highest("Writing"), 100.0);
        QCOMPARE(w.highest("Verifying"), 100.0);
        QVERIFY2(r.summary.startsWith("Data DVD written to Virtual DVD+R (drive 1): "), qPrintable(r.summary));
        QVERIFY2(r.summary.endsWith(", verified."), qPrintable(r.summary));
        QVERIFY(r.bytesWritten >= 12 << 20);
        QVERIFY(isoPaths(image, false).contains("/Photos/file3.bin"));
    }

    // The options reach the utility: speed, disc name, left open; a test write writes nothing
    // and is not verified.
    void choicesReachTheUtility()
    {
        const QString source = folderOfFiles("choices/Holiday", 1, 1 << 20);
        const QString folder = makeVirtualDrive("dvd-choices", "DVD-R blank");
        useDrives({folder});
        BurnChoices c;
        c.speedX = 8;
        c.discName = "SUMMER_2026";
        c.leaveOpen = true;
        DataDiscJob job("Data DVD", virtualDrive("1", "DVD-R", true), c, {source});
        Watch w;
        runToEnd(job, w);
        QCOMPARE(w.results.size(), 1);
        QVERIFY2(w.results.first().done(), qPrintable(w.results.first().informative));
        const QString line = w.commandLineWith("burn");
        QVERIFY2(line.contains("-speed 8") && line.contains("-volid SUMMER_2026") && line.contains("-appendable"),
                 qPrintable(line));
        QCOMPARE(isoVolumeId(folder + "/disc.iso"), QStringLiteral("SUMMER_2026"));
        QCOMPARE(readMedium(folder), QStringLiteral("DVD-R appendable"));

        const QString blank = makeVirtualDrive("cd-dummy", "CD-R blank");
        useDrives({blank});
        BurnChoices test;
        test.simulate = true;
        DataDiscJob dummy("Data CD", virtualDrive("1", "CD-R", true), test, {source});
        Watch d;
        const JobResult r = runToEnd(dummy, d);
        QVERIFY2(r.done(), qPrintable(r.informative));
        QVERIFY(d.commandLineWith("burn").contains("-dummy"));
        QVERIFY(d.commandLineWith("verify").isEmpty());
        QVERIFY(!r.verified);
        QVERIFY2(r.summary.contains("simulation"), qPrintable(r.summary));
        QCOMPARE(readMedium(blank), QStringLiteral("CD-R blank"));
    }

    // A disc that does not hold what was written fails the job, naming the block and file.
    void verifyNamesTheBadBlock()
    {
        const QString source = folderOfFiles("bad/Scans", 2, 2 << 20);
        const QString folder = makeVirtualDrive("dvd-bad", "DVD+R blank");
        useDrives({folder});
        DataDiscJob job("Data DVD", virtualDrive("1", "DVD+R", true), choices(), {source});
        // Between the write and the read-back the disc goes bad: a byte inside file1.bin
        // changes (its data starts on a block that xorriso tells).
        QString spoiled;
        QObject::connect(&job, &DiscJob::phaseChanged, [&](const QString& phase) {
            if (!phase.contains("Verifying") || !spoiled.isEmpty())
                return;
            const auto out = testsupport::run(
                QString::fromLocal8Bit(qgetenv("TARNOVIX_XORRISO")),
                {"-indev", folder + "/disc.iso", "-find", "/Scans/file1.bin", "-exec", "report_lba", "--"});
            const QRegularExpression re("File data lba:\\s*\\d+\\s*,\\s*(\\d+)");
            const auto m = re.match(out.output);
            if (!m.hasMatch())
                return;
            const qint64 lba = m.captured(1).toLongLong() + 3;
            QFile disc(folder + "/disc.iso");
            disc.open(QIODevice::ReadWrite);
            disc.seek(lba * 2048 + 100);
            char b = 0;
            disc.read(&b, 1);
            disc.seek(lba * 2048 + 100);
            b = char(~b);
            disc.write(&b, 1);
            spoiled = QString::number(lba);
        });
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(!spoiled.isEmpty(), "the verify phase was never reported, or xorriso gave no extent");
        QCOMPARE(int(r.kind), int(JobResult::Kind::Failed));
        QCOMPARE(r.message, QStringLiteral("The disc does not match what was written."));
        QVERIFY2(r.informative.contains("block " + spoiled) && r.informative.contains("/Scans/file1.bin"),
                 qPrintable(r.informative));
    }

    // An Audio CD: the files are converted several at once, written in the list's order, and
    // compared with the WAVs; the whole job's progress rises through the conversions.
    void audioCdConvertsWritesAndVerifies()
    {
        const QString media = testsupport::makeDir("tones");
        QList<MediaFile> files;
        // The first is the longest, so it is still converting when the others are done.
        const QList<int> seconds{9, 4, 6};
        for (int i = 0; i < 3; ++i)
            files << mediaFile(testsupport::makeTone(QStringLiteral("%1/tone%2.flac").arg(media).arg(i), seconds[i]));
        const QString work = testsupport::makeDir("work-audio");
        const QString folder = makeVirtualDrive("cd-audio", "CD-R blank");
        useDrives({folder});
        AudioCdJob job("Audio CD", virtualDrive("1", "CD-R", true), choices(), files, work, ffmpegResourcePath());
        Watch w;
        // The file each converting report names, with the file bar's share that came with it.
        QList<QPair<QString, double>> followed;
        double filePercent = -1;
        QObject::connect(&job, &DiscJob::fileProgressed, &job, [&](double percent) { filePercent = percent; });
        QObject::connect(&job, &DiscJob::progressed, &job, [&](const JobProgress& p) {
            if (p.phase.startsWith("Converting"))
                followed.append({p.file, filePercent});
        });
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.message + "\n" + r.informative + "\n" + w.log.join('\n')));
        QVERIFY(w.phases.contains("Converting 1 of 3") && w.phases.contains("Converting 3 of 3"));
        QCOMPARE(w.highest("Converting"), 100.0);
        // One running file is followed until it is done: its bar never goes back, and a file
        // left is never named again. Only once none runs is no file named.
        QVERIFY(!followed.isEmpty());
        QStringList named;
        bool barMoved = false;
        for (qsizetype i = 0; i < followed.size(); ++i) {
            const auto& [file, percent] = followed[i];
            const QString at = QString("report %1: %2 at %3%").arg(i).arg(file).arg(percent);
            if (file.isEmpty()) {
                const auto noneNamed = [](const auto& f) { return f.first.isEmpty(); };
                QVERIFY2(i > 0 && std::all_of(followed.begin() + i, followed.end(), noneNamed), qPrintable(at));
                continue;
            }
            QVERIFY2(QRegularExpression("^tone[0-2]\\.flac$").match(file).hasMatch(), qPrintable(at));
            if (named.isEmpty() || named.last() != file) {
                QVERIFY2(!named.contains(file), qPrintable(at + " named again"));
                named << file;
            } else {
                QVERIFY2(percent >= followed[i - 1].second, qPrintable(at + " went back"));
            }
            barMoved = barMoved || percent > 0;
        }
        QVERIFY(barMoved);
        QCOMPARE(named.first(), QString("tone0.flac"));
        QVERIFY(w.commandLineWith("verify").contains("-audio"));
        QVERIFY(r.verified);
        QCOMPARE(cueTrackLengths(folder + "/disc.cue", folder + "/disc.bin"),
                 (QList<qint64>{qint64(9) * 75, qint64(4) * 75, qint64(6) * 75}));
        // What the conversions made is gone at the end.
        QVERIFY(QDir(work).entryList(QDir::Files).isEmpty());
    }

    // The files' tags, read from the probe that measures them, become the disc's CD-TEXT: format
    // tags (FLAC, MP3), the stream's tags of an Opus file, a title with a line break, '=' and
    // letters beyond ASCII, and a file without tags titled by its base name. Read back from
    // disc.cue.
    void audioCdCarriesTheTags()
    {
        const QString media = testsupport::makeDir("tagged");
        const auto tone = [](const QString& path, const QStringList& tags) {
            return testsupport::makeMedia(path,
                                          QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=1"} + tags);
        };
        const QStringList paths{tone(media + "/a.flac", {"-metadata", "title=Intro = Part 1\nReprise", "-metadata",
                                                         "artist=Ærøskøbing Trio", "-metadata", "album=Harbour Songs",
                                                         "-metadata", "album_artist=Various"}),
                                tone(media + "/b.opus", {"-c:a", "libopus", "-metadata:s:a:0", "title=Night Ferry",
                                                         "-metadata:s:a:0", "artist=Lone Piper"}),
                                tone(media + "/c.mp3", {"-metadata", "title=Last \"Call\"", "-metadata",
                                                        "artist=Ærøskøbing Trio", "-metadata", "album=Other Album"}),
                                tone(media + "/Untagged Tune.wav", {})};
        QList<MediaFile> files;
        for (const QString& p : paths) {
            const auto f = examineMediaFile(QUrl::fromLocalFile(p), ffmpegResourcePath());
            QVERIFY2(f, qPrintable(p));
            files << *f;
        }
        QCOMPARE(files[1].title, QStringLiteral("Night Ferry"));
        QCOMPARE(files[0].title, QString::fromUtf8("Intro = Part 1 Reprise"));
        const QString folder = makeVirtualDrive("cd-tags", "CD-R blank");
        useDrives({folder});
        AudioCdJob job("Audio CD", virtualDrive("1", "CD-R", true), choices(false), files,
                       testsupport::makeDir("work-tags"), ffmpegResourcePath());
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.message + "\n" + r.informative + "\n" + w.log.join('\n')));
        QStringList lines = QString::fromUtf8(testsupport::readFile(folder + "/disc.cue")).split('\n');
        lines.removeIf([](const QString& l) { return l.contains("INDEX") || l.contains("TRACK") || l.isEmpty(); });
        QCOMPARE(lines,
                 (QStringList{"CDTEXTFILE \"disc.cdt\"", "TITLE \"Harbour Songs\"", "PERFORMER \"Various\"",
                              "FILE \"disc.bin\" BINARY", "    TITLE \"Intro = Part 1 Reprise\"",
                              QString::fromUtf8("    PERFORMER \"Ærøskøbing Trio\""), "    TITLE \"Night Ferry\"",
                              "    PERFORMER \"Lone Piper\"", "    TITLE \"Last 'Call'\"",
                              QString::fromUtf8("    PERFORMER \"Ærøskøbing Trio\""), "    TITLE \"Untagged Tune\""}));
        QVERIFY(QFileInfo(folder + "/disc.cdt").size() > 0);
    }

    // Without a transcoder the job ends at once, naming the file; nothing is written.
    void missingTranscoderEndsTheJob()
    {
        const QString tone = testsupport::makeTone(testsupport::makeDir("lone") + "/lone.mp3", 1.0);
        const QString folder = makeVirtualDrive("cd-none", "CD-R blank");
        useDrives({folder});
        AudioCdJob job("Audio CD", virtualDrive("1", "CD-R", true), choices(), {mediaFile(tone)},
                       testsupport::makeDir("work-none"), QString());
        Watch w;
        const JobResult r = runToEnd(job, w, 30000);
        QCOMPARE(int(r.kind), int(JobResult::Kind::Failed));
        QCOMPARE(r.message, QStringLiteral("The file lone.mp3 could not be converted."));
        QVERIFY(r.informative.contains("could not be started") && r.informative.endsWith("Nothing was burnt."));
        QVERIFY(w.commandLineWith("burn").isEmpty());
        QCOMPARE(readMedium(folder), QStringLiteral("CD-R blank"));
    }

    // A file in the middle that ffmpeg cannot decode fails the job, naming it: the others'
    // transcoders are ended, nothing they made is left, and nothing is written.
    void aFileThatFailsInTheMiddleStopsEveryConversion()
    {
        const QString media = testsupport::makeDir("failing");
        QList<MediaFile> files;
        for (int i = 0; i < 5; ++i)
            files << mediaFile(testsupport::makeTone(QStringLiteral("%1/tone%2.ogg").arg(media).arg(i), i == 0 ? 60 : 2,
                                                     44100, 2, {"-c:a", "libvorbis"}));
        MediaFile broken = mediaFile(testsupport::writeFile(media + "/broken.wav", "this is text, not sound"));
        broken.durationSeconds = 3;
        files.insert(2, broken);
        const QString work = testsupport::makeDir("work-failing");
        const QString folder = makeVirtualDrive("cd-failing", "CD-R blank");
        useDrives({folder});
        AudioCdJob job("Audio CD", virtualDrive("1", "CD-R", true), choices(), files, work, ffmpegResourcePath());
        Watch w;
        const JobResult r = runToEnd(job, w);
        QCOMPARE(int(r.kind), int(JobResult::Kind::Failed));
        QCOMPARE(r.message, QStringLiteral("The file broken.wav could not be converted."));
        QVERIFY2(r.informative.startsWith(media + "/broken.wav\n") && r.informative.endsWith("Nothing was burnt."),
                 qPrintable(r.informative));
        QVERIFY(w.phases.contains("Converting 3 of 6"));
        QVERIFY(w.commandLineWith("burn").isEmpty());
        const QStringList left = QDir(work).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
        QCOMPARE(readMedium(folder), QStringLiteral("CD-R blank"));
    }

    // Cancelled while converting: every transcoder ends at once, what they made is removed, and
    // nothing is written.
    void cancelWhileConverting()
    {
        const QString media = testsupport::makeDir("films");
        const QString film = testsupport::makeMedia(
            media + "/film.mp4", {"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=25:duration=120", "-f", "lavfi",
                                  "-i", "sine=duration=120", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
        const QString work = testsupport::makeDir("work-video");
        const QString folder = makeVirtualDrive("dvd-video", "DVD-R blank");
        useDrives({folder});
        // Listed twice: two transcoders run at once.
        VideoDiscJob job("Video DVD", virtualDrive("1", "DVD-R", true), choices(), {mediaFile(film), mediaFile(film)},
                         work, ffmpegResourcePath(), VideoSettings{VideoStandard::Pal, VideoSound::Mpeg2Audio},
                         VideoDiscJob::Layout::DvdVideo);
        Watch w;
        QObject::connect(&job, &DiscJob::fileProgressed, &job, [&job](double percent) {
            if (percent > 0)
                job.cancel();
        });
        const JobResult r = runToEnd(job, w, 60000);
        QVERIFY(r.cancelled());
        if (QThread::idealThreadCount() >= 4)  // half the cores for video
            QVERIFY(w.phases.contains("Converting 2 of 2"));
        QVERIFY(r.informative.contains("Nothing was written"));
        QVERIFY(w.commandLineWith("burn").isEmpty());
        QVERIFY(QDir(work).entryList(QDir::Files).isEmpty());
        QCOMPARE(readMedium(folder), QStringLiteral("DVD-R blank"));
    }

    // Cancelled while building an image: the image utility stops and leaves nothing.
    void cancelWhileBuilding()
    {
        const QString source = folderOfFiles("build/Archive", 6, 100 << 20);
        const QString image = testsupport::home() + "/archive.iso";
        ImageCreationJob job(image, source);
        Watch w;
        QObject::connect(&job, &DiscJob::progressed, &job, [&job](const JobProgress& p) {
            if (p.measured && p.percent > 0 && p.percent < 50)
                job.cancel();
        });
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.cancelled(), qPrintable(r.message + r.informative));
        QVERIFY(!QFileInfo::exists(image));
        const QStringList left = QDir(testsupport::home()).entryList({"*archive*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
    }

    // Cancelled while writing: the utility ends cleanly, and the end says what the disc holds.
    void cancelWhileWriting()
    {
        const QString source = folderOfFiles("big/Videos", 6, 150 << 20);
        const QString folder = makeVirtualDrive("dvd-cancel", "DVD+R blank");
        useDrives({folder});
        DataDiscJob job("Data DVD", virtualDrive("1", "DVD+R", true), choices(), {source});
        Watch w;
        bool warned = false;
        QObject::connect(&job, &DiscJob::progressed, &job, [&](const JobProgress& p) {
            if (p.phase == "Writing" && p.measured && p.percent < 50 && job.isWritingTheDisc() && !warned) {
                warned = true;
                QCOMPARE(job.cancelWarning(),
                         QStringLiteral("A DVD+R that is cancelled while it is written cannot be used again."));
                job.cancel();
            }
        });
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.cancelled(), qPrintable(r.message + "\n" + r.informative));
        QVERIFY2(r.informative.contains("The disc in Virtual DVD+R (drive 1) is now: DVD+R, blank."),
                 qPrintable(r.informative));
        QVERIFY(!QFileInfo::exists(folder + "/disc.iso"));
        QVERIFY(w.commandLineWith("verify").isEmpty());
    }

    // Two copies: the second asks for the next blank, which the answer puts in the drive.
    void copiesAskForTheNextBlank()
    {
        const QString source = folderOfFiles("copies/Letters", 1, 1 << 20);
        const QString folder = makeVirtualDrive("cd-copies", "CD-R blank");
        useDrives({folder});
        BurnChoices c;
        c.copies = 2;
        DataDiscJob job("Data CD", virtualDrive("1", "CD-R", true), c, {source});
        Answers answers;
        answers.answer = [&](const BlankRequest&) {
            insertBlank(folder, "CD-R blank");
            return true;
        };
        answers.follow(job);
        Watch w;
        const JobResult r = runToEnd(job, w);
        QVERIFY2(r.done(), qPrintable(r.informative));
        QVERIFY(answers.waitedEachTime);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().copy, 2);
        QCOMPARE(answers.asked.first().copies, 2);
        QCOMPARE(r.copiesWritten, 2);
        QVERIFY(w.phases.contains("Copy 2 of 2: Writing"));
        QVERIFY2(r.summary.startsWith("2 of 2 copies of the Data CD"), qPrintable(r.summary));
        QCOMPARE(readMedium(folder), QStringLiteral("CD-R closed"));

        // Stopping at the question keeps the copies already written.
        Answers no;
        DataDiscJob again("Data CD", virtualDrive("1", "CD-R", true), c, {source});
        insertBlank(folder, "CD-R blank");
        no.follow(again);
        Watch w2;
        const JobResult stopped = runToEnd(again, w2);
        QVERIFY(stopped.done());
        QVERIFY(no.waitedEachTime);
        QCOMPARE(no.asked.size(), 1);
        QCOMPARE(stopped.copiesWritten, 1);
        QVERIFY2(stopped.summary.startsWith("1 of 2 copies of the Data CD"), qPrintable(stopped.summary));

        // Nobody to ask is a no too; a no before the first copy ends the job without a box.
        DiscCopyJob unasked(virtualDrive("1", "CD-R", true), c, DiscCopyJob::Source::VolumeFiles,
                            testsupport::makeDir("work-unasked"), source);
        Watch w3;
        const JobResult none = runToEnd(unasked, w3);
        QVERIFY2(none.cancelled(), qPrintable(none.message + none.informative));
        QVERIFY(none.message.isEmpty() && none.informative.isEmpty());
        QVERIFY(w3.commandLineWith("burn").isEmpty());

        // A cancel while the job waits for its answer stops it there, as the no would.
        DiscCopyJob waiting(virtualDrive("1", "CD-R", true), c, DiscCopyJob::Source::VolumeFiles,
                            testsupport::makeDir("work-waiting"), source);
        QObject::connect(&waiting, &DiscJob::blankNeeded, &waiting, [&waiting] {
            QTimer::singleShot(100, &waiting, [&waiting] {
                QVERIFY(waiting.isWaitingForBlank());
                waiting.cancel();
                waiting.blankAnswered(true);  // too late: the job is stopping
            });
        });
        Watch w4;
        const JobResult cancelled = runToEnd(waiting, w4);
        QVERIFY2(cancelled.cancelled(), qPrintable(cancelled.message + cancelled.informative));
        QVERIFY(cancelled.message.isEmpty());
        QVERIFY(w4.commandLineWith("burn").isEmpty());
    }

    // Erasing, burning an image and copying a disc run as jobs too.
    void eraseImageBurnAndCopy()
    {
        const QString rw = makeVirtualDrive("rw", "DVD+RW blank");
        const QString source = folderOfFiles("image/Docs", 1, 1 << 20);
        const QString image = testsupport::home() + "/docs.iso";
        useDrives({rw});
        {
            ImageCreationJob make(image, source);
            Watch w;
            const JobResult r = runToEnd(make, w);
            QVERIFY2(r.done(), qPrintable(r.informative));
        }
        {
            ImageBurnJob burn(virtualDrive("1", "DVD+RW", false), choices(), image);
            Watch w;
            const JobResult r = runToEnd(burn, w);
            QVERIFY2(r.done(), qPrintable(r.informative + w.log.join('\n')));
            QVERIFY(r.verified);
        }
        {
            // The disc just burnt is copied onto a fresh blank.
            const QString work = testsupport::makeDir("work-copy");
            DiscCopyJob copy(virtualDrive("1", "DVD+RW", false), choices(), DiscCopyJob::Source::ReadDisc, work);
            Answers answers;
            answers.answer = [&](const BlankRequest&) {
                insertBlank(rw, "DVD+RW blank");
                return true;
            };
            answers.follow(copy);
            Watch w;
            const JobResult r = runToEnd(copy, w);
            QVERIFY2(r.done(), qPrintable(r.informative + w.log.join('\n')));
            QCOMPARE(answers.asked.size(), 1);
            QVERIFY(isoPaths(rw + "/disc.iso", false).contains("/file0.bin"));
            QVERIFY(QDir(work).entryList(QDir::Files).isEmpty());
        }
        {
            EraseJob erase(virtualDrive("1", "DVD+RW", false), false);
            Watch w;
            const JobResult r = runToEnd(erase, w);
            QVERIFY2(r.done(), qPrintable(r.informative));
            QVERIFY(r.summary.contains("erased"));
        }
    }
};

QTEST_GUILESS_MAIN(JobsTest)
#include "tst_jobs.moc"
