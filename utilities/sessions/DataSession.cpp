#include "sessions/DataSession.h"

#include "verify/Checksums.h"
#include "sessions/DataImage.h"
#include "common/Failure.h"
#include "common/Interrupt.h"
#include "drives/Media.h"
#include "common/Output.h"
#include "drives/PseudoDrive.h"
#include "common/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

constexpr std::uint64_t kFourGiB = 4ull << 30;

// The ring buffer between libisofs' image generator and a drive that writes to a file or a
// block device (stdio: and folder drives). Such a drive takes the blocks as fast as the
// generator makes them, so the buffer only has to bridge a slow read of a file: 4 MiB, as
// xorriso takes, burns as fast as 128 MiB did, and the burn keeps 124 MiB less resident.
constexpr std::size_t kPseudoDriveFifoBytes = 4 << 20;
constexpr int kRealDriveRole = 1;

// A real drive's buffer is sized by the pace of its medium, as a track's is.
std::size_t sessionFifoBytes(burn::burn_drive* drive)
{
    if (burn::burn_drive_get_drive_role(drive) != kRealDriveRole)
        return kPseudoDriveFifoBytes;
    return fifoBytesFor(drive);
}

std::string orLibraryMessage(const std::string& fallback)
{
    std::string why = takeLibburnMessages();
    if (why.empty())
        why = drainIsoMessages();
    return why.empty() ? fallback : why;
}

struct ReadOptions {
    isoburn_read_opts* o = nullptr;
    ReadOptions() { isoburn_ropt_new(&o, 0); }
    ~ReadOptions() { isoburn_ropt_destroy(&o, 0); }
};

struct GenerationOptions {
    isoburn_imgen_opts* o = nullptr;
    GenerationOptions() { isoburn_igopt_new(&o, 0); }
    ~GenerationOptions() { isoburn_igopt_destroy(&o, 0); }
};

// The volume name of a new disc: the name of what it carries first.
std::string volumeIdFor(const DataPlan& plan)
{
    if (plan.contentsOf)
        return isoVolumeId(ownNameOf(*plan.contentsOf));
    return isoVolumeId(plan.folders.empty() ? std::string() : ownNameOf(plan.folders.front()));
}

// The volume name of the disc's newest session, as its volume descriptor holds it.
std::string lastVolumeId(burn::burn_drive* drive)
{
    int lba = 0;
    int blocks = 0;
    char volume[33] = {0};
    if (isoburn_disc_get_msc1(drive, &lba) <= 0 || isoburn_read_iso_head(drive, lba, &blocks, volume, 1) <= 0)
        return {};
    std::string id(volume);
    while (!id.empty() && id.back() == ' ')
        id.pop_back();
    return id;
}

}  // namespace

DataSession::DataSession(burn::burn_drive* drive, const DataPlan& plan, const SessionTarget& target)
    : m_drive(drive), m_target(target), m_leaveOpen(plan.leaveOpen)
{
    // A constructor that throws has no destructor run: what was prepared is revoked here.
    try {
        prepare(plan, target);
    } catch (...) {
        release();
        throw;
    }
}

