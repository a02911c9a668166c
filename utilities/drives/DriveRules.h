#pragma once
// The decisions the drive code takes from what a medium is, as libburn's own programs
// (libburner, cdrskin, xorriso) take them: which of our kinds an MMC profile is, how a medium
// is formatted, which speed a request becomes, how a data track is padded. Pure functions over
// tables, so that each is checked against the cases real drives present.

#include "drives/Media.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnovix::platform {

// libburn's own profile of a pseudo-drive on a file or block device (not an MMC one): random
// access, overwritable, erasable, which libburn likens to DVD-RAM.
constexpr int kStdioProfile = 0xffff;
constexpr int kDvdRwRestrictedOverwrite = 0x13;
constexpr int kDvdRwSequential = 0x14;

// Our kind of an MMC profile (double-layer discs as their single-layer kind); null for one we
// do not use.
const MediumKind* kindOfProfile(int profile);
// DVD-RAM, DVD+RW (and DL), BD-RE, DVD-RW in restricted overwrite: written over in place,
// formatted first; libisoburn emulates their sessions.
bool isOverwritableProfile(int profile);
// Whether the drive takes a test write on this medium: CD-R and CD-RW when its capabilities
// page says so, DVD-R and sequential DVD-RW always (libburn's rule); nothing else.
bool offersTestWrite(int profile, bool capabilitiesPageTestWrite);

// burn_disc_format's size and flag for the first use of an unformatted medium: the default
// size the medium offers (size mode 3), as libburner and xorriso format DVD+RW, DVD-RAM and
// BD-RE. nullopt: the profile is not formatted before writing.
struct FormatRequest {
    std::int64_t size = 0;
    int flag = 0;
};
std::optional<FormatRequest> formatRequestFor(int profile);

// The write speed to hand burn_drive_set_speed (kB/s of 1000 bytes) for a speed picked as
// `x` from the list that the status shows: the drive's own descriptor speed whose x, rounded
// as the status rounds it, is the one picked; else the slowest descriptor at least as fast;
// else, above every descriptor, the fastest. Without descriptors the speed itself, rounded up
// as libburn asks ("4xCD = 706"). 0 (the fastest) for x = 0.
int driveWriteSpeed(double x, double bytesPerX, const std::vector<int>& descriptorKBps);
// A speed in kB/s as the x the status text shows (one decimal).
double speedInX(int kBps, double bytesPerX);

// Zeros after the data of a track on CD, so that the last files read back on Linux without
// the read-ahead errors of track-at-once discs: the 300 KiB that libburner and xorriso add.
std::uint64_t dataTailPaddingBytes(Family family);

// Why a burn that is to leave the disc open cannot, or nothing: a sequential DVD-RW blanked
// quickly takes one session written at once only (it offers no incremental writing).
std::optional<std::string> whyNotLeftOpen(int profile, bool multiSessionPossible, const std::string& mediumName);

}  // namespace tarnovix::platform
