#pragma once
// What a drive holds: the kinds of media we know (one table, read by every caller), the
// state of a medium, and the status text the application searches for its words.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnovix::platform {

constexpr std::uint64_t kBlockBytes = 2048;        // one data block
constexpr std::uint64_t kAudioSectorBytes = 2352;  // one CD-DA sector

enum class Family { CD, DVD, BD };

enum class Recording {
    WriteOnce,     // CD-R, DVD-R, DVD+R, BD-R: sessions appended until closed
    Rewritable,    // CD-RW, DVD-RW: sequential like write-once, but can be blanked
    Overwritable,  // DVD+RW, DVD-RAM, BD-RE: random access, written over in place
    ReadOnly,      // pressed discs
};

struct MediumKind {
    std::string_view name;  // as the status text and the virtual `medium` file spell it
    Family family;
    Recording recording;
    std::uint64_t nominalBlocks;          // capacity of the common single-layer disc
    std::span<const double> usualSpeeds;  // write speeds (x) that drives commonly offer for it
};

std::span<const MediumKind> mediumKinds();
const MediumKind* findMediumKind(std::string_view name);

enum class DiscState { Blank, Appendable, Closed };
std::string_view stateName(DiscState state);
bool parseStateName(std::string_view name, DiscState& state);

// A value type describing the medium in a drive; cheap to copy. Fields after `present`
// mean something only when a medium is present; `kind` is null for a medium we do not know.
struct MediumInfo {
    bool present = false;
    const MediumKind* kind = nullptr;
    DiscState state = DiscState::Blank;
    bool formatted = true;  // overwritable kinds only: unformatted ones get formatted first
    int sessions = 0;
    int tracks = 0;
    std::uint64_t usedBlocks = 0;
    std::uint64_t freeBlocks = 0;
    std::uint64_t nextWritableBlock = 0;  // where a new session starts (appendable media)
    std::vector<double> speeds;           // write speeds the drive offers for it, in x, ascending

    // Data can be written now: blank or appendable, or an overwritable kind.
    bool writableNow() const;
    // The medium can be blanked or formatted.
    bool erasable() const;
    // A raw image or an audio session needs the whole medium from its start.
    bool writableFromStart() const;
    bool isCD() const { return kind && kind->family == Family::CD; }
};

// "2.4x" and "16x": a speed as the status text and the messages write it.
std::string speedText(double x);

// The status text: "No Media Inserted", or lines naming the medium. It never names the
// drive. Its Writability line begins with "writable" exactly when writableNow(), and says
// "erasable" exactly when erasable(), never in a negative sense:
// "writable", "writable, erasable", "erasable (the disc is closed: ...)", "read-only (...)".
std::string statusText(const MediumInfo& medium);
// The same facts in the machine form (common/StatusKeys.h): present, kind, and, with a
// medium, type, state, sessions, tracks, used_blocks, free_blocks, writable_now, erasable and
// speeds (fastest first), as statusText says them.
std::string statusKeys(const MediumInfo& medium);

}  // namespace tarnovix::platform
