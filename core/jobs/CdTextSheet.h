#pragma once
// The CD-TEXT sheet an Audio CD job leaves beside its WAVs for the drive utility: the album's
// title and performer, then one TRACK block a track in the list's order (README, "The drive
// and image utilities").

#include "core/compilation/MediaFile.h"

#include <QList>
#include <QString>

// The name the drive utility looks for in the folder it burns.
inline const QString cdTextSheetName = QStringLiteral("CD-TEXT.txt");

// The album's title is the first album tag of the list; its performer the first album artist,
// else the artist when every file that names one names the same. A track's performer is its
// artist, else its album artist.
QString albumTitleOf(const QList<MediaFile>& files);
QString albumPerformerOf(const QList<MediaFile>& files);

// UTF-8 text of the sheet. A value is one line: line breaks and other control characters in a
// tag become spaces.
QByteArray cdTextSheetText(const QList<MediaFile>& files);
