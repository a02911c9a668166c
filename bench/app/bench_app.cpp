// Figures, not a test. In a temporary HOME, with the real window offscreen, the real ffmpeg
// and the project's drive utility on a virtual drive:
//   adding   200 short files through the Add Files job, beside one bare "ffmpeg -i" per file;
//   size     folderSize of a tree of 100 000 entries, beside "du -sb" of the same tree;
//   data     pressing the burn button to the burner's start for 2 GB in 10 folders, beside
//            "cp -r" of the same folders;
//   audio    a 10-file Audio CD job to the burner's start, beside the bare ffmpeg runs.
// Run: cmake --build build --target bench_app && build/bench/app/bench_app [adding size data audio]

#include "app/AppDelegate.h"
#include "compilation/FolderSize.h"
#include "compilation/MediaFiles.h"
#include "tools/ResourcePaths.h"
#include "ui/Alert.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString g_resources;

double runSeconds(const QString& program, const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(-1);
    p.readAll();
    return t.nsecsElapsed() / 1e9;
}

QString makeTone(const QString& path, double seconds)
{
    runSeconds(g_resources + "/ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                         QString("sine=d=%1").arg(seconds), "-ac", "2", path});
    return path;
}

void writeSparse(const QString& path, qint64 bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray chunk(1 << 20, 'd');
    for (qint64 done = 0; done < bytes; done += chunk.size())
        f.write(chunk);
}

void benchAdding(AppDelegate& d, const QString& root)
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
        runSeconds(g_resources + "/ffmpeg", {"-i", u.toLocalFile()});
    const double bareSeconds = bare.nsecsElapsed() / 1e9;

    setPanelHandler([&](const PanelRequest&) { return PanelResult{true, urls}; });
    d.OnActionAudioClear();
    QElapsedTimer job;
    job.start();
    d.OnActionAudioAddFiles();
    (void)QTest::qWaitFor([&] { return !d.windowUniqueProgress(); }, 600000);
    const double jobSeconds = job.nsecsElapsed() / 1e9;
    std::printf("adding: 200 files in %.2f s (%.1f ms a file); bare ffmpeg -i %.2f s (%.1f ms a file); ratio %.2f\n",
                jobSeconds, jobSeconds * 5, bareSeconds, bareSeconds * 5, jobSeconds / bareSeconds);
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
            f.write(QByteArray(b % 7 * 100, 'x'));
        }
    }
    folderSize(tree);  // both start from a warm cache
    runSeconds("du", {"-sb", tree});
    QElapsedTimer ours;
    ours.start();
    quint64 bytes = 0;
    for (int i = 0; i < 5; ++i)
        bytes = folderSize(tree);
    const double oursSeconds = ours.nsecsElapsed() / 5e9;
    double duSeconds = 0;
    for (int i = 0; i < 5; ++i)
        duSeconds += runSeconds("du", {"-sb", tree}) / 5;
    std::printf("size: %d entries, %llu bytes: folderSize %.3f s, du -sb %.3f s, ratio %.2f\n", entries,
                (unsigned long long)bytes, oursSeconds, duSeconds, oursSeconds / duSeconds);
}

// From pressing the burn button until the burner is launched (its busy window comes up).
double pressToBurner(AppDelegate& d)
{
    QElapsedTimer t;
    t.start();
    d.btnBurn()->click();
    (void)QTest::qWaitFor([&] { return d.windowPerformingOperation() != nullptr; }, 900000);
    const double s = t.nsecsElapsed() / 1e9;
    (void)QTest::qWaitFor([&] { return d.windowOperationCompleted() != nullptr; }, 900000);
    d.Close_Window_Operation_Complete();
    return s;
}

