#pragma once
// The drives both programs work with: real drives that libburn finds, then the virtual
// drives (folders) that the user or a test names. Numbered 1, 2, ... in that order, as
// `drutil list` prints them and `-drive n` selects them.

#include "verify/DiscRead.h"
#include "drives/Media.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnovix::platform {

struct AudioTrack;
struct CdText;
struct BurnChecksums;
struct CopyImage;
struct CopyPlan;
struct DataPlan;
struct SessionInfo;

// Told what a data session will hold once it is prepared, before anything is written.
using SessionAnnouncer = std::function<void(const SessionInfo&)>;

struct DriveEntry {
    int number = 0;
    bool isVirtual = false;
    std::string vendor;
    std::string product;
    std::string revision;
    std::string bus;
    std::string address;  // the device file, "stdio:/path", or the virtual drive's folder
};

// -drive takes up to three digits, so the listing stops at 999.
constexpr int kMaxDrives = 999;

std::vector<DriveEntry> listDrives();
// Header line, then per drive: number at column 0, vendor in columns 3-11, product in
// columns 12-29, then revision, bus and address. With ten drives or more the number column
// is as wide as the largest number and the other columns move right by as much.
std::string listingText(const std::vector<DriveEntry>& drives);
// The drive that `-drive text` names; throws Failure for anything else.
DriveEntry findDrive(const std::string& numberText);

// The folders of the virtual drives: $TARNOVIX_VIRTUAL_DRIVES (':'-separated) when set,
// else the lines of ~/.config/Quillanbrook/virtual-drives. An entry "stdio:/path" names a
// libburn pseudo-drive on a file or block device instead of a folder.
std::vector<std::filesystem::path> virtualDriveFolders();

inline constexpr std::string_view kStdioPrefix = "stdio:";
// A libburn pseudo-drive's address ("stdio:/path"); such a drive is served by the code of the
// real drives, only libburn's device layer differs.
bool isPseudoDriveAddress(const std::string& address);

// Inspect: looked at only; the drive is not taken and its state not changed (a status).
// Peek: its table of contents read as it is (read -check): taken, but shared, what is mounted
// stays mounted and a mounted disc's tray stays locked.
// Read: the disc is read whole for a copy (what is mounted from it may have to go first).
// Erase: blanked or formatted, also when libisoburn cannot make sense of what it holds.
enum class DriveUse { Inspect, Peek, Read, Write, Erase, Tray };

// How a write goes, as the command line asks (drutil burn -speed N -dummy).
struct WriteSettings {
    double speedX = 0;      // in x of the medium's family; 0: the fastest the drive and medium allow
    bool simulate = false;  // a test write: the drive goes through the burn, the medium stays as it was
    // When set, what a verify needs of the write is gathered into it (drutil burn -checksums).
    std::shared_ptr<BurnChecksums> checksums;
};

// "-speed" on a command line: a number of x (8, 2.4) or "max" (0). Throws UsageError.
double parseSpeed(const std::string& text);

// One drive opened for one command. Checks that need no device (is there a medium, does
// the data fit) are made by the commands; the drive does the device's part.
class Drive {
public:
    explicit Drive(DriveEntry entry) : m_entry(std::move(entry)) {}
    virtual ~Drive() = default;
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    const DriveEntry& entry() const { return m_entry; }
    std::string name() const { return "drive " + std::to_string(m_entry.number); }

    virtual MediumInfo medium() = 0;
    // Set when the drive was not looked at because another program uses it: the sentence that
    // says so ("drive 2 (/dev/sr1) is in use by another drutil or hdiutil"). medium() then
    // tells nothing.
    virtual std::string inUse() const { return {}; }

    void setWriteSettings(const WriteSettings& settings) { m_settings = settings; }
    const WriteSettings& writeSettings() const { return m_settings; }
    // Test writes: CD-R, CD-RW, DVD-R and DVD-RW take them; a real drive must offer them too.
    virtual bool canSimulate(const MediumInfo& medium) const;

    // Each writes one session; progress on standard output. A data session keeps what the
    // disc holds and closes the disc unless the plan leaves it open; the others close it.
    virtual void writeData(const DataPlan& plan, const MediumInfo& medium, const SessionAnnouncer& announce) = 0;
    // The session writeData would write, prepared the same way and measured, never written:
    // its blocks and the room it would be checked against (SessionInfo::freeBlocks).
    virtual SessionInfo measureData(const DataPlan& plan, const MediumInfo& medium) = 0;
    // album: the disc's CD-TEXT beside the tracks' own.
    virtual void writeAudio(const std::vector<AudioTrack>& tracks, const CdText& album, const MediumInfo& medium) = 0;
    // bytes of data from file, whose sectors are fileSectorBytes long: 2048 (an image), or
    // 2352 (a raw MODE1 track, of whose sectors the 2048 bytes of user data are written).
    virtual void writeImageFile(const std::filesystem::path& file, std::uint64_t bytes, const MediumInfo& medium,
                                std::uint64_t fileSectorBytes) = 0;
    // A mixed-mode CD, written track at once (no CD-TEXT, the drive's own gaps): track 1 the
    // data track, the first dataFileBytes of dataFile in sectors of fileSectorBytes as
    // writeImageFile takes them, then the audio tracks.
    virtual void writeMixed(const std::filesystem::path& dataFile, std::uint64_t dataFileBytes,
                            std::uint64_t fileSectorBytes, const std::vector<AudioTrack>& tracks,
                            const MediumInfo& medium) = 0;
    virtual void erase(bool full, const MediumInfo& medium) = 0;

    // What a sector-by-sector copy of the disc reads, or why it cannot read it (DiscRead.h).
    virtual CopyPlan copyPlan(const MediumInfo& medium) = 0;
    // Reads the disc as planned into the copy's image; progress on standard output.
    virtual void readCopy(const CopyPlan& plan, const CopyImage& image, const MediumInfo& medium) = 0;
    // For a verify: hands `use` the drive, acquired through libisoburn, whose data DiscRead.h
    // reads and whose sessions' files libisoburn loads.
    virtual void readData(const std::function<void(burn::burn_drive*)>& use) = 0;
    // For a verify: hands `use` the reader of the disc's audio sectors that a copy reads with.
    virtual void readAudio(const std::function<void(const AudioSectorReader&)>& use) = 0;
    virtual void setTray(bool open) = 0;
    // A pseudo-drive on a file has none.
    virtual bool hasTray() const { return true; }

private:
    DriveEntry m_entry;
    WriteSettings m_settings;
};

std::unique_ptr<Drive> openDrive(const DriveEntry& entry, DriveUse use);

// Real drives, numbered alike by the listing and by a lookup of one drive: first the kernel's
// optical devices (also those libburn cannot open, busy or forbidden), by their numbers, then
// the optical SCSI generic devices without an sr device, which libburn addresses as /dev/sgN.
// Both are read from sysfs: listing drives sends nothing to any of them. In RealDrive.cpp.
std::vector<DriveEntry> kernelOpticalDrives();   // opens no device
std::vector<DriveEntry> genericOpticalDrives();  // opens no device
// The kernel's devices keep their places, with what the scan read from them; the rest follow.
std::vector<DriveEntry> orderRealDrives(std::vector<DriveEntry> kernelDrives, const std::vector<DriveEntry>& scanned);
std::unique_ptr<Drive> openRealDrive(const DriveEntry& entry, DriveUse use);
std::unique_ptr<Drive> openVirtualDrive(const DriveEntry& entry, DriveUse use);

// Bytes per second of a medium family's 1x speed.
double bytesPerX(Family family);

}  // namespace tarnovix::platform
