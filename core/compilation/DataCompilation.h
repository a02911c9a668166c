#pragma once
// The data list: the folders and single files the Data tab will put on a disc. It owns its
// records and their total size, and tells its listeners after every change.

#include "core/compilation/DataItem.h"
#include "core/compilation/TableSorting.h"

#include <QList>
#include <QObject>

class DataCompilation : public QObject {
    Q_OBJECT
public:
    explicit DataCompilation(QObject* parent = nullptr) : QObject(parent) {}

    const QList<DataItem>& folders() const { return m_folders; }
    qsizetype size() const { return m_folders.size(); }
    bool isEmpty() const { return m_folders.isEmpty(); }
    const DataItem& at(qsizetype row) const { return m_folders.at(row); }

    // What the disc will hold: a file that two items reach counts once. The kilobytes are the
    // bytes divided by 1024, rounded down once.
    quint64 totalBytes() const { return m_totalBytes; }
    quint64 totalKilobytes() const;

    void setFolders(QList<DataItem> folders);
    void append(const QList<DataItem>& folders);
    // The records at these rows go; the others keep their order. Rows outside the list are ignored.
    void removeRows(const QList<int>& rows);
    // Sorts by the column position as a header click asks (TableSorting.h); the flags flip.
    void sort(int position, SortDirections& ascending);
    void clear();

signals:
    void changed();

private:
    void recount();
    QList<DataItem> m_folders;
    quint64 m_totalBytes = 0;
};
