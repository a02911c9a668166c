// Real drives: found by libburn's scan (plus optical devices it could not open, so that a
// busy drive or one we may not use keeps its number), grabbed and released through
// libburn for every command.

#include "audio/Audio.h"
#include "audio/AudioSession.h"
#include "sessions/DataSession.h"
#include "drives/DeviceLock.h"
#include "verify/DiscRead.h"
#include "drives/Drive.h"
#include "drives/TrackSource.h"
#include "drives/DriveInquiry.h"
#include "drives/DriveRules.h"
#include "drives/Erase.h"
#include "common/Failure.h"
#include "common/Interrupt.h"
#include "drives/LibBurn.h"
#include "common/Output.h"
#include "drives/PseudoDrive.h"
#include "drives/Unmount.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// A file's size as it is now, which a write checks the file keeps (0 when it cannot be read:
// the write then names it).
std::uint64_t fileSizeOf(const fs::path& file)
{
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    return ec ? 0 : bytes;
}

std::string sysfsText(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const auto e = line.find_last_not_of(" \t\r\n");
    return e == std::string::npos ? std::string() : line.substr(0, e + 1);
}

std::string busOf(const std::string& device)
{
    const std::string base = fs::path(device).filename().string();
    std::error_code ec;
    const std::string sys =
        fs::canonical((base.rfind("sg", 0) == 0 ? "/sys/class/scsi_generic/" : "/sys/class/block/") + base, ec)
            .string();
    if (ec)
        return "SCSI";
    if (sys.find("/usb") != std::string::npos)
        return "USB";
    if (sys.find("/ata") != std::string::npos)
        return "SATA";
    return "SCSI";
}

// /dev/sr2 before /dev/sr10.
bool addressBefore(const std::string& a, const std::string& b)
{
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9')
            --i;
        return std::pair<std::string, long>(s.substr(0, i), i < s.size() ? std::atol(s.c_str() + i) : -1);
    };
    return split(a) < split(b);
}

class RealDrive final : public Drive {
public:
    RealDrive(const DriveEntry& entry, DriveUse use)
        : Drive(entry), m_address(entry.address), m_pseudo(isPseudoDriveAddress(entry.address)), m_use(use)
    {
        if (!m_pseudo)
            probeDevice(false);
        else
            requireDiscLikeTarget();
        if (use == DriveUse::Inspect) {
            // Looked at, never taken: what another program holds is left to it.
            if (DeviceLock::heldElsewhere(devicePath())) {
                m_inUse = who() + " is in use by another drutil or hdiutil";
                return;
            }
            if (!m_pseudo) {
                if (heldAloneElsewhere()) {
                    m_inUse = who() + " is in use by another program, which holds it alone";
                    return;
                }
                ScsiDevice device(m_address);
                m_inquired = inquireMedium(device);
                return;
            }
        } else if (use == DriveUse::Peek) {
            if (DeviceLock::heldElsewhere(devicePath())) {
                m_inUse = who() + " is in use by another drutil or hdiutil";
                return;
            }
        } else {
            m_lock = DeviceLock(devicePath(), who());
        }
        if (use != DriveUse::Tray)
            grab(use == DriveUse::Write || use == DriveUse::Erase);
    }

    ~RealDrive() override { release(false); }

    std::string inUse() const override { return m_inUse; }

