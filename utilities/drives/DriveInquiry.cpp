/*
 * Finds out what medium an optical drive holds by sending it inquiry and reading commands through
 * the kernel's SG_IO, and derives its state, sessions, blocks and write speeds. Small functions
 * each build one command, ScsiDevice::read sends it, and the parsers in mmc turn the answer into
 * values, or into nothing when it is too short. inquireMedium combines the results, and its order
 * matters: loading must be over before the profile is asked for, and the profile decides which
 * questions follow. Many questions have a second source or a default, so one refused command
 * seldom ends the inquiry.
 */
#include "drives/DriveInquiry.h"

#include "drives/Drive.h"
#include "common/Failure.h"
#include "drives/DriveRules.h"

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace tarnovix::platform {

namespace {

// Big-endian, as SCSI sends its numbers. There is no bounds check: callers make sure first that at
// + 3 lies inside the data.
std::uint32_t be32(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) |
           d[at + 3];
}

unsigned be16(const std::vector<std::uint8_t>& d, std::size_t at) { return (unsigned(d[at]) << 8) | d[at + 1]; }

// Reads key, asc and ascq from either layout of sense data, told apart by the response code in the
// first byte. When too few bytes came for the layout, the result keeps the defaults of Sense.
Sense senseOf(const std::uint8_t* s, std::size_t length)
{
    Sense sense;
    if (length < 4)
        return sense;
    const int format = s[0] & 0x7f;
    if (format == 0x72 || format == 0x73) {  // descriptor format
        sense.key = s[1] & 0x0f;
        sense.asc = s[2];
        sense.ascq = s[3];
    } else if (length >= 14) {  // fixed format
        sense.key = s[2] & 0x0f;
        sense.asc = s[12];
        sense.ascq = s[13];
    }
    return sense;
}

}  // namespace

ScsiDevice::ScsiDevice(const std::string& path)
{
    // Read-only: the kernel lets a member of the group cdrom send the reading commands, and
    // none that writes. Without blocking: no wait for a disc, no tray locked at opening.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0)
        throw Failure(path + " cannot be opened: " + std::strerror(errno));
}

ScsiDevice::~ScsiDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Sends one command and leaves in data just the bytes that arrived, or nothing on failure, when
// sense tells why. The command may be at most 16 bytes long, the size of the buffer it is copied
// into. An allocation of 0 means a command without a data phase.
bool ScsiDevice::read(std::span<const std::uint8_t> cdb, std::size_t allocation, std::vector<std::uint8_t>& data,
                      Sense& sense, int timeoutMs)
{
    // A unit attention (a changed disc, a reset) is reported once in place of the answer, and
    // several may be queued, so the command is repeated up to four times. Other errors end the
    // loop at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        data.assign(allocation, 0);
        std::array<std::uint8_t, 64> senseBytes{};
        std::array<std::uint8_t, 16> command{};
        std::copy(cdb.begin(), cdb.end(), command.begin());
        sg_io_hdr_t io{};
        io.interface_id = 'S';
        io.dxfer_direction = allocation ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
        io.cmd_len = static_cast<unsigned char>(cdb.size());
        io.cmdp = command.data();
        io.dxferp = allocation ? data.data() : nullptr;
        io.dxfer_len = static_cast<unsigned>(allocation);
        io.sbp = senseBytes.data();
        io.mx_sb_len = senseBytes.size();
        io.timeout = static_cast<unsigned>(timeoutMs);
        sense = {};
        int r = 0;
        do
            r = ::ioctl(m_fd, SG_IO, &io);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            // The ioctl itself failed and there is no sense from the drive; -1 lies outside the 0
            // to 15 that a real sense key can have.
            sense.key = -1;
            data.clear();
            return false;
        }
        // The parsers judge an answer by its size, so the part that was not transferred must go:
        // 34 bytes asked for with a residue of 2 leave 32. Otherwise the zero filling would pass
        // for data.
        if (io.resid > 0 && static_cast<std::size_t>(io.resid) <= allocation)
            data.resize(allocation - static_cast<std::size_t>(io.resid));
        // Sense bytes that were written count as an error too, even if the status byte does not
        // say CHECK CONDITION.
        const bool checkCondition = (io.status & 0x7e) == 0x02 || io.sb_len_wr > 0;
        if (!checkCondition && io.host_status == 0 && (io.driver_status & 0x0f) == 0)
            return true;
        sense = senseOf(senseBytes.data(), io.sb_len_wr);
        if (!sense.unitAttention())
            break;
    }
    data.clear();
    return false;
}

