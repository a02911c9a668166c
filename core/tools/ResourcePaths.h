#pragma once

#include <QString>

// The application's resource folder: "Resources" beside the executable. It holds the drive
// utility, the image utility and the link to the transcoder.
QString resourceFolder();
// Points the resource folder somewhere else (tests point it at the build's Resources).
void setResourceFolder(const QString& folder);

QString drutilPath();   // Resources/drutil
QString hdiutilPath();  // Resources/hdiutil
// Resources/ffmpeg when such an entry exists, else an empty text.
QString ffmpegResourcePath();

// The folder of the program's translations (tarnovix_<language>.qm): "translations" beside the
// resource folder in the build, <prefix>/share/tarnovix/translations once installed (the
// program lives in <prefix>/libexec/tarnovix). Empty when neither is there.
QString translationsFolder();
