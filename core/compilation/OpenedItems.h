#pragma once
// What the program is given to open when it starts (the desktop entry's "tarnovix %U": paths or
// file:// addresses) and which list it goes onto. The first item that is a file or folder here
// chooses the list by its kind: an audio file the Audio list, a video file the Video list, a
// folder or any other file the Data list. All the items then go onto that list as a drop onto it
// would take them; what the list cannot take is named, one line each.

#include "core/compilation/DroppedItems.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

enum class OpenedList { None, Audio, Video, Data };

struct OpenedItems {
    OpenedList list = OpenedList::None;  // None: not one item is a file or folder here
    DropPlan plan;                       // what is added to the list, and what is not and why
};

// The address an argument stands for: "file:" addresses and others with a scheme ("http://...")
// as given, anything else a path, a relative one taken from workingFolder.
QUrl urlOfArgument(const QString& argument, const QString& workingFolder);

// The list a file or folder here goes onto by its own kind. An extension both tables hold
// (".webm") counts as video.
OpenedList listForItem(const QString& path);

OpenedItems planOpenedItems(const QStringList& arguments, const QString& workingFolder);

// The arguments after the program's name, read from argv itself once QApplication has taken
// its own options out: Qt's arguments() decodes them as UTF-8 and a name that is not loses its
// bytes; these keep them (compilation/PathBytes.h).
QStringList argumentsOf(int argc, char* const argv[]);
