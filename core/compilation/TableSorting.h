#pragma once
// Sorting a compilation by one of its columns, as a click on a column header asks for. The
// direction of each column position is a flag shared by the three tables: the sort uses it,
// then flips it and resets the others, so repeated sorts of one column alternate.

#include "core/compilation/DataItem.h"
#include "core/compilation/MediaFile.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>

// The comparison of the desktop's file browsers: letter case ignored, runs of digits
// compared by their value ("track2" before "Track10"). Negative, zero or positive.
int standardCompare(const QString& a, const QString& b);

// col1Ascending .. col4Ascending; the Audio list's title and artist (positions 4 and 5) are
// not stored.
using SortDirections = std::array<bool, 6>;

// Media tables: position 0 file name and 3 full path in standardCompare's order, 1 by the
// length in milliseconds, 2 by the size in bytes ("980.00 KB" before "3.25 MB"); the Audio
// list's 4 by the track's title and 5 by its artist (standardCompare). Another position sorts
// nothing and leaves the flags alone.
void sortMediaFiles(QList<MediaFile>& files, int position, SortDirections& ascending);
// Data table: position 0 folder path (standardCompare), 1 size in bytes; only the first two
// flags are used.
void sortDataFolders(QList<DataItem>& folders, int position, SortDirections& ascending);

// Removes the records at the given positions (positions of the list before the removal) in
// one step; the others keep their order.
template <class T>
void removeAtPositions(QList<T>& list, QList<int> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto it = positions.crbegin(); it != positions.crend(); ++it)
        if (*it >= 0 && *it < list.size())
            list.removeAt(*it);
}
