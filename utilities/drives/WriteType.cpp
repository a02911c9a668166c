/*
 * Reduces libburn's refusal texts to one readable clause and picks the audio write type from two
 * verdicts, so the choice travels with its explanation: empty for session at once, a note for the
 * fallback, both refusals when neither works.
 */
#include "drives/WriteType.h"

namespace tarnovix::platform {

std::string plainReasons(const std::string& libburnReasons)
{
    // libburn lists them as "SAO: a, b, \nTAO: c, ": groups named by their write type.
    std::string text;
    std::size_t start = 0;
    while (start < libburnReasons.size()) {
        std::size_t end = libburnReasons.find_first_of(",\n", start);
        if (end == std::string::npos)
            end = libburnReasons.size();
        std::string part = libburnReasons.substr(start, end - start);
        start = end + 1;
        const auto colon = part.find(": ");
        // The prefix goes only when capitals, spaces or hyphens alone stand before the colon:
        // "SAO: a" becomes "a", while "Bad speed: 4" stays whole, as its first lower-case letter
        // ends the search early.
        if (colon != std::string::npos && part.find_first_not_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZ-") == colon)
            part.erase(0, colon + 2);
        const auto b = part.find_first_not_of(" \t");
        // Each group ends in ", ", which leaves a part of blanks or nothing; without this skip the
        // clause would hold empty reasons.
        if (b == std::string::npos)
            continue;
        const auto e = part.find_last_not_of(" \t");
        text += (text.empty() ? "" : ", ") + part.substr(b, e - b + 1);
    }
    return text.empty() ? std::string("libburn gave no reason") : text;
}

AudioWriteChoice chooseAudioWriteType(const WriteTypeCheck& sessionAtOnce, const WriteTypeCheck& trackAtOnce)
{
    if (sessionAtOnce.accepted)
        return {AudioWriteType::SessionAtOnce, {}};
    const std::string refused = plainReasons(sessionAtOnce.reasons);
    if (trackAtOnce.accepted)
        return {AudioWriteType::TrackAtOnce, "Writing track at once: the drive or the disc refuses session at once (" +
                                                 refused +
                                                 "), so the drive puts two seconds of silence before every track."};
    return {std::nullopt, "the disc cannot be written as an Audio CD: session at once is refused (" + refused +
                              "), and so is track at once (" + plainReasons(trackAtOnce.reasons) + ")"};
}

}  // namespace tarnovix::platform
