#pragma once
// Looking at a real drive without taking it. libburn's grab locks the tray, starts the unit,
// may send write parameters (MODE SELECT page 05) and, on release, unlocks the tray and stops
// the unit: fine for a burn, wrong for a look at a mounted disc or at a drive that another
// program is burning. So `drutil status` asks the drive only with MMC commands that read:
// TEST UNIT READY, GET EVENT STATUS NOTIFICATION, GET CONFIGURATION, READ DISC INFORMATION,
// READ TRACK INFORMATION, READ TOC, READ CAPACITY, READ FORMAT CAPACITIES, GET PERFORMANCE,
// MODE SENSE, and READ(10) of the ISO 9660 heads that libisoburn lays out on overwritable
// media; all through SG_IO on the device opened read-only and without blocking, which an
// unprivileged member of the group cdrom may send and which move nothing.
//
// The answers are read as libburn and libisoburn read them, so that the medium is described
// as a burn will find it.

#include "drives/Media.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnovix::platform {

struct Sense {
    int key = 0;
    int asc = 0;
    int ascq = 0;
    bool noMedium() const { return key == 2 && asc == 0x3a; }
    // 02/04/01: becoming ready (a disc being loaded or spun up).
    bool becomingReady() const { return key == 2 && asc == 0x04 && ascq == 0x01; }
    bool unitAttention() const { return key == 6; }
};

// A device opened for SG_IO, read-only and without blocking. Throws Failure when it cannot
// be opened.
class ScsiDevice {
public:
    explicit ScsiDevice(const std::string& path);
    ~ScsiDevice();
    ScsiDevice(const ScsiDevice&) = delete;
    ScsiDevice& operator=(const ScsiDevice&) = delete;

    // Sends a command that reads up to `allocation` bytes (0: none). True when the drive
    // answered GOOD; `data` then holds what came. A unit attention (a disc was changed) is
    // answered by asking again, as libburn does.
    bool read(std::span<const std::uint8_t> cdb, std::size_t allocation, std::vector<std::uint8_t>& data, Sense& sense,
              int timeoutMs = 30000);

private:
    int m_fd = -1;
};

// What the drive says of the disc in it, read as described above.
struct InquiredMedium {
    MediumInfo medium;
    int profile = 0;
    bool offersTestWrite = false;  // the drive takes a test write on this medium
    // The disc was still being loaded when asked first, and was waited for.
    bool waitedForLoading = false;
};

// Whether a drive that answered TEST UNIT READY with this sense is still loading a disc:
// "becoming ready" (or not ready without a reason given), or "medium not present" while its
// own event status says a medium is present, as some drives report for a few seconds after
// the tray closed. mediumPresentEvent: GET EVENT STATUS NOTIFICATION's answer, if any.
bool stillLoading(const Sense& testUnitReady, std::optional<bool> mediumPresentEvent);

// Waits (up to the time given) while the drive is loading a disc: "becoming ready", or "medium
// not present" while the drive's own event status says a medium is present (some drives report
// that while loading). Returns the last TEST UNIT READY sense (key 0 when ready).
Sense waitWhileLoading(ScsiDevice& device, int maxSeconds, bool* waited = nullptr);

InquiredMedium inquireMedium(ScsiDevice& device);

// Decoding, apart from the device so that it is checked with the drives' answers as bytes.
namespace mmc {

struct DiscInformation {
    int discStatus = 0;        // 0 empty, 1 incomplete, 2 complete, 3 other (random access)
    int lastSessionState = 0;  // 0 empty, 1 incomplete, 3 complete
    bool erasable = false;
    int sessions = 0;  // including an empty or incomplete last one
    int firstTrackOfLastSession = 0;
    int lastTrackOfLastSession = 0;
};
std::optional<DiscInformation> parseDiscInformation(const std::vector<std::uint8_t>& data);

struct TrackInformation {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::uint32_t freeBlocks = 0;
    std::optional<std::uint32_t> nextWritable;
    bool blank = false;
};
std::optional<TrackInformation> parseTrackInformation(const std::vector<std::uint8_t>& data);

// READ FORMAT CAPACITIES: the current/maximum capacity descriptor's type (1 unformatted,
// 2 formatted, 3 no medium) and its number of blocks.
struct FormatCapacity {
    int descriptorType = 0;
    std::uint32_t blocks = 0;
};
std::optional<FormatCapacity> parseFormatCapacities(const std::vector<std::uint8_t>& data);

// GET PERFORMANCE type 03 (write speed descriptors): the write speeds in kB/s (1000 bytes).
std::vector<int> parseWriteSpeeds(const std::vector<std::uint8_t>& data);
// MODE SENSE(10) page 2A: the test write bit, and the write speed descriptors of MMC-3 drives.
struct CapabilitiesPage {
    bool testWrite = false;
    std::vector<int> writeSpeeds;
};
std::optional<CapabilitiesPage> parseCapabilitiesPage(const std::vector<std::uint8_t>& data);

// The volume space size of an ISO 9660 primary volume descriptor (block 16 of a session).
std::optional<std::uint32_t> isoVolumeBlocks(const std::vector<std::uint8_t>& block);

}  // namespace mmc

}  // namespace tarnovix::platform
