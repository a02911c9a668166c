// Figures, not a test: what verify after writing costs a data job. A folder of 4 GB (or the
// size given in GB) is burnt by the data disc job onto a virtual BD-R, with verify off and
// then on, three times each; the medians and their ratio are printed.
// Run: cmake --build build --target bench_verify_job && build/bench/workflows/bench_verify_job [GB]

#include "core/tools/ResourcePaths.h"
#include "core/jobs/DataDiscJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void makeFolder(const QString& folder, qint64 bytes)
{
    QDir().mkpath(folder);
    QByteArray chunk(8 << 20, '\0');
    for (int i = 0; i < chunk.size(); i += 64)
        chunk[i] = char(i * 31);
    const qint64 perFile = 256ll << 20;
    for (int n = 0; qint64(n) * perFile < bytes; ++n) {
        QFile f(QStringLiteral("%1/part%2.bin").arg(folder).arg(n, 3, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        const qint64 size = std::min(perFile, bytes - qint64(n) * perFile);
        for (qint64 done = 0; done < size; done += chunk.size()) {
            chunk[0] = char(n);
            chunk[1] = char(done >> 23);
            f.write(chunk.constData(), std::min<qint64>(chunk.size(), size - done));
        }
    }
}

// One job to its end; the seconds it took, or a negative figure when it did not succeed.
double runJob(const QString& drive, const QString& folder, bool verify)
{
    QFile::remove(drive + "/disc.iso");
    QFile m(drive + "/medium");
    m.open(QIODevice::WriteOnly);
    m.write("BD-R blank\n");
    m.close();
    BurnChoices choices;
    choices.verify = verify;
    DataDiscJob job("Data Blu-ray", {"1", "Virtual BD-R (drive 1)", "BD-R", true}, choices, {folder});
    QEventLoop loop;
    JobResult result;
    QObject::connect(&job, &DiscJob::finished, [&](const JobResult& r) {
        result = r;
        loop.quit();
    });
    QElapsedTimer t;
    t.start();
    job.start();
    loop.exec();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!result.done()) {
        std::fprintf(stderr, "the job failed: %s\n%s\n", qPrintable(result.message), qPrintable(result.informative));
        return -1;
    }
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double gigabytes = argc > 1 ? std::atof(argv[1]) : 4.0;
    setResourceFolder(QStringLiteral(TARNOVIX_BUILD_RESOURCES));
    QTemporaryDir root;
    const QString drive = root.filePath("drive");
    QDir().mkpath(drive);
    qputenv("TARNOVIX_VIRTUAL_DRIVES", drive.toUtf8());
    const QString folder = root.filePath("Data");
    makeFolder(folder, qint64(gigabytes * 1e9));
    std::printf("data job of %.1f GB onto a virtual BD-R, median of 3\n", gigabytes);
    std::vector<double> off, on;
    for (int i = 0; i < 3; ++i) {
        off.push_back(runJob(drive, folder, false));
        on.push_back(runJob(drive, folder, true));
        if (off.back() < 0 || on.back() < 0)
            return 1;
    }
    const double a = median(off), b = median(on);
    std::printf("verify off: %.2f s\nverify on:  %.2f s\nratio:      %.2f (goal: at most 1.60)\n", a, b, b / a);
    return 0;
}
