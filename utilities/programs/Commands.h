#pragma once
// The commands of both programs, over the drives: each checks what it can before touching
// a medium, does the work, and ends with one line saying what was done. Failures throw.

#include <filesystem>
#include <optional>
#include <string>

namespace tarnovix::platform {

struct DataPlan;
struct WriteSettings;

// What list, status and read -check print: lines for people, or the machine form of
// `-format keys` (common/StatusKeys.h).
enum class AnswerFormat { Human, Keys };

std::string listCommand(AnswerFormat format = AnswerFormat::Human);
std::string statusCommand(const std::string& drive, AnswerFormat format = AnswerFormat::Human);
// One data session: the plan's folders added to what the disc holds. With checksums, the
// blocks written are hashed into that file once the burn has succeeded (Checksums.h).
void burnDataCommand(const DataPlan& plan, const std::string& drive, const WriteSettings& settings,
                     const std::optional<std::filesystem::path>& checksums = std::nullopt);
// The data session burnDataCommand would write for the plan, measured and not written: a
// line "Size: N blocks of M free" (M: the room the burn checks it against) and a line for
// people. Without a disc that could take it, the session of a new disc: "Size: N blocks".
std::string sizeDataCommand(const DataPlan& plan, const std::string& drive);
void burnAudioCommand(const std::filesystem::path& folder, const std::string& drive, const WriteSettings& settings);
// A CUE sheet's raw image on a blank CD: its audio tracks as an Audio CD (a copied one), its
// one data track (MODE1/2048 or MODE1/2352) as a data CD, which checksums (a data track's only)
// lets drutil verify -checksums check, or that data track and audio tracks after it as a
// mixed-mode CD, track at once. The sheet and its files are checked before any drive is.
void burnCueSheetCommand(const std::filesystem::path& cue, const std::string& drive, const WriteSettings& settings,
                         const std::optional<std::filesystem::path>& checksums = std::nullopt);
// One line: "Readable sector by sector: ..." with what a copy would read, or "Not readable
// sector by sector: ..." with why not. In keys: readable, type, and copy, sessions, blocks or
// tracks, summary, or reason.
std::string readCheckCommand(const std::string& drive, AnswerFormat format = AnswerFormat::Human);
// Reads the disc for a copy: a data disc into image, an Audio CD into the CUE sheet and raw
// samples named after it (image.cue, image.bin).
void readCommand(const std::filesystem::path& image, const std::string& drive);
void eraseCommand(bool full, const std::string& drive);
void trayCommand(bool open, const std::string& drive);
// Without a drive: the first listed drive whose medium can take an image.
void burnImageCommand(const std::filesystem::path& image, const std::optional<std::string>& drive,
                      const WriteSettings& settings,
                      const std::optional<std::filesystem::path>& checksums = std::nullopt);

}  // namespace tarnovix::platform
