// Figures, not a test. Adding 200 short audio files (wav, flac, mp3 and ogg tones with a
// title and an artist, made once) to the Audio list through the Add Files command of the
// whole application, offscreen, from the press until every record is on the list and the
// adding sheet has gone; beside "xargs -P8 -n1 ffmpeg -hide_banner -nostdin -i" over the same
// files (it exits non-zero, since no output is named: that is ignored). Run in interleaved
// pairs after one unmeasured pair, printed as bench/support/pairs.py prints them.
// Run: cmake --build build --target bench_adding && build/bench/app/bench_adding [pairs] [files]

#include "tests/support/WholeApplication.h"
#include "core/compilation/MediaFiles.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "bench/support/TimedRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The files, each a few seconds long, in four formats by turns; made eight at a time.
QList<QUrl> makeFiles(const QString& folder, int count)
{
    QDir().mkpath(folder);
    static const char* const formats[] = {"wav", "flac", "mp3", "ogg"};
    QStringList lines;
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i) {
        const QString path = QString("%1/%2.%3").arg(folder).arg(i, 3, 10, QChar('0')).arg(formats[i % 4]);
        lines << QString("-loglevel error -nostdin -y -f lavfi -i sine=f=%1:d=%2 -ac 2 -metadata title=Tone%3 "
                         "-metadata artist=Bench %4")
                     .arg(220 + 5 * i)
                     .arg(2 + i % 4)
                     .arg(i)
                     .arg(path);
        urls << QUrl::fromLocalFile(path);
    }
    QFile list(folder + "/.commands");
    list.open(QIODevice::WriteOnly);
    list.write(lines.join('\n').toUtf8() + '\n');
    list.close();
    bench::timedRun("bash",
                    {"-c", QString("xargs -P8 -L1 '%1' < '%2/.commands'").arg(resourceFolder() + "/ffmpeg", folder)});
    return urls;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printLine(const char* name, const std::vector<double>& v, const char* unit)
{
    std::printf("  %-8s min %9.3f  median %9.3f  max %9.3f %s\n", name, *std::min_element(v.begin(), v.end()),
                median(v), *std::max_element(v.begin(), v.end()), unit);
}

// From the Add Files press until the records are on the list and the sheet has gone.
double addAll(Application& d, qsizetype count)
{
    d.lists()->clear(MainTab::Audio);
    QElapsedTimer t;
    t.start();
    d.adding()->addFiles(MainTab::Audio);
    (void)QTest::qWaitFor([&] { return !d.adding()->progressWindow() && d.mediaList().size() == count; }, 600000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (d.mediaList().size() != count)
        std::printf("only %lld of %lld files were added\n", (long long)d.mediaList().size(), (long long)count);
    return seconds;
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
    setResourceFolder(QString(TARNOVIX_BUILD_RESOURCES));
    setAlertHandler([](const AlertRequest& r) {
        std::printf("box: %s %s\n", qPrintable(r.message), qPrintable(r.informative));
        return 0;
    });
    const QStringList args = app.arguments();
    const int pairs = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    const int count = args.size() > 2 ? std::max(1, args[2].toInt()) : 200;

    const QString folder = home.path() + "/tones";
    const QList<QUrl> urls = makeFiles(folder, count);
    setPanelHandler([&](const PanelRequest&) { return PanelResult{true, urls}; });
    const QString anchor = QString("cd '%1' && printf '%s\\0' [0-9]* | xargs -0 -P8 -n1 '%2' -hide_banner -nostdin "
                                   "-i >/dev/null 2>&1; true")
                               .arg(folder, resourceFolder() + "/ffmpeg");

    Application d;
    d.startUp();
    (void)waitForTheDrive(d);
    std::vector<double> ours, anchors, ratios;
    for (int n = 0; n <= pairs; ++n) {
        double o = 0, a = 0;
        if (n % 2 == 0) {
            o = addAll(d, count);
            a = bench::timedRun("bash", {"-c", anchor}).seconds;
        } else {
            a = bench::timedRun("bash", {"-c", anchor}).seconds;
            o = addAll(d, count);
        }
        if (n == 0)
            continue;
        ours.push_back(o);
        anchors.push_back(a);
        ratios.push_back(o / a);
    }
    std::printf("adding %d audio files to the Audio list vs xargs -P8 -n1 ffmpeg -i (%d cores, %d probes at once)\n",
                count, QThread::idealThreadCount(), examinationsAtOnce());
    std::printf("  time, %d interleaved pairs (after 1 unmeasured)\n", pairs);
    printLine("ours", ours, "s");
    printLine("anchor", anchors, "s");
    printLine("ratio", ratios, "x");
    const double ratio = median(ours) / median(anchors);
    std::printf("  ratio of the medians %.3f x  (goal at most 1.10 x: %s)\n", ratio,
                ratio <= 1.1 ? "at goal" : "ABOVE GOAL");
    return 0;
}
