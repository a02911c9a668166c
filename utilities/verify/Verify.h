#pragma once
// drutil verify: reads back what a burn wrote, through the same reading code as a copy, and
// compares it with what was written. An image is held to the checksums its burn recorded, a
// data session to the MD5 tags libisofs wrote into it (Checksums.h, Md5Tags.h); an Audio CD to
// the samples of the files it was burnt from, allowing for the drive's read offset
// (ReadOffset.h). What does not match fails the verify, named with the file or track it
// belongs to: the first block that differs, or the blocks a tag does not match when the
// files the session was made of cannot tell which of them went bad.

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
