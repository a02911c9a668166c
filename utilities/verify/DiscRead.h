#pragma once
// Reading a disc for a copy, sector by sector. A data disc becomes one image that holds it
// from block 0 to the end of its last session, so that boot records, UDF and every session's
// file system come along; an Audio CD becomes a CUE sheet and the raw samples of its tracks
// (2352-byte sectors). The same code reads a real drive, a stdio: pseudo-drive and, through a
// read-only pseudo-drive on its disc.iso, a virtual drive; a virtual Audio CD is read from
// its disc.bin, since libburn reads audio from real drives only.
//
// What is read goes to a temporary file beside the image, renamed at the end; a failure or a
// termination signal removes it.

#include "audio/Audio.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace burn {
struct burn_drive;
}  // namespace burn

namespace tarnovix::platform {

// The files of a copy, named after the image: image itself for a data disc, the image's name
// with .cue and .bin for an Audio CD. Reading one form removes the other.
struct CopyImage {
    explicit CopyImage(const std::filesystem::path& image);
    std::filesystem::path iso;
    std::filesystem::path cue;
    std::filesystem::path bin;
};

struct CopyExtent {
    std::uint64_t start = 0;  // data: 2048-byte blocks; audio: 2352-byte sectors
    std::uint64_t sectors = 0;
    std::string title;      // audio: the track's title, if known
    std::string performer;  // audio: the track's performer, if known
};

// What a copy reads.
struct CopyPlan {
    // Mixed: a mixed-mode CD of a folder drive, its data track (blocks) and audio tracks
    // (extents), read into image.iso, image.bin and a sheet of both, image.cue.
    enum class Kind { Unreadable, Data, Audio, Mixed };
    Kind kind = Kind::Unreadable;
    std::string whyNot;  // Unreadable: "holds both audio and data tracks"
    int sessions = 0;
    // Data: the image's length in blocks, and the extents that are read (what lies between
    // them, the gaps between the sessions of a CD, reads as zeros). Audio: the tracks.
    std::uint64_t blocks = 0;
    std::vector<CopyExtent> extents;
    // Data on media with a table of contents of their own (CD, DVD-R, BD-R): where the newest
    // session starts when that is not block 0. A single-session copy must show that session,
    // so its first 64 KiB become the copy's, as libisoburn does on overwritable media.
    std::uint64_t newestSessionStart = 0;
    // CD: the last two blocks of a track written track at once are run-out blocks that hold
    // nothing and may not be readable; they are copied as zeros when they cannot be read.
    bool runOutAtTrackEnds = false;
    // Audio: the album's CD-TEXT, if known.
    CdText album;

    // "2 data sessions (524.29 KB)", "3 audio tracks (4:12)"
    std::string describe() const;
};

// The plan for the disc in a drive acquired through libisoburn, from its table of contents
// (emulated on overwritable media and files, which are read whole up to their last session).
CopyPlan planCopyFromToc(burn::burn_drive* drive);

// The drive's medium keeps no table of contents of its own (files, block devices, overwritable
// discs): libisoburn lays sessions out on it from block 32 on, with a copy of the newest one's
// system area and volume descriptors at blocks 0 to 31.
bool sessionsEmulated(burn::burn_drive* drive);

// Reads the extents of a data plan into image.iso. bytesPerX: the medium's 1x speed, for the
// progress lines. Throws Failure naming the block that could not be read.
void readDataCopy(burn::burn_drive* drive, const CopyPlan& plan, const CopyImage& image, double bytesPerX);

// Reads count audio sectors from sector on into `into`. atTrackEnd: they are among the last two
// sectors of a track, which are silence when they cannot be read (see runOutAtTrackEnds).
using AudioSectorReader = std::function<void(std::uint64_t sector, std::uint64_t count, char* into, bool atTrackEnd)>;
// Reads blocks from start on, chunk by chunk, as the read of a copy does, handing each chunk to
// take (its first block, the data, how many blocks); take returns false to stop. Returns the
// first block that could not be read, after the blocks before it in its chunk were handed on;
// nothing when all were read or take stopped.
using DataBlocksTaker = std::function<bool(std::uint64_t block, const char* data, std::uint64_t blocks)>;
std::optional<std::uint64_t> readDataBlocks(burn::burn_drive* drive, std::uint64_t start, std::uint64_t blocks,
                                            const DataBlocksTaker& take);

// libburn's reading of a CD in a real drive.
AudioSectorReader libburnAudioReader(burn::burn_drive* drive);

// Reads the tracks of an audio plan into image.bin, back to back, and describes them in
// image.cue.
void readAudioCopy(const CopyPlan& plan, const AudioSectorReader& read, const CopyImage& image);

}  // namespace tarnovix::platform
