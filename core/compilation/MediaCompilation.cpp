#include "core/compilation/MediaCompilation.h"

#include "core/compilation/RowMoves.h"

#include <algorithm>

void MediaCompilation::setFiles(QList<MediaFile> files)
{
    m_files = std::move(files);
    recount();
}

void MediaCompilation::append(const QList<MediaFile>& files)
{
    if (files.isEmpty())
        return;
    m_files.append(files);
    recount();
}

void MediaCompilation::removeRows(const QList<int>& rows)
{
    removeAtPositions(m_files, rows);
    recount();
}

int MediaCompilation::moveRows(const QList<int>& rows, int destination)
{
    const int first = moveRowsBefore(m_files, rows, destination);
    if (first >= 0)
        emit changed();
    return first;
}

void MediaCompilation::sort(int position, SortDirections& ascending)
{
    sortMediaFiles(m_files, position, ascending);
    emit changed();
}

void MediaCompilation::clear()
{
    m_files.clear();
    recount();
}

void MediaCompilation::recount()
{
    quint64 sum = 0;
    for (const MediaFile& f : std::as_const(m_files))
        sum += quint64(std::max<qint64>(0, f.durationMilliseconds));
    m_totalMilliseconds = sum;
    emit changed();
}
