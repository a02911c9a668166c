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

bool allZeros(const char* data) { return data[0] == 0 && std::memcmp(data, data + 1, kBlockBytes - 1) == 0; }

}  // namespace

Md5TagWalk::Md5TagWalk(Area area, std::uint64_t start, std::uint64_t blocks)
    : m_area(area), m_start(start), m_end(start + blocks), m_covered(start)
{
    m_verdict.rangeStart = start;
    if (iso_md5_start(&m_md5) < 0)
        m_md5 = nullptr;
}

Md5TagWalk::~Md5TagWalk()
{
    if (m_md5) {
        char ignored[16];
        iso_md5_end(&m_md5, ignored);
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
    m_expect = Expect::Failed;
    m_verdict.first = first;
    m_verdict.last = last;
    return false;
}

bool Md5TagWalk::checkTag(std::uint64_t block, int type, const char* md5, std::uint32_t rangeStart,
                          std::uint32_t rangeSize)
{
    // A tag that claims other blocks than the walk's is no tag of this session.
    if (rangeStart != m_start || rangeSize != block - m_start)
        return fail(block, block);
    void* copy = nullptr;
    char computed[16];
    if (!m_md5 || iso_md5_clone(m_md5, &copy) < 0 || iso_md5_end(&copy, computed) < 0)
        return fail(block, block);
    if (!iso_md5_match(computed, const_cast<char*>(md5))) {
        m_verdict.tag = block;
        m_verdict.tagType = type;
        m_verdict.md5.assign(md5, 16);
        return fail(m_covered, block - 1);
    }
    m_covered = block + 1;
    return true;
}

bool Md5TagWalk::takeOne(std::uint64_t block, const char* data)
{
    if (m_expect == Expect::Failed)
        return false;
    if (m_expect == Expect::Zeros)
        return allZeros(data) || fail(block, block);

    const int wanted = m_expect == Expect::SuperblockTag
                           ? (m_area == Area::CopyAtZero ? kRelocatedSuperblockTag : kSuperblockTag)
                       : m_expect == Expect::TreeTag ? kTreeTag
                                                     : kSessionTag;
    // Where a tag may be: after the system area while the superblock tag is looked for, else
    // where the tag before said, or (it said nothing) anywhere on.
    const bool mayHoldTag =
        m_expect == Expect::SuperblockTag ? block > m_start + kSystemAreaBlocks : m_nextTag == 0 || block == m_nextTag;
    if (mayHoldTag) {
        int type = 0;
        std::uint32_t pos = 0, rangeStart = 0, rangeSize = 0, next = 0;
        char md5[16];
        const int r =
            iso_util_decode_md5_tag(const_cast<char*>(data), &type, &pos, &rangeStart, &rangeSize, &next, md5, 0);
        if (r < 0)
            return fail(block, block);  // a tag whose own checksum fails
        const bool isTag = r == 1 && pos == block;
        // A later tag where the superblock tag is looked for: that one is lost, and nothing
        // up to here can be told good.
        if (isTag && type != wanted)
            return m_expect == Expect::SuperblockTag ? fail(m_start, block) : fail(block, block);
        if (isTag) {
            if (!checkTag(block, type, md5, rangeStart, rangeSize))
                return false;
            if (type == kSessionTag || type == kRelocatedSuperblockTag) {
                // The MD5 ends with the tag; after it only zeros.
                m_verdict.shows = next;
                m_expect = Expect::Zeros;
                return true;
            }
            m_nextTag = next;
            if (m_nextTag != 0 && (m_nextTag <= block || m_nextTag >= m_end))
                return fail(block, block);  // a tag that points off the walk
            m_expect = type == kSuperblockTag ? Expect::TreeTag : Expect::SessionTag;
        } else if (m_expect != Expect::SuperblockTag && m_nextTag != 0 && block == m_nextTag) {
            return fail(block, block);  // no tag where the one before said
        }
    }
    if (m_expect == Expect::SuperblockTag && block + 1 >= m_start + kHeadBlocks) {
        m_verdict.tagless = true;
        return fail(m_start, block);  // no tag after the volume descriptors
    }
    if (m_md5)
        iso_md5_compute(m_md5, const_cast<char*>(data), static_cast<int>(kBlockBytes));
    return true;
}

Md5Verdict Md5TagWalk::verdict() const
{
    Md5Verdict v = m_verdict;
    switch (m_expect) {
    case Expect::Zeros: v.matches = true; break;
    case Expect::Failed: break;
    default:
        // The blocks ran out before the last tag: none of those after the last matching one
        // can be told good.
        v.first = m_covered;
        v.last = m_end > m_start ? m_end - 1 : m_start;
        break;
    }
    return v;
}

}  // namespace tarnovix::platform