    MediumInfo medium() override
    {
        if (m_inquired)
            return m_inquired->medium;
        if (!m_inUse.empty())
            return {};
        MediumInfo m;
        burn::burn_drive* d = drive();
        // libisoburn's view: on overwritable media and pseudo-drives it tells a medium that
        // holds sessions (appendable) from an empty one, which libburn cannot. (A drive taken
        // through libburn alone, to erase what libisoburn cannot read, has libburn's view.)
        const burn::burn_disc_status status =
            m_plainLibburn ? burn::burn_disc_get_status(d) : isoburn_disc_get_status(d);
        if (status == burn::BURN_DISC_EMPTY || status == burn::BURN_DISC_UNREADY)
            return m;
        m.present = true;
        const int profile = profileOf(d);
        m.kind = kindOfProfile(profile);
        if (!m.kind ||
            (!m_plainLibburn && status == burn::BURN_DISC_UNSUITABLE && m.kind->recording != Recording::ReadOnly)) {
            m.kind = nullptr;
            return m;
        }
        m.state = status == burn::BURN_DISC_BLANK        ? DiscState::Blank
                  : status == burn::BURN_DISC_APPENDABLE ? DiscState::Appendable
                                                         : DiscState::Closed;
        if (m.kind->recording == Recording::ReadOnly)
            m.state = DiscState::Closed;
        if (m.kind->recording == Recording::Overwritable || profile == kDvdRwRestrictedOverwrite) {
            int formatStatus = 0;
            off_t formatSize = 0;
            unsigned blockLength = 0;
            int formats = 0;
            if (burn::burn_disc_get_formats(d, &formatStatus, &formatSize, &blockLength, &formats) > 0)
                m.formatted = formatStatus != BURN_FORMAT_IS_UNFORMATTED;
        }
        if (m_plainLibburn)
            return m;  // enough for an erase, which is all such a drive is taken for
        if (isoburn_needs_emulation(d) == 1) {
            // Overwritable media and pseudo-drives keep no table of contents of their own:
            // libisoburn reads the sessions it lays out on them.
            const IsoSessions iso = isoSessionsOf(d);
            m.sessions = iso.sessions;
            m.tracks = iso.sessions;
        } else if (burn::burn_disc* disc = burn::burn_drive_get_disc(d)) {
            int sessions = 0;
            burn::burn_session** list = burn::burn_disc_get_sessions(disc, &sessions);
            m.sessions = sessions;
            for (int i = 0; i < sessions; ++i) {
                int tracks = 0;
                burn::burn_session_get_tracks(list[i], &tracks);
                m.tracks += tracks;
            }
            m.usedBlocks = static_cast<std::uint64_t>(std::max(0, burn::burn_disc_get_sectors(disc)));
            burn::burn_disc_free(disc);
        }
        if (m.kind->recording == Recording::Overwritable || profile == kDvdRwRestrictedOverwrite)
            m.usedBlocks = isoVolumeBlocks();  // overwritable media keep no table of contents
        if (m.state == DiscState::Appendable) {
            int lba = 0;
            int nwa = 0;
            if (burn::burn_disc_track_lba_nwa(d, nullptr, 0, &lba, &nwa) == 1 && nwa > 0)
                m.nextWritableBlock = static_cast<std::uint64_t>(nwa);
        }
        if (m.writableNow())
            m.freeBlocks = static_cast<std::uint64_t>(burn::burn_disc_available_space(d, nullptr)) / kBlockBytes;
        if (m.writableNow())
            m.speeds = writeSpeeds(d, profile, m);
        if (profile == kStdioProfile) {
            // libburn offers a file all the space of its file system: the disc it stands for
            // holds what the disc it is shown as holds.
            const std::uint64_t room = m.kind->nominalBlocks > m.usedBlocks ? m.kind->nominalBlocks - m.usedBlocks : 0;
            m.freeBlocks = std::min(m.freeBlocks, room);
        }
        return m;
    }

    void writeData(const DataPlan& plan, const MediumInfo& medium, const SessionAnnouncer& announce) override
    {
        formatIfNeeded(medium);
        if (plan.leaveOpen && isoburn_needs_emulation(drive()) != 1) {
            burn::burn_multi_caps* caps = nullptr;
            const bool multi = burn::burn_disc_get_multi_caps(drive(), burn::BURN_WRITE_NONE, &caps, 0) > 0 && caps &&
                               caps->multi_session;
            if (caps)
                burn::burn_disc_free_multi_caps(&caps);
            if (const auto why = whyNotLeftOpen(profileOf(drive()), multi, mediumName(medium)))
                throw Failure(*why + "; nothing was written");
        }
        DataSession session(drive(), plan, sessionTarget(medium));
        announce(session.info());
        session.write();
    }

