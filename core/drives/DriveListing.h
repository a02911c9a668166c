#pragma once
// The drive listing read into records, the current drive and the six drive slots, as a
// pure function of the listing text and the remembered display text. The controller
// applies the result to its menu items and its setting.

#include "core/drives/Object_Optical_Drive.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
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
    QList<Object_Optical_Drive> drives;  // array_Optical_Media_Drives, in listing order
    QString s_Current_Drive_Number;
    // Every value stored in "Quillanbrook_Last_Selected_Drive_18", in order; empty when the
    // setting is left as it is. The last one is what the setting holds afterwards.
    QStringList storedDisplayTexts;
    std::array<DriveSlotState, driveSlotCount> driveSlots;  // slot 1 at index 0
};

// One line of the listing after the header: the number at position 0, the vendor in
// positions 3..11 and the product in 12..29, both trimmed of spaces and tabs only. A line
// shorter than 30 characters gives what it holds of each column (empty when it ends before
// a column starts), so a short or odd line still becomes a record rather than being read
// past its end.
Object_Optical_Drive driveOfListingLine(const QString& line);

// Removes spaces and tabs at both ends; other white space stays.
QString trimSpacesAndTabs(const QString& text);

// listingText: the whole output of the drive listing. rememberedDisplayText: the setting's
// value, empty when absent. currentDriveNumber: s_Current_Drive_Number before the listing
// is read ("1" at start-up).
DriveListing readDriveListing(const QString& listingText, const QString& rememberedDisplayText,
                              const QString& currentDriveNumber = QStringLiteral("1"));

// What choosing drive slot N (1..6) does.
struct SlotChoice {
    QString s_Current_Drive_Number;
    QString storedDisplayText;  // for "Quillanbrook_Last_Selected_Drive_18"
    std::array<bool, driveSlotCount> checked{};  // only slot N on

    bool operator==(const SlotChoice&) const = default;
};

// Nothing when the slot has no drive behind it (no drive listed at that index, or N outside
// 1..6): choosing it leaves the current drive, the setting and the check marks as they are.
std::optional<SlotChoice> chooseSlot(const QList<Object_Optical_Drive>& drives, int slotNumber);
