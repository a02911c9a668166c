/*
 * Keeps the table of medium kinds, answers what can be done with a medium now, and words its state
 * as text for people or as key lines for programs. A MediumInfo points into the table, which is
 * constant and lasts as long as the process, so nobody owns or frees that pointer. Both status
 * forms ask writableNow and erasable rather than judging the state themselves, which keeps them in
 * agreement. Nothing here asks a drive: the caller fills in the MediumInfo first.
 */
#include "drives/Media.h"

#include "common/StatusKeys.h"
#include "common/Text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstdio>
#include <string>

namespace tarnovix::platform {

namespace {

// Nominal capacities: an 80-minute CD (360000 sectors, "700 MB"), a single-layer DVD
// ("4.7 GB") and a single-layer BD ("25 GB").
constexpr std::uint64_t kCdBlocks = 360000;
constexpr std::uint64_t kDvdBlocks = 2295104;
constexpr std::uint64_t kBdBlocks = 12219392;

// The write speeds that drives of our time commonly offer for each kind.
constexpr double kCdRSpeeds[] = {4, 8, 16, 24, 32, 40, 48};
constexpr double kCdRwSpeeds[] = {4, 10, 16, 24};
constexpr double kDvdRSpeeds[] = {4, 8, 16};
constexpr double kDvdRwSpeeds[] = {2, 4, 6};
constexpr double kDvdPlusRwSpeeds[] = {2.4, 4, 8};
constexpr double kDvdRamSpeeds[] = {2, 3, 5};
constexpr double kBdRSpeeds[] = {2, 4, 6, 8};
constexpr double kBdReSpeeds[] = {2};

// The size must match the rows: a row too many does not compile, while one too few leaves an entry
// with an empty name that findMediumKind could match. Read-only kinds have no write speeds, hence
// their empty spans.
constexpr std::array<MediumKind, 12> kKinds{{
    {"CD-R", Family::CD, Recording::WriteOnce, kCdBlocks, kCdRSpeeds},
    {"CD-RW", Family::CD, Recording::Rewritable, kCdBlocks, kCdRwSpeeds},
    {"DVD-R", Family::DVD, Recording::WriteOnce, kDvdBlocks, kDvdRSpeeds},
    {"DVD+R", Family::DVD, Recording::WriteOnce, kDvdBlocks, kDvdRSpeeds},
    {"DVD-RW", Family::DVD, Recording::Rewritable, kDvdBlocks, kDvdRwSpeeds},
    {"DVD+RW", Family::DVD, Recording::Overwritable, kDvdBlocks, kDvdPlusRwSpeeds},
    {"DVD-RAM", Family::DVD, Recording::Overwritable, kDvdBlocks, kDvdRamSpeeds},
    {"BD-R", Family::BD, Recording::WriteOnce, kBdBlocks, kBdRSpeeds},
    {"BD-RE", Family::BD, Recording::Overwritable, kBdBlocks, kBdReSpeeds},
    {"CD-ROM", Family::CD, Recording::ReadOnly, kCdBlocks, {}},
    {"DVD-ROM", Family::DVD, Recording::ReadOnly, kDvdBlocks, {}},
    {"BD-ROM", Family::BD, Recording::ReadOnly, kBdBlocks, {}},
}};

std::string field(std::string_view label, const std::string& value)
{
    std::string line(label);
    // Values start in column 14: "Type:" gets 8 spaces, "Writability:" gets 1. A label may have at
    // most 13 characters, since the subtraction is unsigned and would wrap to a huge count.
    line.append(13 - label.size(), ' ');
    return line + value + "\n";
}

std::string space(std::uint64_t blocks)
{
    // Counted in 2048-byte data blocks for every family: 360000 blocks are 737280000 bytes.
    return humanSize(blocks * kBlockBytes) + " (" + std::to_string(blocks) + " blocks)";
}

}  // namespace

std::span<const MediumKind> mediumKinds() { return kKinds; }

// The match is exact, so "cd-r" finds nothing and gives null.
const MediumKind* findMediumKind(std::string_view name)
{
    for (const MediumKind& k : kKinds)
        if (k.name == name)
            return &k;
    return nullptr;
}

std::string_view stateName(DiscState state)
{
    switch (state) {
    case DiscState::Blank: return "blank";
    case DiscState::Appendable: return "appendable";
    case DiscState::Closed: return "closed";
    }
    // Reached only by a value outside the enum.
    return "closed";
}

// Compares with stateName's own words, so the two directions cannot drift apart. On an unknown
// name, state keeps the value the caller gave it.
bool parseStateName(std::string_view name, DiscState& state)
{
    for (DiscState s : {DiscState::Blank, DiscState::Appendable, DiscState::Closed})
        if (stateName(s) == name) {
            state = s;
            return true;
        }
    return false;
}

bool MediumInfo::writableNow() const
{
    if (!present || !kind || kind->recording == Recording::ReadOnly)
        return false;
    // An overwritable disc is written in place, so its state does not count: a closed DVD+RW is
    // writable, a closed DVD-R is not.
    return kind->recording == Recording::Overwritable || state != DiscState::Closed;
}

bool MediumInfo::erasable() const
{
    // The state is not asked: a closed CD-RW is erasable, and so is a blank one.
    return present && kind && (kind->recording == Recording::Rewritable || kind->recording == Recording::Overwritable);
}

bool MediumInfo::writableFromStart() const
{
    if (!writableNow())
        return false;
    // An appendable CD-RW fails here although writableNow accepts it, because a new session would
    // start after the old ones. writableNow has already ruled out a null kind.
    return kind->recording == Recording::Overwritable || state == DiscState::Blank;
}

std::string speedText(double x)
{
    char buf[32];
    // Rounding comes before the whole-number test, so that 3.96 becomes 4 and prints as "4x", not
    // "4.0x"; 2.4 stays "2.4x".
    const double rounded = std::round(x * 10.0) / 10.0;
    if (rounded == std::floor(rounded))
        std::snprintf(buf, sizeof buf, "%.0fx", rounded);
    else
        std::snprintf(buf, sizeof buf, "%.1fx", rounded);
    return buf;
}

namespace {

// The Disc line's first word: the state as statusKeys names it.
std::string_view stateKey(const MediumInfo& medium)
{
    // The kind must not be null here; statusKeys returns before this call for an unknown medium.
    if (medium.kind->recording == Recording::ReadOnly)
        return statuskeys::statePressed;
    if (medium.kind->recording == Recording::Overwritable && !medium.formatted)
        return statuskeys::stateUnformatted;
    return stateName(medium.state);
}

std::string_view familyKey(Family family)
{
    switch (family) {
    case Family::CD: return statuskeys::kindCD;
    case Family::DVD: return statuskeys::kindDVD;
    case Family::BD: return statuskeys::kindBD;
    }
    return statuskeys::kindOther;
}

}  // namespace

std::string statusKeys(const MediumInfo& medium)
{
    using namespace statuskeys;
    // Bare names such as present, kind and speeds are the keys from statuskeys in this function;
    // the facts themselves are reached through medium.
    std::string text = keyLine(present, medium.present);
    if (!medium.present)
        return text + keyLine(kind, kindNone);
    // The two false answers agree with writableNow and erasable, which also refuse a null kind.
    // State, counts and speeds are left out.
    if (!medium.kind) {
        text += keyLine(kind, kindOther);
        text += keyLine(type, "unknown medium");
        text += keyLine(writableNow, false);
        text += keyLine(erasable, false);
        return text;
    }
    text += keyLine(kind, familyKey(medium.kind->family));
    text += keyLine(type, medium.kind->name);
    text += keyLine(state, stateKey(medium));
    text += keyLine(sessions, std::to_string(medium.sessions));
    text += keyLine(tracks, std::to_string(medium.tracks));
    text += keyLine(usedBlocks, std::to_string(medium.usedBlocks));
    // A medium that cannot be written reports 0, whatever freeBlocks holds.
    text += keyLine(freeBlocks, std::to_string(medium.writableNow() ? medium.freeBlocks : 0));
    text += keyLine(writableNow, medium.writableNow());
    text += keyLine(erasable, medium.erasable());
    std::string offered;
    // Sorted as a copy, because MediumInfo keeps its speeds ascending and statusText prints them
    // in that order.
    std::vector<double> fastestFirst = medium.writableNow() ? medium.speeds : std::vector<double>{};
    std::sort(fastestFirst.begin(), fastestFirst.end(), std::greater<>());
    for (double x : fastestFirst) {
        std::string speed = speedText(x);
        // speedText ends in "x", which the machine form leaves out: 2.4, 4 and 8 become "8,4,2.4".
        speed.pop_back();  // the x
        offered += (offered.empty() ? "" : ",") + speed;
    }
    // Written even when empty, so a known medium has this key whether or not it offers speeds.
    text += keyLine(speeds, offered);
    return text;
}

std::string statusText(const MediumInfo& medium)
{
    if (!medium.present)
        return "No Media Inserted\n";

    // Every value below comes from the medium, never from the drive: a drive model such
    // as "DVD-RW DRU-830A" would make any medium read as a DVD.
    std::string text;
    if (!medium.kind) {
        text += field("Type:", "unknown medium");
        text += field("Writability:", "none (this medium cannot be used here)");
        return text;
    }
    text += field("Type:", std::string(medium.kind->name));
    std::string state(stateName(medium.state));
    if (medium.kind->recording == Recording::Overwritable && !medium.formatted)
        state = "unformatted (formatted when first written)";
    if (medium.kind->recording == Recording::ReadOnly)
        state = "pressed";
    text += field("Disc:", state);
    text += field("Sessions:", std::to_string(medium.sessions));
    text += field("Tracks:", std::to_string(medium.tracks));
    text += field("Space Used:", space(medium.usedBlocks));
    text += field("Space Free:", space(medium.writableNow() ? medium.freeBlocks : 0));

    // What the user can do with the disc now: write to it, erase it, or only read it.
    std::string writability;
    if (medium.writableNow())
        writability = "writable";
    // A blank CD-RW reads "writable, erasable". Only a closed rewritable disc reaches the else
    // branch, since overwritable kinds are writable in any state; that is why its text can say the
    // disc is closed.
    if (medium.erasable()) {
        if (!writability.empty())
            writability += ", erasable";
        else
            writability = "erasable (the disc is closed: erase it to write it again)";
    }
    // Still empty only for pressed discs and closed write-once ones.
    if (writability.empty())
        writability = medium.kind->recording == Recording::ReadOnly ? "read-only (a pressed disc)"
                                                                    : "read-only (the disc is closed)";
    text += field("Writability:", writability);
    // The speeds a burn may ask for (drutil burn -speed N); only where something can be written.
    if (medium.writableNow() && !medium.speeds.empty()) {
        std::string speeds;
        for (double x : medium.speeds)
            speeds += (speeds.empty() ? "" : ", ") + speedText(x);
        text += field("Speeds:", speeds);
    }
    return text;
}

}  // namespace tarnovix::platform