namespace mmc {

// Twelve bytes are needed because the session and track numbers are split: their low bytes stand
// at 4 to 6, their high bytes at 9 to 11.
std::optional<DiscInformation> parseDiscInformation(const std::vector<std::uint8_t>& d)
{
    if (d.size() < 12)
        return std::nullopt;
    DiscInformation info;
    info.discStatus = d[2] & 3;
    info.lastSessionState = (d[2] >> 2) & 3;
    info.erasable = (d[2] & 0x10) != 0;
    info.sessions = d[4] | (d[9] << 8);
    info.firstTrackOfLastSession = d[5] | (d[10] << 8);
    info.lastTrackOfLastSession = d[6] | (d[11] << 8);
    return info;
}

std::optional<TrackInformation> parseTrackInformation(const std::vector<std::uint8_t>& d)
{
    if (d.size() < 28)
        return std::nullopt;
    TrackInformation t;
    t.blank = (d[6] & 0x40) != 0;
    t.start = be32(d, 8);
    // The next writable address counts only when the drive marks it valid; otherwise it stays
    // unset, which differs from an address of 0.
    if (d[7] & 1)
        t.nextWritable = be32(d, 12);
    t.freeBlocks = be32(d, 16);
    t.size = be32(d, 24);
    return t;
}

// Reads the first descriptor only, the one for the current or maximum capacity, which follows a
// header of four bytes. Type 1 in its low two bits means unformatted media, type 2 formatted
// media.
std::optional<FormatCapacity> parseFormatCapacities(const std::vector<std::uint8_t>& d)
{
    if (d.size() < 12 || d[3] < 8)
        return std::nullopt;
    return FormatCapacity{d[8] & 3, be32(d, 4)};
}

std::vector<int> parseWriteSpeeds(const std::vector<std::uint8_t>& d)
{
    std::vector<int> speeds;
    if (d.size() < 8)
        return speeds;
    // The length field does not count its own four bytes. One descriptor gives 4 + 16 = 20, hence
    // 24 bytes in all, and the loop takes just the one at 8. The size received caps a longer
    // claim.
    const std::size_t length = std::min<std::size_t>(be32(d, 0) + 4, d.size());
    for (std::size_t at = 8; at + 16 <= length; at += 16) {
        const int kBps = static_cast<int>(be32(d, at + 12));
        if (kBps > 0)
            speeds.push_back(kBps);
    }
    return speeds;
}

std::optional<CapabilitiesPage> parseCapabilitiesPage(const std::vector<std::uint8_t>& d)
{
    // Mode parameter header of MODE SENSE(10), then block descriptors (qemu's drive has some).
    if (d.size() < 8)
        return std::nullopt;
    // The page begins after the header and however many bytes of block descriptors the header
    // announces, so its place is computed and not assumed to be 8.
    const std::size_t at = 8 + be16(d, 6);
    // The mask removes the top bits of the page code byte, which are flags and not part of the
    // code.
    if (d.size() < at + 4 || (d[at] & 0x3f) != 0x2a)
        return std::nullopt;
    const std::size_t end = std::min(d.size(), at + 2 + d[at + 1]);
    CapabilitiesPage page;
    page.testWrite = (d[at + 3] & 4) != 0;
    // Older drives send a shorter page without the list of speeds; the test write bit is still
    // good then and writeSpeeds stays empty.
    if (end >= at + 32) {
        const unsigned count = be16(d, at + 30);
        // The drive's count is not relied on alone: an entry is read only if its four bytes end
        // within the page.
        for (std::size_t i = 0; i < count && at + 32 + 4 * i + 4 <= end; ++i) {
            const int kBps = static_cast<int>(be16(d, at + 32 + 4 * i + 2));
            if (kBps > 0)
                page.writeSpeeds.push_back(kBps);
        }
    }
    return page;
}

// Recognizes an ISO 9660 primary volume descriptor (type 1, "CD001") and returns the volume's size
// in blocks. The standard stores that number in both byte orders; the little-endian copy at 80 is
// read here, unlike the big-endian SCSI fields.
std::optional<std::uint32_t> isoVolumeBlocks(const std::vector<std::uint8_t>& b)
{
    if (b.size() < 2048 || b[0] != 1 || std::memcmp(b.data() + 1, "CD001", 5) != 0)
        return std::nullopt;
    return std::uint32_t(b[80]) | (std::uint32_t(b[81]) << 8) | (std::uint32_t(b[82]) << 16) |
           (std::uint32_t(b[83]) << 24);
}

}  // namespace mmc

