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
//
// Neither side holds an image's hashes whole, whatever the disc's size: a burn writes them
// into the file as they are taken (BlockChecksums, ChecksumFileOutput::streamHashes), a verify
// reads them from it a piece at a time as the disc is read (ChecksumFileReader). A verify
// reads the file twice, first only to check it, so that a file that is not one is refused
// before any drive is touched.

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
// They are held in memory until streamTo names a file for them; from then on they go there
// as the lines of a checksum file, a megabyte at a time, and only that buffer is held.
class BlockChecksums {
public:
    void add(const unsigned char* data, std::size_t bytes);
    // How many hashes so far, the last short block included.
    std::uint64_t count() const;
    // The hashes so far, the last short block included; empty once they are streamed.
    std::vector<std::uint64_t> hashes() const;

    // The hashes go to fd from byte offset on, one line of 16 hex digits each. Named before
    // the first block is added; fd stays open until the hashes are flushed (or forgotten,
    // with -1).
    void streamTo(int fd, std::uint64_t offset);
    bool streamed() const { return m_fd >= 0; }
    // Writes what is left of them, the last short block's hash included, and returns the
    // offset after the last line; throws Failure saying why a write of them failed.
    std::uint64_t flush();

private:
    void take(std::uint64_t hash);
    void writeLines();

    std::vector<std::uint64_t> m_hashes;  // until they are streamed
    std::vector<unsigned char> m_partial;
    std::uint64_t m_count = 0;  // full blocks hashed
    int m_fd = -1;
    std::uint64_t m_at = 0;  // where the buffered lines go
    std::vector<char> m_lines;
    int m_error = 0;  // of a write of them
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
    std::vector<std::uint64_t> hashes;  // Blocks: one for each block, unless streamed
    std::vector<SourcedFile> files;     // Md5Tags: what the session's files were made of
    // Blocks of a burn: the hashes, streamed into the checksum file as they were taken.
    std::shared_ptr<BlockChecksums> streamed;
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

// Of a record whose hashes were streamed, the header.
std::string checksumFileText(const ChecksumRecord& record);
// Throws Failure naming `shown` and the line that is wrong; a record of no blocks is refused.
ChecksumRecord parseChecksumFile(const std::string& text, const std::string& shown);
ChecksumRecord readChecksumFile(const std::filesystem::path& file);

// A checksum file read as a verify goes: its header (and a data session's files) at once, an
// image's hashes as they are wanted, a bounded piece of the file at a time. Refuses what
// readChecksumFile refuses, with the same failure, before anything is asked of it.
class ChecksumFileReader {
public:
    explicit ChecksumFileReader(const std::filesystem::path& file);
    ~ChecksumFileReader();
    ChecksumFileReader(const ChecksumFileReader&) = delete;
    ChecksumFileReader& operator=(const ChecksumFileReader&) = delete;

    // Blocks: without its hashes, which next() gives.
    const ChecksumRecord& record() const { return m_record; }
    // The next n hashes of the blocks, in order, into out; throws Failure when the file has
    // changed since it was checked and holds no more of them.
    void next(std::uint64_t* out, std::size_t n);

private:
    enum class Line { Hash, End, Wrong };
    void readHeader(const std::filesystem::path& file);
    Line hashLine(std::uint64_t& hash);
    bool refill();
    void rewind();

    std::string m_shown;
    ChecksumRecord m_record;
    int m_fd = -1;
    std::uint64_t m_hashesAt = 0;  // where the hashes begin in the file
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    std::uint64_t m_line = 0;  // of the last hash line read
};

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
    // The hashes of a burn of this shape (Blocks: its start and block count) go into the file
    // as they are taken, after the header the record will have.
    void streamHashes(const ChecksumRecord& shape, std::shared_ptr<BlockChecksums> hashes);
    void commit(const ChecksumRecord& record);
    ~ChecksumFileOutput();

private:
    void commitStreamed(const ChecksumRecord& record);

    std::filesystem::path m_file;
    std::unique_ptr<ExclusiveTemporary> m_temp;
    std::shared_ptr<BlockChecksums> m_streamed;
    std::uint64_t m_hashesAt = 0;
};

}  // namespace tarnovix::platform
