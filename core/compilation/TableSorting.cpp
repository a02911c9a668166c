#include "core/compilation/TableSorting.h"

#include "core/compilation/FolderSize.h"
#include "core/compilation/SortKeys.h"

#include <algorithm>
#include <functional>
#include <numeric>

int standardCompare(const QString& a, const QString& b)
{
    // Our own comparison rather than QCollator's numeric mode, which some builds and locales
    // (the C locale among them) do not offer.
    qsizetype i = 0, j = 0;
    const qsizetype n = a.size(), m = b.size();
    while (i < n && j < m) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < n && a[ei].isDigit())
                ++ei;
            while (ej < m && b[ej].isDigit())
                ++ej;
            // Compare the runs by value: without leading zeros, the longer is larger.
            qsizetype si = i, sj = j;
            while (si < ei - 1 && a[si] == u'0')
                ++si;
            while (sj < ej - 1 && b[sj] == u'0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (const int c = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj)); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
        if (x != y) {
            const int c = QString::localeAwareCompare(QString(x), QString(y));
            if (c != 0)
                return c < 0 ? -1 : 1;
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < n || j < m)
        return i < n ? 1 : -1;
    // Equal but for case or leading zeros: still a stable answer.
    const int c = QString::compare(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

template <class T>
void sortBy(QList<T>& list, const std::function<const QString&(const T&)>& key, bool ascending)
{
    // Each row's key is computed once for the whole sort: comparing keys asks no locale and
    // builds no string, which keeps a sort of ten thousand rows instant.
    QList<QString> texts;
    texts.reserve(list.size());
    for (const T& record : std::as_const(list))
        texts << key(record);
    const QList<qsizetype> order = SortKeys(texts).order(ascending);
    // Copies from the list as it stands: it is usually shared with the table's own copy, so
    // moving out of it would first copy it whole.
    QList<T> sorted;
    sorted.reserve(list.size());
    for (qsizetype k : order)
        sorted << std::as_const(list)[k];
    list = std::move(sorted);
}

void flip(SortDirections& ascending, int position, int used)
{
    const bool next = !ascending[size_t(position)];
    for (int i = 0; i < used; ++i)
        ascending[size_t(i)] = false;
    ascending[size_t(position)] = next;
}

// Sizes by their bytes, lengths by their milliseconds: the value, whatever the unit its text
// shows. Equal values keep their order in both directions, as equal texts do.
template <class T>
void sortByValue(QList<T>& list, const std::function<quint64(const T&)>& key, bool ascending)
{
    QList<quint64> values;
    values.reserve(list.size());
    for (const T& record : std::as_const(list))
        values << key(record);
    QList<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return ascending ? values[x] < values[y] : values[x] > values[y];
    });
    QList<T> sorted;
    sorted.reserve(list.size());
    for (qsizetype k : order)
        sorted << std::as_const(list)[k];
    list = std::move(sorted);
}

}  // namespace

void sortMediaFiles(QList<MediaFile>& files, int position, SortDirections& ascending)
{
    static const std::function<const QString&(const MediaFile&)> name = [](const MediaFile& f) -> const QString& {
        return f.fileName;
    };
    static const std::function<const QString&(const MediaFile&)> path = [](const MediaFile& f) -> const QString& {
        return f.filePath;
    };
    static const std::function<quint64(const MediaFile&)> length = [](const MediaFile& f) {
        return quint64(std::max<qint64>(0, f.durationMilliseconds));
    };
    static const std::function<quint64(const MediaFile&)> size = [](const MediaFile& f) { return f.sizeInBytes; };
    // As trackTitleOf() and trackArtistOf() give them, without a copy.
    static const std::function<const QString&(const MediaFile&)> title = [](const MediaFile& f) -> const QString& {
        return f.editedTitle ? *f.editedTitle : f.title;
    };
    static const std::function<const QString&(const MediaFile&)> artist = [](const MediaFile& f) -> const QString& {
        return f.editedArtist ? *f.editedArtist : f.artist.isEmpty() ? f.albumArtist : f.artist;
    };
    const bool up = position >= 0 && position < int(ascending.size()) && ascending[size_t(position)];
    switch (position) {
    case 0: sortBy(files, name, up); break;
    case 1: sortByValue(files, length, up); break;
    case 2: sortByValue(files, size, up); break;
    case 3: sortBy(files, path, up); break;
    case 4: sortBy(files, title, up); break;
    case 5: sortBy(files, artist, up); break;
    default: return;
    }
    flip(ascending, position, int(ascending.size()));
}

void sortDataFolders(QList<DataItem>& folders, int position, SortDirections& ascending)
{
    static const std::function<const QString&(const DataItem&)> path = [](const DataItem& f) -> const QString& {
        return f.path;
    };
    static const std::function<quint64(const DataItem&)> size = [](const DataItem& f) { return itemBytes(f); };
    const bool up = position >= 0 && position <= 1 && ascending[size_t(position)];
    switch (position) {
    case 0: sortBy(folders, path, up); break;
    case 1: sortByValue(folders, size, up); break;
    default: return;
    }
    // The data table has two columns: the media tables' third and fourth flags stay.
    flip(ascending, position, 2);
}
