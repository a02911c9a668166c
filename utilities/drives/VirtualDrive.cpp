// A virtual drive is a folder: `medium` says what it holds, `tray` whether it is open, and
// what was written lands in disc.iso (data) or disc.bin + disc.cue (audio, with disc.cdt,
// the CD-TEXT packs a real disc's lead-in would hold); a mixed-mode CD is all three, disc.cue
// naming disc.iso as its MODE1/2048 track 01 and disc.bin as its audio tracks. An image of
// 2048-byte blocks is copied into disc.iso as cp copies a file (copyTrack). Data sessions go
// through libburn's stdio pseudo-drive, the same session code a real drive runs: disc.iso
// keeps every session, as libisoburn lays them out on overwritable media (the table of
// contents is read back from it). Erases and the reads of a copy run through it too (Erase.cpp,
// DiscRead.cpp); libburn neither writes nor reads audio there, so those steps are done here,
// with the tracks laid out as on a real disc (CdLayout.h).
//
// Others may write in the folder too: every file we write is made fresh and exclusively, an
// image is opened without following links, and nothing is replaced but by a rename. A write
// that fails or is stopped leaves the drive as it was; the medium file is rewritten last.

#include "audio/Audio.h"
#include "audio/CdLayout.h"
#include "audio/CdText.h"
#include "audio/CueSheet.h"
#include "sessions/DataSession.h"
#include "verify/DiscRead.h"
#include "drives/Drive.h"
#include "drives/TrackSource.h"
#include "drives/Erase.h"
#include "common/Failure.h"
#include "drives/LibBurn.h"
#include "common/Output.h"
#include "drives/PseudoDrive.h"
#include "common/Interrupt.h"
#include "common/SafeFiles.h"
#include "common/Text.h"
#include "common/FileState.h"
#include "verify/Checksums.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

const char* const kWrittenFiles[] = {"disc.iso", "disc.bin", "disc.cue", "disc.cdt"};

// A folder drive's state files hold one short line; anything larger is no such file.
constexpr std::size_t kStateFileBytes = 4096;
// A CUE sheet is a few lines per track, 99 tracks at most, with their titles.
constexpr std::size_t kCueSheetBytes = 1 << 20;

// The first line of a state file of the drive's folder (medium, tray, read-offset).
std::string firstLine(const fs::path& file, bool& exists)
{
    const SmallFile f = readSmallFile(file, kStateFileBytes, file.string(), false);
    exists = f.exists;
    const std::string line = f.text.substr(0, f.text.find('\n'));
    const auto b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}

