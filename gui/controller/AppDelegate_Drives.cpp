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
#include <QPointer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

QAction* AppDelegate::slotItem(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < driveSlotCount) {
        QAction* items[driveSlotCount] = {st.submenuItemDriveSlot1, st.submenuItemDriveSlot2, st.submenuItemDriveSlot3,
                                          st.submenuItemDriveSlot4, st.submenuItemDriveSlot5, st.submenuItemDriveSlot6};
        return items[index];
    }
    return index - driveSlotCount < m_moreDriveSlots.size() ? m_moreDriveSlots[index - driveSlotCount].data() : nullptr;
}

void AppDelegate::setUpDriveMenu(QMenu* menu)
{
    // The drives are one choice: radio items, one of them on.
    m_driveMenu = menu;
    m_driveGroup = new QActionGroup(menu);
    m_driveGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int i = 0; i < driveSlotCount; ++i)
        m_driveGroup->addAction(slotItem(i));
    // One query per drive on a worker of its own, so that the menu opens at once and a drive
    // that is slow to answer holds up only its own item.
    m_mediumQueries.setMaxThreadCount(driveSlotCount);
    connect(menu, &QMenu::aboutToShow, this, &AppDelegate::showMediaInDriveItems);
}

void AppDelegate::showMediaInDriveItems()
{
    const quint64 round = ++m_driveMenuRound;
    const qsizetype count = st.arrayOpticalMediaDrives.size();
    for (qsizetype i = 0; i < count; ++i) {
        const DriveInfo drive = st.arrayOpticalMediaDrives[i];
        const QPointer<QAction> item = slotItem(int(i));
        if (!item)
            continue;
        (void)QtConcurrent::run(&m_mediumQueries, [this, round, drive, item] {
            const DriveStatus status = parseDriveStatus(ToolRunner::query(DriveUtility::mediumFacts(drive.number)));
            QMetaObject::invokeMethod(
                this,
                [this, round, drive, item, status] {
                    // An answer to an earlier opening, or from before the list was read again, is
                    // not this item's any more.
                    if (round == m_driveMenuRound && item)
                        item->setText(driveItemTitle(drive.displayText(), status));
                    // The current drive's answer is the gauge's news too.
                    if (drive.number == st.selectedDrive) {
                        ++m_discStatusRound;
                        keepDiscStatus(drive.number, status);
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
    const QString remembered = Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString());
    const DriveListing result = readDriveListing(listing, remembered, st.selectedDrive);

    st.arrayOpticalMediaDrives = result.drives;
    st.selectedDrive = result.selectedDrive;
    for (const QString& text : result.storedDisplayTexts)
        Settings::storeText(SettingsKeys::lastSelectedDrive, text);
    // A drive past the sixth gets an item of its own after the layout's six, alike in all
    // but that it is made here.
    for (const QPointer<QAction>& item : std::as_const(m_moreDriveSlots))
        delete item.data();
    m_moreDriveSlots.clear();
    for (qsizetype i = driveSlotCount; i < result.driveSlots.size(); ++i) {
        auto* item = new QAction(m_driveMenu);
        item->setCheckable(true);
        if (m_driveGroup)
            m_driveGroup->addAction(item);
        if (m_driveMenu)
            m_driveMenu->addAction(item);
        const int slotNumber = int(i) + 1;
        connect(item, &QAction::triggered, this, [this, slotNumber] { chooseDriveSlot(slotNumber); });
        m_moreDriveSlots.append(item);
    }
    for (qsizetype i = 0; i < result.driveSlots.size(); ++i) {
        QAction* item = slotItem(int(i));
        if (!item)
            continue;
        const DriveSlotState& slot = result.driveSlots[i];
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
    const std::optional<SlotChoice> choice = chooseSlot(st.arrayOpticalMediaDrives, slotNumber);
    if (!choice) {
        if (QAction* item = slotItem(slotNumber - 1))
            item->setChecked(false);
        return;
    }
    st.selectedDrive = choice->selectedDrive;
    Settings::storeText(SettingsKeys::lastSelectedDrive, choice->storedDisplayText);
    for (qsizetype i = 0; i < choice->checked.size(); ++i)
        if (QAction* item = slotItem(int(i)))
            item->setChecked(choice->checked[i]);
    readDiscRoom();
}

void AppDelegate::OnMenuDriveSlot1() { chooseDriveSlot(1); }
void AppDelegate::OnMenuDriveSlot2() { chooseDriveSlot(2); }
void AppDelegate::OnMenuDriveSlot3() { chooseDriveSlot(3); }
void AppDelegate::OnMenuDriveSlot4() { chooseDriveSlot(4); }
void AppDelegate::OnMenuDriveSlot5() { chooseDriveSlot(5); }
void AppDelegate::OnMenuDriveSlot6() { chooseDriveSlot(6); }

DriveStatus AppDelegate::mediumStatus()
{
    // Within a command that has read the drive once, every test and its options sheet read
    // that answer.
    if (m_commandStatus)
        return m_commandStatus->status;
    const DriveStatus status = parseDriveStatus(runQuery(DriveUtility::mediumFacts(st.selectedDrive)));
    keepCommandStatus(st.selectedDrive, status, false);
    return status;
}

void AppDelegate::keepCommandStatus(const QString& drive, const DriveStatus& status, bool forTheCommand)
{
    if (forTheCommand)
        m_commandStatus = CommandStatus{status, std::nullopt};
    m_lastMediumStatus = status;
    // The command's own reads keep the gauge's disc up to date too.
    ++m_discStatusRound;
    keepDiscStatus(drive, status);
}

namespace {
// Why a status query gave no status to test, in the words of what happened: the time limit,
// the utility's own error line, or the program that could not be started. Nothing when the
// drive answered (whatever it holds, or that it is in use).
std::optional<std::pair<QString, QString>> unansweredStatus(const QueryAnswer& answer)
{
    if (answer.answered())
        return std::nullopt;
    if (!answer.started)
        return std::pair{QStringLiteral("The drive utility could not be started."),
                         answer.errorText.isEmpty() ? QStringLiteral("The drive was not asked about its disc.")
                                                    : answer.errorText + QLatin1Char('.')};
    if (answer.timedOut)
        return std::pair{QStringLiteral("The drive did not answer."),
                         QStringLiteral("The drive did not answer in %1 seconds.")
                             .arg(double(ToolRunner::queryTimeLimit().count()) / 1000.0)};
    ToolOutcome outcome;
    outcome.started = true;
    outcome.exitCode = answer.exitCode;
    outcome.output = answer.text.toUtf8();
    const QString said = outcome.lastLines(1);
    return std::pair{QStringLiteral("The drive could not be read."),
                     said.isEmpty() ? outcome.failureSummary() : said};
}
}  // namespace

bool AppDelegate::keepCommandAnswer(const QString& drive, const QueryAnswer& answer)
{
    const auto why = unansweredStatus(answer);
    // A drive that said nothing within the time limit is not asked again by the command.
    if (answer.timedOut) {
        showAlert(why->first, why->second, {QStringLiteral("Close")}, AlertStyle::Warning);
        return false;
    }
    keepCommandStatus(drive, parseDriveStatus(answer.text), true);
    m_commandStatus->failure = why;
    return true;
}

bool AppDelegate::checksAskTheDrive(Caller caller)
{
    // The tests of the list come first: a list that refuses is refused without the drive.
    const CallerChecks& row = checksOf(caller);
    for (const RefusalStep& step : row.steps) {
        switch (step.test) {
        case MediumTest::None:
            return false;
        case MediumTest::ListEmpty:
            if (row.list == ListKind::DataFolders ? m_dataList.isEmpty() : m_mediaList.isEmpty())
                return false;
            break;
        default:
            return true;
        }
    }
    return false;
}

void AppDelegate::withDriveStatus(Caller caller, std::function<void()> then)
{
    // One query a command: a second press while it runs is not a second command.
    if (m_commandStatusAsked)
        return;
    if (!checksAskTheDrive(caller)) {
        then();
        return;
    }
    m_commandStatusAsked = true;
    const QString drive = st.selectedDrive;
    // On the worker of the gauge's queries, after any of them: the drive is not read twice at once.
    (void)QtConcurrent::run(&m_roomQueries, [this, drive, then = std::move(then)] {
        const QueryAnswer answer = ToolRunner::ask(DriveUtility::mediumFacts(drive));
        QMetaObject::invokeMethod(
            this,
            [this, drive, answer, then] {
                m_commandStatusAsked = false;
                // Another drive chosen meanwhile: the press was for the one that is no longer current.
                if (drive != st.selectedDrive)
                    return;
                if (!keepCommandAnswer(drive, answer))
                    return;
                then();
                // A command that has ended here (refused, or done at once) keeps nothing; one
                // that goes on to its sheet keeps the answer until its job starts.
                if (!m_burnInProgress)
                    m_commandStatus.reset();
            },
            Qt::QueuedConnection);
    });
}

bool AppDelegate::IsDriveEmpty() { return mediumStatus().isEmpty(); }

bool AppDelegate::IsMediaOneTimeWritable()
{
    const DriveStatus status = mediumStatus();
    if (status.writableNow)
        return true;
    // Debug mode shows what the utility answered.
    if (st.debugModeOn)
        showAlert(status.answer, QStringLiteral("Warning 0030."));
    return false;
}

bool AppDelegate::IsMediaReWritable()
{
    const DriveStatus status = mediumStatus();
    if (status.erasable)
        return true;
    if (st.debugModeOn)
        showAlert(status.answer, QStringLiteral("Warning 0040."));
    return false;
}

QString AppDelegate::TypeOfMediaInTheDrive() { return mediumStatus().kind; }

QString AppDelegate::whatTheDriveHolds() const
{
    // The drive by its place in the Drive menu; the medium as the last test saw it.
    QString number = st.selectedDrive;
    const auto& drives = st.arrayOpticalMediaDrives;
    for (qsizetype i = 0; i < drives.size(); ++i)
        if (drives[i].number == st.selectedDrive)
            number = QString::number(i + 1);
    return driveHoldsSentence(number, m_lastMediumStatus);
}

// The controller answers the check routine's questions.
class AppDelegate::Checks final : public MediumChecks {
public:
    explicit Checks(AppDelegate& delegate) : d(delegate) {}
    bool listIsEmpty(ListKind list) override
    {
        return list == ListKind::DataFolders ? d.m_dataList.isEmpty() : d.m_mediaList.isEmpty();
    }
    bool isDriveEmpty() override { return d.IsDriveEmpty(); }
    bool isMediaOneTimeWritable() override { return d.IsMediaOneTimeWritable(); }
    bool isMediaReWritable() override { return d.IsMediaReWritable(); }
    QString typeOfMediaInTheDrive() override { return d.TypeOfMediaInTheDrive(); }
    QString whatTheDriveHolds() override { return d.whatTheDriveHolds(); }
    void showRefusal(const QString& message, const QString& informative) override
    {
        // A refusal over a status the utility failed to give says what the utility said.
        if (const auto failure = d.m_commandStatus ? d.m_commandStatus->failure : std::nullopt) {
            showAlert(failure->first, failure->second, {QStringLiteral("Close")}, AlertStyle::Warning);
            return;
        }
        showAlert(message, informative, {QStringLiteral("Close")}, AlertStyle::Warning);
    }
    void showDebugNote(const QString& message, const QString& informative) override
    {
        if (!d.m_commandStatus || !d.m_commandStatus->failure)
            showAlert(message, informative);
    }
    bool debugMode() const override { return d.st.debugModeOn; }
private:
    AppDelegate& d;
};

void AppDelegate::withDriveStatusWaiting(Caller caller, const std::function<void()>& then)
{
    if (m_commandStatusAsked)
        return;
    if (!checksAskTheDrive(caller)) {
        then();
        return;
    }
    m_commandStatusAsked = true;
    const QString drive = st.selectedDrive;
    QFutureWatcher<QueryAnswer> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<QueryAnswer>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(
        QtConcurrent::run(&m_roomQueries, [drive] { return ToolRunner::ask(DriveUtility::mediumFacts(drive)); }));
    // The window's events are taken meanwhile; a second command that asks the drive is not.
    if (!watcher.isFinished())
        loop.exec();
    const QueryAnswer answer = watcher.result();
    m_commandStatusAsked = false;
    if (!keepCommandAnswer(drive, answer))
        return;
    then();
    if (!m_burnInProgress)
        m_commandStatus.reset();
}

bool AppDelegate::passesMediumChecks(Caller caller)
{
    Checks checks(*this);
    if (m_commandStatus || !checksAskTheDrive(caller))
        return passesChecks(caller, checks);
    // Not within a command that read the drive first (the blank asked for between copies):
    // one query here for all the tests.
    const QueryAnswer answer = ToolRunner::ask(DriveUtility::mediumFacts(st.selectedDrive));
    if (!keepCommandAnswer(st.selectedDrive, answer))
        return false;
    const bool passed = passesChecks(caller, checks);
    m_commandStatus.reset();
    return passed;
}
