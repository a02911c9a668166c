#include "verify/DiscRead.h"

#include "drives/DriveRules.h"

#include "audio/CueSheet.h"
#include "drives/Drive.h"
#include "common/Failure.h"
#include "common/Interrupt.h"
#include "drives/LibBurn.h"
#include "drives/Media.h"
#include "common/Output.h"
#include "common/SafeFiles.h"
#include "common/Text.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

constexpr std::uint64_t kChunkBlocks = 512;                     // 1 MiB of data a call
constexpr std::uint64_t kChunkAudioSectors = 32;                // what a drive reads of audio in one command
constexpr std::uint64_t kHeadBytes = std::uint64_t{64} * 1024;  // system area and volume descriptors

fs::path partBeside(const fs::path& file) { return file.parent_path() / ("." + file.filename().string() + ".part"); }

// A read is stopped by a termination signal, which our handler notes while signals are deferred.
void stopIfAsked()
{
    if (const int sig = interrupt::requestedSignal())
        throw Failure(std::string("stopped by SIG") + (sigabbrev_np(sig) ? sigabbrev_np(sig) : "?") +
                      ": the read was cancelled, nothing was kept");
}

void writeAt(int fd, const char* data, std::size_t bytes, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t w = ::pwrite(fd, data + done, bytes - done, static_cast<off_t>(offset + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw Failure(std::string("write error: ") + std::strerror(errno));
        done += static_cast<std::size_t>(w);
    }
}

bool allZeros(const char* data, std::size_t bytes)
{
    return bytes == 0 || (data[0] == 0 && std::memcmp(data, data + 1, bytes - 1) == 0);
}

bool readAt(int fd, char* data, std::size_t bytes, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t r = ::pread(fd, data + done, bytes - done, static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// The newest session's system area and volume descriptors over the copy's first ones, when
// they are an ISO 9660 file system's: their addresses are absolute, so they are as true at
// block 0 as at the session's start.
void showNewestSession(int fd, std::uint64_t sessionStart)
{
    std::vector<char> head(kHeadBytes);
    if (!readAt(fd, head.data(), head.size(), sessionStart * kBlockBytes))
        return;
    const char* pvd = head.data() + 16 * kBlockBytes;
    if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0)
        return;
    writeAt(fd, head.data(), head.size(), 0);
}

std::string duration(std::uint64_t sectors)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llu:%02llu", static_cast<unsigned long long>(sectors / 75 / 60),
                  static_cast<unsigned long long>(sectors / 75 % 60));
    return buf;
}

// Files, block devices and overwritable media keep no table of contents of their own; what
// libisoburn lists for them is read from the sessions it laid out.
bool isRandomAccess(burn::burn_drive* drive, int profile)
{
    if (burn::burn_drive_get_drive_role(drive) != 1)
        return true;
    return isOverwritableProfile(profile);
}

}  // namespace

bool sessionsEmulated(burn::burn_drive* drive) { return isRandomAccess(drive, profileOf(drive)); }

namespace {

// Random access media keep no table of contents: the sessions libisoburn lays out on them
// begin with a copy of the newest one's descriptors at block 0, and all of them are read, up
// to the end of the last. A medium that holds no ISO 9660 session is read whole.
CopyPlan wholeMedium(burn::burn_drive* drive, int sessionsEnd, int sessions)
{
    CopyPlan plan;
    int capacity = 0;
    const std::uint64_t end = sessionsEnd > 0 ? static_cast<std::uint64_t>(sessionsEnd)
                              : burn::burn_get_read_capacity(drive, &capacity, 0) == 1 && capacity > 0
                                  ? static_cast<std::uint64_t>(capacity)
                                  : 0;
    if (end == 0) {
        plan.whyNot = "holds nothing that can be read";
        return plan;
    }
    plan.kind = CopyPlan::Kind::Data;
    plan.sessions = std::max(1, sessions);
    plan.blocks = end;
    plan.extents = {{0, end, {}, {}}};
    return plan;
}

// Reads n blocks from block on; false when the drive could not, count telling how many bytes
// it read before. runOut: a block of a non-data mode (a run-out block) is no error.
bool readDataChunk(burn::burn_drive* drive, std::uint64_t block, std::uint64_t n, char* into, bool runOut, off_t& count)
{
    // bit1: no message, bit4: see runOut.
    return burn::burn_read_data(drive, static_cast<off_t>(block * kBlockBytes), into,
                                static_cast<off_t>(n * kBlockBytes), &count, runOut ? 2 | 16 : 0) == 1;
}

}  // namespace