    SessionInfo measureData(const DataPlan& plan, const MediumInfo& medium) override
    {
        SessionTarget target = sessionTarget(medium);
        target.measureOnly = true;
        return DataSession(drive(), plan, target).info();
    }

    // Where a data session goes on the medium: the drive's own space, with the zeros after
    // the image that the medium's family wants.
    SessionTarget sessionTarget(const MediumInfo& medium) const
    {
        return {mediumName(medium),
                bytesPerX(medium.kind->family),
                0,
                false,
                writeSettings().speedX,
                writeSettings().simulate,
                writeSettings().checksums,
                dataTailPaddingBytes(medium.kind->family) / kBlockBytes};
    }

    void writeImageFile(const fs::path& file, std::uint64_t bytes, const MediumInfo& medium,
                        std::uint64_t fileSectorBytes) override
    {
        formatIfNeeded(medium);
        burn::burn_source* source = newTrackSource(file, fileSectorBytes);
        if (!source)
            throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
        try {
            writeSession(drive(),
                         {{source, BURN_MODE1, bytes, dataTailPaddingBytes(medium.kind->family), file,
                           bytes / kBlockBytes * fileSectorBytes}},
                         sessionOptions(medium, "Writing"));
        } catch (...) {
            burn::burn_source_free(source);
            throw;
        }
        burn::burn_source_free(source);
    }

    void writeAudio(const std::vector<AudioTrack>& tracks, const CdText& album, const MediumInfo& medium) override
    {
        writeAudioSession(drive(), tracks, album, sessionOptions(medium, "Writing audio"));
    }

    void writeMixed(const fs::path& dataFile, std::uint64_t dataFileBytes, std::uint64_t fileSectorBytes,
                    const std::vector<AudioTrack>& tracks, const MediumInfo& medium) override
    {
        // The sources are freed at the end; writeSession takes references of its own.
        std::vector<burn::burn_source*> sources;
        const auto freeSources = [&] {
            for (burn::burn_source* s : sources)
                burn::burn_source_free(s);
        };
        try {
            const std::uint64_t dataBytes = dataFileBytes / fileSectorBytes * kBlockBytes;
            sources.push_back(newTrackSource(dataFile, fileSectorBytes, dataFileBytes));
            std::vector<TrackToWrite> written{{sources.back(), BURN_MODE1, dataBytes,
                                               dataTailPaddingBytes(medium.kind->family), dataFile,
                                               fileSizeOf(dataFile)}};
            for (const AudioTrack& t : tracks) {
                const int fd = ::open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::lseek(fd, static_cast<off_t>(t.format.dataOffset), SEEK_SET) < 0) {
                    const std::string why = std::strerror(errno);
                    if (fd >= 0)
                        ::close(fd);
                    throw Failure("cannot read " + t.file.string() + ": " + why);
                }
                // The samples as the sheet's BINARY file holds them, little-endian, as libburn
                // takes them; reads from the fd's position and closes it when freed.
                burn::burn_source* source = burn::burn_fd_source_new(fd, -1, static_cast<off_t>(t.format.dataBytes));
                if (!source) {
                    ::close(fd);
                    throw Failure("cannot read " + t.file.string() + ": " + takeLibburnMessages());
                }
                sources.push_back(source);
                written.push_back({source, BURN_AUDIO, t.format.dataBytes, 0, t.file, fileSizeOf(t.file)});
            }
            SessionOptions options = sessionOptions(medium, "Writing");
            options.trackAtOnce = true;
            writeSession(drive(), written, options);
        } catch (...) {
            freeSources();
            throw;
        }
        freeSources();
    }

    CopyPlan copyPlan(const MediumInfo&) override { return planCopyFromToc(drive()); }

    void readCopy(const CopyPlan& plan, const CopyImage& image, const MediumInfo& medium) override
    {
        if (plan.kind == CopyPlan::Kind::Audio)
            readAudioCopy(plan, libburnAudioReader(drive()), image);
        else
            readDataCopy(drive(), plan, image, bytesPerX(medium.kind->family));
    }

    void readData(const std::function<void(burn::burn_drive*)>& use) override { use(drive()); }

    void readAudio(const std::function<void(const AudioSectorReader&)>& use) override
    {
        use(libburnAudioReader(drive()));
    }

    void erase(bool full, const MediumInfo& medium) override { eraseMedium(drive(), medium, full); }

    bool hasTray() const override { return !m_pseudo; }

    bool canSimulate(const MediumInfo& medium) const override
    {
        if (m_inquired)
            return Drive::canSimulate(medium) && m_inquired->offersTestWrite;
        if (!Drive::canSimulate(medium) || !m_infos)
            return false;
        // The drive must offer test writes for this medium too.
        burn::burn_multi_caps* caps = nullptr;
        const bool can = burn::burn_disc_get_multi_caps(m_infos[0].drive, burn::BURN_WRITE_NONE, &caps, 0) > 0 &&
                         caps && caps->might_simulate;
        if (caps)
            burn::burn_disc_free_multi_caps(&caps);
        return can;
    }

    void setTray(bool open) override
    {
        if (open) {
            // Through libburn alone: an eject needs nothing of the medium, also none that
            // libisoburn cannot read (an odd DVD-RW state, a POW BD-R). If even libburn cannot
            // take the drive, the kernel still opens the tray once the disc is unmounted.
            unmountWhatIsMountedFrom(m_address);
            probeDevice(true);
            if (grabPlain(false)) {
                release(true);
                return;
            }
            trayIoctl(CDROMEJECT, "open");
            return;
        }
        // libburn loads a disc only while grabbing; closing the tray alone is the kernel's
        // job, done while libburn does not hold the device. A disc that the drive then loads
        // is waited for, so that what comes next finds it.
        release(false);
        trayIoctl(CDROMCLOSETRAY, "close");
        ScsiDevice device(m_address);
        waitWhileLoading(device, 30);
    }

