// The drive list and the current drive, the four medium tests and the refusals they drive.

#include "gui/controller/AppDelegate.h"

#include "core/settings/Settings.h"
#include "core/drives/DriveListing.h"
#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"
#include "core/tools/CommandLines.h"
#include "gui/dialogs/Alert.h"

#include <QActionGroup>
#include <QMenu>
#include <QtConcurrent>

namespace {
QAction* slotItem(AppState& st, int index)
{
    QAction* items[driveSlotCount] = {st.submenuItemDriveSlot1, st.submenuItemDriveSlot2, st.submenuItemDriveSlot3,
                                      st.submenuItemDriveSlot4, st.submenuItemDriveSlot5, st.submenuItemDriveSlot6};
    return items[index];
}
}  // namespace

void AppDelegate::setUpDriveMenu(QMenu* menu)
{
    // The drives are one choice: radio items, one of them on.
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int i = 0; i < driveSlotCount; ++i)
        group->addAction(slotItem(st, i));
    // One query per drive on a worker of its own, so that the menu opens at once and a drive
    // that is slow to answer holds up only its own item.
    m_mediumQueries.setMaxThreadCount(driveSlotCount);
    connect(menu, &QMenu::aboutToShow, this, &AppDelegate::showMediaInDriveItems);
}

void AppDelegate::showMediaInDriveItems()
{
    const quint64 round = ++m_driveMenuRound;
    const qsizetype count = std::min<qsizetype>(st.array_Optical_Media_Drives.size(), driveSlotCount);
    for (qsizetype i = 0; i < count; ++i) {
        const Object_Optical_Drive drive = st.array_Optical_Media_Drives[i];
        const QPointer<QAction> item = slotItem(st, int(i));
        (void)QtConcurrent::run(&m_mediumQueries, [this, round, drive, item] {
            const QString status = ToolRunner::query(DriveUtility::mediumStatus(drive.s_Drive_Number));
            QMetaObject::invokeMethod(
                this,
                [this, round, drive, item, status] {
                    // An answer to an earlier opening, or from before the list was read again, is
                    // not this item's any more.
                    if (round == m_driveMenuRound && item)
                        item->setText(driveItemTitle(drive.displayText(), status));
                    // The current drive's answer is the gauge's news too.
                    if (drive.s_Drive_Number == st.s_Current_Drive_Number) {
                        ++m_discStatusRound;
                        keepDiscStatus(drive.s_Drive_Number, status);
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

void AppDelegate::Load_List_Of_Optical_Drives()
{
    ++m_driveMenuRound;
    const QString listing = runQuery(DriveUtility::listDrives());
    const QString remembered = Settings::readText(SettingsKeys::LastSelectedDrive).value_or(QString());
    const DriveListing result = readDriveListing(listing, remembered, st.s_Current_Drive_Number);

    st.array_Optical_Media_Drives = result.drives;
    st.s_Current_Drive_Number = result.s_Current_Drive_Number;
    for (const QString& text : result.storedDisplayTexts)
        Settings::storeText(SettingsKeys::LastSelectedDrive, text);
    for (int i = 0; i < driveSlotCount; ++i) {
        QAction* item = slotItem(st, i);
        const DriveSlotState& slot = result.driveSlots[size_t(i)];
        if (slot.title)
            item->setText(*slot.title);
        item->setChecked(slot.checked);
        item->setVisible(!slot.hidden);
        // Slot 1 stays in the menu when there is no drive; it then only says so.
        item->setEnabled(i < result.drives.size());
    }
    readDiscRoom();
}

void AppDelegate::chooseDriveSlot(int slotNumber)
{
    // A slot with no drive behind it changes nothing.
    const std::optional<SlotChoice> choice = chooseSlot(st.array_Optical_Media_Drives, slotNumber);
    if (!choice) {
        if (QAction* item = slotItem(st, slotNumber - 1))
            item->setChecked(false);
        return;
    }
    st.s_Current_Drive_Number = choice->s_Current_Drive_Number;
    Settings::storeText(SettingsKeys::LastSelectedDrive, choice->storedDisplayText);
    for (int i = 0; i < driveSlotCount; ++i)
        slotItem(st, i)->setChecked(choice->checked[size_t(i)]);
    readDiscRoom();
}

void AppDelegate::OnMenuDriveSlot1() { chooseDriveSlot(1); }
void AppDelegate::OnMenuDriveSlot2() { chooseDriveSlot(2); }
void AppDelegate::OnMenuDriveSlot3() { chooseDriveSlot(3); }
void AppDelegate::OnMenuDriveSlot4() { chooseDriveSlot(4); }
void AppDelegate::OnMenuDriveSlot5() { chooseDriveSlot(5); }
void AppDelegate::OnMenuDriveSlot6() { chooseDriveSlot(6); }

QString AppDelegate::mediumStatusText()
{
    const QString status = runQuery(DriveUtility::mediumStatus(st.s_Current_Drive_Number));
    m_lastMediumStatus = status;
    // The burn flow's own reads keep the gauge's disc up to date too.
    ++m_discStatusRound;
    keepDiscStatus(st.s_Current_Drive_Number, status);
    return status;
}

bool AppDelegate::IsDriveEmpty() { return isDriveEmpty(mediumStatusText()); }

bool AppDelegate::IsMediaOneTimeWritable()
{
    const QString status = mediumStatusText();
    if (isOneTimeWritable(status))
        return true;
    if (st.m_b_Debug_Mode)
        showAlert(status, QStringLiteral("Warning 0030."));
    return false;
}

bool AppDelegate::IsMediaReWritable()
{
    const QString status = mediumStatusText();
    if (isReWritable(status))
        return true;
    if (st.m_b_Debug_Mode)
        showAlert(status, QStringLiteral("Warning 0040."));
    return false;
}

QString AppDelegate::TypeOfMediaInTheDrive() { return mediumKind(mediumStatusText()); }

QString AppDelegate::whatTheDriveHolds() const
{
    // The drive by its place in the Drive menu; the medium as the last test saw it.
    QString number = st.s_Current_Drive_Number;
    const auto& drives = st.array_Optical_Media_Drives;
    for (qsizetype i = 0; i < drives.size(); ++i)
        if (drives[i].s_Drive_Number == st.s_Current_Drive_Number)
            number = QString::number(i + 1);
    return driveHoldsSentence(number, m_lastMediumStatus);
}

// The controller answers the check routine's questions.
class AppDelegate::Checks final : public MediumChecks {
public:
    explicit Checks(AppDelegate& delegate) : d(delegate) {}
    bool listIsEmpty(ListKind list) override
    {
        return list == ListKind::DataFolders ? d.st.arrayDataFolders.isEmpty() : d.st.arrayMediaFiles.isEmpty();
    }
    bool IsDriveEmpty() override { return d.IsDriveEmpty(); }
    bool IsMediaOneTimeWritable() override { return d.IsMediaOneTimeWritable(); }
    bool IsMediaReWritable() override { return d.IsMediaReWritable(); }
    QString TypeOfMediaInTheDrive() override { return d.TypeOfMediaInTheDrive(); }
    QString whatTheDriveHolds() override { return d.whatTheDriveHolds(); }
    void showRefusal(const QString& message, const QString& informative) override
    {
        showAlert(message, informative, {QStringLiteral("Close")}, AlertStyle::Warning);
    }
    void showDebugNote(const QString& message, const QString& informative) override { showAlert(message, informative); }
    bool debugMode() const override { return d.st.m_b_Debug_Mode; }
private:
    AppDelegate& d;
};

bool AppDelegate::passesMediumChecks(Caller caller)
{
    Checks checks(*this);
    return passesChecks(caller, checks);
}
