#pragma once
// Where the tracks of an Audio CD lie on the disc. One rule, followed by the real burn (the
// tracks handed to libburn) and by the virtual drive's disc.bin and disc.cue, so that the CUE
// sheet a test reads is the layout a real burn writes:
//  - the first track comes after the two seconds of silence every CD begins with (its pregap,
//    before block 0); each later track starts where the one before it ends, with no gap;
//  - a track holds its samples padded with silence to whole sectors, and lasts at least four
//    seconds, the shortest track a drive writes (libburn pads shorter ones to that length).

#include "audio/CdSectors.h"
#include "drives/Media.h"

#include <cstdint>
#include <vector>

namespace tarnovix::platform {

struct AudioTrack;

struct CdTrackPlace {
    std::uint64_t pregapSectors = 0;  // silence before the track's start that no source supplies
    std::uint64_t startSector = 0;    // its index 01, counted from block 0
    std::uint64_t sectors = 0;        // its length: the samples and the silence after them
    std::uint64_t sampleBytes = 0;    // what its source supplies

    std::uint64_t paddingBytes() const { return sectors * kAudioSectorBytes - sampleBytes; }
};

struct CdLayout {
    std::vector<CdTrackPlace> tracks;

    // From block 0 to the lead-out: what the raw image (disc.bin) holds.
    std::uint64_t programSectors() const;
    // With the first track's pregap: the room the disc must have.
    std::uint64_t discSectors() const;
};

CdLayout layOutAudioCd(const std::vector<AudioTrack>& tracks);

}  // namespace tarnovix::platform