private:
    SessionOptions sessionOptions(const MediumInfo& medium, const std::string& action) const
    {
        SessionOptions o;
        o.bytesPerX = bytesPerX(medium.kind->family);
        o.action = writeSettings().simulate ? "Test writing" : action;
        o.speedX = writeSettings().speedX;
        o.simulate = writeSettings().simulate;
        o.checksums = writeSettings().checksums;
        return o;
    }

    // The write speeds the drive offers for the medium it holds, in x; a pseudo-drive offers
    // none of its own and lists the usual ones of the kind it shows as.
    static std::vector<double> writeSpeeds(burn::burn_drive* d, int profile, const MediumInfo& m)
    {
        std::vector<double> speeds;
        burn::burn_speed_descriptor* list = nullptr;
        if (profile != kStdioProfile && burn::burn_drive_get_speedlist(d, &list) > 0) {
            const double perX = bytesPerX(m.kind->family);
            for (burn::burn_speed_descriptor* s = list; s; s = s->next) {
                if (s->write_speed <= 0 || (s->profile_loaded > 0 && s->profile_loaded != profile))
                    continue;
                const double x = std::round(s->write_speed * 1000.0 / perX * 10.0) / 10.0;
                if (std::find(speeds.begin(), speeds.end(), x) == speeds.end())
                    speeds.push_back(x);
            }
            burn::burn_drive_free_speedlist(&list);
        }
        if (speeds.empty())
            speeds.assign(m.kind->usualSpeeds.begin(), m.kind->usualSpeeds.end());
        std::sort(speeds.begin(), speeds.end());
        return speeds;
    }

    static std::string nonEmpty(const std::string& text, const std::string& fallback)
    {
        return text.empty() ? fallback : text;
    }

    std::string who() const { return name() + " (" + m_address + ")"; }

    // The device node, or the file of a stdio: pseudo-drive, that carries our lock.
    std::string devicePath() const { return m_pseudo ? m_address.substr(kStdioPrefix.size()) : m_address; }

    // Another program opened the device for itself alone (a burner), rather than the desktop
    // having mounted a disc from it, which is looked at as it is.
    bool heldAloneElsewhere() const
    {
        const int fd = ::open(m_address.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_EXCL);
        if (fd >= 0) {
            close(fd);
            return false;
        }
        return errno == EBUSY && mountPointOf(m_address).empty();
    }

    // Said before libburn tries, because libburn would only report "no drive". Only a drive
    // about to be used alone is opened exclusively, once its disc is unmounted: a drive that
    // is only looked at may hold a mounted disc, which must read as what it is, not as busy.
    void probeDevice(bool exclusive)
    {
        const int fd = ::open(m_address.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (exclusive ? O_EXCL : 0));
        if (fd >= 0) {
            close(fd);
            return;
        }
        const int err = errno;
        if (err == EACCES || err == EPERM)
            throw Failure("permission denied on " + who() +
                          ": join the group cdrom (sudo usermod -aG cdrom $USER), then log out and in again");
        if (err == EBUSY)
            throw Failure(who() + " is busy: another program is using it");
        throw Failure(who() + " cannot be opened: " + std::strerror(err));
    }

    // A pseudo-drive writes a plain file or a block device, as a disc would be written. A FIFO
    // would take the write's first bytes and then wait for ever, a character device such as
    // /dev/null or /dev/zero would swallow a whole burn and be called a blank disc, a socket or
    // a folder cannot be written at all: all are refused before anything is sent.
    void requireDiscLikeTarget() const
    {
        struct stat st {};
        if (::stat(devicePath().c_str(), &st) != 0)
            return;  // nothing there yet: a new image file, made by the first burn
        if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))
            return;
        throw Failure(who() + " is " + fileTypeName(st) +
                      ", not a file or a block device that could hold a disc; "
                      "it was not used");
    }

    // A disc that the drive is still loading is waited for before libburn looks at it: libburn
    // would take "medium not present" at its word and see an empty drive.
    void waitForLoading()
    {
        if (m_pseudo)
            return;
        try {
            ScsiDevice device(m_address);
            waitWhileLoading(device, 30);
        } catch (const Failure&) {
            // libburn's grab says what is wrong with the device
        }
    }

    void grab(bool load)
    {
        if (m_infos)
            return;
        // Burning, erasing, reading a whole disc and ejecting need the medium alone: what the
        // desktop mounted from it is unmounted, and libburn opens the device exclusively.
        // (Only a pseudo-drive is grabbed to be looked at, which leaves its file as it is.)
        const bool alone = m_use != DriveUse::Inspect && m_use != DriveUse::Peek;
        if (alone) {
            unmountWhatIsMountedFrom(devicePath());
            if (!m_pseudo)
                probeDevice(true);
        }
        waitForLoading();
        ensureLibburn();
        burn::burn_preset_device_open(alone ? 1 : 0, 0, 0);
        std::string adr = m_address;
        // Through libisoburn, which adds what data sessions need (the tree of the last
        // session, multi-session emulation on overwritable media) to libburn's drive.
        if (isoburn_drive_aquire(&m_infos, adr.data(), load ? 1 : 0) != 1) {
            m_infos = nullptr;
            const std::string why = nonEmpty(takeLibburnMessages(), "libburn could not grab it");
            // An erase needs nothing of what the disc holds: a medium that libisoburn cannot
            // make sense of is still erased through libburn alone.
            if (m_use == DriveUse::Erase && grabPlain(load))
                return;
            throw Failure(who() + " is busy or cannot be used: " + why);
        }
        // A freshly loaded disc takes a moment to be recognised. The status read at the grab
        // stays as it was until the drive is asked again, so ask it, for up to 30 s.
        burn::burn_drive* d = m_infos[0].drive;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool asked = false;
        while (burn::burn_disc_get_status(d) == burn::BURN_DISC_UNREADY && std::chrono::steady_clock::now() < giveUp) {
            usleep(100000);
            burn::burn_drive_re_assess(d, 0);
            asked = true;
        }
        // libisoburn took its view of the medium (sessions, where the next one goes) at the
        // grab, from a disc not yet ready: it looks again, once.
        if (asked)
            reassess();
    }

    // libburn alone, without libisoburn's view of the medium.
    bool grabPlain(bool load)
    {
        ensureLibburn();
        burn::burn_preset_device_open(1, 0, 0);
        std::string adr = m_address;
        if (burn::burn_drive_scan_and_grab(&m_infos, adr.data(), load ? 1 : 0) != 1) {
            m_infos = nullptr;
            takeLibburnMessages();
            return false;
        }
        m_plainLibburn = true;
        return true;
    }

    // libburn and libisoburn look at the medium again (bit 8: the drive already grabbed).
    void reassess()
    {
        std::string adr = m_address;
        if (m_plainLibburn) {
            burn::burn_drive_re_assess(m_infos[0].drive, 0);
            return;
        }
        if (isoburn_drive_aquire(&m_infos, adr.data(), 256) != 1) {
            const std::string why = nonEmpty(takeLibburnMessages(), "libburn could not read its medium");
            release(false);
            throw Failure(who() + " cannot be used: " + why);
        }
    }

    void release(bool eject)
    {
        if (!m_infos)
            return;
        // A mounted disc that was only looked at keeps its tray locked, as its mount wants it:
        // libburn lets go of the drive without unlocking it, and libisoburn's release then finds
        // it let go already.
        if (m_use == DriveUse::Peek && !m_pseudo && !eject && !mountPointOf(m_address).empty()) {
            burn::burn_drive_leave_locked(m_infos[0].drive, 0);
            takeLibburnMessages();
        }
        if (m_plainLibburn)
            burn::burn_drive_release(m_infos[0].drive, eject ? 1 : 0);
        else
            isoburn_drive_release(m_infos[0].drive, eject ? 1 : 0);
        takeLibburnMessages();
        burn::burn_drive_info_free(m_infos);
        m_infos = nullptr;
        m_plainLibburn = false;
    }

    void trayIoctl(unsigned long request, const char* what)
    {
        const int fd = ::open(m_address.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw Failure(who() + ": " + std::strerror(errno));
        const int r = ioctl(fd, request, 0);
        const int err = errno;
        close(fd);
        if (r != 0)
            throw Failure(name() + " cannot " + what + " its tray: " + std::strerror(err));
    }

    burn::burn_drive* drive()
    {
        if (!m_infos)
            grab(false);
        return m_infos[0].drive;
    }

    // An unformatted overwritable disc is formatted before its first session, to the size it
    // offers by default. What libisoburn then reads of it decides what comes next: a
    // formatted disc that holds data of no file system (libburn calls it full) gets its head
    // invalidated, as xorriso's blanking does, so that the session starts on an empty disc.
    void formatIfNeeded(const MediumInfo& medium)
    {
        if (medium.kind->recording != Recording::Overwritable || medium.formatted)
            return;
        formatMedium(drive(), "Formatting");
        reassess();
        if (isoburn_disc_get_status(drive()) == burn::BURN_DISC_FULL) {
            {
                interrupt::DeferSignals defer;
                isoburn_disc_erase(drive(), 1);
                waitForDrive(drive(), "Formatting");
            }
            if (!burn::burn_drive_wrote_well(drive()))
                throw Failure("formatting did not leave " + mediumName(medium) +
                              " usable: " + nonEmpty(takeLibburnMessages(), "its first blocks could not be cleared"));
            reassess();
        }
        if (interrupt::requested())
            throw Failure(interrupt::stoppedBy() + " once the drive had formatted " + mediumName(medium) +
                          ": it is formatted and blank; nothing was written");
        const burn::burn_disc_status status = isoburn_disc_get_status(drive());
        if (status != burn::BURN_DISC_BLANK && status != burn::BURN_DISC_APPENDABLE)
            throw Failure(mediumName(medium) + " cannot be written after formatting: libburn reads it as " +
                          (status == burn::BURN_DISC_FULL ? "full" : "unusable") + "; nothing was written");
    }

    std::string mediumName(const MediumInfo& medium) const
    {
        return "the " + std::string(medium.kind->name) + " in " + name();
    }

    // The size of the ISO 9660 file system at block 0, from its primary volume descriptor.
    std::uint64_t isoVolumeBlocks()
    {
        std::vector<std::uint8_t> pvd(kBlockBytes);
        off_t count = 0;
        if (burn::burn_read_data(drive(), off_t{16} * 2048, reinterpret_cast<char*>(pvd.data()), 2048, &count, 2 | 4) !=
                1 ||
            count != 2048)
            return 0;
        return mmc::isoVolumeBlocks(pvd).value_or(0);
    }

    std::string m_address;
    bool m_pseudo = false;  // libburn's stdio pseudo-drive: no device of ours to probe, no tray
    DriveUse m_use = DriveUse::Inspect;
    DeviceLock m_lock;
    std::optional<InquiredMedium> m_inquired;  // a real drive looked at without taking it
    std::string m_inUse;
    bool m_plainLibburn = false;  // grabbed through libburn alone (an erase of what libisoburn cannot read)
    burn::burn_drive_info* m_infos = nullptr;
};

}  // namespace

