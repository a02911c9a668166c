#include "drives/LibBurn.h"

#include "verify/Checksums.h"
#include "drives/TrackSource.h"
#include "drives/DriveRules.h"
#include "common/Failure.h"
#include "common/FileState.h"
#include "common/Interrupt.h"
#include "common/Output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace tarnovix::platform {

namespace {

void finishLibraries() { isoburn_finish(); }

int severityRank(const std::string& severity)
{
    int rank = 0;
    burn::burn_text_to_sev(const_cast<char*>(severity.c_str()), &rank, 0);
    return rank;
}

constexpr std::size_t kMinFifoBytes = 16 << 20;
constexpr std::size_t kMaxFifoBytes = 128 << 20;
constexpr int kRealDriveRole = 1;

int fillPercent(long long size, long long freeBytes)
{
    return size > 0 ? int((size - std::clamp(freeBytes, 0LL, size)) * 100 / size) : -1;
}

// What stands between the source and the drive: the track's fifo, libisoburn's fifo between
// the image generator and the drive, or else the drive's own buffer (real drives only).
std::optional<int> bufferFill(burn::burn_drive* drive, const burn::burn_progress& p,
                              const std::vector<burn::burn_source*>& fifos, bool isoburnFifo)
{
    int size = 0;
    int freeBytes = 0;
    char* statusText = nullptr;
    int fill = -1;
    if (!fifos.empty()) {
        burn::burn_source* fifo = fifos[std::size_t(std::clamp(p.track, 0, int(fifos.size()) - 1))];
        if (burn::burn_fifo_inquire_status(fifo, &size, &freeBytes, &statusText) >= 0)
            fill = fillPercent(size, freeBytes);
    } else if (isoburnFifo) {
        if (isoburn_get_fifo_status(drive, &size, &freeBytes, &statusText) >= 0)
            fill = fillPercent(size, freeBytes);
    }
    if (fill < 0 && p.buffer_capacity > 0)
        fill = fillPercent(p.buffer_capacity, p.buffer_available);
    return fill < 0 ? std::nullopt : std::optional<int>(fill);
}

// The phase of a write by libburn's status: nothing to measure while the drive spins up and
// before the first bytes, or once every byte went and the disc is closed.
Phase phaseOfWrite(burn::burn_drive_status status, std::uint64_t done, std::uint64_t total)
{
    switch (status) {
    case burn::BURN_DRIVE_SPAWNING:
    case burn::BURN_DRIVE_GRABBING:
    case burn::BURN_DRIVE_WRITING_LEADIN:
    case burn::BURN_DRIVE_WRITING_PREGAP: return done == 0 ? Phase::Starting : Phase::Writing;
    case burn::BURN_DRIVE_WRITING_LEADOUT:
    case burn::BURN_DRIVE_CLOSING_SESSION: return Phase::Closing;
    case burn::BURN_DRIVE_CLOSING_TRACK:
    case burn::BURN_DRIVE_WRITING_SYNC: return done >= total ? Phase::Closing : Phase::Writing;
    default: return Phase::Writing;
    }
}

}  // namespace

std::size_t fifoBytesFor(burn::burn_drive* drive)
{
    // A pseudo-drive writes to a disk or a file as fast as the kernel takes it: only the
    // largest buffer keeps it from waiting on the reader.
    if (burn::burn_drive_get_drive_role(drive) != kRealDriveRole)
        return kMaxFifoBytes;
    // A real drive: at least a second of its top speed for this medium (kB/s of 1000 bytes).
    const int kilobytesPerSecond = burn::burn_drive_get_write_speed(drive);
    const std::size_t second = kilobytesPerSecond > 0 ? std::size_t(kilobytesPerSecond) * 1000 : 0;
    return std::clamp(second, kMinFifoBytes, kMaxFifoBytes);
}

std::string libraryVersions()
{
    const auto line = [](const char* name, int major, int minor, int micro) {
        return std::string(name) + " " + std::to_string(major) + "." + std::to_string(minor) + "." +
               std::to_string(micro) + "\n";
    };
    int major = 0, minor = 0, micro = 0;
    burn::burn_version(&major, &minor, &micro);
    std::string text = line("libburn", major, minor, micro);
    iso_lib_version(&major, &minor, &micro);
    text += line("libisofs", major, minor, micro);
    isoburn_version(&major, &minor, &micro);
    text += line("libisoburn", major, minor, micro);
    return text;
}