namespace {

using Bytes = std::vector<std::uint8_t>;

// One reading command; what came back, or nothing when the drive did not answer GOOD.
std::optional<Bytes> ask(ScsiDevice& device, std::span<const std::uint8_t> cdb, std::size_t allocation)
{
    Bytes d;
    Sense sense;
    if (!device.read(cdb, allocation, d, sense))
        return std::nullopt;
    return d;
}

// The first sessions of media that libisoburn grows by emulation start here, and sessions are
// aligned to it; the copy of the newest volume descriptors lies before it.
constexpr std::uint32_t kEmulatedSessionAlignment = 32;

// Carries no data, so the result lies in the return value and, on failure, in sense, which
// waitWhileLoading needs to tell loading from an empty drive.
bool testUnitReady(ScsiDevice& device, Sense& sense)
{
    Bytes none;
    const std::uint8_t cdb[6] = {0x00, 0, 0, 0, 0, 0};
    return device.read(cdb, 0, none, sense);
}

// GET EVENT STATUS NOTIFICATION, polled, media class: is a medium present in the drive?
std::optional<bool> eventSaysMediumPresent(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x4a, 0x01, 0, 0, 0x10, 0, 0, 0, 8, 0};
    const std::optional<Bytes> d = ask(device, cdb, 8);
    // An answer counts only if the drive says that an event class is available and that it is the
    // media class; otherwise the question stays open, which is not the same as no medium.
    if (!d || d->size() < 6 || ((*d)[2] & 0x80) || ((*d)[2] & 7) != 4)
        return std::nullopt;
    return ((*d)[5] & 2) != 0;
}

// Only the eight bytes of the feature header are fetched, as the profile stands in its last two. 0
// stands both for no current profile and for a failed command.
int currentProfile(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x46, 0, 0, 0, 0, 0, 0, 0, 8, 0};
    const std::optional<Bytes> d = ask(device, cdb, 8);
    return d && d->size() >= 8 ? int(be16(*d, 6)) : 0;
}

std::optional<mmc::DiscInformation> discInformation(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x51, 0, 0, 0, 0, 0, 0, 0, 34, 0};
    const std::optional<Bytes> d = ask(device, cdb, 34);
    return d ? mmc::parseDiscInformation(*d) : std::nullopt;
}

// By track number; 0xff is the invisible (next writable) track.
std::optional<mmc::TrackInformation> trackInformation(ScsiDevice& device, int track)
{
    const std::uint8_t cdb[10] = {0x52, 0x01, 0, 0, std::uint8_t(track >> 8), std::uint8_t(track), 0, 0, 40, 0};
    const std::optional<Bytes> d = ask(device, cdb, 40);
    return d ? mmc::parseTrackInformation(*d) : std::nullopt;
}

struct Toc {
    int firstTrack = 0;
    int lastTrack = 0;
    std::uint32_t leadOut = 0;
};

std::optional<Toc> readToc(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x43, 0, 0, 0, 0, 0, 0, 0x08, 0x04, 0};
    // Room for the largest table: a header of 4 bytes and 256 descriptors of 8 make 2052, or
    // 0x804. The command block carries the same number.
    const std::optional<Bytes> answer = ask(device, cdb, 0x804);
    if (!answer || answer->size() < 4)
        return std::nullopt;
    const Bytes& d = *answer;
    Toc toc;
    toc.firstTrack = d[2];
    toc.lastTrack = d[3];
    const std::size_t length = std::min<std::size_t>(be16(d, 0) + 2, d.size());
    // The lead-out is listed like a track, under the number 0xaa, and its start is the end of the
    // recorded area. Without such an entry leadOut stays 0, which callers take as unknown.
    for (std::size_t at = 4; at + 8 <= length; at += 8)
        if (d[at + 2] == 0xaa)
            toc.leadOut = be32(d, at + 4);
    return toc;
}

