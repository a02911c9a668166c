#pragma once
// The media list: one list of audio or video files serves both the Audio and the Video tab.
// It owns its records and their total length, and tells its listeners after every change.
// Row k of either table is record k; the burns take the records in this order.

#include "core/compilation/MediaFile.h"
#include "core/compilation/TableSorting.h"

#include <QList>
#include <QObject>

class MediaCompilation : public QObject {
    Q_OBJECT
public:
    explicit MediaCompilation(QObject* parent = nullptr) : QObject(parent) {}

    const QList<MediaFile>& files() const { return m_files; }
    qsizetype size() const { return m_files.size(); }
    bool isEmpty() const { return m_files.isEmpty(); }
    const MediaFile& at(qsizetype row) const { return m_files.at(row); }

    // The files' exact lengths added up, and the whole seconds of that sum (rounded down once,
    // so that fractions of seconds are not lost file by file).
    quint64 totalMilliseconds() const { return m_totalMilliseconds; }
    quint64 totalSeconds() const { return m_totalMilliseconds / 1000; }

    void setFiles(QList<MediaFile> files);
    void append(const QList<MediaFile>& files);
    // The records at these rows go; the others keep their order. Rows outside the list are ignored.
    void removeRows(const QList<int>& rows);
    // The records at rows, together and in their order, before the record at destination
    // (size(): at the end). Returns the first one's new row, or -1 when nothing moved.
    int moveRows(const QList<int>& rows, int destination);
    // Sorts by the column position as a header click asks (TableSorting.h); the flags flip.
    void sort(int position, SortDirections& ascending);
    void clear();

signals:
    void changed();

private:
    void recount();
    QList<MediaFile> m_files;
    quint64 m_totalMilliseconds = 0;
};
