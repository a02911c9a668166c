#pragma once
// drutil verify: reads back what a burn wrote, through the same reading code as a copy, and
// compares it with what was written. A data disc is held to the checksums its burn recorded
// (Checksums.h); an Audio CD to the samples of the files it was burnt from, allowing for the
// drive's read offset (ReadOffset.h). The first block that differs fails the verify, named
// with the file or track it belongs to.

#include <filesystem>
#include <string>

namespace tarnovix::platform {

// "Verified: <blocks> blocks match what was written."
void verifyChecksumsCommand(const std::filesystem::path& checksums, const std::string& drive);
// The tracks of `drutil burn -audio folder`, and of `drutil burn -cue image.cue`.
// "Verified: <n> tracks match what was written (read offset <s> samples)."
void verifyAudioCommand(const std::filesystem::path& folder, const std::string& drive);
void verifyCueSheetCommand(const std::filesystem::path& cue, const std::string& drive);

}  // namespace tarnovix::platform
