// Figures, not a test. In a temporary HOME, with the real window offscreen, the real ffmpeg
// and the project's drive utility on a virtual drive:
//   adding   200 short files through the Add Files job (examined several at once), beside one
//            bare "ffmpeg -i" per file run one after another;
//   size     folderSize of a tree of 100 000 entries, beside "du -sb" of the same tree;
//   data     pressing the burn button to the burner's first written block, for 2 GB and for
//            20 GB in 10 folders, beside "xorriso -as mkisofs" of the same folders to /dev/null;
//   audio    a 10-file Audio CD: the job's conversions (several at once) from its start to its
//            first other phase, and the burn button to the burner's start, beside the same
//            ffmpeg conversions run one after another.
// Each figure names the machine's core count, which decides how many run at once.
// Run: cmake --build build --target bench_app && build/bench/app/bench_app [adding size data audio]

#include "tests/support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/MediaFiles.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"
#include "core/jobs/AudioCdJob.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QFileInfo>

#include "bench/support/TimedRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString resources;

double runSeconds(const QString& program, const QStringList& args) { return bench::timedRun(program, args).seconds; }

QString makeTone(const QString& path, double seconds)
{
    runSeconds(resources + "/ffmpeg",
               {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QString("sine=d=%1").arg(seconds), "-ac", "2", path});
    return path;
}

void benchAdding(Application& d, const QString& root)
{
    const QString folder = root + "/adding";
    QDir().mkpath(folder);
    const QString one = makeTone(folder + "/000.wav", 0.3);
    QList<QUrl> urls{QUrl::fromLocalFile(one)};
    for (int i = 1; i < 200; ++i) {
        const QString p = QString("%1/%2.wav").arg(folder).arg(i, 3, 10, QChar('0'));
        QFile::copy(one, p);
        urls << QUrl::fromLocalFile(p);
    }
    QElapsedTimer bare;
    bare.start();
    for (const QUrl& u : urls)
        runSeconds(resources + "/ffmpeg", {"-i", u.toLocalFile()});
    const double bareSeconds = double(bare.nsecsElapsed()) / 1e9;

    setPanelHandler([&](const PanelRequest&) { return PanelResult{true, urls}; });
    d.lists()->clear(MainTab::Audio);
    QElapsedTimer job;
    job.start();
    d.adding()->addFiles(MainTab::Audio);
    (void)QTest::qWaitFor([&] { return !d.adding()->progressWindow(); }, 600000);
    const double jobSeconds = double(job.nsecsElapsed()) / 1e9;
    std::printf("adding: %d cores, %d probes at once: 200 files in %.2f s (%.1f ms a file); 200 sequential bare "
                "ffmpeg -i %.2f s (%.1f ms a file); ratio %.2f (goal below 0.3 on 8 cores)\n",
                QThread::idealThreadCount(), examinationsAtOnce(), jobSeconds, jobSeconds * 5, bareSeconds,
                bareSeconds * 5, jobSeconds / bareSeconds);
}

void benchFolderSize(const QString& root)
{
    const QString tree = root + "/tree";
    int entries = 0;
    for (int a = 0; a < 100 && entries < 100000; ++a) {
        const QString dir = QString("%1/d%2").arg(tree).arg(a);
        QDir().mkpath(dir);
        ++entries;
        for (int b = 0; b < 999 && entries < 100000; ++b, ++entries) {
            QFile f(QString("%1/f%2").arg(dir).arg(b));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(qsizetype(b % 7) * 100, 'x'));
        }
    }
    folderSize(tree);  // both start from a warm cache
    runSeconds("du", {"-sb", tree});
    QElapsedTimer ours;
    ours.start();
    quint64 bytes = 0;
    for (int i = 0; i < 5; ++i)
        bytes = folderSize(tree);
    const double oursSeconds = double(ours.nsecsElapsed()) / 5e9;
    double duSeconds = 0;
    for (int i = 0; i < 5; ++i)
        duSeconds += runSeconds("du", {"-sb", tree}) / 5;
    std::printf("size: %d entries, %llu bytes: folderSize %.3f s, du -sb %.3f s, ratio %.2f\n", entries,
                (unsigned long long)bytes, oursSeconds, duSeconds, oursSeconds / duSeconds);
}