void DataSession::prepare(const DataPlan& plan, const SessionTarget& target)
{
    // Reading the disc's files and walking the folders can take a while; the lines go on.
    Progress preparing(Phase::Starting, "Preparing", 0);
    preparing.unmeasured(Phase::Starting);
    initIsoLibrary();
    if (!target.fromScratch && isoburn_disc_get_status(m_drive) == burn::BURN_DISC_FULL)
        throw Failure(target.mediumName + " takes no more sessions: what it holds is closed, or is not an "
                                          "ISO 9660 file system that a session could be added to; nothing was written");
    // A sequential disc takes a session at its next writable address, which the drive must
    // tell; without it libburn would start at block 0, over the disc's first session.
    if (!target.fromScratch && isoburn_disc_get_status(m_drive) == burn::BURN_DISC_APPENDABLE &&
        isoburn_needs_emulation(m_drive) != 1) {
        int lba = 0;
        int nwa = 0;
        if (isoburn_disc_track_lba_nwa(m_drive, nullptr, 0, &lba, &nwa) != 1 || nwa <= 0)
            throw Failure(target.mediumName + " is appendable, but the drive does not tell where its next session "
                                              "would start; nothing was written");
    }
    ReadOptions read;
    if (!read.o)
        throw Failure("cannot start libisoburn");
    // Names and attributes as Rock Ridge gives them; nothing of ACLs or extended attributes.
    // A session with MD5 tags is checked against them as it loads: one whose volume
    // descriptors or tree do not match is not carried into a new session.
    int ext = isoburn_ropt_noiso1999 | isoburn_ropt_noaaip | isoburn_ropt_noacl | isoburn_ropt_noea;
    if (target.fromScratch)
        ext |= isoburn_ropt_pretend_blank;
    isoburn_ropt_set_extensions(read.o, ext);
    if (isoburn_read_image(m_drive, read.o, &m_image) <= 0 || !m_image) {
        m_image = nullptr;
        throw Failure("cannot read the files on " + target.mediumName + ": " +
                      orLibraryMessage("its last session is not an ISO 9660 file system") + "; nothing was written");
    }
    std::uint32_t loadedBlocks = 0;
    int hasWhat = 0;
    isoburn_ropt_get_size_what(read.o, &loadedBlocks, &hasWhat);
    m_info.keepsEarlierSessions = loadedBlocks > 0;

    // A disc keeps its name from session to session.
    m_info.volumeId = plan.volumeId                 ? *plan.volumeId
                      : m_info.keepsEarlierSessions ? lastVolumeId(m_drive)
                                                    : std::string();
    if (m_info.volumeId.empty())
        m_info.volumeId = volumeIdFor(plan);
    iso_image_set_volume_id(m_image, m_info.volumeId.c_str());
    iso_image_set_application_id(m_image, const_cast<char*>("TARNOVIX"));
    iso_image_set_data_preparer_id(m_image, const_cast<char*>("TARNOVIX"));
    iso_tree_set_follow_symlinks(m_image, 1);
    // The session carries no ACLs or extended attributes (no AAIP is written): the files'
    // are not read as they are added, which spares two or three system calls a file.
    iso_image_set_ignore_aclea(m_image, 1 | 2);

    ImageTree tree(m_image, plan.exclude);
    if (target.measureOnly)
        tree.keepNoSources();
    if (plan.contentsOf) {
        if (!m_info.keepsEarlierSessions) {
            struct stat st {};
            if (::stat(plan.contentsOf->c_str(), &st) == 0)
                iso_node_set_mtime(reinterpret_cast<IsoNode*>(iso_image_get_root(m_image)), st.st_mtime);
        }
        tree.addContentsAtRoot(*plan.contentsOf);
    }
    for (const fs::path& folder : plan.folders)
        m_info.placed.push_back(tree.addUnderOwnName(folder));
    m_info.added = tree.contents();

    GenerationOptions gen;
    if (!gen.o)
        throw Failure("cannot start libisoburn");
    // Level 1 names for the oldest readers; level 3 only when a file needs several extents.
    isoburn_igopt_set_level(gen.o, largestFileInImage(m_image) >= kFourGiB ? 3 : 1);
    // A burn that is to be verified carries libisofs' MD5 tags (Checksums.h): three blocks,
    // which readers of ISO 9660 never look at, and an MD5 of the whole session in the image
    // generator's thread. Only then: that MD5 is free beside an optical drive, but halves the
    // pace of a burn to a file or a fast block device (2 GB to a folder drive: 12.6 s instead
    // of 6.1), which a burn that nobody verifies need not pay.
    // A measurement counts the tags too, so that what it passes fits with or without a verify.
    int extensions = isoburn_igopt_rockridge | isoburn_igopt_joliet;
    if (target.checksums || target.measureOnly)
        extensions |= isoburn_igopt_session_md5;
    if (target.measureOnly)
        extensions |= isoburn_igopt_will_cancel;
    isoburn_igopt_set_extensions(gen.o, extensions);
    // Joliet names stay at the standard 64 characters, which every Joliet reader takes; Linux
    // and macOS read the whole name from Rock Ridge. UTF-16 keeps characters beyond the BMP,
    // and deep trees keep paths longer than 240 characters.
    isoburn_igopt_set_relaxed(gen.o, isoburn_igopt_joliet_utf16 | isoburn_igopt_joliet_longer_paths);
    // A disc is for other people and machines: readable by everyone, owned by nobody in
    // particular, times kept.
    isoburn_igopt_set_over_mode(gen.o, 1, 1, 0, 0);
    isoburn_igopt_set_over_ugid(gen.o, 1, 1, 0, 0);
    isoburn_igopt_set_out_charset(gen.o, const_cast<char*>("UTF-8"));
    isoburn_igopt_set_tail_blocks(gen.o, static_cast<std::uint32_t>(target.tailBlocks));
    // The ring buffer between the image generator and the drive.
    isoburn_igopt_set_fifo_size(gen.o, int(sessionFifoBytes(m_drive)));

    if (isoburn_prepare_disc(m_drive, &m_disc, gen.o) <= 0 || !m_disc) {
        m_disc = nullptr;
        throw Failure("cannot prepare the session: " + orLibraryMessage("libisoburn refused it"));
    }
    isoburn_igopt_get_effective_lba(gen.o, &m_info.startBlock);
    if (m_info.keepsEarlierSessions && m_info.startBlock <= 0)
        throw Failure("the new session of " + target.mediumName +
                      " would start at block 0, over its earlier ones; "
                      "nothing was written");
    const int sectors = burn::burn_disc_get_sectors(m_disc);
    m_info.bytes = static_cast<std::uint64_t>(sectors > 0 ? sectors : 0) * kBlockBytes;
    drainIsoMessages();

    const std::uint64_t blocks = m_info.bytes / kBlockBytes;
    std::uint64_t freeBlocks = 0;
    if (target.endLimitBlocks) {
        const std::uint64_t start = static_cast<std::uint64_t>(std::max(0, m_info.startBlock));
        freeBlocks = target.endLimitBlocks > start ? target.endLimitBlocks - start : 0;
    } else {
        freeBlocks = static_cast<std::uint64_t>(std::max<off_t>(0, isoburn_disc_available_space(m_drive, nullptr))) /
                     kBlockBytes;
    }
    m_info.freeBlocks = freeBlocks;
    if (blocks > freeBlocks && !target.measureOnly)
        throw Failure("the data does not fit: it takes " + humanSize(m_info.bytes) + ", " + target.mediumName +
                      " has " + humanSize(freeBlocks * kBlockBytes) + " free");
}

