/*
 * Decides from a few blocks whether an image or medium holds a file system that a disc reader
 * mounts, and words the refusal if not. findFileSystem tries ISO 9660, then UDF, and falls back to
 * signatures, zeros and text; a mountable result wins over a damaged one. The probes see the data
 * only through a BlockReader, where a short block means the end or a read error.
 * requireMountableImage supplies such a reader over a file and turns anything not mountable into a
 * Failure.
 */
#include "sessions/ImageCheck.h"

#include "common/Failure.h"
#include "drives/Media.h"
#include "common/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

namespace tarnovix::platform {

namespace {

using namespace std::string_view_literals;

// Both file systems begin their descriptors at 32 KiB, after a system area left to others.
constexpr std::uint64_t kFirstDescriptor = 16;
// A real descriptor set or recognition sequence has a handful; past this it is garbage.
constexpr std::uint64_t kMostDescriptors = 64;
// In blocks, like the descriptor positions: 256 * 2048 bytes is 512 KiB into the image.
constexpr std::uint64_t kUdfAnchor = 256;

// Descriptor types, found in the first byte of an ISO 9660 descriptor.
constexpr std::uint8_t kIsoPrimary = 1;
constexpr std::uint8_t kIsoTerminator = 255;
// Tag identifiers, found in the first two bytes of a UDF descriptor.
constexpr std::uint16_t kUdfAnchorTag = 2;
constexpr std::uint16_t kUdfPartitionTag = 5;
constexpr std::uint16_t kUdfTerminatingTag = 8;

// Signatures of what a disc reader does not mount, to say what an image holds instead.
// Earlier rows win: a FAT boot sector also ends in the MBR's 55 AA.
struct Signature {
    // In bytes from the start of the image. lookForOthers compares within the first two blocks
    // only, so a signature must end before byte 4096.
    std::size_t offset;
    std::string_view bytes;
    std::string_view what;
};
// The sv suffix keeps the length of each literal; as plain C strings, those with a NUL inside
// would be cut at it.
constexpr Signature kOtherContents[] = {
    {1024, "H+\0\4"sv, "an HFS+ volume (a Mac disk image)"},
    {1024, "HX\0\5"sv, "an HFSX volume (a Mac disk image)"},
    {512, "PM\0\0"sv, "an Apple partition map (a Mac disk image)"},
    {3, "NTFS    "sv, "an NTFS file system"},
    {82, "FAT32   "sv, "a FAT file system"},
    {54, "FAT"sv, "a FAT file system"},
    {1080, "\x53\xef"sv, "an ext2, ext3 or ext4 file system"},
    {512, "EFI PART"sv, "a GPT partition table (a hard-disk image)"},
    {510, "\x55\xaa"sv, "an MBR partition table (a hard-disk image)"},
};

// The cast to unsigned char comes first, or a byte of 0x80 and more would be sign-extended where
// char is signed. Nothing here checks the range: callers make sure that the block is whole.
std::uint32_t byteAt(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
// The bytes 00 08 read as 2048 here, and 08 00 read as 2048 in be16.
std::uint16_t le16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(byteAt(b, at) | byteAt(b, at + 1) << 8);
}
std::uint16_t be16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(byteAt(b, at) << 8 | byteAt(b, at + 1));
}
std::uint32_t le32(const std::string& b, std::size_t at) { return le16(b, at) | std::uint32_t(le16(b, at + 2)) << 16; }
std::uint32_t be32(const std::string& b, std::size_t at) { return std::uint32_t(be16(b, at)) << 16 | be16(b, at + 2); }

std::string blocks(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " block" : " blocks"); }

bool whole(const std::string& block) { return block.size() == kBlockBytes; }

// A volume descriptor of ISO 9660 (ECMA-119 8.1): type, "CD001", version 1.
bool isIsoDescriptor(const std::string& b) { return whole(b) && b.compare(1, 5, "CD001") == 0 && b[6] == 1; }

// Takes only the two damaged kinds; any content other than DamagedIso9660 is named as UDF.
FileSystemFound damaged(Content content, std::string problem)
{
    return {content, content == Content::DamagedIso9660 ? "an ISO 9660 file system" : "a UDF file system",
            std::move(problem)};
}

