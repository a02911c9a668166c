#pragma once
// The MD5 tags that libisofs writes into a session (iso_write_opts_set_record_md5), walked as
// xorriso -check_md5 walks them, with libisofs' own decoding and MD5:
//
// - In a session starting at block S: the superblock tag in one of the blocks after the volume
//   descriptors (before S + 32), then the tree tag after the directory tree, where the
//   superblock tag says, then the session tag after the files' data, where the tree tag says.
//   Each holds the MD5 of the blocks from S up to itself.
// - On media that libisoburn grows by emulation (overwritable discs, files), blocks 0 to 31
//   hold a copy of the newest session's system area and volume descriptors, ended by a
//   relocated superblock tag that holds the MD5 of the blocks from 0 up to itself and names
//   the session the copy shows.
//
// Whatever a tag does not cover, up to the end of the blocks walked (the rest of the copy, a
// session's padding after its tag), must be zeros: libisofs and libisoburn write nothing else
// there on the discs we write.

#include <cstdint>
#include <optional>
#include <string>

namespace tarnovix::platform {

struct Md5Verdict {
    bool matches = false;
    // Where it does not: the blocks first to last. With a tag, they differ from the MD5 that
    // the tag in that block holds for them (the blocks before first matched an earlier tag);
    // without, they hold something else than the tag or the zeros they should.
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::optional<std::uint64_t> tag;
    int tagType = 0;  // libisofs' tag type of that tag: 1 session, 2 superblock, 3 tree
    std::string md5;  // the 16 bytes that tag holds
    // Where the walk's MD5s begin.
    std::uint64_t rangeStart = 0;
    // The copy at block 0: the session it shows (the relocated tag's next tag).
    std::uint64_t shows = 0;
    // Not one tag, whole or damaged, where the first should be: written without tags.
    bool tagless = false;
};

class Md5TagWalk {
public:
    enum class Area { Session, CopyAtZero };
    // A session of `blocks` blocks from block start on, or the copy at blocks 0 to 31.
    Md5TagWalk(Area area, std::uint64_t start, std::uint64_t blocks);
    ~Md5TagWalk();
    Md5TagWalk(const Md5TagWalk&) = delete;
    Md5TagWalk& operator=(const Md5TagWalk&) = delete;

    // The next n blocks, in order from start on. False once the walk has found what does not
    // match: the rest need not be read.
    bool take(std::uint64_t block, const char* data, std::uint64_t n);
    // Once every block was taken (or take returned false).
    Md5Verdict verdict() const;

private:
    enum class Expect { SuperblockTag, TreeTag, SessionTag, Zeros, Failed };
    bool takeOne(std::uint64_t block, const char* data);
    bool fail(std::uint64_t first, std::uint64_t last);
    bool checkTag(std::uint64_t block, int type, const char* md5, std::uint32_t rangeStart, std::uint32_t rangeSize);

    Area m_area;
    std::uint64_t m_start;
    std::uint64_t m_end;
    Expect m_expect = Expect::SuperblockTag;
    std::uint64_t m_nextTag = 0;  // where the next tag must be (0: not said)
    std::uint64_t m_covered = 0;  // the blocks before this matched a tag
    void* m_md5 = nullptr;        // libisofs' MD5 context, from m_start on
    Md5Verdict m_verdict;
};

}  // namespace tarnovix::platform