DataSession::~DataSession() { release(); }

void DataSession::release()
{
    if (m_disc) {
        if (!m_written)
            stopGenerator();
        burn::burn_disc_free(m_disc);
        m_disc = nullptr;
    }
    if (m_image)
        iso_image_unref(m_image);
    m_image = nullptr;
    drainIsoMessages();
}

void DataSession::stopGenerator()
{
    // libisofs' generator thread starts filling the fifo as the session is prepared; left
    // running, it meets the libraries' shutdown at exit. Cancelling ends it; it is waited for.
    isoburn_cancel_prepared_write(m_drive, nullptr, 0);
    waitForGenerator(m_image);
}

void DataSession::write()
{
    if (m_target.measureOnly)
        throw Failure("a session prepared to be measured is not written");
    // Media that libisoburn grows by emulation (overwritable discs, files) have no sessions of
    // their own to leave open: they always take another one.
    const bool multiSession = m_leaveOpen && isoburn_needs_emulation(m_drive) != 1;
    burn::burn_write_opts* opts = newWriteOptions(m_drive, multiSession, m_target.simulate);
    try {
        chooseWriteType(opts, m_disc);
    } catch (...) {
        burn::burn_write_opts_free(opts);
        throw;
    }
    setWriteSpeed(m_drive, m_target.speedX, m_target.bytesPerX);
    interrupt::DeferSignals defer;
    isoburn_disc_write(opts, m_disc);
    burn::burn_write_opts_free(opts);
    try {
        watchWrite(m_drive, m_info.bytes,
                   {multiSession,
                    m_target.bytesPerX,
                    m_target.simulate ? "Test writing" : "Writing",
                    m_target.speedX,
                    m_target.simulate,
                    {}},
                   m_image);
    } catch (const Failure&) {
        // A file that changed while it was read is what made libisofs give up, if one did.
        if (!interrupt::requested())
            requireSourcesUnchanged(m_info.added);
        throw;
    }

    // The session holds each file as it was when it was added, or the job fails: a file that
    // shrank was read as zeros at its old length, one that grew was cut, and a file that could
    // not be read left zeros, before the session is made the disc's current one. A sequential
    // disc keeps what was written all the same, and the line says so.
    try {
        requireSourcesUnchanged(m_info.added);
    } catch (const Failure& f) {
        if (isoburn_needs_emulation(m_drive) == 1 || m_target.simulate)
            throw;
        throw Failure(std::string(f.what()) + "; " + m_target.mediumName +
                      " holds the new session all the same, with that file as it was read");
    }
    int size = 0;
    int freeBytes = 0;
    char* statusText = nullptr;
    const int fifo = isoburn_get_fifo_status(m_drive, &size, &freeBytes, &statusText);
    if (fifo == 3 || fifo == 7)
        throw Failure("the image could not be made: " + orLibraryMessage("libisofs reported an error"));
    if (const std::string readError = drainIsoMessages(); !readError.empty())
        throw Failure("the image could not be made: " + readError);
    if (m_target.checksums)
        noteChecksums(*m_target.checksums);
    // A test write leaves the disc as it was: its earlier session stays the current one.
    if (!m_target.simulate && isoburn_activate_session(m_drive) <= 0)
        throw Failure("the new session could not be made the disc's current one: " +
                      orLibraryMessage("libisoburn reported a failure"));
    interrupt::throwIfRequested();
    m_written = true;
    burn::burn_disc_free(m_disc);
    m_disc = nullptr;
    isoburn_sync_after_write(m_drive, nullptr, 0);
    waitForGenerator(m_image);
    drainIsoMessages();
}

