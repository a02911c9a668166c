#pragma once
// Which file of a data session holds a block of the disc, from the session's own ISO 9660
// tree as libisoburn loads it: a verify that finds a bad block names what it spoils.

#include <cstdint>
#include <optional>
#include <string>

namespace burn {
struct burn_drive;
}  // namespace burn

namespace tarnovix::platform {

// drive: acquired through libisoburn, no image loaded from it yet. The path on the disc
// ("/Photos/beach.jpg") of the file whose data extents hold block, in the session that
// starts at sessionStart; none when no file's do (the file system's own records, padding)
// or the session's tree cannot be loaded.
std::optional<std::string> fileHoldingBlock(burn::burn_drive* drive, std::uint64_t sessionStart, std::uint64_t block);

}  // namespace tarnovix::platform
