#pragma once
// CUE sheets of raw CD images (a .bin of whole sectors, block 0 first): written for the virtual
// drive's disc.cue and for the image of a copied Audio CD, and read back to burn such an image.
// A track runs from its INDEX 01 to the next track's INDEX 01 (the last one to the end of the
// file), as a disc's table of contents counts it. A sheet burns what libburn writes of one: AUDIO
// tracks, or one data track (MODE1/2048, or MODE1/2352 whose sectors' 2048 bytes of user data
// are burnt), never both on one disc.

#include "audio/Audio.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnovix::platform {

enum class CueMode { Audio, Mode1Cooked, Mode1Raw };  // AUDIO, MODE1/2048, MODE1/2352

// Bytes of one sector of the mode in the file: 2352, 2048, 2352.
std::uint64_t sectorBytesOf(CueMode mode);

struct CueTrack {
    std::string title;      // may be empty
    std::string performer;  // may be empty
    std::uint64_t startSector = 0;
    CueMode mode = CueMode::Audio;
};

struct CueSheet {
    std::string file;  // as the FILE line names it
    CdText album;      // the TITLE and PERFORMER lines before the first TRACK
    std::vector<CueTrack> tracks;
    bool holdsData() const { return !tracks.empty() && tracks.front().mode != CueMode::Audio; }
};

// The text of a sheet for binFileName holding the tracks at the given starts, with the
// album's and the tracks' TITLE and PERFORMER lines (a '"' in a value becomes '\'', which the
// format cannot quote) and, when cdTextFile is given, a CDTEXTFILE line naming the binary
// CD-TEXT packs beside it.
std::string cueSheetText(const std::string& binFileName, const std::vector<CueTrack>& tracks, const CdText& album = {},
                         const std::string& cdTextFile = {});

// Reads the sheet's text; `shown` names it in failures. Throws Failure naming the line for
// what cannot be burnt of it (other track modes, data and audio together, a second data track,
// several files, silence the file does not hold) and for a sheet without tracks.
CueSheet parseCueSheet(const std::string& text, const std::string& shown);

// Where each track lies in a file of fileBytes: offset and length in bytes. Throws Failure
// when the file is not a whole number of the tracks' sectors or the starts do not fit it.
struct ByteExtent {
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;
};
std::vector<ByteExtent> trackExtents(const CueSheet& sheet, std::uint64_t fileBytes, const std::string& shown);

// A sheet file read and checked against the file it names, which must lie beside it: the
// file exists, is a plain file and fits the sheet's sectors and INDEX points. Throws Failure.
struct CueImage {
    CueSheet sheet;
    std::filesystem::path file;
    std::uint64_t fileBytes = 0;
    std::vector<ByteExtent> extents;
};
CueImage readCueImage(const std::filesystem::path& cue);

// The tracks of a CUE sheet of audio tracks and the raw file it names, ready to be burnt like
// the WAV files of a folder; album, when given, gets the sheet's album text. Throws Failure,
// also for a sheet of a data track.
std::vector<AudioTrack> audioTracksOfCueSheet(const std::filesystem::path& cue, CdText* album = nullptr);
std::vector<AudioTrack> audioTracksOfCueImage(const CueImage& image, CdText* album = nullptr);

}  // namespace tarnovix::platform
