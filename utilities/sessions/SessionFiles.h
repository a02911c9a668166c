#pragma once
// Which files of a data session hold which blocks of the disc, from the session's own ISO 9660
// tree as libisoburn loads it: a verify that finds bad blocks names what they spoil.

#include <cstdint>
#include <string>
#include <vector>

namespace burn {
struct burn_drive;
}  // namespace burn

namespace tarnovix::platform {

struct FileExtent {
    std::uint64_t block = 0;
    std::uint64_t bytes = 0;
};

struct SessionFile {
    std::string path;                 // on the disc: "/Photos/beach.jpg"
    std::vector<FileExtent> extents;  // where its data lies, in the order of its bytes
};

// drive: acquired through libisoburn, no image loaded from it yet. The files (with data) of the
// session that starts at sessionStart, earlier sessions' files it keeps included; none when
// its tree cannot be loaded. The MD5 tags are not looked at: the tree of a session that fails
// them is still loaded, to name what it holds.
std::vector<SessionFile> sessionFiles(burn::burn_drive* drive, std::uint64_t sessionStart);

// The paths of the files whose data lies, in part at least, in blocks first to last.
std::vector<std::string> filesWithin(const std::vector<SessionFile>& files, std::uint64_t first, std::uint64_t last);

}  // namespace tarnovix::platform