std::uint64_t fileSize(const fs::path& p)
{
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

bool entryExists(const fs::path& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// The first 64 KiB of an image on overwritable media: where libisoburn puts the volume
// descriptors of the newest session.
constexpr std::size_t kImageHeadBytes = std::size_t{64} * 1024;

// A real drive's read offset is a few thousand samples at most; a second of them is plenty.
constexpr std::int64_t kMaxReadOffset = 44100;

// What an image is copied in: by the kernel, in pieces that keep the progress lines and a
// stop request timely; through a buffer of ours, in pieces that stay in the processor's cache
// between the hash and the write.
constexpr std::size_t kKernelCopyBytes = std::size_t{8} << 20;
constexpr std::size_t kCopyBufferBytes = std::size_t{1} << 20;
// How much of a copied image is handed to the disk at once, while the copy goes on.
constexpr std::uint64_t kWriteBehindBytes = std::uint64_t{16} << 20;

// On a mixed-mode CD the first audio track has two seconds of pregap after the data track.
constexpr std::uint64_t kMixedAudioPregap = 150;

class VirtualDrive final : public Drive {
public:
    VirtualDrive(const DriveEntry& entry, DriveUse use) : Drive(entry), m_folder(entry.address)
    {
        m_lockFd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lockFd < 0) {
            if ((use == DriveUse::Inspect || use == DriveUse::Peek) && errno == ENOENT)
                return;  // a folder not made yet: a drive with nothing in it
            throw Failure(name() + ": cannot use the virtual drive folder " + m_folder.string() + ": " +
                          std::strerror(errno));
        }
        // Like a real drive, a virtual one serves one writer at a time and is reported busy
        // instead of being waited for.
        const bool reads = use == DriveUse::Inspect || use == DriveUse::Peek || use == DriveUse::Read;
        if (flock(m_lockFd, (reads ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
            throw Failure(name() + " is busy: another program is using it");
    }

    ~VirtualDrive() override
    {
        if (m_lockFd >= 0)
            close(m_lockFd);
    }

    MediumInfo medium() override
    {
        MediumInfo m;
        bool exists = false;
        const std::string tray = firstLine(m_folder / "tray", exists);
        if (exists && tray == "open")
            return m;
        if (exists && tray != "closed" && !tray.empty())
            throw Failure(name() + ": the tray file says \"" + tray + "\"; it should say open or closed");
        const std::string line = firstLine(m_folder / "medium", exists);
        if (!exists || line.empty() || line == "none")
            return m;
        const auto space = line.find_first_of(" \t");
        const std::string kindName = line.substr(0, space);
        std::string stateText = space == std::string::npos ? std::string() : line.substr(space + 1);
        stateText.erase(0, stateText.find_first_not_of(" \t"));
        m.kind = findMediumKind(kindName);
        if (!m.kind)
            throw Failure(name() + ": the medium file says \"" + line + "\", which names no medium kind");
        if (stateText.empty())
            m.state = m.kind->recording == Recording::ReadOnly ? DiscState::Closed : DiscState::Blank;
        else if (!parseStateName(stateText, m.state))
            throw Failure(name() + ": the medium file says \"" + line +
                          "\"; the state should be blank, appendable or closed");
        if (m.kind->recording == Recording::ReadOnly)
            m.state = DiscState::Closed;
        m.present = true;

        if (m.state != DiscState::Blank) {
            const IsoSessions data = dataSessions();
            const std::uint64_t audio = fileSize(m_folder / "disc.bin") / kAudioSectorBytes;
            // disc.cue counts a mixed-mode CD's data track among its tracks, all in one session.
            const bool mixed = audio && mixedDisc();
            const int audioTrackCount = audio ? std::max(1, audioTracks()) : 0;
            m.usedBlocks = data.endBlock + (mixed ? kMixedAudioPregap : 0) + audio;
            m.sessions = mixed ? 1 : data.sessions + (audio ? 1 : 0);
            m.tracks = mixed ? audioTrackCount : audioTrackCount + data.sessions;
        }
        const std::uint64_t used =
            m.kind->recording == Recording::Overwritable ? 0 : std::min(m.usedBlocks, m.kind->nominalBlocks);
        m.freeBlocks = m.kind->nominalBlocks - used;
        m.nextWritableBlock = used;
        if (m.writableNow())
            m.speeds.assign(m.kind->usualSpeeds.begin(), m.kind->usualSpeeds.end());
        return m;
    }

    void writeData(const DataPlan& given, const MediumInfo& medium, const SessionAnnouncer& announce) override
    {
        DataPlan plan = given;
        // What the drive itself writes never goes on its own disc.
        for (const char* f : {"disc.iso", "disc.bin", ".disc.iso.part", ".disc.bin.part"})
            plan.exclude.push_back(m_folder / f);
        const fs::path image = m_folder / "disc.iso";
        const SessionTarget target = sessionTarget(medium);
        const bool simulate = writeSettings().simulate;
        const DiscState after = plan.leaveOpen ? DiscState::Appendable : DiscState::Closed;

        if (medium.state != DiscState::Blank && entryExists(image)) {
            // The disc holds data: the new session is appended to the image in place, and
            // the image is put back as it was unless the whole write succeeds.
            const PlainFile file = openImage(image, O_RDWR);
            InPlaceChange change(file.fd(), kImageHeadBytes);
            {
                const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
                DataSession session(stdio.drive(), plan, target);
                announce(session.info());
                session.write();
            }
            if (simulate)
                return;  // the image is put back as it was; nothing had been written to it
            PreparedTextFile state(m_folder / "medium", mediumText(medium.kind->name, after));
            interrupt::throwIfRequested();
            state.commit();
            change.commit();
            return;
        }

        ExclusiveTemporary temp(m_folder / ".disc.iso.part");
        {
            const PseudoDrive stdio(temp.fd(), temp.path(), PseudoDrive::Through::Isoburn);
            DataSession session(stdio.drive(), plan, target);
            announce(session.info());
            session.write();
        }
        if (simulate)
            return;  // the temporary image goes
        PreparedTextFile state(m_folder / "medium", mediumText(medium.kind->name, after));
        interrupt::throwIfRequested();
        commitImage(temp, image, state, medium.state == DiscState::Blank);
    }

    SessionInfo measureData(const DataPlan& given, const MediumInfo& medium) override
    {
        DataPlan plan = given;
        for (const char* f : {"disc.iso", "disc.bin", ".disc.iso.part", ".disc.bin.part"})
            plan.exclude.push_back(m_folder / f);
        SessionTarget target = sessionTarget(medium);
        target.measureOnly = true;
        const fs::path image = m_folder / "disc.iso";
        if (medium.state != DiscState::Blank && entryExists(image)) {
            // Read and measured in place; nothing is written to it.
            const PlainFile file = openImage(image, O_RDWR);
            const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
            return DataSession(stdio.drive(), plan, target).info();
        }
        return measureNewSession(plan, target);
    }

    void writeImageFile(const fs::path& file, std::uint64_t bytes, const MediumInfo& medium,
                        std::uint64_t fileSectorBytes) override
    {
        ExclusiveTemporary temp(m_folder / ".disc.iso.part");
        const std::uint64_t fileBytes = bytes / kBlockBytes * fileSectorBytes;
        writeDataTrack(temp, file, fileBytes, fileBytes, fileSectorBytes, medium);
        if (writeSettings().simulate)
            return;
        PreparedTextFile state(m_folder / "medium", mediumText(medium.kind->name, DiscState::Closed));
        interrupt::throwIfRequested();
        commitImage(temp, m_folder / "disc.iso", state, true);
    }

    void writeAudio(const std::vector<AudioTrack>& tracks, const CdText& album, const MediumInfo& medium) override
    {
        // disc.bin begins at block 0, after the first track's pregap; the tracks lie in it as
        // they lie on a real disc, which the CUE sheet says.
        const CdLayout layout = layOutAudioCd(tracks);
        ExclusiveTemporary bin(m_folder / ".disc.bin.part");
        interrupt::DeferSignals defer;
        Progress progress(writeSettings().simulate ? "Test writing audio" : "Writing audio",
                          layout.programSectors() * kAudioSectorBytes, bytesPerX(Family::CD));
        const std::vector<CueTrack> cueTracks = writeSamples(bin.fd(), tracks, layout, progress);
        if (writeSettings().simulate) {
            progress.finish();
            return;  // a test write: what was written goes with the temporary file
        }
        // The packs as libburn would write them into a real disc's lead-in.
        std::string packs;
        try {
            packs = cdTextPacks(album, tracks);
        } catch (const Failure& f) {
            say(std::string("The titles do not fit into CD-TEXT (") + f.what() + "); the disc is written without them");
        }
        std::optional<PreparedTextFile> cdt;
        if (!packs.empty())
            cdt.emplace(m_folder / "disc.cdt", packs);
        PreparedTextFile cue(m_folder / "disc.cue",
                             cueSheetText("disc.bin", cueTracks, album, packs.empty() ? std::string() : "disc.cdt"));
        PreparedTextFile state(m_folder / "medium", mediumText(medium.kind->name, DiscState::Closed));
        interrupt::throwIfRequested();
        // An Audio CD takes the whole disc: an image of an earlier life goes.
        unlink((m_folder / "disc.iso").c_str());
        bin.commit(m_folder / "disc.bin");
        if (cdt)
            cdt->commit();
        else
            unlink((m_folder / "disc.cdt").c_str());
        cue.commit();
        state.commit();
        progress.finish();
    }

    void writeMixed(const fs::path& dataFile, std::uint64_t dataFileBytes, std::uint64_t fileSectorBytes,
                    const std::vector<AudioTrack>& tracks, const MediumInfo& medium) override
    {
        // The data track as disc.iso holds a data CD's, the audio tracks as disc.bin holds an
        // Audio CD's, and disc.cue naming both; a disc written track at once has no CD-TEXT.
        ExclusiveTemporary iso(m_folder / ".disc.iso.part");
        writeDataTrack(iso, dataFile, dataFileBytes, fileSize(dataFile), fileSectorBytes, medium);
        const CdLayout layout = layOutAudioCd(tracks);
        ExclusiveTemporary bin(m_folder / ".disc.bin.part");
        interrupt::DeferSignals defer;
        Progress progress(writeSettings().simulate ? "Test writing audio" : "Writing audio",
                          layout.programSectors() * kAudioSectorBytes, bytesPerX(Family::CD));
        const std::vector<CueTrack> cueTracks = writeSamples(bin.fd(), tracks, layout, progress);
        if (writeSettings().simulate) {
            progress.finish();
            return;
        }
        PreparedTextFile cue(m_folder / "disc.cue", mixedCueSheetText("disc.iso", "disc.bin", cueTracks));
        PreparedTextFile state(m_folder / "medium", mediumText(medium.kind->name, DiscState::Closed));
        interrupt::throwIfRequested();
        iso.commit(m_folder / "disc.iso");
        bin.commit(m_folder / "disc.bin");
        unlink((m_folder / "disc.cdt").c_str());
        cue.commit();
        state.commit();
        progress.finish();
    }

private:
    // The data track into temp: the first trackBytes of file, in sectors of fileSectorBytes;
    // the file must stay fileBytes long. Blocks of 2048 bytes are copied here (copyTrack);
    // the rest goes through libburn's stdio pseudo-drive, as a real drive's track does: a raw
    // track's sectors, whose user data libburn takes apart, a test write, which libburn reads
    // through without writing, and a write at a set speed, which libburn paces.
    void writeDataTrack(ExclusiveTemporary& temp, const fs::path& file, std::uint64_t trackBytes,
                        std::uint64_t fileBytes, std::uint64_t fileSectorBytes, const MediumInfo& medium)
    {
        const std::uint64_t bytes = trackBytes / fileSectorBytes * kBlockBytes;
        if (fileSectorBytes == kBlockBytes && !writeSettings().simulate && writeSettings().speedX <= 0) {
            copyTrack(temp, file, bytes, fileBytes, medium);
            return;
        }
        const PseudoDrive stdio(temp.fd(), temp.path());
        burn::burn_source* source = newTrackSource(file, fileSectorBytes, trackBytes == fileBytes ? 0 : trackBytes);
        if (!source)
            throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
        try {
            SessionOptions options;
            options.bytesPerX = bytesPerX(medium.kind->family);
            options.action = writeSettings().simulate ? "Test writing" : "Writing";
            options.speedX = writeSettings().speedX;
            options.simulate = writeSettings().simulate;
            options.checksums = writeSettings().checksums;
            writeSession(stdio.drive(), {{source, BURN_MODE1, bytes, 0, file, fileBytes}}, options);
        } catch (...) {
            burn::burn_source_free(source);
            throw;
        }
        burn::burn_source_free(source);
    }

    // The first `bytes` of file (whole blocks) into temp, as libburn's stdio pseudo-drive
    // writes them: the same progress lines, the blocks hashed as they go when the burn takes
    // checksums, one flush at the end, and a file that changed meanwhile refused. But as fast
    // as cp: the kernel copies the file in large pieces (copy_file_range) with no byte through
    // this process; with checksums each piece is then hashed where temp's page cache holds it
    // (mapped), so that what is hashed is what temp holds. Where
    // the kernel cannot copy between the two files, each piece is read into the buffer, hashed
    // and written from there. What is written is handed to the disk as the copy goes on, so
    // that the flush at the end has little left to do.
    void copyTrack(ExclusiveTemporary& temp, const fs::path& file, std::uint64_t bytes, std::uint64_t fileBytes,
                   const MediumInfo& medium)
    {
        const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
        const std::unique_ptr<int, void (*)(int*)> inGuard(new int(in), [](int* fd) {
            ::close(*fd);
            delete fd;
        });
        struct stat st {};
        if (::fstat(in, &st) != 0)
            throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
        FileState state = fileStateOf(st);
        state.bytes = fileBytes;
        requireUnchanged(file.string(), state);
        ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);

        const std::shared_ptr<BurnChecksums> checksums = writeSettings().checksums;
        const int out = temp.fd();
        std::vector<unsigned char> buffer;
        bool kernelCopies = true;
        // What the kernel copied into temp, read back from the page cache it is in and hashed:
        // the blocks as the file holds them.
        const auto hashCopied = [&](std::uint64_t from, std::uint64_t count) {
            // Mapped rather than read: the hash takes the cached pages themselves, with no copy.
            static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
            const std::uint64_t mapFrom = from / page * page;
            const std::size_t mapBytes = static_cast<std::size_t>(from + count - mapFrom);
            void* map = ::mmap(nullptr, mapBytes, PROT_READ, MAP_SHARED, out, static_cast<off_t>(mapFrom));
            if (map == MAP_FAILED)
                throw Failure(std::string("write error: cannot read back what was written: ") + std::strerror(errno));
            checksums->hashed->add(static_cast<const unsigned char*>(map) + (from - mapFrom),
                                   static_cast<std::size_t>(count));
            ::munmap(map, mapBytes);
        };
        // A piece the file does not hold in full: it shrank, which the check names.
        const auto cutShort = [&] {
            requireUnchanged(file.string(), state);
            throw Failure("cannot read " + file.string() + ": it ended before " + std::to_string(bytes) + " bytes");
        };
        interrupt::DeferSignals defer;
        Progress progress("Writing", bytes, bytesPerX(medium.kind->family));
        progress.unmeasured(Phase::Starting);
        std::uint64_t handedToDisk = 0;
        for (std::uint64_t done = 0; done < bytes;) {
            if (kernelCopies) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kKernelCopyBytes, bytes - done));
                loff_t from = static_cast<loff_t>(done);
                loff_t to = static_cast<loff_t>(done);
                const ssize_t c = ::copy_file_range(in, &from, out, &to, n, 0);
                if (c < 0 && errno == EINTR)
                    continue;
                if (c < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                    kernelCopies = false;  // not between these two files: read and written here
                    continue;
                }
                if (c < 0)
                    throw Failure(std::string("write error: ") + std::strerror(errno));
                if (c == 0)
                    cutShort();
                if (checksums)
                    hashCopied(done, static_cast<std::uint64_t>(c));
                done += static_cast<std::uint64_t>(c);
            } else {
                buffer.resize(kCopyBufferBytes);
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes - done));
                for (std::size_t got = 0; got < n;) {
                    const ssize_t r = ::pread(in, buffer.data() + got, n - got, static_cast<off_t>(done + got));
                    if (r < 0 && errno == EINTR)
                        continue;
                    if (r < 0)
                        throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
                    if (r == 0)
                        cutShort();
                    got += static_cast<std::size_t>(r);
                }
                if (checksums)
                    checksums->hashed->add(buffer.data(), n);
                for (std::size_t put = 0; put < n;) {
                    const ssize_t w = ::pwrite(out, buffer.data() + put, n - put, static_cast<off_t>(done + put));
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w < 0)
                        throw Failure(std::string("write error: ") + std::strerror(errno));
                    put += static_cast<std::size_t>(w);
                }
                done += n;
            }
            // The disk starts on what was written as the copy goes on, instead of on all of it
            // at the flush: the write ends with the disk's work, not after it.
            if (done - handedToDisk >= kWriteBehindBytes || done == bytes) {
                static_cast<void>(::sync_file_range(out, static_cast<off_t>(handedToDisk),
                                                    static_cast<off_t>(done - handedToDisk), SYNC_FILE_RANGE_WRITE));
                handedToDisk = done;
            }
            progress.update(done);
            interrupt::throwIfRequested();
        }
        // Every block went: the rest is the disk's, as when libburn ends a track on a file.
        progress.finish();
        progress.unmeasured(Phase::Closing);
        if (::fdatasync(out) != 0)
            throw Failure(std::string("write error: ") + std::strerror(errno));
        interrupt::throwIfRequested();
        // The image as it was at the start, or the write fails, as libburn's would.
        requireUnchanged(file.string(), state);
        progress.finish();
        if (checksums)
            checksums->blocksGiven = bytes / kBlockBytes;
    }

    // The tracks' samples into out, each padded with silence to its place in the layout; the
    // tracks as a CUE sheet lists them.
    std::vector<CueTrack> writeSamples(int out, const std::vector<AudioTrack>& tracks, const CdLayout& layout,
                                       Progress& progress)
    {
        std::vector<char> buffer(kAudioSectorBytes * 512);
        std::vector<CueTrack> cueTracks;
        std::uint64_t done = 0;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const AudioTrack& t = tracks[i];
            const CdTrackPlace& place = layout.tracks[i];
            cueTracks.push_back({t.title, t.performer, place.startSector});
            const int in = open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0)
                throw Failure("cannot read " + t.file.string() + ": " + std::strerror(errno));
            std::unique_ptr<int, void (*)(int*)> inGuard(new int(in), [](int* fd) {
                close(*fd);
                delete fd;
            });
            std::uint64_t left = place.sampleBytes;
            off_t at = static_cast<off_t>(t.format.dataOffset);
            const std::uint64_t length = place.sectors * kAudioSectorBytes;
            std::uint64_t written = 0;
            while (written < length) {
                std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - written));
                std::size_t fromFile = static_cast<std::size_t>(std::min<std::uint64_t>(n, left));
                std::size_t got = 0;
                while (got < fromFile) {
                    const ssize_t r = pread(in, buffer.data() + got, fromFile - got, at + static_cast<off_t>(got));
                    if (r < 0 && errno == EINTR)
                        continue;
                    if (r <= 0)
                        throw Failure("cannot read " + t.file.string() + ": " +
                                      (r < 0 ? std::strerror(errno) : "the file is shorter than it says"));
                    got += static_cast<std::size_t>(r);
                }
                std::memset(buffer.data() + fromFile, 0, n - fromFile);  // the silence after the samples
                at += static_cast<off_t>(fromFile);
                left -= fromFile;
                for (std::size_t off = 0; off < n;) {
                    const ssize_t w = write(out, buffer.data() + off, n - off);
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w < 0)
                        throw Failure(std::string("write error: ") + std::strerror(errno));
                    off += static_cast<std::size_t>(w);
                }
                written += n;
                done += n;
                progress.update(done);
                interrupt::throwIfRequested();
            }
        }
        return cueTracks;
    }

