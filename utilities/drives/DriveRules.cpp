/*
 * Turns a medium's profile number into decisions by fixed tables and arithmetic, without touching
 * a device or keeping state, so the functions can be called in any order. In the lookups by
 * profile, a number that is not listed gets null, false or nullopt. Speeds are worked out apart
 * from profiles: driveWriteSpeed compares a request with the drive's descriptors through speedInX,
 * so both must round alike.
 */
#include "drives/DriveRules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tarnovix::platform {

namespace {

struct ProfileKind {
    int profile;
    std::string_view kind;
};

// Kinds are coarser than profiles: 0x13 and 0x14 both become DVD-RW, so rules that differ between
// them must test the profile.
constexpr ProfileKind kProfiles[] = {
    {0x08, "CD-ROM"},
    {0x09, "CD-R"},
    {0x0a, "CD-RW"},
    {0x10, "DVD-ROM"},
    {0x11, "DVD-R"},
    {0x12, "DVD-RAM"},
    {0x13, "DVD-RW"},
    {0x14, "DVD-RW"},
    {0x15, "DVD-R"},
    {0x16, "DVD-R"},
    {0x1a, "DVD+RW"},
    {0x1b, "DVD+R"},
    {0x2a, "DVD+RW"},
    {0x2b, "DVD+R"},
    {0x40, "BD-ROM"},
    {0x41, "BD-R"},
    {0x42, "BD-R"},
    {0x43, "BD-RE"},
    {kStdioProfile, "DVD-RAM"},
};

}  // namespace

const MediumKind* kindOfProfile(int profile)
{
    for (const ProfileKind& p : kProfiles)
        if (p.profile == profile)
            return findMediumKind(p.kind);
    return nullptr;
}

bool isOverwritableProfile(int profile)
{
    switch (profile) {
    case 0x12:
    case kDvdRwRestrictedOverwrite:
    case 0x1a:
    case 0x2a:
    case 0x43: return true;
    default: return false;
    }
}

bool offersTestWrite(int profile, bool capabilitiesPageTestWrite)
{
    switch (profile) {
    case 0x09:
    case 0x0a: return capabilitiesPageTestWrite;
    case 0x11:
    case kDvdRwSequential:
    case 0x15: return true;
    default: return false;
    }
}

// Restricted-overwrite DVD-RW (0x13) gets nullopt here although isOverwritableProfile accepts it.
std::optional<FormatRequest> formatRequestFor(int profile)
{
    switch (profile) {
    case 0x12:  // DVD-RAM
    case 0x1a:  // DVD+RW
    case 0x2a:  // DVD+RW DL
    case 0x43:  // BD-RE
        // Size mode 3 (bits 1-2): the default size the medium offers. Size mode 0 with size 0
        // would format a BD-RE to the smallest size it offers.
        return FormatRequest{0, 3 << 1};
    default: return std::nullopt;
    }
}

double speedInX(int kBps, double bytesPerX) { return std::round(kBps * 1000.0 / bytesPerX * 10.0) / 10.0; }

int driveWriteSpeed(double x, double bytesPerX, const std::vector<int>& descriptorKBps)
{
    if (x <= 0)
        return 0;
    std::vector<int> speeds;
    for (const int s : descriptorKBps)
        if (s > 0)
            speeds.push_back(s);
    // Ascending order makes the first hit below the slowest match and back() the fastest.
    std::sort(speeds.begin(), speeds.end());
    // Subtracting 1e-9 keeps floating-point error from raising a whole result, such as 2.4 * 1385
    // = 3324, by one.
    if (speeds.empty())
        return static_cast<int>(std::ceil(x * bytesPerX / 1000.0 - 1e-9));
    // A DVD descriptor of 3323 shows as 2.4x but lies below 3324, so the next loop alone would
    // skip it for a faster one.
    for (const int s : speeds)
        if (speedInX(s, bytesPerX) == std::round(x * 10.0) / 10.0)
            return s;
    for (const int s : speeds)
        if (s * 1000.0 >= x * bytesPerX)
            return s;
    return speeds.back();
}

// 307200 bytes, or 150 blocks of 2048.
std::uint64_t dataTailPaddingBytes(Family family) { return family == Family::CD ? 300 * 1024 : 0; }

std::optional<std::string> whyNotLeftOpen(int profile, bool multiSessionPossible, const std::string& mediumName)
{
    if (multiSessionPossible)
        return std::nullopt;
    if (profile == kDvdRwSequential)
        return mediumName + " was erased quickly: it takes one session, written at once, and cannot be left open "
                            "for more; erase it fully (drutil erase full) to add sessions later, or burn it without "
                            "-appendable";
    return mediumName + " cannot be left open for more sessions: the drive offers no multi-session writing for it";
}

}  // namespace tarnovix::platform
