#pragma once
// CUE sheets of raw Audio CD images (a .bin of 2352-byte sectors, block 0 first): written for
// the virtual drive's disc.cue and for the image of a copied Audio CD, and read back to burn
// such an image. A track runs from its INDEX 01 to the next track's INDEX 01 (the last one to
// the end of the file), as a disc's table of contents counts it.

#include "audio/Audio.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnovix::platform {

struct CueTrack {
    std::string title;      // may be empty
    std::string performer;  // may be empty
    std::uint64_t startSector = 0;
};

struct CueSheet {
    std::string file;  // as the FILE line names it
    CdText album;      // the TITLE and PERFORMER lines before the first TRACK
    std::vector<CueTrack> tracks;
};

// The text of a sheet for binFileName holding the tracks at the given starts, with the
// album's and the tracks' TITLE and PERFORMER lines (a '"' in a value becomes '\'', which the
// format cannot quote) and, when cdTextFile is given, a CDTEXTFILE line naming the binary
// CD-TEXT packs beside it.
std::string cueSheetText(const std::string& binFileName, const std::vector<CueTrack>& tracks, const CdText& album = {},
                         const std::string& cdTextFile = {});

// Reads the sheet's text; `shown` names it in failures. Throws Failure naming the line for
// what a raw Audio CD image cannot hold (other track modes, several files, silence the file
// does not hold) and for a sheet without tracks.
CueSheet parseCueSheet(const std::string& text, const std::string& shown);

// Where each track's samples lie in a file of fileBytes: offset and length in bytes. Throws
// Failure when the starts do not fit the file.
struct ByteExtent {
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;
};
std::vector<ByteExtent> trackExtents(const CueSheet& sheet, std::uint64_t fileBytes, const std::string& shown);

// The tracks of a CUE sheet file and the raw file it names (beside it, unless the name is
// absolute), ready to be burnt like the WAV files of a folder; album, when given, gets the
// sheet's album text. Throws Failure.
std::vector<AudioTrack> audioTracksOfCueSheet(const std::filesystem::path& cue, CdText* album = nullptr);

}  // namespace tarnovix::platform
