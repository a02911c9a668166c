/*
 * Holds the records of the media list and keeps the total length and the listeners in step with
 * them. Edits that can change which records are present go through recount(), which adds up the
 * lengths again and then signals; edits to order or text signal directly. The album's title and
 * performer are worked out from the records at each call until the user sets one.
 */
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
    // Reordering leaves the sum of the lengths as it was, so the signal is enough; a negative
    // result means nothing moved and listeners are not woken.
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
    m_albumTitle.reset();
    m_albumPerformer.reset();
    recount();
}

void MediaCompilation::setTrackTitle(int row, const QString& title)
{
    // The comparison is with the title as shown, so confirming the tag's own title stores no edit.
    if (row < 0 || row >= m_files.size() || trackTitleOf(m_files.at(row)) == title)
        return;
    // A track is never untitled (the disc would name it by its WAV file): an emptied title is
    // the tag's, or the base name, again.
    if (title.isEmpty())
        m_files[row].editedTitle.reset();
    else
        m_files[row].editedTitle = title;
    emit changed();
}

void MediaCompilation::setTrackArtist(int row, const QString& artist)
{
    if (row < 0 || row >= m_files.size() || trackArtistOf(m_files.at(row)) == artist)
        return;
    // Unlike a title, an emptied artist is stored as an edit, so it stays blank instead of falling
    // back to the tag.
    m_files[row].editedArtist = artist;
    emit changed();
}

QString MediaCompilation::albumTitle() const { return m_albumTitle.value_or(albumTitleOf(m_files)); }

QString MediaCompilation::albumPerformer() const { return m_albumPerformer.value_or(albumPerformerOf(m_files)); }

void MediaCompilation::setAlbumTitle(const QString& title)
{
    m_albumTitle = title;
    emit changed();
}

void MediaCompilation::setAlbumPerformer(const QString& performer)
{
    m_albumPerformer = performer;
    emit changed();
}

void MediaCompilation::recount()
{
    quint64 sum = 0;
    // A negative length counts as 0; cast to unsigned it would become a huge number and spoil the
    // total.
    for (const MediaFile& f : std::as_const(m_files))
        sum += quint64(std::max<qint64>(0, f.durationMilliseconds));
    m_totalMilliseconds = sum;
    emit changed();
}

QString albumTitleOf(const QList<MediaFile>& files)
{
    for (const MediaFile& f : files)
        if (!f.album.isEmpty())
            return f.album;
    return {};
}

QString albumPerformerOf(const QList<MediaFile>& files)
{
    for (const MediaFile& f : files)
        if (!f.albumArtist.isEmpty())
            return f.albumArtist;
    QString shared;
    // Files without an artist don't break the agreement: "A", "", "A" gives "A", while "A", "B"
    // gives an empty performer.
    for (const MediaFile& f : files) {
        if (f.artist.isEmpty())
            continue;
        if (!shared.isEmpty() && shared != f.artist)
            return {};
        shared = f.artist;
    }
    return shared;
}