void ensureLibburn()
{
    static bool started = false;
    if (started)
        return;
    char message[1024] = {0};
    if (!isoburn_initialize(message, 0))
        throw Failure(std::string("cannot start the burning libraries: ") + message);
    // Messages go to our queue and into our one failure line, not straight to stderr.
    burn::burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"),
                                   const_cast<char*>("libburn: "));
    // Shared, non-blocking opening for the scan and for looking at a disc, which the desktop
    // may have mounted. A drive grabbed to be used alone asks for exclusive opening as it
    // grabs (RealDrive), so that one another program holds is reported busy at once.
    burn::burn_preset_device_open(0, 0, 0);
    // The signals stay the program's own (Interrupt.h): libburn's wrapper is not set up.
    std::atexit(finishLibraries);
    started = true;
}

int profileOf(burn::burn_drive* drive)
{
    int profile = 0;
    char name[80] = {0};
    burn::burn_disc_get_profile(drive, &profile, name);
    return profile;
}

std::string takeLibburnMessages()
{
    std::string worst;
    int worstRank = -1;
    int code = 0;
    int osErrno = 0;
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    while (burn::burn_msgs_obtain(const_cast<char*>("ALL"), &code, text, &osErrno, severity) == 1) {
        const int rank = severityRank(severity);
        if (rank >= worstRank) {
            worstRank = rank;
            worst = text;
            if (osErrno)
                worst += std::string(" (") + std::strerror(osErrno) + ")";
        }
    }
    return worst;
}

void setWriteSpeed(burn::burn_drive* drive, double speedX, double bytesPerX)
{
    // libburn counts in kB/s of 1000 bytes; 0 asks for the fastest the drive and medium allow.
    // A drive takes the speed it is given down to the next one it offers, so a request a
    // little below a descriptor's speed (4x of 1385 kB/s against a drive's 5540) would land on
    // the slower one: the drive's own descriptor is handed over instead.
    std::vector<int> descriptors;
    burn::burn_speed_descriptor* list = nullptr;
    if (speedX > 0 && burn::burn_drive_get_speedlist(drive, &list) > 0) {
        for (burn::burn_speed_descriptor* s = list; s; s = s->next)
            if (s->write_speed > 0)
                descriptors.push_back(s->write_speed);
        burn::burn_drive_free_speedlist(&list);
    }
    burn::burn_drive_set_speed(drive, 0, driveWriteSpeed(speedX, bytesPerX, descriptors));
}

burn::burn_write_opts* newWriteOptions(burn::burn_drive* drive, bool leaveOpen, bool simulate)
{
    burn::burn_write_opts* opts = burn::burn_write_opts_new(drive);
    burn::burn_write_opts_set_multi(opts, leaveOpen ? 1 : 0);
    burn::burn_write_opts_set_underrun_proof(opts, 1);
    burn::burn_write_opts_set_simulate(opts, simulate ? 1 : 0);
    burn::burn_write_opts_set_stdio_fsync(opts, -1);  // pseudo-drives: the kernel flushes, as for images
    return opts;
}

void chooseWriteType(burn::burn_write_opts* opts, burn::burn_disc* disc)
{
    char reasons[BURN_REASONS_LEN] = {0};
    if (burn::burn_write_opts_auto_write_type(opts, disc, reasons, 0) == burn::BURN_WRITE_NONE) {
        const std::string libMessage = takeLibburnMessages();
        throw Failure("the medium cannot be written this way: " +
                      std::string(reasons[0] ? reasons : libMessage.c_str()));
    }
}