// From pressing the burn button until the burner is launched (its busy window comes up).
double pressToBurner(Application& d)
{
    QElapsedTimer t;
    t.start();
    d.mainWindow()->burnButton()->click();
    (void)QTest::qWaitFor([&] { return d.jobs()->busyWindow() != nullptr; }, 900000);
    const double s = double(t.nsecsElapsed()) / 1e9;
    (void)QTest::qWaitFor([&] { return d.jobs()->endWindow() != nullptr; }, 900000);
    d.jobs()->closeEndWindow();
    return s;
}

struct BurnTimes {
    double toBurner = 0;      // until the burner is launched (its busy window comes up)
    double toFirstBlock = 0;  // until the first block of the image is on the virtual disc
};

// From pressing the burn button until the burner's first block has landed in the drive folder.
BurnTimes pressToFirstBlock(Application& d, const QString& drive)
{
    const QString image = drive + "/.disc.iso.part";
    QElapsedTimer t;
    t.start();
    BurnTimes times;
    d.mainWindow()->burnButton()->click();
    while (QFileInfo(image).size() <= 0 && !d.jobs()->endWindow() && t.elapsed() < 900000) {
        if (times.toBurner == 0 && d.jobs()->busyWindow())
            times.toBurner = double(t.nsecsElapsed()) / 1e9;
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    times.toFirstBlock = double(t.nsecsElapsed()) / 1e9;
    (void)QTest::qWaitFor([&] { return d.jobs()->endWindow() != nullptr; }, 900000);
    d.jobs()->closeEndWindow();
    return times;
}

void benchData(Application& d, const QString& root, const QString& drive, int gigabytes)
{
    QList<DataItem> folders;
    QStringList grafts;
    const qint64 perFolder = (qint64(gigabytes) << 30) / 10;
    for (int i = 0; i < 10; ++i) {
        const QString f = QString("%1/data%2/folder%3").arg(root).arg(gigabytes).arg(i);
        QDir().mkpath(f + "/sub");
        // 100 files of 200 KiB and one large file; the large one has no blocks of its own on
        // disk (a hole reads as zeros), so that 20 GB of sources fit any machine.
        QFile big(f + "/big.bin");
        big.open(QIODevice::WriteOnly);
        big.resize(perFolder - qint64(100) * (200 << 10));
        big.close();
        for (int k = 0; k < 100; ++k) {
            QFile s(QString("%1/sub/s%2").arg(f).arg(k));
            s.open(QIODevice::WriteOnly);
            s.write(QByteArray(200 << 10, 's'));
        }
        const quint64 bytes = folderSize(f);
        folders.append({f, bytes >> 10, QString()});
        grafts << QString("/folder%1=%2").arg(i).arg(f);
    }
    std::vector<double> masters, toBurner, toBlock;
    for (int round = 0; round < 3; ++round) {
        runSeconds("sync", {});
        masters.push_back(runSeconds(
            "xorriso",
            QStringList{"-as", "mkisofs", "-quiet", "-R", "-J", "-o", "/dev/null", "-graft-points"} + grafts));
        runSeconds("sync", {});
        QFile::remove(drive + "/disc.iso");
        QFile m(drive + "/medium");
        m.open(QIODevice::WriteOnly);
        m.write("BD-R blank");
        m.close();
        d.mainWindow()->tabAction(MainTab::Data)->trigger();
        d.mainWindow()->kindButton(DiscKindId::DataBluray)->click();
        d.dataList().setFolders(folders);
        const BurnTimes t = pressToFirstBlock(d, drive);
        toBurner.push_back(t.toBurner);
        toBlock.push_back(t.toFirstBlock);
    }
    for (auto* v : {&masters, &toBurner, &toBlock})
        std::sort(v->begin(), v->end());
    std::printf("data: %d GB in 10 folders, median of 3: burn button to the burner %.2f s, to its first written "
                "block %.2f s; xorriso -as mkisofs to /dev/null %.2f s; ratio %.3f\n",
                gigabytes, toBurner[1], toBlock[1], masters[1], toBlock[1] / masters[1]);
    QDir(QString("%1/data%2").arg(root).arg(gigabytes)).removeRecursively();
    QFile::remove(drive + "/disc.iso");
}

void benchAudio(Application& d, const QString& root, const QString& drive)
{
    QList<MediaFile> files;
    QDir().mkpath(root + "/audio");
    for (int i = 0; i < 10; ++i) {
        const QString p = makeTone(QString("%1/audio/track%2.mp3").arg(root).arg(i), 20);
        files << *examineMediaFile(QUrl::fromLocalFile(p), resources + "/ffmpeg");
    }
    const QString out = root + "/bare-wav";
    QDir().mkpath(out);
    double bare = 0;
    for (int i = 0; i < 10; ++i)
        bare += runSeconds(resources + "/ffmpeg", {"-y", "-i", files[i].filePath, "-acodec", "pcm_s16le", "-ar",
                                                   "44100", "-ac", "2", QString("%1/%2.wav").arg(out).arg(i)});
    QFile::remove(drive + "/disc.bin");
    QFile m(drive + "/medium");
    m.open(QIODevice::WriteOnly);
    m.write("CD-R blank");
    m.close();
    d.mainWindow()->tabAction(MainTab::Audio)->trigger();
    d.mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    d.mediaList().setFiles(files);
    const double ours = pressToBurner(d);

    // The job's conversions alone: from its start to its first phase that is not converting.
    const QString work = root + "/audio-work";
    QDir().mkpath(work);
    QFile::remove(drive + "/disc.bin");
    m.open(QIODevice::WriteOnly);
    m.write("CD-R blank");
    m.close();
    AudioCdJob job("Audio CD", {"1", "Virtual CD-R (drive 1)", "CD-R", true}, BurnChoices{}, files, work,
                   resources + "/ffmpeg");
    QElapsedTimer t;
    double converting = 0;
    bool ended = false;
    QObject::connect(&job, &DiscJob::phaseChanged, [&](const QString& phase) {
        if (converting == 0 && !phase.startsWith(QLatin1String("Converting")))
            converting = double(t.nsecsElapsed()) / 1e9;
    });
    QObject::connect(&job, &DiscJob::finished, [&](const JobResult&) { ended = true; });
    t.start();
    job.start();
    (void)QTest::qWaitFor([&] { return ended; }, 900000);
    std::printf("audio: %d cores, %d conversions at once: 10 files of 20 s: the job's conversions %.2f s (burn "
                "button to burner %.2f s); the same conversions one after another %.2f s; ratio %.2f (goal below 0.3 "
                "on 8 cores)\n",
                QThread::idealThreadCount(), std::max(1, QThread::idealThreadCount()), converting, ours, bare,
                converting / bare);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString drive = home.path() + "/drive";
    QDir().mkpath(drive);
    qputenv("TARNOVIX_VIRTUAL_DRIVES", drive.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    resources = QString(TARNOVIX_BUILD_RESOURCES);
    setResourceFolder(resources);
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest& r) {
        std::printf("box: %s %s\n", qPrintable(r.message), qPrintable(r.informative));
        return 0;
    });
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {"adding", "size", "data", "audio"};
    Application d;
    d.startUp();
    const QString root = home.path() + "/bench";
    if (which.contains("adding"))
        benchAdding(d, root);
    if (which.contains("size"))
        benchFolderSize(root);
    if (which.contains("data")) {
        benchData(d, root, drive, 2);
        benchData(d, root, drive, 20);
    }
    if (which.contains("audio"))
        benchAudio(d, root, drive);
    return 0;
}