// Format 1 of the table of contents gives the session numbers; the fourth byte is the last
// complete session.
std::optional<int> lastSessionOfToc(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x43, 0, 1, 0, 0, 0, 0, 0, 12, 0};
    const std::optional<Bytes> d = ask(device, cdb, 12);
    return d && d->size() >= 4 ? std::optional<int>((*d)[3]) : std::nullopt;
}

std::optional<std::uint32_t> readCapacity(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::optional<Bytes> d = ask(device, cdb, 8);
    // The drive reports the address of the last block, so the number of blocks is one more.
    return d && d->size() >= 8 ? std::optional<std::uint32_t>(be32(*d, 0) + 1) : std::nullopt;
}

std::optional<mmc::FormatCapacity> formatCapacity(ScsiDevice& device)
{
    const std::uint8_t cdb[10] = {0x23, 0, 0, 0, 0, 0, 0, 0x01, 0xfc, 0};
    const std::optional<Bytes> d = ask(device, cdb, 0x1fc);
    return d ? mmc::parseFormatCapacities(*d) : std::nullopt;
}

std::vector<int> performanceWriteSpeeds(ScsiDevice& device)
{
    constexpr int kDescriptors = 64;
    const std::uint8_t cdb[12] = {0xac, 0, 0, 0, 0, 0, 0, 0, 0, kDescriptors, 0x03, 0};
    // The answer has a header of 8 bytes before the descriptors, 1032 bytes in all for 64 of them.
    const std::optional<Bytes> d = ask(device, cdb, 8 + 16 * kDescriptors);
    return d ? mmc::parseWriteSpeeds(*d) : std::vector<int>{};
}

std::optional<mmc::CapabilitiesPage> capabilitiesPage(ScsiDevice& device)
{
    // The 0x08 asks the drive to leave out block descriptors; parseCapabilitiesPage copes with
    // drives that send them all the same.
    const std::uint8_t cdb[10] = {0x5a, 0x08, 0x2a, 0, 0, 0, 0, 0x01, 0x00, 0};
    const std::optional<Bytes> d = ask(device, cdb, 0x100);
    return d ? mmc::parseCapabilitiesPage(*d) : std::nullopt;
}

std::optional<Bytes> readBlocks(ScsiDevice& device, std::uint32_t lba, std::uint16_t count)
{
    const std::uint8_t cdb[10] = {0x28,
                                  0,
                                  std::uint8_t(lba >> 24),
                                  std::uint8_t(lba >> 16),
                                  std::uint8_t(lba >> 8),
                                  std::uint8_t(lba),
                                  0,
                                  std::uint8_t(count >> 8),
                                  std::uint8_t(count),
                                  0};
    std::optional<Bytes> d = ask(device, cdb, std::size_t(count) * kBlockBytes);
    // A short read is treated as a failure, so callers may index the full count of blocks without
    // checking again.
    if (d && d->size() != std::size_t(count) * kBlockBytes)
        return std::nullopt;
    return d;
}

// The primary volume descriptor lies 16 blocks after the start of a session, so the size of the
// session at lba is found at lba + 16.
std::optional<std::uint32_t> isoHeadAt(ScsiDevice& device, std::uint32_t lba)
{
    const std::optional<Bytes> pvd = readBlocks(device, lba + 16, 1);
    return pvd ? mmc::isoVolumeBlocks(*pvd) : std::nullopt;
}

// Rounds up to a multiple of to: 33 becomes 64 for an alignment of 32, and 64 stays 64.
std::uint32_t alignedUp(std::uint32_t blocks, std::uint32_t to) { return (blocks + to - 1) / to * to; }