void watchWrite(burn::burn_drive* drive, std::uint64_t total, const SessionOptions& options, IsoImage* generator,
                const std::vector<burn::burn_source*>& fifos)
{
    Progress progress(options.action, total, options.bytesPerX);
    progress.unmeasured(Phase::Starting);
    const bool realDrive = burn::burn_drive_get_drive_role(drive) == kRealDriveRole;
    burn::burn_progress p{};
    while (burn::burn_drive_get_status(drive, nullptr) == burn::BURN_DRIVE_SPAWNING)
        usleep(20000);
    bool cancelled = false;
    for (int idleWaits = 0;;) {
        const burn::burn_drive_status status = burn::burn_drive_get_status(drive, &p);
        if (status == burn::BURN_DRIVE_IDLE) {
            // The image generator may still be finishing; give it a moment, then stop it.
            if (!generator || !iso_image_generator_is_running(generator) || ++idleWaits > 50)
                break;
            usleep(20000);
            continue;
        }
        if (!cancelled && interrupt::requested()) {
            burn::burn_drive_cancel(drive);
            cancelled = true;
        }
        const std::uint64_t done = std::min(static_cast<std::uint64_t>(std::max<off_t>(0, p.buffered_bytes)), total);
        // A pseudo-drive's "buffer" is the disk's page cache: nothing a user can act on.
        if (realDrive)
            progress.setBuffer(bufferFill(drive, p, fifos, generator != nullptr));
        switch (phaseOfWrite(status, done, total)) {
        case Phase::Starting: progress.unmeasured(Phase::Starting); break;
        case Phase::Closing:
            // Every byte went to the drive: the write's measured part is complete. (A
            // cancelled one is not, whatever the drive does next.)
            if (!cancelled && done >= total)
                progress.finish();
            progress.unmeasured(Phase::Closing);
            break;
        default: progress.update(done); break;
        }
        usleep(100000);
    }
    const bool wroteWell = burn::burn_drive_wrote_well(drive);
    const std::string message = takeLibburnMessages();
    interrupt::throwIfRequested();
    if (!wroteWell)
        throw Failure("write error: " + (message.empty() ? std::string("the drive reported a failure") : message));
    progress.finish();
}