public:
    CopyPlan copyPlan(const MediumInfo&) override
    {
        const bool data = entryExists(m_folder / "disc.iso");
        const bool audio = entryExists(m_folder / "disc.bin");
        CopyPlan plan;
        // A mixed-mode disc's sheet names both files; audioPlan reads it as such.
        if (data && audio && !mixedDisc()) {
            plan.whyNot = "holds both audio and data tracks, which cannot be copied into one image";
        } else if (audio) {
            plan = audioPlan();
        } else if (data) {
            const PlainFile file = openImage(m_folder / "disc.iso", O_RDONLY);
            const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
            plan = planCopyFromToc(stdio.drive());
        } else {
            plan.whyNot = "holds nothing that was written";
        }
        return plan;
    }

    void readCopy(const CopyPlan& plan, const CopyImage& image, const MediumInfo& medium) override
    {
        if (plan.kind == CopyPlan::Kind::Audio) {
            readAudio([&](const AudioSectorReader& read) { readAudioCopy(plan, read, image); });
            return;
        }
        if (plan.kind == CopyPlan::Kind::Mixed) {
            // The data track into image.iso, the audio tracks into image.bin, and a sheet of both.
            CopyImage data(image.cue);
            data.iso = fs::path(image.cue).replace_extension(".iso");
            {
                const PlainFile file = openImage(m_folder / "disc.iso", O_RDONLY);
                const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
                readDataCopy(stdio.drive(), planCopyFromToc(stdio.drive()), data, bytesPerX(medium.kind->family));
            }
            CopyImage audio = data;
            audio.iso = audio.cue;  // the data track's image stays
            readAudio([&](const AudioSectorReader& read) { readAudioCopy(plan, read, audio); });
            std::vector<CueTrack> tracks;
            std::uint64_t at = 0;
            for (const CopyExtent& e : plan.extents) {
                tracks.push_back({e.title, e.performer, at});
                at += e.sectors;
            }
            replaceTextFile(image.cue,
                            mixedCueSheetText(data.iso.filename().string(), data.bin.filename().string(), tracks));
            return;
        }
        const PlainFile file = openImage(m_folder / "disc.iso", O_RDONLY);
        const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
        readDataCopy(stdio.drive(), plan, image, bytesPerX(medium.kind->family));
    }

    void readData(const std::function<void(burn::burn_drive*)>& use) override
    {
        const PlainFile file = openImage(m_folder / "disc.iso", O_RDONLY);
        const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
        use(stdio.drive());
    }

    // libburn reads audio from real drives only: the samples come from disc.bin, shifted by
    // the drive's read offset as a real drive's come.
    void readAudio(const std::function<void(const AudioSectorReader&)>& use) override
    {
        const std::int64_t shiftBytes = readOffset() * 4;
        const PlainFile bin = openImage(m_folder / "disc.bin", O_RDONLY);
        struct stat st {};
        if (::fstat(bin.fd(), &st) != 0)
            throw Failure(name() + ": cannot read " + bin.path().string() + ": " + std::strerror(errno));
        const std::int64_t size = st.st_size;
        use([&](std::uint64_t sector, std::uint64_t count, char* into, bool) {
            const std::int64_t bytes = static_cast<std::int64_t>(count * kAudioSectorBytes);
            const std::int64_t from = static_cast<std::int64_t>(sector * kAudioSectorBytes) + shiftBytes;
            // Zeros where the shifted read lies off the disc, and after a last sector that is
            // not whole.
            std::memset(into, 0, static_cast<std::size_t>(bytes));
            std::int64_t got = std::max<std::int64_t>(0, -from);
            while (got < bytes && from + got < size) {
                const ssize_t r =
                    pread(bin.fd(), into + got, static_cast<std::size_t>(bytes - got), static_cast<off_t>(from + got));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r < 0)
                    throw Failure("cannot read " + bin.path().string() + ": " + std::strerror(errno));
                if (r == 0)
                    break;
                got += r;
            }
        });
    }

    void erase(bool full, const MediumInfo& medium) override
    {
        // Nothing is changed unless all that was written is plain files of this folder.
        for (const char* f : kWrittenFiles)
            if (const std::string what = notAPlainFile(m_folder / f); !what.empty())
                throw Failure(name() + " cannot be erased: " + (m_folder / f).string() + " is " + what +
                              ", not a plain file; nothing was changed");
        std::error_code ec;
        if (fs::symlink_status(m_folder / "disc.iso", ec).type() == fs::file_type::regular) {
            try {
                eraseImageFile(m_folder / "disc.iso", medium, full);
            } catch (const Failure&) {
                // Stopped part way: the medium file says what the image now is, as the line does.
                if (interrupt::requested() && headIsZeros(m_folder / "disc.iso")) {
                    removeWritten();
                    setMedium(medium.kind->name, DiscState::Blank);
                }
                throw;
            }
        } else {
            Progress progress(full ? "Erasing (full)" : "Erasing (quick)", 1, 0, false);
            progress.finish();
        }
        removeWritten();
        setMedium(medium.kind->name, DiscState::Blank);
    }

    void setTray(bool open) override
    {
        if (m_lockFd < 0)
            throw Failure(name() + ": the virtual drive folder " + m_folder.string() + " does not exist");
        replaceTextFile(m_folder / "tray", open ? "open\n" : "closed\n");
    }