// Media written over in place keep no table of contents: libisoburn keeps the newest volume
// descriptors at block 0 and its sessions one after the other from block 32, each aligned to
// 32 blocks. Read as libisoburn reads them: blank (zeros), grown (an ISO 9660 head) or
// holding something else (the state libburn calls full).
void describeOverwritable(ScsiDevice& device, std::uint32_t capacity, MediumInfo& m)
{
    // One read of 32 blocks serves both tests below: the volume descriptor at block 16, and
    // whether anything but zeros is there.
    const std::optional<Bytes> head = readBlocks(device, 0, 32);
    const std::optional<std::uint32_t> total =
        head ? mmc::isoVolumeBlocks(Bytes(head->begin() + 16 * kBlockBytes, head->begin() + 17 * kBlockBytes))
             : std::nullopt;
    if (total) {
        m.state = DiscState::Appendable;
        m.usedBlocks = *total;
        int sessions = 0;
        // Steps from session to session by their own sizes. With a total of 1000 and a first
        // session of 500 blocks, 32 + 500 = 532 is aligned to 544; a second one of 456 ends at
        // 1000, aligned to 1024, and the walk stops with two. The limit of 10000 bounds the number
        // of reads on odd contents.
        for (std::uint32_t lba = kEmulatedSessionAlignment; lba < *total && sessions < 10000;) {
            const std::optional<std::uint32_t> size = isoHeadAt(device, lba);
            // A size of 0 must end the walk, because lba would stay where it is and the same
            // session would be counted again and again.
            if (!size || *size == 0)
                break;
            ++sessions;
            lba = alignedUp(lba + *size, kEmulatedSessionAlignment);
        }
        // A volume at block 0 without a session head at block 32, such as a plain image written to
        // the disc, counts as one session.
        m.sessions = std::max(sessions, 1);
        m.tracks = m.sessions;
    } else if (head && std::any_of(head->begin(), head->end(), [](std::uint8_t b) { return b != 0; })) {
        m.state = DiscState::Closed;
    } else {
        m.state = DiscState::Blank;
    }
    const std::uint32_t next =
        m.state == DiscState::Blank
            ? kEmulatedSessionAlignment
            : alignedUp(std::max<std::uint32_t>(std::uint32_t(m.usedBlocks), 32), kEmulatedSessionAlignment);
    // The numbers are unsigned, so a capacity below next would wrap round to a huge free space
    // without this test.
    m.freeBlocks = capacity > next ? capacity - next : 0;
}

std::vector<double> speedsInX(const std::vector<int>& kBps, const MediumKind& kind)
{
    std::vector<double> speeds;
    const double perX = bytesPerX(kind.family);
    for (const int s : kBps) {
        const double x = std::round(s * 1000.0 / perX * 10.0) / 10.0;
        if (x > 0 && std::find(speeds.begin(), speeds.end(), x) == speeds.end())
            speeds.push_back(x);
    }
    if (speeds.empty())
        speeds.assign(kind.usualSpeeds.begin(), kind.usualSpeeds.end());
    std::sort(speeds.begin(), speeds.end());
    return speeds;
}

}  // namespace

// Tells a drive that is still spinning up from one that is empty or in error. Besides the plain
// "becoming ready", 2/04/00 (not ready, no cause given) counts as loading. "No medium" does so
// only if the event query says that a disc is there after all.
bool stillLoading(const Sense& sense, std::optional<bool> mediumPresentEvent)
{
    if (sense.becomingReady() || (sense.key == 2 && sense.asc == 0x04 && sense.ascq == 0x00))
        return true;
    return sense.noMedium() && mediumPresentEvent.value_or(false);
}

