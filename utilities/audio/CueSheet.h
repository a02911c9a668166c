#pragma once
// CUE sheets of raw CD images (a .bin of whole sectors, block 0 first): written for the virtual
// drive's disc.cue and for the image of a copied Audio CD, and read back to burn such an image.
// A track runs from its INDEX 01 to the next track's INDEX 01 (the last one to the end of the
// file), as a disc's table of contents counts it. A sheet burns what libburn writes of one: AUDIO
// tracks, one data track (MODE1/2048, or MODE1/2352 whose sectors' 2048 bytes of user data are
// burnt), or a mixed-mode CD of that data track first and audio tracks after it. The tracks
// lie in one file or in several, each FILE line's tracks in its file.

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
    std::size_t file = 0;  // among the sheet's files; startSector counts from that file's start
};

struct CueSheet {
    std::vector<std::string> files;  // as the FILE lines name them
    CdText album;                    // the TITLE and PERFORMER lines before the first TRACK
    std::vector<CueTrack> tracks;
    // A data track is the first track, and the only one that is not audio.
    bool holdsData() const { return !tracks.empty() && tracks.front().mode != CueMode::Audio; }
    // A data track and audio tracks after it.
    bool mixed() const { return holdsData() && tracks.size() > 1; }
    bool namesCdTextFile = false;  // a CDTEXTFILE line (its packs are made anew from the titles)
    bool hasCdText() const;        // a TITLE, PERFORMER or CDTEXTFILE line
};

// The text of a sheet for binFileName holding the tracks at the given starts, with the
// album's and the tracks' TITLE and PERFORMER lines (a '"' in a value becomes '\'', which the
// format cannot quote) and, when cdTextFile is given, a CDTEXTFILE line naming the binary
// CD-TEXT packs beside it.
std::string cueSheetText(const std::string& binFileName, const std::vector<CueTrack>& tracks, const CdText& album = {},
                         const std::string& cdTextFile = {});
// The sheet of a mixed-mode CD: track 01, MODE1/2048, as dataFileName holds it, then the audio
// tracks in binFileName at the given starts, without titles (a disc written track at once has
// no CD-TEXT).
std::string mixedCueSheetText(const std::string& dataFileName, const std::string& binFileName,
                              const std::vector<CueTrack>& audioTracks);

// Reads the sheet's text; `shown` names it in failures. Throws Failure naming the line for
// what cannot be burnt of it (other track modes, a data track after audio, a second data track,
// a file's first track not at its start, silence the file does not hold) and for a sheet
// without tracks.
CueSheet parseCueSheet(const std::string& text, const std::string& shown);

// Where each track lies in its file, the files being of fileBytes (one a file): offset and length
// in bytes. Throws Failure when a file is not a whole number of its tracks' sectors or the
// starts do not fit it.
struct ByteExtent {
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;
};
std::vector<ByteExtent> trackExtents(const CueSheet& sheet, const std::vector<std::uint64_t>& fileBytes,
                                     const std::string& shown);

// A sheet file read and checked against the files it names, which must lie beside it: each
// exists, is a plain file and fits the sheet's sectors and INDEX points. Throws Failure.
struct CueImage {
    CueSheet sheet;
    std::vector<std::filesystem::path> files;
    std::vector<std::uint64_t> fileBytes;
    std::vector<ByteExtent> extents;
    const std::filesystem::path& fileOf(std::size_t track) const { return files[sheet.tracks[track].file]; }
    // The sectors the disc gets of a track: a data track's 2048-byte blocks, or audio sectors.
    std::uint64_t sectorsOf(std::size_t track) const
    {
        return extents[track].bytes / sectorBytesOf(sheet.tracks[track].mode);
    }
};
CueImage readCueImage(const std::filesystem::path& cue);

// The tracks of a CUE sheet of audio tracks and the raw files it names, ready to be burnt like
// the WAV files of a folder; album, when given, gets the sheet's album text. Throws Failure,
// also for a sheet with a data track unless afterDataTrack, which takes the audio tracks of a
// mixed sheet.
std::vector<AudioTrack> audioTracksOfCueSheet(const std::filesystem::path& cue, CdText* album = nullptr);
std::vector<AudioTrack> audioTracksOfCueImage(const CueImage& image, CdText* album = nullptr,
                                              bool afterDataTrack = false);

}  // namespace tarnovix::platform