std::vector<DriveEntry> kernelOpticalDrives()
{
    std::vector<DriveEntry> drives;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/sys/class/block", ec)) {
        const std::string base = e.path().filename().string();
        if (base.rfind("sr", 0) != 0)
            continue;
        DriveEntry d;
        d.address = "/dev/" + base;
        d.vendor = sysfsText(e.path() / "device" / "vendor");
        d.product = sysfsText(e.path() / "device" / "model");
        d.revision = sysfsText(e.path() / "device" / "rev");
        d.bus = busOf(d.address);
        if (fs::exists(d.address, ec))
            drives.push_back(d);
    }
    return orderRealDrives(std::move(drives), {});
}

std::vector<DriveEntry> genericOpticalDrives()
{
    // libburn's bus scan would find these too, but it opens every drive, sends it INQUIRY and
    // MODE SENSE and then ALLOW MEDIUM REMOVAL, which unlocks the tray of a mounted disc. The
    // kernel's own description of its SCSI devices names the optical ones without a word to
    // any drive: type 5 (CD/DVD), here without an sr device of their own.
    std::vector<DriveEntry> drives;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/sys/class/scsi_generic", ec)) {
        const fs::path device = e.path() / "device";
        if (sysfsText(device / "type") != "5")
            continue;
        bool hasSr = false;
        std::error_code ec2;
        for (const fs::directory_entry& b : fs::directory_iterator(device / "block", ec2))
            hasSr = hasSr || b.path().filename().string().rfind("sr", 0) == 0;
        if (hasSr)
            continue;
        DriveEntry d;
        d.address = "/dev/" + e.path().filename().string();
        d.vendor = sysfsText(device / "vendor");
        d.product = sysfsText(device / "model");
        d.revision = sysfsText(device / "rev");
        d.bus = busOf(d.address);
        if (fs::exists(d.address, ec2))
            drives.push_back(d);
    }
    return drives;
}