CopyImage::CopyImage(const fs::path& image) : iso(image)
{
    cue = fs::path(image).replace_extension(".cue");
    bin = fs::path(image).replace_extension(".bin");
}

std::string CopyPlan::describe() const
{
    std::uint64_t sectors = 0;
    for (const CopyExtent& e : extents)
        sectors += e.sectors;
    switch (kind) {
    case Kind::Data:
        return std::to_string(sessions) + (sessions == 1 ? " data session (" : " data sessions (") +
               humanSize(blocks * kBlockBytes) + ")";
    case Kind::Audio:
        return std::to_string(extents.size()) + (extents.size() == 1 ? " audio track (" : " audio tracks (") +
               duration(sectors) + ")";
    case Kind::Mixed:
        return "a data track (" + humanSize(blocks * kBlockBytes) + ") and " + std::to_string(extents.size()) +
               (extents.size() == 1 ? " audio track (" : " audio tracks (") + duration(sectors) + ")";
    case Kind::Unreadable: break;
    }
    return "nothing that can be read sector by sector";
}

CopyPlan planCopyFromToc(burn::burn_drive* drive)
{
    CopyPlan plan;
    const int profile = profileOf(drive);
    const bool randomAccess = isRandomAccess(drive, profile);
    isoburn_toc_disc* disc = isoburn_toc_drive_get_disc(drive);
    if (!disc) {
        if (randomAccess)
            return wholeMedium(drive, 0, 0);
        plan.whyNot = "has no table of contents that can be read";
        return plan;
    }
    int sessionCount = 0;
    isoburn_toc_session** sessions = isoburn_toc_disc_get_sessions(disc, &sessionCount);
    std::vector<CopyExtent> audio;
    std::vector<CopyExtent> data;
    bool sizesKnown = true;
    std::uint64_t newestStart = 0;
    for (int s = 0; sessions && s < sessionCount; ++s) {
        int trackCount = 0;
        isoburn_toc_track** tracks = isoburn_toc_session_get_tracks(sessions[s], &trackCount);
        for (int t = 0; tracks && t < trackCount; ++t) {
            burn::burn_toc_entry entry{};
            isoburn_toc_track_get_entry(tracks[t], &entry);
            if (!(entry.extensions_valid & 1) || entry.start_lba < 0 || entry.track_blocks <= 0) {
                sizesKnown = false;
                continue;
            }
            const CopyExtent extent{
                static_cast<std::uint64_t>(entry.start_lba), static_cast<std::uint64_t>(entry.track_blocks), {}, {}};
            if (t == 0 && s == sessionCount - 1)
                newestStart = extent.start;
            (entry.control & 4 ? data : audio).push_back(extent);  // control bit 2: a data track
        }
    }
    const int tocEnd = isoburn_toc_disc_get_sectors(disc);
    isoburn_toc_disc_free(disc);
    plan.sessions = sessionCount;

    if (!sizesKnown) {
        plan.whyNot = "has a table of contents without the sizes of its tracks";
    } else if (!audio.empty() && !data.empty()) {
        plan.whyNot = "holds both audio and data tracks, which cannot be copied into one image";
    } else if (!audio.empty()) {
        plan.kind = CopyPlan::Kind::Audio;
        plan.extents = audio;
        plan.runOutAtTrackEnds = true;
    } else if (randomAccess) {
        plan = wholeMedium(drive, tocEnd, sessionCount);
    } else if (!data.empty()) {
        plan.kind = CopyPlan::Kind::Data;
        plan.extents = data;
        for (const CopyExtent& e : data)
            plan.blocks = std::max(plan.blocks, e.start + e.sectors);
        plan.newestSessionStart = sessionCount > 1 ? newestStart : 0;
        plan.runOutAtTrackEnds = profile == 0x08 || profile == 0x09 || profile == 0x0a;
    } else {
        plan.whyNot = "holds no track";
    }
    takeLibburnMessages();
    return plan;
}

