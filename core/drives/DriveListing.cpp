/*
 * Turns the drive utility's key lines into drive records and works out which drive is current and
 * what each menu slot shows. readDriveListing matches every drive's display text against the
 * remembered one and falls back to the first drive; chooseSlot answers a later choice from such a
 * list. Both only return what is to be set.
 */
#include "core/drives/DriveListing.h"

#include "core/drives/DriveStatus.h"

#include "utilities/common/StatusKeys.h"

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QList<DriveInfo> drivesOfListing(const QString& listingText)
{
    QList<DriveInfo> drives;
    for (const auto& [key, value] : keyLines(listingText)) {
        // A drive line opens a record, and the vendor and product lines after it fill the last one
        // opened.
        if (key == QLatin1String(statuskeys::drive))
            drives.append({value.trimmed(), QString(), QString()});
        else if (drives.isEmpty())
            continue;  // the count, or anything else before the first record
        else if (key == QLatin1String(statuskeys::vendor))
            drives.last().vendor = trimSpacesAndTabs(value);
        else if (key == QLatin1String(statuskeys::product))
            drives.last().model = trimSpacesAndTabs(value);
    }
    return drives;
}

DriveListing readDriveListing(const QString& listingText, const QString& rememberedDisplayText,
                              const QString& currentDriveNumber)
{
    DriveListing result;
    result.selectedDrive = currentDriveNumber;
    result.drives = drivesOfListing(listingText);
    // Sized before the loop, which writes driveSlots[i] for every drive: two drives give six
    // slots, eight give eight.
    result.driveSlots.resize(slotCountFor(result.drives.size()));
    QString remembered = rememberedDisplayText;
    bool rememberedFound = false;

    for (qsizetype i = 0; i < result.drives.size(); ++i) {
        const DriveInfo& drive = result.drives[i];
        const QString display = drive.displayText();
        result.driveSlots[i].title = display;
        // displayText always contains " - ", so this can happen only at the first drive, which
        // then passes the test below and is selected.
        if (remembered.isEmpty()) {
            remembered = display;
            result.storedDisplayTexts.append(display);
        }
        if (remembered == display) {
            result.selectedDrive = drive.number;
            rememberedFound = true;
            result.driveSlots[i].checked = true;
        }
    }

    // The remembered drive is not listed, so the first takes its place, in the setting too. With
    // no drives, selectedDrive stays currentDriveNumber.
    if (!result.drives.isEmpty() && !rememberedFound) {
        result.selectedDrive = result.drives[0].number;
        result.storedDisplayTexts.append(result.drives[0].displayText());
        result.driveSlots[0].checked = true;
    }
    // Slot 1 is never hidden: with no drive it keeps its layout title.
    for (qsizetype k = std::max<qsizetype>(1, result.drives.size()); k < result.driveSlots.size(); ++k)
        result.driveSlots[k].hidden = true;
    return result;
}

std::optional<SlotChoice> chooseSlot(const QList<DriveInfo>& drives, int slotNumber)
{
    // Slots count from 1 and the list from 0; this check also keeps the index below in range. Slot
    // 3 of two drives gives nothing.
    if (slotNumber < 1 || slotNumber > drives.size())
        return std::nullopt;
    const DriveInfo& drive = drives[slotNumber - 1];
    SlotChoice choice;
    choice.selectedDrive = drive.number;
    choice.storedDisplayText = drive.displayText();
    choice.checked = QList<bool>(slotCountFor(drives.size()), false);
    choice.checked[slotNumber - 1] = true;
    return choice;
}
