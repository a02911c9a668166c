#pragma once
// The drive listing (drutil list -format keys) read into records, the current drive and the
// drive slots, as a pure function of the listing and the remembered display text. The
// controller applies the result to its menu items and its setting. The layout holds six slots;
// each drive past the sixth gets one more, after them, so that every listed drive can be chosen.

#include "core/drives/DriveInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

inline constexpr int driveSlotCount = 6;

// What the program sets on one drive slot menu item.
struct DriveSlotState {
    std::optional<QString> title;  // unset: the slot keeps the title of the layout
    bool checked = false;
    bool hidden = false;

    bool operator==(const DriveSlotState&) const = default;
};

struct DriveListing {
    QList<DriveInfo> drives;  // arrayOpticalMediaDrives, in listing order
    QString selectedDrive;
    // Every value stored in "Quillanbrook_Last_Selected_Drive_18", in order; empty when the
    // setting is left as it is. The last one is what the setting holds afterwards.
    QStringList storedDisplayTexts;
    // Slot 1 at index 0: the six of the layout, then one for each drive past the sixth.
    QList<DriveSlotState> driveSlots;
};

// The slots a listing of that many drives has: six, or one for each drive.
inline qsizetype slotCountFor(qsizetype drives) { return std::max<qsizetype>(driveSlotCount, drives); }

// The records of the listing: each begins at its "drive=N" line and takes the vendor and
// product lines after it, trimmed of spaces and tabs only; other keys, and lines that are no
// "key=value", are passed over. The number is the drive's as the utility gave it, any length.
QList<DriveInfo> drivesOfListing(const QString& listingText);

// Removes spaces and tabs at both ends; other white space stays.
QString trimSpacesAndTabs(const QString& text);

// listingText: the whole output of the drive listing. rememberedDisplayText: the setting's
// value, empty when absent. currentDriveNumber: selectedDrive before the listing
// is read ("1" at start-up).
DriveListing readDriveListing(const QString& listingText, const QString& rememberedDisplayText,
                              const QString& currentDriveNumber = QStringLiteral("1"));

// What choosing drive slot N does.
struct SlotChoice {
    QString selectedDrive;
    QString storedDisplayText;  // for "Quillanbrook_Last_Selected_Drive_18"
    QList<bool> checked;        // one a slot (slotCountFor the drives), only slot N on

    bool operator==(const SlotChoice&) const = default;
};

// Nothing when the slot has no drive behind it (no drive listed at that index, or N below 1):
// choosing it leaves the current drive, the setting and the check marks as they are.
std::optional<SlotChoice> chooseSlot(const QList<DriveInfo>& drives, int slotNumber);
