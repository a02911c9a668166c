#pragma once
// libburn for this process: started once, messages queued for our failure lines, and the
// one routine that writes a session of tracks to a grabbed drive. Used by the real drives
// and by the virtual drives' data path (libburn's stdio pseudo-drive).

#include "BurnApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarnovix::platform {

// Starts libburn on first use; burn_finish() runs at exit.
void ensureLibburn();

// The most severe queued libburn message since the last call ("" when none). The queue
// is emptied.
std::string takeLibburnMessages();

struct TrackToWrite {
    burn::burn_source* source = nullptr;  // a reference is taken; the caller keeps its own
    int mode = BURN_MODE1;                // BURN_MODE1 (2048-byte blocks) or BURN_AUDIO
    std::uint64_t bytes = 0;
    // The image generator has a ring buffer and a thread of its own; a file source gets a
    // libburn fifo, which reads it in large pieces ahead of the drive.
    bool hasOwnBuffer = false;
};

struct SessionOptions {
    bool sessionAtOnce = false;  // required for audio; data lets libburn choose
    double bytesPerX = 0;        // 1x speed of the medium, for the progress lines
    std::string action = "Writing";
};

// Writes the tracks as one session and closes the disc. Prints progress; throws Failure
// with libburn's message when the drive did not write well.
void writeSession(burn::burn_drive* drive, const std::vector<TrackToWrite>& tracks,
                  const SessionOptions& options);

// Waits while the drive is busy (erasing, formatting), printing progress.
void waitForDrive(burn::burn_drive* drive, const std::string& action);

}  // namespace tarnovix::platform