void readDataCopy(burn::burn_drive* drive, const CopyPlan& plan, const CopyImage& image, double bytesPerX)
{
    ExclusiveTemporary temp(partBeside(image.iso));
    interrupt::DeferSignals defer;
    Progress progress("Reading", plan.blocks * kBlockBytes, bytesPerX);
    std::vector<char> buffer(kChunkBlocks * kBlockBytes);
    std::uint64_t done = 0;
    takeLibburnMessages();
    for (const CopyExtent& e : plan.extents) {
        const std::uint64_t end = e.start + e.sectors;
        const std::uint64_t solidEnd = plan.runOutAtTrackEnds ? end - std::min<std::uint64_t>(2, e.sectors) : end;
        for (std::uint64_t block = e.start; block < end;) {
            stopIfAsked();
            const bool runOut = block >= solidEnd;
            const std::uint64_t n = runOut ? 1 : std::min(kChunkBlocks, solidEnd - block);
            const std::size_t bytes = static_cast<std::size_t>(n * kBlockBytes);
            off_t count = 0;
            if (!readDataChunk(drive, block, n, buffer.data(), runOut, count)) {
                stopIfAsked();
                if (!runOut) {
                    const std::string why = takeLibburnMessages();
                    throw Failure("cannot read block " +
                                  std::to_string(block + static_cast<std::uint64_t>(count) / kBlockBytes) +
                                  " of the disc: " + (why.empty() ? std::string("the drive reported a failure") : why));
                }
                std::memset(buffer.data(), 0, bytes);
            }
            // The temporary file starts empty: blocks of zeros stay holes in it, which read as
            // zeros, so a disc that is mostly empty costs little room to copy.
            if (!allZeros(buffer.data(), bytes))
                writeAt(temp.fd(), buffer.data(), bytes, block * kBlockBytes);
            block += n;
            done += bytes;
            progress.update(std::min(done, plan.blocks * kBlockBytes));
        }
    }
    if (::ftruncate(temp.fd(), static_cast<off_t>(plan.blocks * kBlockBytes)) != 0)
        throw Failure("cannot write " + image.iso.string() + ": " + std::strerror(errno));
    if (plan.newestSessionStart > 0)
        showNewestSession(temp.fd(), plan.newestSessionStart);
    stopIfAsked();
    temp.commit(image.iso);
    for (const fs::path& other : {image.cue, image.bin})
        if (other != image.iso)
            ::unlink(other.c_str());
    progress.finish();
}

