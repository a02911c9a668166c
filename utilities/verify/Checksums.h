#pragma once
// What a burn records so that `drutil verify` can tell later whether the disc holds what was
// written, without the files it was made of. Two kinds, by who makes the stream the drive
// takes:
//
// - A stream our own code hands the drive (an image): one XXH3 (64 bits) per 2048-byte block,
//   taken by a source of ours as the drive reads it. XXH3 is no cryptographic hash: it only
//   has to catch what goes wrong on the way to a disc, and cost next to nothing beside the
//   write.
// - A data session, whose stream libisoburn and libisofs make: libisofs writes MD5 tags into
//   the session itself (after the volume descriptors, after the directory tree, and at the
//   session's end; on media that libisoburn grows by emulation also into the copy of the
//   volume descriptors at block 0), and the session is held to them (Md5Tags.h).
//
// The file (written only after a burn that succeeded, complete before it takes its name):
//     tarnovix-checksums 1
//     start <the block of the disc where the written stream begins>
//     blocks <how many blocks it holds, at least one>
// then for an image one hash a line, 16 lower-case hex digits, for each block in order; for a
// data session the line
//     md5-tags
// and for each file the session added a pair of lines
//     file <its path on the disc>
//     from <the file it was made of>
// which a verify reads only to name the block in which a file that fails the MD5 tags
// differs (Verify.h). In these paths a backslash is written \\ and a line break \n.

#include "common/SafeFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace burn {
struct burn_source;
}  // namespace burn

namespace tarnovix::platform {

std::uint64_t blockHash(const void* block);  // one 2048-byte block

// Collects the hashes of a stream, block by block, as it is handed on in pieces of any size.
// A last piece shorter than a block is hashed as the drive writes it: padded with zeros.
class BlockChecksums {
public:
    void add(const unsigned char* data, std::size_t bytes);
    // The hashes so far, the last short block included.
    std::vector<std::uint64_t> hashes() const;

private:
    std::vector<std::uint64_t> m_hashes;
    std::vector<unsigned char> m_partial;
};

// A source that hands on what inner gives, unchanged, and hashes it into `into` as it passes.
// It holds a reference to inner; the caller holds the one it is made with (burn_source_free).
// Null when it cannot be made.
burn::burn_source* newHashingSource(burn::burn_source* inner, std::shared_ptr<BlockChecksums> into);

// A file a data session added, and the file on disk it was made of.
struct SourcedFile {
    std::string discPath;    // "/Photos/beach.jpg"
    std::string sourcePath;  // "/home/ann/Pictures/Photos/beach.jpg"
    bool operator==(const SourcedFile&) const = default;
};

struct ChecksumRecord {
    enum class Kind { Blocks, Md5Tags };
    Kind kind = Kind::Blocks;
    std::uint64_t start = 0;
    std::uint64_t blocks = 0;
    std::vector<std::uint64_t> hashes;  // Blocks: one for each block
    std::vector<SourcedFile> files;     // Md5Tags: what the session's files were made of
};

// What a burn that was asked for checksums learns as it writes: filled in by the code that
// hands the drive its blocks, made into the record once the burn has succeeded.
struct BurnChecksums {
    // An image: its blocks, hashed as the drive takes them (newHashingSource).
    std::shared_ptr<BlockChecksums> hashed = std::make_shared<BlockChecksums>();
    // A data session: held to the MD5 tags libisofs wrote into it.
    bool md5Tags = false;
    std::vector<SourcedFile> files;
    // The blocks the drive was given to write, and (MD5 tags) how many libburn took from the
    // image generator.
    std::uint64_t blocksGiven = 0;
    std::uint64_t blocksTaken = 0;
};

// The record of what the burn wrote from block start on. Throws Failure saying why when it
// would not hold exactly the blocks the drive was given: none, or another count.
ChecksumRecord recordOfBurn(const BurnChecksums& burn, std::uint64_t start);

std::string checksumFileText(const ChecksumRecord& record);
// Throws Failure naming `shown` and the line that is wrong; a record of no blocks is refused.
ChecksumRecord parseChecksumFile(const std::string& text, const std::string& shown);
ChecksumRecord readChecksumFile(const std::filesystem::path& file);
// The size of the file of a record of this kind, start, block count and files, before its
// hashes are known.
std::uint64_t checksumFileBytes(const ChecksumRecord& shape);

// Where a burn's checksum file goes, made sure of before anything is written, so that a
// write-once disc is never closed only for its checksums to fail afterwards: the name holds
// nothing or a plain file (replaced, as cp replaces one), the folder takes a new file (made
// beside the name, .name.new, at once) and, once the burn's size is known, holds all of it
// (the space is allocated then). The file takes its name only when it is complete.
class ChecksumFileOutput {
public:
    // Throws Failure naming the file and why it cannot be written.
    explicit ChecksumFileOutput(const std::filesystem::path& file);
    // Throws Failure when the folder's file system has no room for a file of that size.
    void reserve(std::uint64_t bytes);
    void commit(const ChecksumRecord& record);

private:
    std::filesystem::path m_file;
    std::unique_ptr<ExclusiveTemporary> m_temp;
};

}  // namespace tarnovix::platform