// Returns nullopt only when block 16 is no ISO 9660 descriptor at all. Once one is there, whatever
// is wrong further on is reported as damage, so that the user learns what is the matter with the
// image.
std::optional<FileSystemFound> lookForIso9660(const BlockReader& read, std::uint64_t total)
{
    if (!isIsoDescriptor(read(kFirstDescriptor)))
        return std::nullopt;
    std::string primary;
    // 0 stands for not found, which cannot be mistaken for a real one since the search starts at
    // block 16.
    std::uint64_t terminator = 0;
    for (std::uint64_t b = kFirstDescriptor; b < kFirstDescriptor + kMostDescriptors && !terminator; ++b) {
        const std::string d = read(b);
        if (!whole(d))
            return damaged(Content::DamagedIso9660, "it is cut short: its ISO 9660 volume descriptors stop at block " +
                                                        std::to_string(b) + " before their terminator");
        if (!isIsoDescriptor(d))
            return damaged(Content::DamagedIso9660, "its ISO 9660 volume descriptors are broken off at block " +
                                                        std::to_string(b) + " before their terminator");
        // The first primary descriptor counts; later copies are passed over.
        if (byteAt(d, 0) == kIsoPrimary && primary.empty())
            primary = d;
        if (byteAt(d, 0) == kIsoTerminator)
            terminator = b;
    }
    if (!terminator)
        return damaged(Content::DamagedIso9660, "its ISO 9660 volume descriptors never end in a terminator");
    if (primary.empty())
        return damaged(Content::DamagedIso9660, "its ISO 9660 volume descriptors hold no primary volume descriptor");
    // Both-endian fields (ECMA-119 8.4) must agree; the root record is 34 bytes and lies inside.
    const std::uint32_t volume = le32(primary, 80);
    // The size in blocks stands at byte 80 in little-endian and at 84 in big-endian order, the
    // block size likewise at 128 and 130. The root record starts at 156 with its own length, and
    // its block number follows at 158. A volume must reach past its own terminator: with the
    // terminator at block 17, a size of 17 is refused and 18 passes this test.
    if (volume != be32(primary, 84) || le16(primary, 128) != kBlockBytes || be16(primary, 130) != kBlockBytes ||
        byteAt(primary, 156) != 34 || volume <= terminator || le32(primary, 158) >= volume)
        return damaged(Content::DamagedIso9660, "its ISO 9660 primary volume descriptor is damaged");
    // A larger image is accepted, as padding after the file system does no harm to the sizes
    // compared here; a volume of 1000 blocks in an image of 999 is not.
    if (volume > total)
        return damaged(Content::DamagedIso9660, "it is cut short: its ISO 9660 file system takes " + blocks(volume) +
                                                    ", the image holds only " + blocks(total));
    return FileSystemFound{Content::Iso9660, "an ISO 9660 file system of " + blocks(volume), ""};
}

// A descriptor tag of ECMA-167 3/7.2: its checksum, its version, and the block it says it is in.
bool isUdfTag(const std::string& d, std::uint16_t identifier, std::uint64_t block)
{
    // The block number at byte 12 must be the one the descriptor was read from, so a copy that
    // lies in the wrong place is refused. The size test comes first because the field reads need a
    // whole block.
    if (!whole(d) || le16(d, 0) != identifier || (le16(d, 2) != 2 && le16(d, 2) != 3) || le32(d, 12) != block)
        return false;
    std::uint32_t sum = 0;
    // The checksum is the sum of the 16 tag bytes modulo 256, without byte 4, where it is itself
    // stored.
    for (std::size_t i = 0; i < 16; ++i)
        sum += i == 4 ? 0 : byteAt(d, i);
    return (sum & 0xff) == byteAt(d, 4);
}

