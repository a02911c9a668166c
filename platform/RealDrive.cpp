// Real drives: found by libburn's scan (plus optical devices it could not open, so that a
// busy drive or one we may not use keeps its number), grabbed and released through
// libburn for every command.

#include "Audio.h"
#include "AudioSession.h"
#include "DataSession.h"
#include "DiscRead.h"
#include "Drive.h"
#include "Erase.h"
#include "Failure.h"
#include "LibBurn.h"
#include "Output.h"
#include "Unmount.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

struct ProfileKind {
    int profile;
    std::string_view kind;
};

constexpr int kStdioProfile = 0xffff;

// MMC profile numbers to our kinds; double-layer discs are named as their single-layer kind.
constexpr ProfileKind kProfiles[] = {
    {0x08, "CD-ROM"}, {0x09, "CD-R"},   {0x0a, "CD-RW"},  {0x10, "DVD-ROM"}, {0x11, "DVD-R"},
    {0x12, "DVD-RAM"}, {0x13, "DVD-RW"}, {0x14, "DVD-RW"}, {0x15, "DVD-R"},   {0x16, "DVD-R"},
    {0x1a, "DVD+RW"}, {0x1b, "DVD+R"},  {0x2a, "DVD+RW"}, {0x2b, "DVD+R"},   {0x40, "BD-ROM"},
    {0x41, "BD-R"},   {0x42, "BD-R"},   {0x43, "BD-RE"},
    // libburn's own profile of a pseudo-drive on a file or block device (not an MMC one):
    // random access, overwritable, erasable, which libburn likens to DVD-RAM.
    {kStdioProfile, "DVD-RAM"},
};

