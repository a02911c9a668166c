#pragma once
// The start-up probe's requests to a program whose sheet is up, on a real X server: the real
// controller starts a piece of work with its sheet, and once the sheet is up the request comes
// as the user or the window system makes it. See SheetRequests.cpp.

#include <QString>

class Application;

struct SheetRequest {
    QString sheet;    // "converting", "adding", "busy" or "data"
    QString request;  // "escape", "close-sheet", "close-main" or "quit-key"
    QString media;    // folder of audio files, for converting and adding
    QString folder;   // the folder of the data disc
};

// Returns the probe's exit status when the program is still running at the end.
int runSheetRequest(Application& d, const SheetRequest& r);
