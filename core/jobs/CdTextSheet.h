#pragma once
// The CD-TEXT sheet an Audio CD job leaves beside its WAVs for the drive utility: the album's
// title and performer, then one TRACK block a track in the list's order (README, "The drive
// and image utilities").

#include "core/compilation/MediaCompilation.h"

#include <QList>
#include <QString>

// The name the drive utility looks for in the folder it burns.
inline const QString cdTextSheetName = QStringLiteral("CD-TEXT.txt");

// UTF-8 text of the sheet: the album's title and performer as given (the tags', albumTitleOf()
// and albumPerformerOf(), by default), each track's trackTitleOf() and trackArtistOf(). A value
// is one line: line breaks and other control characters in it become spaces. Nothing is cut:
// the disc gets the whole of what the window shows.
QByteArray cdTextSheetText(const QList<MediaFile>& files);
QByteArray cdTextSheetText(const QList<MediaFile>& files, const QString& albumTitle, const QString& albumPerformer);

// The CD-TEXT packs the sheet's text takes in its fullest language block, as the drive utility
// makes them (utilities/audio/CdTextRendering.h), and the most a block holds. A sheet that
// needs more is written without its text, so the burn says so first.
int cdTextPacksNeeded(const QList<MediaFile>& files, const QString& albumTitle, const QString& albumPerformer);
int cdTextPacksAvailable();
