#pragma once
// DVD-Video authoring, as dvdauthor and genisoimage take it: the titles' description that
// dvdauthor reads, and what their output says of how far they have come.

#include "core/tools/ProgressLines.h"
#include "core/tools/VideoFormats.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace DvdAuthoring {

// One title: a converted MPEG-2 program stream, its length (0 when not known) and its shape.
struct Title {
    QString file;
    quint64 seconds = 0;
    VideoFormats::DvdAspect aspect = VideoFormats::DvdAspect::Standard;
};

// The chapter starts of a title: one every five minutes from the start, none at or past its
// end: "0", "0,5:00", "0,5:00,10:00", ...
QString chapterTimes(quint64 seconds);

// dvdauthor's description of a disc without a menu: one title per file in the given order,
// the first played on insertion, each one's end going on to the next, the last one's ending
// playback. A title set has one shape, so each run of titles of one shape is a title set of its
// own, 16:9 ones shown whole on a 4:3 set (letterboxed, never cropped); the disc numbers the
// titles set after set, so in the list's order. Within a set a title goes on to the next
// directly; from the last of a set the player goes through the disc's one menu, which has no
// picture: it starts the title whose number the title left in g0 (title 1 when g0 holds none,
// as when the remote's title key calls it).
QByteArray titlesXml(const QList<Title>& titles, bool ntsc);

// dvdauthor's "STAT:" lines say that it is working, not how far: an unmeasured "authoring".
std::optional<ProgressLine> authoringProgressOf(const QString& line);
// genisoimage's " 42.17% done, estimate finish ..." as the share of "building".
std::optional<ProgressLine> imageProgressOf(const QString& line);

// The image's volume name: the disc name from the options sheet in the d-characters of a
// volume identifier, at most 32 of them; with none given or none left, what the sheet offers
// by default: the working folder's name.
QString volumeId(const QString& discName, const QString& workingFolder);

}  // namespace DvdAuthoring
