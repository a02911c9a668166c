#pragma once
// An Audio CD as libburn writes it on a real drive: one track per source track, each placed
// as CdLayout says (the first track's pregap, the silence that pads a track to its length),
// written session at once or, when the drive or the disc refuses that, track at once.

#include "audio/Audio.h"
#include "drives/LibBurn.h"

#include <cstdint>
#include <vector>

namespace burn {
struct burn_disc;
struct burn_drive;
struct burn_source;
}  // namespace burn

namespace tarnovix::platform {

// libburn's model of the disc: tracks whose sources read the samples from their files.
class AudioDisc {
public:
    // Throws Failure naming a file that cannot be read. The album's and the tracks' text is
    // attached to the session as CD-TEXT, which libburn writes into the lead-in at disc at once.
    explicit AudioDisc(const std::vector<AudioTrack>& tracks, const CdText& album = {});
    ~AudioDisc();
    AudioDisc(const AudioDisc&) = delete;
    AudioDisc& operator=(const AudioDisc&) = delete;

    burn::burn_disc* disc() const { return m_disc; }
    std::uint64_t bytes() const { return m_bytes; }  // what the tracks hold, padding included
    bool hasText() const { return m_hasText; }
    // One a track, in order, for the progress line's buffer figure.
    const std::vector<burn::burn_source*>& fifos() const { return m_fifos; }

private:
    void release();

    burn::burn_disc* m_disc = nullptr;
    std::vector<burn::burn_source*> m_sources;
    std::vector<burn::burn_source*> m_fifos;  // among m_sources
    std::uint64_t m_bytes = 0;
    bool m_hasText = false;
};

// Writes the tracks as the disc's one session and closes it. Says on standard output when it
// falls back to track at once; throws Failure when the disc takes neither way or the write
// fails.
// options: the speed, a test write and the progress label; the write type is chosen here.
void writeAudioSession(burn::burn_drive* drive, const std::vector<AudioTrack>& tracks, const CdText& album,
                       const SessionOptions& options);

}  // namespace tarnovix::platform