// Like the ISO 9660 probe, returns nullopt only when nothing points to UDF, here when no BEA01 is
// found; after that, faults are reported as damage.
std::optional<FileSystemFound> lookForUdf(const BlockReader& read, std::uint64_t total)
{
    // The volume recognition sequence (ECMA-167 2/8): BEA01, NSR02 or NSR03, TEA01, with
    // ISO 9660 descriptors or boot descriptors of a bridge image among them.
    bool begins = false;
    bool nsr = false;
    bool ends = false;
    for (std::uint64_t b = kFirstDescriptor; b < kFirstDescriptor + kMostDescriptors && !ends; ++b) {
        const std::string d = read(b);
        if (!whole(d) || d[6] != 1)
            break;
        const std::string id = d.substr(1, 5);
        // These carry the same version byte but belong to other uses of the area, so they neither
        // begin nor break the sequence.
        if (id == "CD001" || id == "BOOT2" || id == "CDW02")
            continue;
        if (d[0] != 0)
            break;
        // Order matters: NSR and TEA01 count only after BEA01. A TEA01 before it leaves ends false
        // and the search goes on.
        if (id == "BEA01")
            begins = true;
        else if ((id == "NSR02" || id == "NSR03") && begins)
            nsr = true;
        else if (id == "TEA01")
            ends = begins;
        else
            break;
    }
    if (!begins)
        return std::nullopt;
    if (!nsr || !ends)
        return damaged(Content::DamagedUdf,
                       "its UDF volume recognition sequence is incomplete (it needs BEA01, NSR02 or NSR03, TEA01)");
    // The anchor is block 256 counted from 0, so at least 257 blocks are needed.
    if (total <= kUdfAnchor)
        return damaged(Content::DamagedUdf, "it is cut short: it ends at " + blocks(total) +
                                                ", before block 256 where UDF keeps its anchor");
    const std::string anchor = read(kUdfAnchor);
    if (!isUdfTag(anchor, kUdfAnchorTag, kUdfAnchor))
        return damaged(Content::DamagedUdf, "it has no UDF anchor volume descriptor pointer at block 256 of "
                                            "2048 bytes (damaged, or made for another sector size)");
    // The anchor gives the place of the descriptor sequence: its length in bytes at 16 and its
    // first block at 20. A length of 32768 bytes makes 16 blocks, the least accepted. The 64-bit
    // sums here cannot wrap as 32-bit ones might.
    const std::uint64_t sequence = le32(anchor, 20);
    const std::uint64_t sequenceBlocks = le32(anchor, 16) / kBlockBytes;
    if (sequenceBlocks < 16 || sequence + sequenceBlocks > total)
        return damaged(Content::DamagedUdf, "it is cut short: its UDF volume descriptors lie past its end");
    for (std::uint64_t b = sequence; b < sequence + std::min<std::uint64_t>(sequenceBlocks, kMostDescriptors); ++b) {
        const std::string d = read(b);
        if (isUdfTag(d, kUdfTerminatingTag, b) || !whole(d))
            break;
        if (isUdfTag(d, kUdfPartitionTag, b)) {
            // First block plus length, so the block just past the partition: a start of 257 and a
            // length of 1000 give 1257, which is too much for an image of 1200 blocks.
            const std::uint64_t end = std::uint64_t(le32(d, 188)) + le32(d, 192);
            if (end > total)
                return damaged(Content::DamagedUdf, "it is cut short: its UDF partition ends at block " +
                                                        std::to_string(end) + ", the image holds only " +
                                                        blocks(total));
        }
    }
    return FileSystemFound{Content::Udf, "a UDF file system", ""};
}

// Reads past the whole blocks too: a short file is still text or zeros.
FileSystemFound lookForOthers(const BlockReader& read)
{
    // The second block is empty for an image of one block or less, and the signatures are then
    // looked for in what there is.
    const std::string start = read(0) + read(1);
    if (start.empty())
        return {Content::Unreadable, "nothing readable", ""};
    for (const Signature& s : kOtherContents)
        if (start.size() >= s.offset + s.bytes.size() && start.compare(s.offset, s.bytes.size(), s.bytes) == 0)
            return {Content::OtherFileSystem, std::string(s.what), ""};

    // Goes on through block 16, where a file system would begin. Blocks past the end are empty and
    // count as zeros; the loop stops at the first block with other data.
    bool zeros = true;
    for (std::uint64_t b = 0; b <= kFirstDescriptor && zeros; ++b) {
        const std::string d = read(b);
        zeros = d.find_first_not_of('\0') == std::string::npos;
    }
    if (zeros)
        return {Content::Zeros, "only zeros", ""};
    // Text: no NUL and hardly a control character (UTF-8 bytes count as text).
    const std::string_view first = std::string_view(start).substr(0, kBlockBytes);
    std::size_t odd = 0;
    for (const char c : first) {
        const auto u = static_cast<unsigned char>(c);
        // One NUL adds the whole length and so rules out text by itself.
        if (u == 0)
            odd += first.size();
        else if (u < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            ++odd;
    }
    // Under 2 percent: in 2048 bytes, 40 control characters still pass (40 * 50 = 2000), 41 do not
    // (2050).
    if (odd * 50 < first.size())
        return {Content::Text, "text", ""};
    return {Content::UnknownData, "data of no kind that a disc reader knows", ""};
}

}  // namespace