void benchData(AppDelegate& d, const QString& root, const QString& drive)
{
    QList<NodeDataFolder> folders;
    for (int i = 0; i < 10; ++i) {
        const QString f = QString("%1/data/folder%2").arg(root).arg(i);
        QDir().mkpath(f + "/sub");
        writeSparse(f + "/big.bin", 180LL << 20);
        for (int k = 0; k < 100; ++k) {
            QFile s(QString("%1/sub/s%2").arg(f).arg(k));
            s.open(QIODevice::WriteOnly);
            s.write(QByteArray(200 << 10, 's'));
        }
        const quint64 bytes = folderSize(f);
        folders.append({f, bytes >> 10, QString()});
    }
    QStringList sources;
    for (const NodeDataFolder& f : folders)
        sources << f.s_Path;
    const QString target = root + "/cp-target";
    // Alternating rounds, each after the page cache has written back what came before, so
    // that neither side pays for the other's writes.
    std::vector<double> cps, ourRuns;
    for (int round = 0; round < 3; ++round) {
        runSeconds("sync", {});
        QDir().mkpath(target);
        cps.push_back(runSeconds("cp", QStringList{"-r"} + sources + QStringList{target}));
        QDir(target).removeRecursively();
        runSeconds("sync", {});
        QFile::remove(drive + "/disc.iso");
        QFile m(drive + "/medium");
        m.open(QIODevice::WriteOnly);
        m.write("DVD+R blank");
        m.close();
        d.OnMenuTabData();
        d.OnActionDataDVD();
        d.st.arrayDataFolders = folders;
        ourRuns.push_back(pressToBurner(d));
    }
    std::sort(cps.begin(), cps.end());
    std::sort(ourRuns.begin(), ourRuns.end());
    const double cp = cps[1], ours = ourRuns[1];
    std::printf("data: 10 folders of 200 MB, median of 3: burn button to burner %.2f s; cp -r %.2f s; ratio %.2f\n", ours, cp, ours / cp);
}

void benchAudio(AppDelegate& d, const QString& root, const QString& drive)
{
    QList<NodeMediaFile> files;
    QDir().mkpath(root + "/audio");
    for (int i = 0; i < 10; ++i) {
        const QString p = makeTone(QString("%1/audio/track%2.mp3").arg(root).arg(i), 20);
        files << *examineMediaFile(QUrl::fromLocalFile(p), g_resources + "/ffmpeg");
    }
    const QString out = root + "/bare-wav";
    QDir().mkpath(out);
    double bare = 0;
    for (int i = 0; i < 10; ++i)
        bare += runSeconds(g_resources + "/ffmpeg", {"-y", "-i", files[i].s_File_Path, "-acodec", "pcm_s16le", "-ar",
                                                     "44100", "-ac", "2", QString("%1/%2.wav").arg(out).arg(i)});
    QFile::remove(drive + "/disc.bin");
    QFile m(drive + "/medium");
    m.open(QIODevice::WriteOnly);
    m.write("CD-R blank");
    m.close();
    d.OnMenuTabAudio();
    d.OnActionAudioCD();
    d.st.arrayMediaFiles = files;
    const double ours = pressToBurner(d);
    std::printf("audio: 10 files of 20 s: burn button to burner %.2f s; bare ffmpeg %.2f s; ratio %.2f\n", ours, bare,
                ours / bare);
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
    g_resources = QString(TARNOVIX_BUILD_RESOURCES);
    setResourceFolder(g_resources);
    setAlertHandler([](const AlertRequest& r) {
        std::printf("box: %s %s\n", qPrintable(r.message), qPrintable(r.informative));
        return 0;
    });
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {"adding", "size", "data", "audio"};
    AppDelegate d;
    d.applicationDidFinishLaunching();
    const QString root = home.path() + "/bench";
    if (which.contains("adding"))
        benchAdding(d, root);
    if (which.contains("size"))
        benchFolderSize(root);
    if (which.contains("data"))
        benchData(d, root, drive);
    if (which.contains("audio"))
        benchAudio(d, root, drive);
    return 0;
}
