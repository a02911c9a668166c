/*
 * Edits the data list and keeps its byte total in step: edits that can alter the total end in
 * recount, which updates it before emitting changed.
 */
#include "core/compilation/DataCompilation.h"

#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"

quint64 DataCompilation::totalKilobytes() const { return kilobytesOf(m_totalBytes); }

void DataCompilation::setFolders(QList<DataItem> folders)
{
    m_folders = std::move(folders);
    recount();
}

void DataCompilation::append(const QList<DataItem>& folders)
{
    if (folders.isEmpty())
        return;
    m_folders.append(folders);
    recount();
}

void DataCompilation::removeRows(const QList<int>& rows)
{
    removeAtPositions(m_folders, rows);
    recount();
}

void DataCompilation::sort(int position, SortDirections& ascending)
{
    // Reordering leaves the total as it was.
    sortDataFolders(m_folders, position, ascending);
    emit changed();
}

void DataCompilation::clear()
{
    m_folders.clear();
    recount();
}

void DataCompilation::recount()
{
    // Measured over the whole list, since a file shared by two items counts once.
    m_totalBytes = dataListSize(m_folders);
    emit changed();
}
