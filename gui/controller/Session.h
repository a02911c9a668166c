#pragma once
// What the areas of the window share for the whole run: the working folders under Documents,
// the transcoder, debug mode and the video settings. The application fills it at start-up.

#include "core/settings/VideoSettings.h"

#include <QString>

struct Session {
    QString outputFolder;  // Documents/Tarnovix/
    QString audioFolder;   // what the audio burns convert into
    QString videoFolder;   // what the video burns convert into
    QString dataFolder;    // images of the copies and the data burns' working folder
    QString ffmpegPath;
    // Debug mode: the medium tests say what the drive utility answered.
    bool debugMode = false;
    VideoSettings video;
};
