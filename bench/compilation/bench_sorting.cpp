// Figures, not a test: 10 000 rows sorted by each column of the media tables and of the data
// table, as a header click sorts them, beside the same sort comparing with standardCompare
// at every step (the way the tables sorted before they computed keys).
// Run: cmake --build build --target bench_sorting && build/bench/compilation/bench_sorting [rows]

#include "core/compilation/TableSorting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QList<MediaFile> mediaRows(int count)
{
    // Paths with long equal prefixes, numbered albums and tracks, mixed case: what a music
    // folder holds.
    QRandomGenerator random(12);
    static const char* const artists[] = {"Arvo Pärt", "bach collegium", "Café Tacvba", "Zoë Keating", "ABBA"};
    QList<MediaFile> rows;
    for (int i = 0; i < count; ++i) {
        MediaFile f;
        const QString artist = QString::fromUtf8(artists[random.bounded(5)]);
        const QString album = QString("Album %1").arg(random.bounded(60) + 1);
        f.fileName =
            QString("%1 Track %2.flac").arg(random.bounded(30) + 1, 2, 10, QChar('0')).arg(random.bounded(1000));
        f.folderPath = QString("/home/listener/Music/%1/%2").arg(artist, album);
        f.filePath = f.folderPath + "/" + f.fileName;
        const int seconds = random.bounded(900);
        f.shownDuration = QString::asprintf(" %02d:%02d:%02d.%d", seconds / 3600, seconds / 60 % 60, seconds % 60,
                                            random.bounded(10));
        f.shownSize = QString::asprintf("%4.2f MB", random.bounded(5000) / 100.0);
        rows << f;
    }
    return rows;
}

QList<DataItem> dataRows(int count)
{
    QRandomGenerator random(34);
    QList<DataItem> rows;
    for (int i = 0; i < count; ++i)
        rows << DataItem{
            QString("/srv/Archive/Project %1/backup-%2").arg(random.bounded(500)).arg(random.bounded(100000)), 0,
            QString::asprintf("%4.2f GB", random.bounded(100000) / 100.0)};
    return rows;
}

double milliseconds(const std::function<void()>& work)
{
    // The best of three runs, each on a fresh copy: a figure of the sort, not of the cache.
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

template <class T>
double comparingEachTime(const QList<T>& rows, const std::function<const QString&(const T&)>& key)
{
    return milliseconds([&] {
        QList<T> copy = rows;
        std::stable_sort(copy.begin(), copy.end(),
                         [&](const T& x, const T& y) { return standardCompare(key(x), key(y)) < 0; });
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;
    const QList<MediaFile> media = mediaRows(count);
    const QList<DataItem> data = dataRows(count);

    std::printf("%d rows; milliseconds, best of 3\n", count);
    std::printf("%-24s %12s %18s\n", "column", "with keys", "comparing texts");
    const std::function<const QString&(const MediaFile&)> mediaKeys[] = {
        [](const MediaFile& f) -> const QString& { return f.fileName; },
        [](const MediaFile& f) -> const QString& { return f.shownDuration; },
        [](const MediaFile& f) -> const QString& { return f.shownSize; },
        [](const MediaFile& f) -> const QString& { return f.filePath; },
    };
    const char* const mediaNames[] = {"media: File", "media: Duration", "media: Size", "media: Path"};
    for (int position = 0; position < 4; ++position) {
        const double ours = milliseconds([&] {
            QList<MediaFile> copy = media;
            SortDirections ascending{true, true, true, true};
            sortMediaFiles(copy, position, ascending);
        });
        std::printf("%-24s %12.2f %18.2f\n", mediaNames[position], ours, comparingEachTime(media, mediaKeys[position]));
    }
    const std::function<const QString&(const DataItem&)> dataKeys[] = {
        [](const DataItem& f) -> const QString& { return f.path; },
        [](const DataItem& f) -> const QString& { return f.shownSize; },
    };
    const char* const dataNames[] = {"data: Folder", "data: Size"};
    for (int position = 0; position < 2; ++position) {
        const double ours = milliseconds([&] {
            QList<DataItem> copy = data;
            SortDirections ascending{true, true, false, false};
            sortDataFolders(copy, position, ascending);
        });
        std::printf("%-24s %12.2f %18.2f\n", dataNames[position], ours, comparingEachTime(data, dataKeys[position]));
    }
    return 0;
}
