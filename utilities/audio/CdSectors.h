#pragma once
// The Audio CD's rules of length, in sectors of 1/75 s (588 stereo samples of 16 bits, 2352
// bytes): a track holds its samples padded to whole sectors and lasts at least four seconds,
// and the disc begins with the two seconds of the first track's pregap. Shared by the burn's
// layout (CdLayout.h) and the application's fit check, which have no other code in common.

#include <algorithm>
#include <cstdint>

namespace tarnovix::platform {

constexpr std::uint64_t kCdSectorBytes = 2352;  // one CD-DA sector
constexpr std::uint64_t kCdSectorsPerSecond = 75;
constexpr std::uint64_t kFirstPregapSectors = 150;    // 2 seconds
constexpr std::uint64_t kShortestTrackSectors = 300;  // 4 seconds

// The sectors a track of so many bytes of CD samples takes on the disc.
constexpr std::uint64_t cdTrackSectors(std::uint64_t sampleBytes)
{
    return std::max((sampleBytes + kCdSectorBytes - 1) / kCdSectorBytes, kShortestTrackSectors);
}

// The same for a track that plays so many milliseconds at 44.1 kHz: 75 sectors a second,
// a started sector counted whole.
constexpr std::uint64_t cdTrackSectorsOfMilliseconds(std::uint64_t milliseconds)
{
    return std::max((milliseconds * kCdSectorsPerSecond + 999) / 1000, kShortestTrackSectors);
}

}  // namespace tarnovix::platform
