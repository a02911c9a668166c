#pragma once
// Checksums of what a burn writes: one XXH3 (64 bits) per 2048-byte block of the stream that
// goes to the disc, taken while it passes to the drive, so that `drutil verify` can tell later
// whether the disc holds what was written without the files it was made of. XXH3 is no
// cryptographic hash: it only has to catch what goes wrong on the way to a disc, and cost
// next to nothing beside the write.
//
// The file (written only after a burn that succeeded, complete before it takes its name):
//     tarnovix-checksums 1
//     start <the block of the disc where the written stream begins>
//     blocks <how many blocks it holds>
//     <one hash a line, 16 lower-case hex digits, for each block in order>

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
    std::vector<std::uint64_t> hashes_;
    std::vector<unsigned char> partial_;
};

struct ChecksumRecord {
    std::uint64_t start = 0;
    std::vector<std::uint64_t> hashes;
};

std::string checksumFileText(const ChecksumRecord& record);
// Throws Failure naming `shown` and the line that is wrong.
ChecksumRecord parseChecksumFile(const std::string& text, const std::string& shown);
ChecksumRecord readChecksumFile(const std::filesystem::path& file);
// Complete beside the file first, then renamed over it.
void writeChecksumFile(const std::filesystem::path& file, const ChecksumRecord& record);

// A source that hands on what inner gives, unchanged, and hashes it into `into` as it passes.
// It holds a reference to inner; the caller holds the one it is made with (burn_source_free).
// Null when it cannot be made.
burn::burn_source* newHashingSource(burn::burn_source* inner, std::shared_ptr<BlockChecksums> into);

// While one is alive, every source libisoburn gives the track of a session it prepares gets
// a hashing source before it. Only one at a time; a null `into` hashes nothing.
class HashTrackSources {
public:
    explicit HashTrackSources(std::shared_ptr<BlockChecksums> into);
    ~HashTrackSources();
    HashTrackSources(const HashTrackSources&) = delete;
    HashTrackSources& operator=(const HashTrackSources&) = delete;
};

}  // namespace tarnovix::platform
