#pragma once
// What the About box says: the program's version and licence, and the versions of the parts
// it runs on, as those parts report them.

#include <QString>

struct AboutFacts {
    QString version;          // the program's own
    QString libraryVersions;  // the drive utility's "version" answer, one library a line
    QString ffmpegVersion;    // the whole of "ffmpeg -version"; its first line is shown
    QString qtVersion;        // qVersion()
};

inline constexpr char aboutLicence[] = "GPL-3.0-or-later";

struct AboutText {
    QString message;      // "Tarnovix 0.1.0"
    QString informative;  // the licence, then one line per part
};

// A part that did not answer is named as unknown rather than left out.
AboutText aboutText(const AboutFacts& facts);
