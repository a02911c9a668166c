#pragma once
// What a file on disk was when a write took it in, to tell afterwards whether it changed while
// it was read: a file cut short mid-burn is read as zeros (or whatever the reader's buffer
// held) at its old length, one that grew is cut, and neither library says so.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace tarnovix::platform {

struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t bytes = 0;  // what the write takes of it
    struct timespec modified {};
};

FileState fileStateOf(const struct stat& st);

// Throws Failure "<path> changed while it was written: it was 600.00 MB and is now 1.00 MB"
// (or that it was replaced, removed or modified) when path is no longer what `was` describes.
void requireUnchanged(const std::string& path, const FileState& was);

}  // namespace tarnovix::platform
