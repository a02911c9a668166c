// A virtual drive is a folder: `medium` says what it holds, `tray` whether it is open, and
// what was written lands in disc.iso (data) or disc.bin + disc.cue (audio). Data goes
// through libburn's stdio pseudo-drive, the same session code a real drive runs, and so do
// erases (Erase.cpp); libburn refuses audio there, so that step is done here.

#include "Audio.h"
#include "DataImage.h"
#include "Drive.h"
#include "Erase.h"
#include "Failure.h"
#include "LibBurn.h"
#include "Output.h"
#include "PseudoDrive.h"
#include "Text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// erase checks these names and removeWritten deletes them, so both act on one list.
const char* const kWrittenFiles[] = {"disc.iso", "disc.bin", "disc.cue"};

// Blanks and a carriage return around the line are dropped, so "closed" from a file with CRLF line
// ends still compares equal. exists tells a missing file from an empty one, as both return an
// empty string.
std::string firstLine(const fs::path& file, bool& exists)
{
    std::ifstream in(file);
    exists = static_cast<bool>(in);
    std::string line;
    std::getline(in, line);
    const auto b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}

// The text goes to a temporary in the same folder and is renamed over the file, so a reader finds
// either the old text or the new.
void writeTextFile(const fs::path& file, const std::string& text)
{
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            throw Failure("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    if (rename(temp.c_str(), file.c_str()) != 0)
        throw Failure("cannot write " + file.string() + ": " + std::strerror(errno));
}

std::uint64_t fileSize(const fs::path& p)
{
    // An error, a missing file included, counts as size 0, which medium() takes as nothing written
    // of that kind.
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

// Keeps no copy of the disc's state: medium() reads the folder afresh on each call, and the write
// and erase methods end by writing the medium file through setMedium. New content is built under a
// .part name and renamed into place, so a write that fails while copying leaves the earlier disc
// as it was. The lock on the folder lasts as long as the object.
class VirtualDrive final : public Drive {
public:
    VirtualDrive(const DriveEntry& entry, DriveUse use) : Drive(entry), folder_(entry.address)
    {
        // The folder's own descriptor carries the lock: shared for Inspect, so several may look at
        // once, exclusive for other uses.
        lockFd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lockFd_ < 0) {
            // lockFd_ stays -1; medium() then finds neither of its files and reports no medium,
            // and setTray refuses.
            if (use == DriveUse::Inspect && errno == ENOENT)
                return;  // a folder not made yet: a drive with nothing in it
            throw Failure(name() + ": cannot use the virtual drive folder " + folder_.string() + ": " +
                          std::strerror(errno));
        }
        // Like a real drive, a virtual one serves one writer at a time and is reported busy
        // instead of being waited for.
        if (flock(lockFd_, (use == DriveUse::Inspect ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
            throw Failure(name() + " is busy: another program is using it");
    }

    ~VirtualDrive() override
    {
        if (lockFd_ >= 0)
            close(lockFd_);
    }

    MediumInfo medium() override
    {
        MediumInfo m;
        bool exists = false;
        const std::string tray = firstLine(folder_ / "tray", exists);
        if (exists && tray == "open")
            return m;
        // An empty or missing tray file counts as closed.
        if (exists && tray != "closed" && !tray.empty())
            throw Failure(name() + ": the tray file says \"" + tray + "\"; it should say open or closed");
        const std::string line = firstLine(folder_ / "medium", exists);
        if (!exists || line.empty() || line == "none")
            return m;
        // firstLine has trimmed the ends, so the first blank, if there is one, separates kind from
        // state; several blanks between them are allowed.
        const auto space = line.find_first_of(" \t");
        const std::string kindName = line.substr(0, space);
        std::string stateText = space == std::string::npos ? std::string() : line.substr(space + 1);
        stateText.erase(0, stateText.find_first_not_of(" \t"));
        m.kind = findMediumKind(kindName);
        if (!m.kind)
            throw Failure(name() + ": the medium file says \"" + line + "\", which names no medium kind");
        // A kind alone means a blank disc, or a closed one if the kind is read-only.
        if (stateText.empty())
            m.state = m.kind->recording == Recording::ReadOnly ? DiscState::Closed : DiscState::Blank;
        else if (!parseStateName(stateText, m.state))
            throw Failure(name() + ": the medium file says \"" + line +
                          "\"; the state should be blank, appendable or closed");
        // Overrides even a valid state given in the file: a read-only kind cannot be blank or
        // appendable.
        if (m.kind->recording == Recording::ReadOnly)
            m.state = DiscState::Closed;
        m.present = true;

        if (m.state != DiscState::Blank) {
            const std::uint64_t data = fileSize(folder_ / "disc.iso");
            const std::uint64_t audio = fileSize(folder_ / "disc.bin") / kAudioSectorBytes;
            // Each data block and each audio sector counts as one block: 5000 bytes of data at
            // 2048 and 23520 bytes of audio at 2352 make 3 + 10 = 13.
            m.usedBlocks = (data + kBlockBytes - 1) / kBlockBytes + audio;
            m.sessions = 1;
            m.tracks = std::max(1, audioTracks() + (data ? 1 : 0));
        }
        // An overwritable medium counts as writable from block 0 with its full capacity. On others
        // the cap keeps the unsigned subtraction from wrapping: 1200 used of 1000 nominal gives 0
        // free.
        const std::uint64_t used =
            m.kind->recording == Recording::Overwritable ? 0 : std::min(m.usedBlocks, m.kind->nominalBlocks);
        m.freeBlocks = m.kind->nominalBlocks - used;
        m.nextWritableBlock = used;
        return m;
    }

    // A virtual disc keeps each session as an image of its own, readable from block 0.
    std::uint32_t sessionStartBlock(const MediumInfo&) const override { return 0; }

    std::vector<fs::path> ownFiles() const override
    {
        return {folder_ / ".disc.iso.part", folder_ / ".disc.bin.part", folder_ / "disc.iso", folder_ / "disc.bin"};
    }

    void writeData(DataImage& image, const MediumInfo& medium) override
    {
        writeThroughLibburn(medium, [&](burn::burn_drive* drive) {
            writeSession(drive, {{image.source(), BURN_MODE1, image.sizeBytes(), true}},
                         {false, bytesPerX(medium.kind->family), "Writing"});
            // Checked inside the step, before writeThroughLibburn renames anything, so an
            // exception here leaves the earlier disc untouched.
            image.checkGeneratorOutcome();
        });
    }

    void writeImageFile(const fs::path& file, std::uint64_t bytes, const MediumInfo& medium) override
    {
        writeThroughLibburn(medium, [&](burn::burn_drive* drive) {
            burn::burn_source* source = burn::burn_file_source_new(file.c_str(), nullptr);
            if (!source)
                throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
            try {
                writeSession(drive, {{source, BURN_MODE1, bytes}}, {false, bytesPerX(medium.kind->family), "Writing"});
            } catch (...) {
                // The source is made here and freed here, on this path and on the normal one.
                burn::burn_source_free(source);
                throw;
            }
            burn::burn_source_free(source);
        });
    }

    void writeAudio(const std::vector<AudioTrack>& tracks, const MediumInfo& medium) override
    {
        const fs::path binTemp = folder_ / ".disc.bin.part";
        const fs::path cueTemp = folder_ / ".disc.cue.part";
        // Deletes both partial files on any exit until armed is cleared; unlinking one not yet
        // made does no harm.
        struct Cleanup {
            fs::path a, b;
            bool armed = true;
            ~Cleanup()
            {
                if (armed) {
                    unlink(a.c_str());
                    unlink(b.c_str());
                }
            }
        } cleanup{binTemp, cueTemp};

        std::uint64_t total = 0;
        for (const AudioTrack& t : tracks)
            total += t.sectors() * kAudioSectorBytes;
        const int out = open(binTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out < 0)
            throw Failure("cannot write in " + folder_.string() + ": " + std::strerror(errno));
        std::unique_ptr<int, void (*)(int*)> outGuard(new int(out), [](int* fd) {
            close(*fd);
            delete fd;
        });
        Progress progress("Writing audio", total, bytesPerX(Family::CD));
        // A whole number of sectors, so each n below is whole sectors too.
        std::vector<char> buffer(kAudioSectorBytes * 512);
        std::uint64_t done = 0;
        for (const AudioTrack& t : tracks) {
            const int in = open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0)
                throw Failure("cannot read " + t.file.string() + ": " + std::strerror(errno));
            std::unique_ptr<int, void (*)(int*)> inGuard(new int(in), [](int* fd) {
                close(*fd);
                delete fd;
            });
            // left is the sample data still to copy, padded the room the track takes on the disc.
            // If 5000 bytes take three sectors of 2352, padded is 7056 and a single pass reads
            // 5000 bytes and adds 2056 zeros.
            std::uint64_t left = t.format.dataBytes;
            off_t at = static_cast<off_t>(t.format.dataOffset);
            const std::uint64_t padded = t.sectors() * kAudioSectorBytes;
            std::uint64_t written = 0;
            while (written < padded) {
                std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), padded - written));
                std::size_t fromFile = static_cast<std::size_t>(std::min<std::uint64_t>(n, left));
                std::size_t got = 0;
                while (got < fromFile) {
                    const ssize_t r = pread(in, buffer.data() + got, fromFile - got, at + static_cast<off_t>(got));
                    if (r < 0 && errno == EINTR)
                        continue;
                    // A return of 0 is the end of the file before its stated data is read; the
                    // track is refused instead of filled up with silence.
                    if (r <= 0)
                        throw Failure("cannot read " + t.file.string() + ": " +
                                      (r < 0 ? std::strerror(errno) : "the file is shorter than it says"));
                    got += static_cast<std::size_t>(r);
                }
                std::memset(buffer.data() + fromFile, 0, n - fromFile);  // the last sector's padding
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
            }
        }
        // The cue sheet is complete before removeWritten runs, so a failure up to here costs
        // nothing of the earlier disc. removeWritten also takes disc.iso away, as an audio write
        // replaces everything.
        writeTextFile(cueTemp, cueSheet("disc.bin", tracks));
        removeWritten();
        if (rename(binTemp.c_str(), (folder_ / "disc.bin").c_str()) != 0 ||
            rename(cueTemp.c_str(), (folder_ / "disc.cue").c_str()) != 0)
            throw Failure("cannot finish the disc in " + folder_.string() + ": " + std::strerror(errno));
        cleanup.armed = false;
        progress.finish();
        // Comes last, so the medium is called closed only once both files are in place.
        setMedium(medium.kind->name, DiscState::Closed);
    }

    void erase(bool full, const MediumInfo& medium) override
    {
        // Nothing is changed unless all that was written is plain files of this folder.
        for (const char* f : kWrittenFiles)
            if (const std::string what = notAPlainFile(folder_ / f); !what.empty())
                throw Failure(name() + " cannot be erased: " + (folder_ / f).string() + " is " + what +
                              ", not a plain file; nothing was changed");
        std::error_code ec;
        // symlink_status does not follow a link, and a missing disc.iso comes out as not regular.
        // With only audio or nothing there, the progress display is all that runs before the files
        // are removed.
        if (fs::symlink_status(folder_ / "disc.iso", ec).type() == fs::file_type::regular) {
            eraseImageFile(folder_ / "disc.iso", medium, full);
        } else {
            Progress progress(full ? "Erasing (full)" : "Erasing (quick)", 1, 0, false);
            progress.finish();
        }
        // disc.iso goes too, even though eraseImageFile has just worked on it: a blank medium has
        // no written files.
        removeWritten();
        setMedium(medium.kind->name, DiscState::Blank);
    }

    void setTray(bool open) override
    {
        if (lockFd_ < 0)
            throw Failure(name() + ": the virtual drive folder " + folder_.string() + " does not exist");
        writeTextFile(folder_ / "tray", open ? "open\n" : "closed\n");
    }

private:
    // Runs step on a pseudo-drive whose medium is a temporary file, then makes that file disc.iso.
    // step must throw to report failure: returning normally lets the disc be replaced.
    template <typename WriteStep>
    void writeThroughLibburn(const MediumInfo& medium, WriteStep step)
    {
        ensureLibburn();
        const fs::path temp = folder_ / ".disc.iso.part";
        // The session starts in a fresh file, free of bytes from an interrupted write.
        unlink(temp.c_str());
        // Covers an exception from step: the drive is released before its file is deleted.
        struct Grab {
            burn::burn_drive_info* infos = nullptr;
            fs::path temp;
            bool keep = false;
            ~Grab()
            {
                if (infos) {
                    burn::burn_drive_release(infos[0].drive, 0);
                    burn::burn_drive_info_free(infos);
                }
                if (!keep)
                    unlink(temp.c_str());
            }
        } grab;
        grab.temp = temp;
        std::string address = "stdio:" + temp.string();
        if (burn::burn_drive_scan_and_grab(&grab.infos, address.data(), 0) != 1) {
            // Nothing was grabbed, so the destructor must not release a drive.
            grab.infos = nullptr;
            throw Failure(name() + ": cannot write in " + folder_.string() + ": " + takeLibburnMessages());
        }
        step(grab.infos[0].drive);
        burn::burn_drive_release(grab.infos[0].drive, 0);
        burn::burn_drive_info_free(grab.infos);
        // The drive is released before the rename, and clearing infos keeps the destructor from
        // releasing it twice.
        grab.infos = nullptr;
        // Written from the start, the medium holds only the new session; appended, the
        // disc keeps its earlier audio session beside the new data.
        if (medium.writableFromStart())
            removeWritten();
        if (rename(temp.c_str(), (folder_ / "disc.iso").c_str()) != 0)
            throw Failure("cannot finish the disc in " + folder_.string() + ": " + std::strerror(errno));
        grab.keep = true;
        setMedium(medium.kind->name, DiscState::Closed);
    }

    int audioTracks() const
    {
        std::ifstream in(folder_ / "disc.cue");
        std::string line;
        int n = 0;
        // Without a cue sheet the loop body does not run and the count is 0.
        while (std::getline(in, line))
            n += line.find("TRACK ") != std::string::npos ? 1 : 0;
        return n;
    }

    void removeWritten()
    {
        for (const char* f : kWrittenFiles)
            unlink((folder_ / f).c_str());
    }

    void setMedium(std::string_view kind, DiscState state)
    {
        // Same form as medium() parses: kind, a blank, state.
        writeTextFile(folder_ / "medium", std::string(kind) + " " + std::string(stateName(state)) + "\n");
    }

    fs::path folder_;
    // -1 means the folder did not exist when the drive was opened for Inspect.
    int lockFd_ = -1;
};

}  // namespace

std::unique_ptr<Drive> openVirtualDrive(const DriveEntry& entry, DriveUse use)
{
    return std::make_unique<VirtualDrive>(entry, use);
}

}  // namespace tarnovix::platform