constexpr int kDvdRwRestrictedOverwrite = 0x13;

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
    const std::string sys = fs::canonical("/sys/class/block/" + base, ec).string();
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
        : Drive(entry), address_(entry.address), pseudo_(isPseudoDriveAddress(entry.address)), use_(use)
    {
        if (!pseudo_)
            probeDevice(false);
        if (use != DriveUse::Tray)
            grab(use == DriveUse::Write);
    }

    ~RealDrive() override { release(false); }

    MediumInfo medium() override
    {
        MediumInfo m;
        burn::burn_drive* d = drive();
        // libisoburn's view: on overwritable media and pseudo-drives it tells a medium that
        // holds sessions (appendable) from an empty one, which libburn cannot.
        const burn::burn_disc_status status = isoburn_disc_get_status(d);
        if (status == burn::BURN_DISC_EMPTY || status == burn::BURN_DISC_UNREADY)
            return m;
        m.present = true;
        int profile = 0;
        char profileName[80] = {0};
        burn::burn_disc_get_profile(d, &profile, profileName);
        for (const ProfileKind& p : kProfiles)
            if (p.profile == profile)
                m.kind = findMediumKind(p.kind);
        if (!m.kind || (status == burn::BURN_DISC_UNSUITABLE && m.kind->recording != Recording::ReadOnly)) {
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
            const std::uint64_t room =
                m.kind->nominalBlocks > m.usedBlocks ? m.kind->nominalBlocks - m.usedBlocks : 0;
            m.freeBlocks = std::min(m.freeBlocks, room);
        }
        return m;
    }

    void writeData(const DataPlan& plan, const MediumInfo& medium, const SessionAnnouncer& announce) override
    {
        formatIfNeeded(medium);
        const SessionTarget target{"the " + std::string(medium.kind->name) + " in " + name(),
                                   bytesPerX(medium.kind->family),
                                   0,
                                   false,
                                   writeSettings().speedX,
                                   writeSettings().simulate,
                                   writeSettings().checksums};
        DataSession session(drive(), plan, target);
        announce(session.info());
        session.write();
    }

    void writeImageFile(const fs::path& file, std::uint64_t bytes, const MediumInfo& medium) override
    {
        formatIfNeeded(medium);
        burn::burn_source* source = burn::burn_file_source_new(file.c_str(), nullptr);
        if (!source)
            throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
        try {
            writeSession(drive(), {{source, BURN_MODE1, bytes}}, sessionOptions(medium, "Writing"));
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

    bool hasTray() const override { return !pseudo_; }

    bool canSimulate(const MediumInfo& medium) const override
    {
        if (!Drive::canSimulate(medium) || !infos_)
            return false;
        // The drive must offer test writes for this medium too.
        burn::burn_multi_caps* caps = nullptr;
        const bool can = burn::burn_disc_get_multi_caps(infos_[0].drive, burn::BURN_WRITE_NONE, &caps, 0) > 0 &&
                         caps && caps->might_simulate;
        if (caps)
            burn::burn_disc_free_multi_caps(&caps);
        return can;
    }

    void setTray(bool open) override
    {
        if (open) {
            grab(false);
            release(true);
            return;
        }
        // libburn loads a disc only while grabbing; closing the tray alone is the kernel's
        // job, done while libburn does not hold the device.
        release(false);
        const int fd = ::open(address_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw Failure(name() + " (" + address_ + "): " + std::strerror(errno));
        const int r = ioctl(fd, CDROMCLOSETRAY, 0);
        const int err = errno;
        close(fd);
        if (r != 0)
            throw Failure(name() + " cannot close its tray: " + std::strerror(err));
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

    // Said before libburn tries, because libburn would only report "no drive". Only a drive
    // about to be used alone is opened exclusively, once its disc is unmounted: a drive that
    // is only looked at may hold a mounted disc, which must read as what it is, not as busy.
    void probeDevice(bool exclusive)
    {
        const int fd = ::open(address_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (exclusive ? O_EXCL : 0));
        if (fd >= 0) {
            close(fd);
            return;
        }
        const int err = errno;
        const std::string who = name() + " (" + address_ + ")";
        if (err == EACCES || err == EPERM)
            throw Failure("permission denied on " + who +
                          ": join the group cdrom (sudo usermod -aG cdrom $USER), then log out and in again");
        if (err == EBUSY)
            throw Failure(who + " is busy: another program is using it");
        throw Failure(who + " cannot be opened: " + std::strerror(err));
    }

    void grab(bool load)
    {
        if (infos_)
            return;
        // Burning, erasing, reading a whole disc and ejecting need the medium alone: what the
        // desktop mounted from it is unmounted, and libburn opens the device exclusively.
        // Looking at a disc takes it as it is, mounted or not.
        const bool alone = use_ != DriveUse::Inspect;
        if (alone) {
            unmountWhatIsMountedFrom(pseudo_ ? address_.substr(kStdioPrefix.size()) : address_);
            if (!pseudo_)
                probeDevice(true);
        }
        ensureLibburn();
        burn::burn_preset_device_open(alone ? 1 : 0, 0, 0);
        std::string adr = address_;
        // Through libisoburn, which adds what data sessions need (the tree of the last
        // session, multi-session emulation on overwritable media) to libburn's drive.
        if (isoburn_drive_aquire(&infos_, adr.data(), load ? 1 : 0) != 1) {
            infos_ = nullptr;
            throw Failure(name() + " (" + address_ + ") is busy or cannot be used: " +
                          nonEmpty(takeLibburnMessages(), "libburn could not grab it"));
        }
        // A freshly loaded disc takes a moment to be recognised. The status read at the grab
        // stays as it was until the drive is asked again, so ask it, for up to 30 s.
        burn::burn_drive* d = infos_[0].drive;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool asked = false;
        while (burn::burn_disc_get_status(d) == burn::BURN_DISC_UNREADY &&
               std::chrono::steady_clock::now() < giveUp) {
            usleep(100000);
            burn::burn_drive_re_assess(d, 0);
            asked = true;
        }
        // libisoburn took its view of the medium (sessions, where the next one goes) at the
        // grab, from a disc not yet ready: it looks again, once (bit 8: the grabbed drive).
        if (asked && isoburn_drive_aquire(&infos_, adr.data(), 256) != 1) {
            const std::string why = nonEmpty(takeLibburnMessages(), "libburn could not read its medium");
            release(false);
            throw Failure(name() + " (" + address_ + ") cannot be used: " + why);
        }
    }

    void release(bool eject)
    {
        if (!infos_)
            return;
        isoburn_drive_release(infos_[0].drive, eject ? 1 : 0);
        burn::burn_drive_info_free(infos_);
        infos_ = nullptr;
    }

    burn::burn_drive* drive()
    {
        if (!infos_)
            grab(false);
        return infos_[0].drive;
    }

    void formatIfNeeded(const MediumInfo& medium)
    {
        if (medium.kind->recording != Recording::Overwritable || medium.formatted)
            return;
        burn::burn_disc_format(drive(), 0, 0);
        waitForDrive(drive(), "Formatting");
        burn::burn_drive_re_assess(drive(), 0);
    }

    // The size of the ISO 9660 file system at block 0, from its primary volume descriptor.
    std::uint64_t isoVolumeBlocks()
    {
        char pvd[2048];
        off_t count = 0;
        if (burn::burn_read_data(drive(), 16 * 2048, pvd, sizeof pvd, &count, 2 | 4) != 1 ||
            count != static_cast<off_t>(sizeof pvd) || pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0)
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(pvd + 80);
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint64_t>(p[3]) << 24);
    }

    std::string address_;
    bool pseudo_ = false;  // libburn's stdio pseudo-drive: no device of ours to probe, no tray
    DriveUse use_ = DriveUse::Inspect;
    burn::burn_drive_info* infos_ = nullptr;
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

std::vector<DriveEntry> scanRealDrives()
{
    std::error_code ec;
    if (kernelOpticalDrives().empty() && !fs::exists("/dev/sg0", ec))
        return {};  // no optical device at all: spare the bus scan

    ensureLibburn();
    burn::burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    while (burn::burn_drive_scan(&infos, &count) == 0)
        usleep(1000);
    std::vector<DriveEntry> drives;
    for (unsigned int i = 0; i < count; ++i) {
        char adr[BURN_DRIVE_ADR_LEN] = {0};
        if (burn::burn_drive_d_get_adr(infos[i].drive, adr) <= 0)
            continue;
        DriveEntry d;
        d.address = adr;
        d.vendor = infos[i].vendor;
        d.product = infos[i].product;
        d.revision = infos[i].revision;
        d.bus = busOf(d.address);
        drives.push_back(d);
    }
    // Let go of every drive the scan opened, for the command that follows and for others.
    for (unsigned int i = 0; i < count; ++i)
        burn::burn_drive_info_forget(&infos[i], 0);
    if (infos)
        burn::burn_drive_info_free(infos);
    takeLibburnMessages();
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
        else if (std::none_of(beyond.begin(), beyond.end(), [&](const DriveEntry& b) { return b.address == s.address; }))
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
