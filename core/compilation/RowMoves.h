#pragma once
// Moving rows of a list to a new place, as a drag in a table does.

#include <QList>

#include <algorithm>

// Takes the records at rows (in their order, each once; rows outside the list are ignored) out
// of the list and puts them back together before the record that was at destination
// (list.size(): at the end). Returns the new position of the first moved record, or -1 when
// nothing moved.
template <class Record>
int moveRowsBefore(QList<Record>& list, QList<int> rows, int destination)
{
    rows.removeIf([&](int r) { return r < 0 || r >= list.size(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return -1;
    destination = std::clamp(destination, 0, int(list.size()));
    QList<Record> moved;
    for (int r : rows)
        moved << list[r];
    int before = destination;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        list.remove(*it);
        if (*it < destination)
            --before;
    }
    for (int i = 0; i < moved.size(); ++i)
        list.insert(before + i, moved[i]);
    return before;
}