// Polls until the drive is ready, fails for a reason other than loading, or the time is up; an
// empty Sense means ready. The drive is asked at least once even with maxSeconds 0. waited may be
// null and is only ever set to true, so the caller must initialize it.
Sense waitWhileLoading(ScsiDevice& device, int maxSeconds, bool* waited)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    Sense sense;
    for (;;) {
        if (testUnitReady(device, sense))
            return {};
        // The additional event query is sent only when the drive claims to have no medium, the one
        // case in which stillLoading uses its answer.
        const bool loading =
            stillLoading(sense, sense.noMedium() ? eventSaysMediumPresent(device) : std::optional<bool>());
        if (!loading || std::chrono::steady_clock::now() >= giveUp)
            return sense;
        if (waited)
            *waited = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

InquiredMedium inquireMedium(ScsiDevice& device)
{
    InquiredMedium result;
    MediumInfo& m = result.medium;
    const Sense ready = waitWhileLoading(device, 30, &result.waitedForLoading);
    // Other errors, also loading that outlasted the 30 seconds, do not end the inquiry here: the
    // profile below decides whether there is a medium to describe.
    if (ready.noMedium())
        return result;
    result.profile = currentProfile(device);
    if (result.profile == 0)
        return result;
    m.present = true;
    m.kind = kindOfProfile(result.profile);
    // A medium of a profile without a known kind is reported as present and nothing more; the code
    // below dereferences kind.
    if (!m.kind)
        return result;

    const std::optional<mmc::DiscInformation> disc = discInformation(device);
    if (m.kind->recording == Recording::ReadOnly) {
        m.state = DiscState::Closed;
        const std::optional<Toc> toc = readToc(device);
        // The table of contents comes first, then the disc information, and 1 if neither answers,
        // as a pressed disc has at least one session.
        m.sessions = lastSessionOfToc(device).value_or(disc ? disc->sessions : 1);
        m.tracks = toc && toc->lastTrack >= toc->firstTrack ? toc->lastTrack - toc->firstTrack + 1 : 1;
        m.usedBlocks = toc && toc->leadOut ? toc->leadOut : readCapacity(device).value_or(0);
        return result;
    }

    if (isOverwritableProfile(result.profile)) {
        const std::optional<mmc::FormatCapacity> format = formatCapacity(device);
        // Only an explicit "unformatted" counts as such; a drive that does not answer the query is
        // taken to hold a formatted medium.
        m.formatted = !format || format->descriptorType != 1;
        // The descriptor's block count is used only for type 2, formatted media; for other types,
        // or without an answer, READ CAPACITY is asked.
        const std::uint32_t capacity =
            format && format->descriptorType == 2 ? format->blocks : readCapacity(device).value_or(0);
        if (m.formatted)
            describeOverwritable(device, capacity, m);
        else {
            m.state = DiscState::Blank;
            m.freeBlocks = format ? format->blocks : 0;
        }
    } else if (disc) {
        // Sequential media: the disc's own record of its sessions and of the track to write.
        m.state = disc->discStatus == 0   ? DiscState::Blank
                  : disc->discStatus == 1 ? DiscState::Appendable
                                          : DiscState::Closed;
        // A disc that can be continued reports the empty session waiting to be written as its last
        // one. With one session written it says 2, and taking one off gives the true count.
        const bool emptyLast = disc->discStatus != 2 && disc->lastSessionState == 0;
        m.sessions = m.state == DiscState::Blank ? 0 : std::max(0, disc->sessions - (emptyLast ? 1 : 0));
        const int lastTrack = disc->lastTrackOfLastSession;
        // The last track number likewise includes the track still to be written, unless the disc
        // is complete: 3 means two written tracks on an appendable disc and three on a finished
        // one.
        m.tracks = m.state == DiscState::Blank ? 0 : std::max(0, lastTrack - (disc->discStatus == 2 ? 0 : 1));
        if (m.state == DiscState::Closed) {
            const std::optional<Toc> toc = readToc(device);
            m.usedBlocks = toc && toc->leadOut ? toc->leadOut : readCapacity(device).value_or(0);
        } else {
            // Drives differ in how they name the track to be written: if the number 0xff is
            // refused, it is asked for by its actual number.
            std::optional<mmc::TrackInformation> next = trackInformation(device, 0xff);
            if (!next)
                next = trackInformation(device, lastTrack);
            if (next) {
                m.freeBlocks = next->freeBlocks;
                if (m.state == DiscState::Appendable) {
                    // Everything before the start of the next track counts as used, including the
                    // gaps between sessions, not just the blocks that hold data.
                    m.usedBlocks = next->start;
                    if (next->nextWritable)
                        m.nextWritableBlock = *next->nextWritable;
                }
            }
        }
    }

    // Speeds and test writes matter only for a medium that can be written now, so the drive is
    // spared these commands otherwise.
    if (m.writableNow()) {
        const std::optional<mmc::CapabilitiesPage> page = capabilitiesPage(device);
        std::vector<int> speeds = performanceWriteSpeeds(device);
        // The performance list is preferred; the speeds of the capabilities page serve only when
        // it is empty.
        if (speeds.empty() && page)
            speeds = page->writeSpeeds;
        m.speeds = speedsInX(speeds, *m.kind);
        // Without a capabilities page the drive counts as not offering test writes.
        result.offersTestWrite = offersTestWrite(result.profile, page && page->testWrite);
    }
    return result;
}

}  // namespace tarnovix::platform
