#include "sessions/Md5Tags.h"

#include "drives/BurnApi.h"
#include "drives/Media.h"

#include <cstring>

namespace tarnovix::platform {

namespace {

constexpr int kSessionTag = 1;
constexpr int kSuperblockTag = 2;
constexpr int kTreeTag = 3;
constexpr int kRelocatedSuperblockTag = 4;
// The system area and the volume descriptors: the superblock tag follows them within the
// first 64 KiB of a session, after block 16 (as xorriso looks for it).
constexpr std::uint64_t kSystemAreaBlocks = 16;
constexpr std::uint64_t kHeadBlocks = 32;

bool allZeros(const char* data)
{
    return data[0] == 0 && std::memcmp(data, data + 1, kBlockBytes - 1) == 0;
}

}  // namespace

Md5TagWalk::Md5TagWalk(Area area, std::uint64_t start, std::uint64_t blocks)
    : area_(area), start_(start), end_(start + blocks), covered_(start)
{
    verdict_.rangeStart = start;
    if (iso_md5_start(&md5_) < 0)
        md5_ = nullptr;
}

Md5TagWalk::~Md5TagWalk()
{
    if (md5_) {
        char ignored[16];
        iso_md5_end(&md5_, ignored);
    }
}

bool Md5TagWalk::take(std::uint64_t block, const char* data, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i)
        if (!takeOne(block + i, data + i * kBlockBytes))
            return false;
    return true;
}

bool Md5TagWalk::fail(std::uint64_t first, std::uint64_t last)
{
    expect_ = Expect::Failed;
    verdict_.first = first;
    verdict_.last = last;
    return false;
}

bool Md5TagWalk::checkTag(std::uint64_t block, int type, const char* md5, std::uint32_t rangeStart,
                          std::uint32_t rangeSize)
{
    // A tag that claims other blocks than the walk's is no tag of this session.
    if (rangeStart != start_ || rangeSize != block - start_)
        return fail(block, block);
    void* copy = nullptr;
    char computed[16];
    if (!md5_ || iso_md5_clone(md5_, &copy) < 0 || iso_md5_end(&copy, computed) < 0)
        return fail(block, block);
    if (!iso_md5_match(computed, const_cast<char*>(md5))) {
        verdict_.tag = block;
        verdict_.tagType = type;
        verdict_.md5.assign(md5, 16);
        return fail(covered_, block - 1);
    }
    covered_ = block + 1;
    return true;
}

bool Md5TagWalk::takeOne(std::uint64_t block, const char* data)
{
    if (expect_ == Expect::Failed)
        return false;
    if (expect_ == Expect::Zeros)
        return allZeros(data) || fail(block, block);

    const int wanted = expect_ == Expect::SuperblockTag
                           ? (area_ == Area::CopyAtZero ? kRelocatedSuperblockTag : kSuperblockTag)
                       : expect_ == Expect::TreeTag ? kTreeTag
                                                    : kSessionTag;
    // Where a tag may be: after the system area while the superblock tag is looked for, else
    // where the tag before said, or (it said nothing) anywhere on.
    const bool mayHoldTag = expect_ == Expect::SuperblockTag ? block > start_ + kSystemAreaBlocks
                                                             : nextTag_ == 0 || block == nextTag_;
    if (mayHoldTag) {
        int type = 0;
        std::uint32_t pos = 0, rangeStart = 0, rangeSize = 0, next = 0;
        char md5[16];
        const int r = iso_util_decode_md5_tag(const_cast<char*>(data), &type, &pos, &rangeStart, &rangeSize, &next,
                                              md5, 0);
        if (r < 0)
            return fail(block, block);  // a tag whose own checksum fails
        const bool isTag = r == 1 && pos == block;
        // A later tag where the superblock tag is looked for: that one is lost, and nothing
        // up to here can be told good.
        if (isTag && type != wanted)
            return expect_ == Expect::SuperblockTag ? fail(start_, block) : fail(block, block);
        if (isTag) {
            if (!checkTag(block, type, md5, rangeStart, rangeSize))
                return false;
            if (type == kSessionTag || type == kRelocatedSuperblockTag) {
                // The MD5 ends with the tag; after it only zeros.
                verdict_.shows = next;
                expect_ = Expect::Zeros;
                return true;
            }
            nextTag_ = next;
            if (nextTag_ != 0 && (nextTag_ <= block || nextTag_ >= end_))
                return fail(block, block);  // a tag that points off the walk
            expect_ = type == kSuperblockTag ? Expect::TreeTag : Expect::SessionTag;
        } else if (expect_ != Expect::SuperblockTag && nextTag_ != 0 && block == nextTag_) {
            return fail(block, block);  // no tag where the one before said
        }
    }
    if (expect_ == Expect::SuperblockTag && block + 1 >= start_ + kHeadBlocks) {
        verdict_.tagless = true;
        return fail(start_, block);  // no tag after the volume descriptors
    }
    if (md5_)
        iso_md5_compute(md5_, const_cast<char*>(data), static_cast<int>(kBlockBytes));
    return true;
}

Md5Verdict Md5TagWalk::verdict() const
{
    Md5Verdict v = verdict_;
    switch (expect_) {
    case Expect::Zeros: v.matches = true; break;
    case Expect::Failed: break;
    default:
        // The blocks ran out before the last tag: none of those after the last matching one
        // can be told good.
        v.first = covered_;
        v.last = end_ > start_ ? end_ - 1 : start_;
        break;
    }
    return v;
}

}  // namespace tarnovix::platform
