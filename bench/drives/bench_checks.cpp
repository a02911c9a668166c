// Figures, not a test. The burn checks of one Data DVD burn (the medium tests the burn button
// runs before anything is written: three or four status queries of the drive utility) through
// the real controller, on a folder drive and on a libburn stdio: pseudo-drive, each holding one
// session, beside one `xorriso -indev <target> -toc` of the same target. Medians of the rounds.
// Run: cmake --build build --target bench_checks && build/bench/drives/bench_checks [rounds]

#include "tests/support/WholeApplication.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "core/drives/DriveStatus.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/TimedRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::timedRun;
using Run = bench::TimedRun;

Run run(const QString& program, const QStringList& args) { return timedRun(program, args); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

struct Target {
    QString name;   // what the figures line calls it
    QString image;  // the file that holds what was written, for xorriso
    int slot;       // the Drive menu item that chooses it, from 1
};

void benchTarget(Application& d, const Target& target, int rounds)
{
    d.drives()->chooseDriveSlot(target.slot);
    // The tests the Data DVD checks evaluate (the disc, writable, the kind) read one status.
    const int queries = 1;
    std::vector<double> checks, toc;
    bool passed = true;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        passed = d.drives()->passesMediumChecks(Command::BurnDataDvd) && passed;
        checks.push_back(double(t.nsecsElapsed()) / 1e9);
        const Run x = run("xorriso", {"-indev", target.image, "-toc"});
        if (x.exitCode != 0)
            std::printf("xorriso failed on %s:\n%s\n", qPrintable(target.image), qPrintable(x.output));
        toc.push_back(x.seconds);
    }
    const double ours = median(checks), theirs = median(toc);
    std::printf("checks: %s: %s; %d status queries in %.1f ms (%.1f ms a query), median of %d; "
                "xorriso -indev -toc %.1f ms; ratio %.2f\n",
                qPrintable(target.name), passed ? "passed" : "REFUSED", queries, ours * 1e3, ours * 1e3 / queries,
                rounds, theirs * 1e3, ours / theirs);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString folderDrive = home.path() + "/drive";
    const QString pseudoFile = home.path() + "/pseudo.iso";
    QDir().mkpath(folderDrive);
    writeText(folderDrive + "/medium", "DVD+R blank\n");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (folderDrive + ":stdio:" + pseudoFile).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, argc > 1 ? QString(argv[1]).toInt() : 11);
    setResourceFolder(QString(TARNOVIX_BUILD_RESOURCES));
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest& r) {
        std::printf("box: %s %s\n", qPrintable(r.message), qPrintable(r.informative));
        return 0;
    });

    // One session on each, as a disc that was written once holds.
    const QString source = home.path() + "/source";
    QDir().mkpath(source + "/sub");
    for (int i = 0; i < 50; ++i)
        writeText(QString("%1/sub/file%2.txt").arg(source).arg(i), QByteArray(20000 + i, 'x'));
    for (const QStringList& burn : {QStringList{"burn", "-appendable", "-folders", source, "-drive", "1"},
                                    QStringList{"burn", "-folders", source, "-drive", "2"}}) {
        const Run r = run(drutilPath(), burn);
        if (r.exitCode != 0) {
            std::printf("drutil %s failed:\n%s\n", qPrintable(burn.join(' ')), qPrintable(r.output));
            return 1;
        }
    }

    Application d;
    d.startUp();
    const quint64 bytes = folderSize(source);
    d.dataList().setFolders({{source, bytes >> 10, sizeText(bytes)}});
    benchTarget(d, {"folder drive (DVD+R, appendable)", folderDrive + "/disc.iso", 1}, rounds);
    benchTarget(d, {"stdio: pseudo-drive (DVD-RAM, one session)", pseudoFile, 2}, rounds);
    return 0;
}
