/*
 * Places tracks end to end from block 0 and totals their sectors; both totals read only the end
 * places, so they need the places in disc order.
 */
#include "audio/CdLayout.h"

#include "audio/Audio.h"

namespace tarnovix::platform {

static_assert(kCdSectorBytes == kAudioSectorBytes);

std::uint64_t CdLayout::programSectors() const
{
    return tracks.empty() ? 0 : tracks.back().startSector + tracks.back().sectors;
}

std::uint64_t CdLayout::discSectors() const
{
    return tracks.empty() ? 0 : tracks.front().pregapSectors + programSectors();
}

CdLayout layOutAudioCd(const std::vector<AudioTrack>& tracks)
{
    CdLayout layout;
    std::uint64_t start = 0;
    for (const AudioTrack& t : tracks) {
        CdTrackPlace place;
        place.pregapSectors = layout.tracks.empty() ? kFirstPregapSectors : 0;
        place.startSector = start;
        place.sampleBytes = t.format.dataBytes;
        place.sectors = cdTrackSectors(t.format.dataBytes);
        // Tracks of 1000 and 400 sectors start at 0 and 1000, and the disc then needs 150 + 1400 =
        // 1550.
        start += place.sectors;
        layout.tracks.push_back(place);
    }
    return layout;
}

}  // namespace tarnovix::platform