namespace {

// libburn reads a pseudo-drive's file 32 blocks at a time: a piece the file ends in is handed
// on whole, what lies after the end unread, and the read fails after it.
constexpr std::uint64_t kLibburnPieceBlocks = 32;
// What the file of a pseudo-drive is read in: a piece that stays in a core's cache while it is
// compared.
constexpr std::uint64_t kFilePieceBlocks = 128;

// The plain file a pseudo-drive (a folder drive's disc, a stdio: drive) reads, opened for
// reading in order; -1 for a real drive or a device.
int pseudoDriveFile(burn::burn_drive* drive)
{
    if (burn::burn_drive_get_drive_role(drive) == 1)
        return -1;
    char adr[BURN_DRIVE_ADR_LEN] = {};
    if (burn::burn_drive_d_get_adr(drive, adr) <= 0)
        return -1;
    const char* path = std::strncmp(adr, "stdio:", 6) == 0 ? adr + 6 : adr;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads the blocks from the file itself, as libburn would, in pieces that are compared while
// they are still in the cache, without libburn's copy of each.
std::optional<std::uint64_t> readFileBlocks(int fd, std::uint64_t start, std::uint64_t blocks,
                                            const DataBlocksTaker& take)
{
    std::vector<char> buffer(kFilePieceBlocks * kBlockBytes);
    const std::uint64_t end = start + blocks;
    for (std::uint64_t block = start; block < end;) {
        stopIfAsked();
        const std::uint64_t n = std::min(kFilePieceBlocks, end - block);
        const std::size_t bytes = static_cast<std::size_t>(n * kBlockBytes);
        std::size_t got = 0;
        while (got < bytes) {
            const ssize_t r =
                ::pread(fd, buffer.data() + got, bytes - got, static_cast<off_t>(block * kBlockBytes + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        if (got < bytes) {
            // The file ends (or fails) here; a block it ends within is handed on, padded.
            const std::uint64_t ends = block + (got + kBlockBytes - 1) / kBlockBytes;
            const std::uint64_t into = (ends - start) % kLibburnPieceBlocks;
            const std::uint64_t handed = into == 0 ? ends : std::min(end, ends + kLibburnPieceBlocks - into);
            std::memset(buffer.data() + got, 0, static_cast<std::size_t>((handed - block) * kBlockBytes) - got);
            if (handed > block && !take(block, buffer.data(), handed - block))
                return std::nullopt;
            return handed < end ? std::optional<std::uint64_t>(handed) : std::nullopt;
        }
        if (!take(block, buffer.data(), n))
            return std::nullopt;
        block += n;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> readDataBlocks(burn::burn_drive* drive, std::uint64_t start, std::uint64_t blocks,
                                            const DataBlocksTaker& take)
{
    interrupt::DeferSignals defer;
    if (const int fd = pseudoDriveFile(drive); fd >= 0) {
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        return readFileBlocks(fd, start, blocks, take);
    }
    std::vector<char> buffer(kChunkBlocks * kBlockBytes);
    takeLibburnMessages();
    for (std::uint64_t block = start; block < start + blocks;) {
        stopIfAsked();
        const std::uint64_t n = std::min(kChunkBlocks, start + blocks - block);
        off_t count = 0;
        if (!readDataChunk(drive, block, n, buffer.data(), false, count)) {
            stopIfAsked();
            takeLibburnMessages();
            const std::uint64_t good =
                std::min<std::uint64_t>(n, static_cast<std::uint64_t>(std::max<off_t>(0, count)) / kBlockBytes);
            if (good > 0 && !take(block, buffer.data(), good))
                return std::nullopt;
            return block + good;
        }
        if (!take(block, buffer.data(), n))
            return std::nullopt;
        block += n;
    }
    return std::nullopt;
}

AudioSectorReader libburnAudioReader(burn::burn_drive* drive)
{
    return [drive](std::uint64_t sector, std::uint64_t count, char* into, bool atTrackEnd) {
        off_t got = 0;
        const off_t bytes = static_cast<off_t>(count * kAudioSectorBytes);
        if (burn::burn_read_audio(drive, static_cast<int>(sector), into, bytes, &got, atTrackEnd ? 2 | 16 : 0) == 1)
            return;
        stopIfAsked();
        if (atTrackEnd) {
            std::memset(into, 0, static_cast<std::size_t>(bytes));  // a run-out sector: silence
            return;
        }
        const std::string why = takeLibburnMessages();
        throw Failure("cannot read audio sector " +
                      std::to_string(sector + static_cast<std::uint64_t>(got) / kAudioSectorBytes) +
                      " of the disc: " + (why.empty() ? std::string("the drive reported a failure") : why));
    };
}

void readAudioCopy(const CopyPlan& plan, const AudioSectorReader& read, const CopyImage& image)
{
    ExclusiveTemporary bin(partBeside(image.bin));
    std::uint64_t total = 0;
    for (const CopyExtent& e : plan.extents)
        total += e.sectors;
    interrupt::DeferSignals defer;
    Progress progress("Reading audio", total * kAudioSectorBytes, bytesPerX(Family::CD));
    std::vector<char> buffer(kChunkAudioSectors * kAudioSectorBytes);
    std::vector<CueTrack> tracks;
    std::uint64_t at = 0;  // where the image has got to, in sectors
    for (const CopyExtent& e : plan.extents) {
        tracks.push_back({e.title, e.performer, at});
        const std::uint64_t end = e.start + e.sectors;
        const std::uint64_t solidEnd = plan.runOutAtTrackEnds ? end - std::min<std::uint64_t>(2, e.sectors) : end;
        for (std::uint64_t sector = e.start; sector < end;) {
            stopIfAsked();
            const bool atTrackEnd = sector >= solidEnd;
            const std::uint64_t n = atTrackEnd ? 1 : std::min(kChunkAudioSectors, solidEnd - sector);
            read(sector, n, buffer.data(), atTrackEnd);
            writeAt(bin.fd(), buffer.data(), static_cast<std::size_t>(n * kAudioSectorBytes), at * kAudioSectorBytes);
            sector += n;
            at += n;
            progress.update(at * kAudioSectorBytes);
        }
    }
    PreparedTextFile cue(image.cue, cueSheetText(image.bin.filename().string(), tracks, plan.album));
    stopIfAsked();
    bin.commit(image.bin);
    cue.commit();
    if (image.iso != image.bin && image.iso != image.cue)
        ::unlink(image.iso.c_str());
    progress.finish();
}

}  // namespace tarnovix::platform
