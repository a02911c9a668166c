#pragma once
// How an Audio CD is written. Session at once lays the tracks out exactly as CdLayout says
// (two seconds of silence before the first, none between the others). When the drive or the
// disc refuses it, track at once still makes an Audio CD, but the drive then puts two seconds
// of silence before every track: the choice is said on its own line.

#include <optional>
#include <string>

namespace tarnovix::platform {

enum class AudioWriteType { SessionAtOnce, TrackAtOnce };

// libburn's verdict on one write type for the session (burn_write_opts_auto_write_type
// checking the type that is set): accepted, or its reasons ("SAO: no SAO offered by drive and
// media, ").
struct WriteTypeCheck {
    bool accepted = false;
    std::string reasons;
};

struct AudioWriteChoice {
    std::optional<AudioWriteType> type;  // none: the disc cannot be written as an Audio CD
    std::string line;                    // the fallback's note, or why neither works
};

// Session at once when accepted; else track at once when accepted; else neither.
AudioWriteChoice chooseAudioWriteType(const WriteTypeCheck& sessionAtOnce, const WriteTypeCheck& trackAtOnce);

// libburn's reasons as one plain clause: "no SAO offered by drive and media".
std::string plainReasons(const std::string& libburnReasons);

}  // namespace tarnovix::platform
