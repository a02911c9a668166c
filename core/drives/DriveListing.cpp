#include "core/drives/DriveListing.h"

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

Object_Optical_Drive driveOfListingLine(const QString& line)
{
    Object_Optical_Drive drive;
    // mid() stops at the end of the line, so a short line yields what it has.
    drive.s_Drive_Number = line.mid(0, 1);
    drive.sManufacturer = trimSpacesAndTabs(line.mid(3, 9));
    drive.sModel = trimSpacesAndTabs(line.mid(12, 18));
    return drive;
}

DriveListing readDriveListing(const QString& listingText, const QString& rememberedDisplayText,
                              const QString& currentDriveNumber)
{
    DriveListing result;
    result.s_Current_Drive_Number = currentDriveNumber;
    QString remembered = rememberedDisplayText;
    bool rememberedFound = false;

    const QStringList lines = listingText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            break;
        if (i == 0)
            continue;  // the header
        const Object_Optical_Drive drive = driveOfListingLine(line);
        result.drives.append(drive);
        const QString display = drive.displayText();
        if (remembered.isEmpty()) {
            remembered = display;
            result.storedDisplayTexts.append(display);
        }
        if (remembered == display) {
            result.s_Current_Drive_Number = drive.s_Drive_Number;
            rememberedFound = true;
            if (i >= 1 && i <= driveSlotCount)
                result.driveSlots[static_cast<std::size_t>(i - 1)].checked = true;
        }
    }

    if (!result.drives.isEmpty()) {
        result.driveSlots[0].title = result.drives[0].displayText();
        if (!rememberedFound) {
            result.s_Current_Drive_Number = result.drives[0].s_Drive_Number;
            result.storedDisplayTexts.append(result.drives[0].displayText());
            result.driveSlots[0].checked = true;
        }
    }
    for (int k = 2; k <= driveSlotCount; ++k) {
        if (result.drives.size() >= k)
            result.driveSlots[static_cast<std::size_t>(k - 1)].title = result.drives[k - 1].displayText();
    }
    // Slot 1 is never hidden: with no drive it keeps its layout title.
    for (int k = driveSlotCount; k >= 2; --k) {
        if (result.drives.size() < k)
            result.driveSlots[static_cast<std::size_t>(k - 1)].hidden = true;
    }
    return result;
}

std::optional<SlotChoice> chooseSlot(const QList<Object_Optical_Drive>& drives, int slotNumber)
{
    if (slotNumber < 1 || slotNumber > driveSlotCount || slotNumber > drives.size())
        return std::nullopt;
    const Object_Optical_Drive& drive = drives[slotNumber - 1];
    SlotChoice choice;
    choice.s_Current_Drive_Number = drive.s_Drive_Number;
    choice.storedDisplayText = drive.displayText();
    choice.checked[static_cast<std::size_t>(slotNumber - 1)] = true;
    return choice;
}
