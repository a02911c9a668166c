#pragma once
// The media list: one list of audio or video files serves both the Audio and the Video tab.
// It owns its records and their total length, and tells its listeners after every change.
// Row k of either table is record k; the burns take the records in this order.

#include "core/compilation/MediaFile.h"
#include "core/compilation/TableSorting.h"

#include <QList>
#include <QObject>

#include <optional>

// The album's title as the tags give it: the first album tag of the list; its performer the
// first album artist, else the artist when every file that names one names the same.
QString albumTitleOf(const QList<MediaFile>& files);
QString albumPerformerOf(const QList<MediaFile>& files);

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
    // Empties the list; the album's title and performer follow the tags again.
    void clear();

    // The title or artist the user gave the track at row (an empty title: the tag's again);
    // rows outside the list are ignored.
    void setTrackTitle(int row, const QString& title);
    void setTrackArtist(int row, const QString& artist);
    // The album's title and performer on an Audio CD: what the user gave them (kept through
    // additions and removals), else the tags' (CdTextSheet.h).
    QString albumTitle() const;
    QString albumPerformer() const;
    bool albumTitleEdited() const { return m_albumTitle.has_value(); }
    bool albumPerformerEdited() const { return m_albumPerformer.has_value(); }
    void setAlbumTitle(const QString& title);
    void setAlbumPerformer(const QString& performer);

signals:
    void changed();

private:
    void recount();
    QList<MediaFile> m_files;
    quint64 m_totalMilliseconds = 0;
    std::optional<QString> m_albumTitle;
    std::optional<QString> m_albumPerformer;
};