std::vector<DriveEntry> orderRealDrives(std::vector<DriveEntry> kernelDrives, const std::vector<DriveEntry>& scanned)
{
    const auto byAddress = [](const DriveEntry& a, const DriveEntry& b) { return addressBefore(a.address, b.address); };
    std::sort(kernelDrives.begin(), kernelDrives.end(), byAddress);
    std::vector<DriveEntry> beyond;
    for (const DriveEntry& s : scanned) {
        const auto known = std::find_if(kernelDrives.begin(), kernelDrives.end(),
                                        [&](const DriveEntry& k) { return k.address == s.address; });
        // What libburn read from the drive itself names it; the place stays the kernel's.
        if (known != kernelDrives.end())
            *known = s;
        else if (std::none_of(beyond.begin(), beyond.end(),
                              [&](const DriveEntry& b) { return b.address == s.address; }))
            beyond.push_back(s);
    }
    std::sort(beyond.begin(), beyond.end(), byAddress);
    kernelDrives.insert(kernelDrives.end(), beyond.begin(), beyond.end());
    return kernelDrives;
}

std::unique_ptr<Drive> openRealDrive(const DriveEntry& entry, DriveUse use)
{
    return std::make_unique<RealDrive>(entry, use);
}

}  // namespace tarnovix::platform