private:
    // Whether the image's first 64 KiB, where every file system starts, hold nothing.
    static bool headIsZeros(const fs::path& image)
    {
        const int fd = ::open(image.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT;
        std::vector<char> head(kImageHeadBytes);
        const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
        ::close(fd);
        return n >= 0 && std::all_of(head.begin(), head.begin() + n, [](char c) { return c == 0; });
    }

    std::string mediumName(const MediumInfo& m) const { return "the " + std::string(m.kind->name) + " in " + name(); }

    // Where a data session goes on this drive's medium: up to its nominal end.
    SessionTarget sessionTarget(const MediumInfo& medium) const
    {
        return {mediumName(medium),     bytesPerX(medium.kind->family), medium.kind->nominalBlocks, false,
                writeSettings().speedX, writeSettings().simulate,       writeSettings().checksums};
    }

    // The samples by which the drive's audio reads are shifted: what a read of sample i gives
    // was written at sample i + offset. The file `read-offset` holds one integer; none is 0.
    std::int64_t readOffset() const
    {
        bool exists = false;
        const std::string text = firstLine(m_folder / "read-offset", exists);
        if (!exists || text.empty())
            return 0;
        std::int64_t offset = 0;
        const char* end = text.data() + text.size();
        const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
        const auto [stop, error] = std::from_chars(begin, end, offset);
        if (error != std::errc() || stop != end || offset < -kMaxReadOffset || offset > kMaxReadOffset)
            throw Failure(name() + ": the read-offset file says \"" + text +
                          "\"; it should hold a number of samples "
                          "between -" +
                          std::to_string(kMaxReadOffset) + " and " + std::to_string(kMaxReadOffset));
        return offset;
    }

    static std::string mediumText(std::string_view kind, DiscState state)
    {
        return std::string(kind) + " " + std::string(stateName(state)) + "\n";
    }

    PlainFile openImage(const fs::path& image, int flags) const
    {
        try {
            return PlainFile(image, flags);
        } catch (const Failure& f) {
            throw Failure(name() + ": " + f.what());
        }
    }

    // The tracks of disc.bin as disc.cue lists them.
    CopyPlan audioPlan() const
    {
        const PlainFile cueFile = openImage(m_folder / "disc.cue", O_RDONLY);
        std::string text;
        char chunk[4096];
        for (ssize_t r; (r = ::read(cueFile.fd(), chunk, sizeof chunk)) != 0;) {
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 || text.size() > (1u << 20))
                throw Failure(name() + ": cannot read " + cueFile.path().string() +
                              (r < 0 ? std::string(": ") + std::strerror(errno) : std::string(": too large")));
            text.append(chunk, static_cast<std::size_t>(r));
        }
        const std::string shown = name() + "'s disc.cue";
        const CueSheet sheet = parseCueSheet(text, shown);
        // The folder keeps an Audio CD as disc.bin and disc.cue, a data track as disc.iso, and a
        // mixed-mode CD as all three: its MODE1/2048 track 01 in disc.iso, its audio in disc.bin.
        const bool mixed = sheet.mixed() && sheet.tracks.front().mode == CueMode::Mode1Cooked &&
                           sheet.files.size() == 2 && sheet.files[0] == "disc.iso" && sheet.files[1] == "disc.bin";
        if (sheet.holdsData() && !mixed)
            throw Failure(shown + ": track 01 is " +
                          (sheet.tracks.front().mode == CueMode::Mode1Raw ? "MODE1/2352" : "MODE1/2048") +
                          "; an Audio CD holds AUDIO tracks only, a mixed-mode CD its MODE1/2048 track in disc.iso "
                          "and its audio in disc.bin");
        if (!mixed && sheet.files.size() != 1)
            throw Failure(shown + " names more files than disc.bin");
        std::vector<std::uint64_t> fileBytes;
        for (const std::string& file : sheet.files) {
            const PlainFile opened = openImage(m_folder / file, O_RDONLY);
            struct stat st {};
            if (::fstat(opened.fd(), &st) != 0)
                throw Failure(name() + ": cannot read " + opened.path().string() + ": " + std::strerror(errno));
            fileBytes.push_back(static_cast<std::uint64_t>(st.st_size));
        }
        CopyPlan plan;
        plan.kind = mixed ? CopyPlan::Kind::Mixed : CopyPlan::Kind::Audio;
        plan.sessions = 1;
        if (mixed)
            plan.blocks = fileBytes[0] / kBlockBytes;
        const std::vector<ByteExtent> extents = trackExtents(sheet, fileBytes, shown);
        for (std::size_t i = mixed ? 1 : 0; i < extents.size(); ++i)
            plan.extents.push_back({extents[i].offset / kAudioSectorBytes,
                                    (extents[i].bytes + kAudioSectorBytes - 1) / kAudioSectorBytes,
                                    sheet.tracks[i].title, sheet.tracks[i].performer});
        plan.album = sheet.album;
        return plan;
    }

    // The sessions in disc.iso, as libisoburn's table of contents of the image lists them.
    IsoSessions dataSessions() const
    {
        const fs::path image = m_folder / "disc.iso";
        // Only a plain file of the folder is read; anything else holds nothing we would follow
        // (an erase or a burn says what is wrong with it).
        if (!entryExists(image) || !notAPlainFile(image).empty())
            return {};
        const PlainFile file = openImage(image, O_RDONLY);
        struct stat st {};
        if (::fstat(file.fd(), &st) != 0 || st.st_size == 0)
            return {};
        const PseudoDrive stdio(file, PseudoDrive::Through::Isoburn);
        IsoSessions found = isoSessionsOf(stdio.drive());
        if (found.sessions == 0) {
            // Not an ISO 9660 image (written by hand, or a raw image of another kind): one
            // session of its whole length.
            found.sessions = 1;
            found.endBlock = (static_cast<std::uint64_t>(st.st_size) + kBlockBytes - 1) / kBlockBytes;
        }
        return found;
    }

    // Puts a new image in place of what the disc held: the medium file was prepared first, so
    // a full disk is found before anything is replaced, and the two renames need no space.
    void commitImage(ExclusiveTemporary& temp, const fs::path& image, PreparedTextFile& state, bool wholeDisc)
    {
        temp.commit(image);
        try {
            state.commit();
        } catch (...) {
            unlink(image.c_str());
            throw;
        }
        if (wholeDisc) {
            unlink((m_folder / "disc.bin").c_str());
            unlink((m_folder / "disc.cue").c_str());
            unlink((m_folder / "disc.cdt").c_str());
        }
    }

    // Whether disc.cue is a mixed-mode CD's: its track 01 a data track.
    bool mixedDisc() const
    {
        const fs::path cue = m_folder / "disc.cue";
        try {
            return parseCueSheet(readSmallFile(cue, kCueSheetBytes, cue.string(), false).text, cue.string()).mixed();
        } catch (const Failure&) {
            return false;  // not a sheet of ours: the audio it describes is told as it can be
        }
    }

    int audioTracks() const
    {
        const fs::path cue = m_folder / "disc.cue";
        std::istringstream in(readSmallFile(cue, kCueSheetBytes, cue.string(), false).text);
        std::string line;
        int n = 0;
        // A title may hold the word too: only a line that starts with it is a track.
        while (std::getline(in, line))
            n += line.compare(std::min(line.size(), line.find_first_not_of(" \t")), 6, "TRACK ") == 0 ? 1 : 0;
        return n;
    }

    void removeWritten()
    {
        for (const char* f : kWrittenFiles)
            unlink((m_folder / f).c_str());
    }

    void setMedium(std::string_view kind, DiscState state)
    {
        replaceTextFile(m_folder / "medium", mediumText(kind, state));
    }

    fs::path m_folder;
    int m_lockFd = -1;
};

}  // namespace

std::unique_ptr<Drive> openVirtualDrive(const DriveEntry& entry, DriveUse use)
{
    return std::make_unique<VirtualDrive>(entry, use);
}

}  // namespace tarnovix::platform