FileSystemFound findFileSystem(const BlockReader& read, std::uint64_t totalBlocks)
{
    const std::optional<FileSystemFound> iso = lookForIso9660(read, totalBlocks);
    if (iso && iso->mountable())
        return *iso;
    // A bridge image whose ISO 9660 part is damaged still mounts as UDF.
    const std::optional<FileSystemFound> udf = lookForUdf(read, totalBlocks);
    if (udf && udf->mountable())
        return *udf;
    // Neither part mounts. When both are damaged, the ISO 9660 problem is the one reported.
    if (iso)
        return *iso;
    if (udf)
        return *udf;
    return lookForOthers(read);
}

void requireMountableImage(const std::filesystem::path& image, std::uint64_t bytes)
{
    const int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure("cannot read " + image.string() + ": " + std::strerror(errno));
    // Closes the file on every way out, including the exceptions thrown below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    int readError = 0;
    // Reads at explicit offsets, so blocks may be asked for in any order. An interrupted read is
    // repeated; the end of the file or an error leaves the block short, and the error is kept in
    // readError for later.
    const BlockReader read = [&](std::uint64_t block) {
        std::string data(kBlockBytes, '\0');
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t r =
                pread(fd, data.data() + got, data.size() - got, static_cast<off_t>(block * kBlockBytes + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                readError = errno;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        data.resize(got);
        return data;
    };

    // A compressed macOS disk image (UDIF) ends in a "koly" trailer; burnt, it would be garbage.
    constexpr std::uint64_t kTrailer = 512;
    char trailer[4] = {0};
    // The trailer is the last 512 bytes: in a file of 1000000 bytes its mark is looked for at
    // 999488. Smaller files skip the test, as the offset would wrap below zero.
    if (bytes >= kTrailer && pread(fd, trailer, sizeof trailer, static_cast<off_t>(bytes - kTrailer)) == 4 &&
        std::memcmp(trailer, "koly", 4) == 0)
        throw Failure(image.string() + " is a compressed macOS disk image; only raw images (.iso, .img, or a raw .dmg) "
                                       "can be burnt");

    // The division drops a partial last block, so sizes are compared in whole blocks.
    const FileSystemFound found = findFileSystem(read, bytes / kBlockBytes);
    // Tested before the verdict: a block lost to a read error looks like the end of the image, and
    // the user would be told of a damaged image instead of the real cause.
    if (readError)
        throw Failure("cannot read " + image.string() + ": " + std::strerror(readError));
    if (found.mountable())
        return;
    std::string why;
    // The order sets which reason is given. A known problem comes first, then a length of 32 KiB
    // or less, since such an image has no block 16 and calling it zeros or text would miss the
    // point.
    if (!found.problem.empty())
        why = found.problem;
    else if (bytes <= kFirstDescriptor * kBlockBytes)
        why = "it is only " + humanSize(bytes) +
              " long, and a disc's file system keeps its volume descriptors from "
              "32 KiB on (what it holds is " +
              found.what + ")";
    else if (found.content == Content::Zeros)
        why = "it holds only zeros where a file system would begin";
    else if (found.content == Content::Text)
        why = "it holds text, not a disc image";
    else if (found.content == Content::OtherFileSystem)
        why = "it holds " + found.what + " but no ISO 9660 or UDF file system";
    else
        why = "it holds " + found.what + ", no ISO 9660 or UDF file system";
    throw Failure("cannot burn " + image.string() + ": " + why +
                  "; a disc reader mounts only ISO 9660 or UDF, so no disc was touched");
}

}  // namespace tarnovix::platform
