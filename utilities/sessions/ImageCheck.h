#pragma once
// What a disc reader finds at the start of an image or a medium: an ISO 9660 or UDF file
// system that it would mount, or else what is there instead, in words for a failure line.
// An image burn refuses anything else before a drive is touched, so that a write-once disc
// is never closed over garbage; an erase reads its result back with the same words.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnovix::platform {

// One 2048-byte block; shorter or empty where it cannot be read (past the end, read error).
using BlockReader = std::function<std::string(std::uint64_t block)>;

enum class Content {
    Unreadable,       // not even block 0 could be read
    Zeros,            // zeros wherever a file system would begin
    Iso9660,          // mountable
    Udf,              // mountable
    DamagedIso9660,   // ISO 9660 descriptors that a reader would refuse (see problem)
    DamagedUdf,       // a UDF recognition sequence that a reader would refuse (see problem)
    OtherFileSystem,  // HFS+, ext, FAT, a partition table ...: nothing a disc reader mounts
    Text,
    UnknownData,
};

struct FileSystemFound {
    Content content = Content::Unreadable;
    // A noun phrase: "an ISO 9660 file system", "an HFS+ volume (a Mac disk image)", "text".
    std::string what;
    // For damaged ones, why a reader would refuse it: "it is cut short: ...".
    std::string problem;
    bool mountable() const { return content == Content::Iso9660 || content == Content::Udf; }
};

// Reads the volume descriptors from block 16 on (and the UDF anchor at block 256) of a
// medium or image that holds totalBlocks blocks.
FileSystemFound findFileSystem(const BlockReader& read, std::uint64_t totalBlocks);

// hdiutil burn's check before any drive is grabbed: throws Failure saying what the image
// holds unless it is a raw image with an ISO 9660 or UDF file system that a reader mounts.
void requireMountableImage(const std::filesystem::path& image, std::uint64_t bytes);

}  // namespace tarnovix::platform