void writeSession(burn::burn_drive* drive, const std::vector<TrackToWrite>& tracks, const SessionOptions& options)
{
    // The hashes are of one stream: a second data track would run on from the first's last,
    // partly filled block.
    if (options.checksums &&
        std::count_if(tracks.begin(), tracks.end(), [](const TrackToWrite& t) { return t.mode == BURN_MODE1; }) > 1)
        throw Failure("checksums are taken of a session of one data track");
    // The files read, as they are now: the size the caller measured, or the job ends here.
    std::vector<std::pair<std::string, FileState>> files;
    for (const TrackToWrite& t : tracks) {
        if (t.file.empty())
            continue;
        struct stat st {};
        if (::stat(t.file.c_str(), &st) != 0)
            throw Failure("cannot read " + t.file.string() + ": " + std::strerror(errno));
        FileState state = fileStateOf(st);
        state.bytes = t.fileBytes != 0 ? t.fileBytes : t.bytes;
        requireUnchanged(t.file.string(), state);
        files.emplace_back(t.file.string(), state);
    }
    const auto requireFilesUnchanged = [&] {
        for (const auto& [path, state] : files)
            requireUnchanged(path, state);
    };

    burn::burn_disc* disc = burn::burn_disc_create();
    burn::burn_session* session = burn::burn_session_create();
    burn::burn_disc_add_session(disc, session, BURN_POS_END);
    std::uint64_t total = 0;
    std::uint64_t given = 0;  // the hashed tracks' blocks
    std::vector<burn::burn_source*> fifos;
    std::vector<burn::burn_source*> readAheads;
    std::vector<burn::burn_source*> hashing;
    const bool realDrive = burn::burn_drive_get_drive_role(drive) == kRealDriveRole;
    burn::burn_write_opts* opts = nullptr;
    auto cleanup = [&] {
        if (opts)
            burn::burn_write_opts_free(opts);
        burn::burn_disc_free(disc);
        for (burn::burn_source* h : hashing)
            burn::burn_source_free(h);
        for (burn::burn_source* f : fifos)
            burn::burn_source_free(f);
        for (burn::burn_source* r : readAheads)
            burn::burn_source_free(r);
    };
    for (const TrackToWrite& t : tracks) {
        burn::burn_track* track = burn::burn_track_create();
        burn::burn_track_define_data(track, 0, static_cast<int>(t.tailPadding), 1, t.mode);
        burn::burn_source* source = nullptr;
        if (realDrive) {
            // A fifo decouples reading the file from the drive's pace.
            const int chunk = t.mode == BURN_AUDIO ? 2352 : 2048;
            const int chunks = int(fifoBytesFor(drive) / std::size_t(chunk));
            source = burn::burn_fifo_source_new(t.source, chunk, chunks, 1);
            if (source)
                fifos.push_back(source);
        } else {
            // A pseudo-drive has no pace to keep: what it writes goes to the page cache, and
            // the kernel holds it back when the disk lags. A fifo would only cost its size,
            // and a small one its thread's naps of 50 ms whenever it is full or empty; the
            // file is read in large pieces instead of a system call a sector.
            source = newReadAheadSource(t.source);
            if (source)
                readAheads.push_back(source);
        }
        // Hashed as the drive takes it: the fifo or the read-ahead reads ahead of the drive
        // (to the file's end, even if it grew), the drive takes exactly the track's blocks.
        const bool hashed = options.checksums && t.mode == BURN_MODE1;
        if (source && hashed) {
            source = newHashingSource(source, options.checksums->hashed);
            if (source)
                hashing.push_back(source);
        }
        if (!source || burn::burn_track_set_source(track, source) != burn::BURN_SOURCE_OK) {
            burn::burn_track_free(track);
            burn::burn_session_free(session);
            cleanup();
            throw Failure("cannot set up the track: " + takeLibburnMessages());
        }
        // The padding after the source is libburn's own zeros, never read from the source.
        if (hashed)
            given += static_cast<std::uint64_t>(std::max(0, burn::burn_track_get_sectors(track))) -
                     t.tailPadding / kBlockBytes;
        burn::burn_session_add_track(session, track, BURN_POS_END);
        burn::burn_track_free(track);
        total += t.bytes;
    }
    burn::burn_session_free(session);  // the disc holds its own reference

    opts = newWriteOptions(drive, options.leaveOpen, options.simulate);
    try {
        if (options.trackAtOnce) {
            char reasons[BURN_REASONS_LEN] = {0};
            if (burn::burn_write_opts_set_write_type(opts, burn::BURN_WRITE_TAO, burn::BURN_BLOCK_MODE1) != 1 ||
                burn::burn_precheck_write(opts, disc, reasons, 1) != 1) {
                const std::string libMessage = takeLibburnMessages();
                throw Failure("the medium cannot be written track at once: " +
                              std::string(reasons[0] ? reasons : libMessage.c_str()));
            }
        } else {
            chooseWriteType(opts, disc);
        }
        setWriteSpeed(drive, options.speedX, options.bytesPerX);
        interrupt::DeferSignals defer;
        burn::burn_disc_write(opts, disc);
        try {
            watchWrite(drive, total, options, nullptr, fifos);
        } catch (const Failure&) {
            // A file cut short is what ended the write, if one was.
            if (!interrupt::requested())
                requireFilesUnchanged();
            throw;
        }
        // The drive got the file as it was at the start, or the write fails: one that shrank
        // or grew meanwhile was padded with zeros or cut.
        requireFilesUnchanged();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    if (options.checksums)
        options.checksums->blocksGiven = given;
}

void waitForDrive(burn::burn_drive* drive, const std::string& action)
{
    Progress progress(action, 0x10000, 0, false);
    // Until the drive tells how far it got, the phase has no measure.
    progress.unmeasured(Phase::Starting);
    burn::burn_progress p{};
    while (burn::burn_drive_get_status(drive, nullptr) == burn::BURN_DRIVE_SPAWNING)
        usleep(20000);
    while (burn::burn_drive_get_status(drive, &p) != burn::BURN_DRIVE_IDLE) {
        if (p.sectors > 0 && p.sector >= 0)
            progress.update(static_cast<std::uint64_t>(p.sector) * 0x10000 / static_cast<std::uint64_t>(p.sectors));
        usleep(100000);
    }
    progress.finish();
}

}  // namespace tarnovix::platform