void DataSession::noteChecksums(BurnChecksums& into) const
{
    into.md5Tags = true;
    into.files = m_info.added.sources;
    into.blocksGiven = m_info.bytes / kBlockBytes;
    // What libburn took from the image generator: a session that libisofs ended early has
    // zeros in place of its tags.
    std::uint64_t taken = 0;
    int sessionCount = 0;
    burn::burn_session** sessions = burn::burn_disc_get_sessions(m_disc, &sessionCount);
    for (int s = 0; sessions && s < sessionCount; ++s) {
        int trackCount = 0;
        burn::burn_track** tracks = burn::burn_session_get_tracks(sessions[s], &trackCount);
        for (int t = 0; tracks && t < trackCount; ++t) {
            off_t read = 0;
            off_t written = 0;
            burn::burn_track_get_counters(tracks[t], &read, &written);
            taken += static_cast<std::uint64_t>(std::max<off_t>(0, read));
        }
    }
    into.blocksTaken = (taken + kBlockBytes - 1) / kBlockBytes;
}

SessionInfo measureNewSession(const DataPlan& plan, const SessionTarget& target)
{
    const fs::path folder = fs::temp_directory_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Failure("cannot make a temporary file in " + folder.string() +
                      " to measure the session in: " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const PseudoDrive stdio(fd, folder / "(temporary)", PseudoDrive::Through::Isoburn);
    SessionTarget measured = target;
    measured.measureOnly = true;
    measured.fromScratch = true;
    return DataSession(stdio.drive(), plan, measured).info();
}

IsoSessions isoSessionsOf(burn::burn_drive* drive)
{
    IsoSessions result;
    isoburn_toc_disc* disc = isoburn_toc_drive_get_disc(drive);
    if (!disc)
        return result;
    int count = 0;
    isoburn_toc_session** sessions = isoburn_toc_disc_get_sessions(disc, &count);
    result.sessions = sessions ? count : 0;
    const int sectors = isoburn_toc_disc_get_sectors(disc);
    result.endBlock = static_cast<std::uint64_t>(std::max(0, sectors));
    isoburn_toc_disc_free(disc);
    return result;
}

}  // namespace tarnovix::platform
