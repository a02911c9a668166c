// The drive list and the current drive, the medium tests and the refusals they drive, and the
// status queries behind them.

#include "gui/controller/DrivesController.h"

#include "gui/controller/Session.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"
#include "core/drives/DriveListing.h"
#include "core/drives/DriveMenuTitles.h"
#include "core/drives/MediumStatus.h"
#include "core/settings/Settings.h"
#include "core/tools/CommandLines.h"

#include <QLocale>
#include <QActionGroup>
#include <QMenu>
#include <QtConcurrent>

#include <utility>

DrivesController::DrivesController(MainWindow* window, const Session& session, const MediaCompilation& media,
                                   const DataCompilation& data, QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_media(media), m_data(data)
{
    // The disc's status and the data list's size, in order.
    m_roomQueries.setMaxThreadCount(1);
    // The drives are one choice: radio items, one of them on.
    QMenu* menu = window->driveMenu();
    m_driveGroup = new QActionGroup(menu);
    m_driveGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int i = 0; i < MainWindow::driveSlotCount; ++i)
        m_driveGroup->addAction(slotItem(i));
    // One query per drive on a worker of its own, so that the menu opens at once and a drive
    // that is slow to answer holds up only its own item.
    m_mediumQueries.setMaxThreadCount(MainWindow::driveSlotCount);
    connect(menu, &QMenu::aboutToShow, this, &DrivesController::showMediaInDriveItems);
    connect(window, &MainWindow::driveSlotChosen, this, &DrivesController::chooseDriveSlot);
}

DrivesController::~DrivesController()
{
    // A query still running posts to this object: let it finish first.
    waitForQueries();
}

void DrivesController::waitForQueries()
{
    m_mediumQueries.waitForDone();
    m_roomQueries.waitForDone();
}

QAction* DrivesController::slotItem(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < MainWindow::driveSlotCount)
        return m_window->driveSlot(index);
    return index - MainWindow::driveSlotCount < m_moreDriveSlots.size()
               ? m_moreDriveSlots[index - MainWindow::driveSlotCount].data()
               : nullptr;
}

void DrivesController::showMediaInDriveItems()
{
    const quint64 round = ++m_driveMenuRound;
    const qsizetype count = m_drives.size();
    for (qsizetype i = 0; i < count; ++i) {
        const DriveInfo drive = m_drives[i];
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
                    if (drive.number == m_currentDrive) {
                        ++m_discStatusRound;
                        keepDiscStatus(drive.number, status);
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

void DrivesController::loadDrives()
{
    ++m_driveMenuRound;
    const ToolCommand command = DriveUtility::listDrives();
    const QString listing =
        m_listingAhead ? std::exchange(m_listingAhead, nullptr)->take(command).text : ToolRunner::query(command);
    const QString remembered = Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString());
    const DriveListing result = readDriveListing(listing, remembered, m_currentDrive);

    m_drives = result.drives;
    m_currentDrive = result.selectedDrive;
    for (const QString& text : result.storedDisplayTexts)
        Settings::storeText(SettingsKeys::lastSelectedDrive, text);
    // A drive past the sixth gets an item of its own after the layout's six, alike in all
    // but that it is made here.
    for (const QPointer<QAction>& item : std::as_const(m_moreDriveSlots))
        delete item.data();
    m_moreDriveSlots.clear();
    for (qsizetype i = MainWindow::driveSlotCount; i < result.driveSlots.size(); ++i) {
        auto* item = new QAction(m_window->driveMenu());
        item->setCheckable(true);
        if (m_driveGroup)
            m_driveGroup->addAction(item);
        if (m_window->driveMenu())
            m_window->driveMenu()->addAction(item);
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
    readDisc();
}

void DrivesController::chooseDriveSlot(int slotNumber)
{
    // A slot with no drive behind it changes nothing.
    const std::optional<SlotChoice> choice = chooseSlot(m_drives, slotNumber);
    if (!choice) {
        if (QAction* item = slotItem(slotNumber - 1))
            item->setChecked(false);
        return;
    }
    m_currentDrive = choice->selectedDrive;
    Settings::storeText(SettingsKeys::lastSelectedDrive, choice->storedDisplayText);
    for (qsizetype i = 0; i < choice->checked.size(); ++i)
        if (QAction* item = slotItem(int(i)))
            item->setChecked(choice->checked[i]);
    readDisc();
}

DriveStatus DrivesController::mediumStatus()
{
    // Within a command that has read the drive once, every test and its options sheet read
    // that answer.
    if (m_commandStatus)
        return m_commandStatus->status;
    DriveStatus status = parseDriveStatus(ToolRunner::query(DriveUtility::mediumFacts(m_currentDrive)));
    keepCommandStatus(m_currentDrive, status, false);
    return status;
}

void DrivesController::keepCommandStatus(const QString& drive, const DriveStatus& status, bool forTheCommand)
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
        return std::pair{QCoreApplication::translate("DrivesController", "The drive utility could not be started."),
                         answer.errorText.isEmpty() ? QCoreApplication::translate(
                                                          "DrivesController", "The drive was not asked about its disc.")
                                                    : answer.errorText + QLatin1Char('.')};
    if (answer.timedOut)
        return std::pair{QCoreApplication::translate("DrivesController", "The drive did not answer."),
                         QCoreApplication::translate("DrivesController", "The drive did not answer in %1 seconds.")
                             .arg(QLocale().toString(double(ToolRunner::queryTimeLimit().count()) / 1000.0))};
    ToolOutcome outcome;
    outcome.started = true;
    outcome.exitCode = answer.exitCode;
    outcome.output = answer.text.toUtf8();
    const QString said = outcome.lastLines(1);
    return std::pair{QCoreApplication::translate("DrivesController", "The drive could not be read."),
                     said.isEmpty() ? outcome.failureSummary() : said};
}
}  // namespace

bool DrivesController::keepCommandAnswer(const QString& drive, const QueryAnswer& answer)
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

bool DrivesController::checksAskTheDrive(Command caller)
{
    // The tests of the list come first: a list that refuses is refused without the drive.
    const CommandChecks& row = checksOf(caller);
    for (const RefusalStep& step : row.steps) {
        switch (step.test) {
        case MediumTest::None: return false;
        case MediumTest::ListEmpty:
            if (row.list == ListKind::DataFolders ? m_data.isEmpty() : m_media.isEmpty())
                return false;
            break;
        default: return true;
        }
    }
    return false;
}

void DrivesController::withDriveStatus(Command caller, std::function<void()> then)
{
    // One query a command: a second press while it runs is not a second command.
    if (m_commandStatusAsked)
        return;
    if (!checksAskTheDrive(caller)) {
        then();
        return;
    }
    m_commandStatusAsked = true;
    const QString drive = m_currentDrive;
    // On the worker of the gauge's queries, after any of them: the drive is not read twice at once.
    (void)QtConcurrent::run(&m_roomQueries, [this, drive, then = std::move(then)] {
        const QueryAnswer answer = ToolRunner::ask(DriveUtility::mediumFacts(drive));
        QMetaObject::invokeMethod(
            this,
            [this, drive, answer, then] {
                m_commandStatusAsked = false;
                // Another drive chosen meanwhile: the press was for the one that is no longer current.
                if (drive != m_currentDrive)
                    return;
                if (!keepCommandAnswer(drive, answer))
                    return;
                then();
                // A command that has ended here (refused, or done at once) keeps nothing; one
                // that goes on to its sheet keeps the answer until its job starts.
                if (!m_commandGoesOn || !m_commandGoesOn())
                    m_commandStatus.reset();
            },
            Qt::QueuedConnection);
    });
}

bool DrivesController::driveIsEmpty() { return mediumStatus().isEmpty(); }

bool DrivesController::mediumIsWritable()
{
    const DriveStatus status = mediumStatus();
    if (status.writableNow)
        return true;
    // Debug mode shows what the utility answered.
    if (m_session.debugMode)
        showAlert(status.answer, tr("Warning 0030."));
    return false;
}

bool DrivesController::mediumIsRewritable()
{
    const DriveStatus status = mediumStatus();
    if (status.erasable)
        return true;
    if (m_session.debugMode)
        showAlert(status.answer, tr("Warning 0040."));
    return false;
}

QString DrivesController::mediumKind() { return mediumStatus().kind; }

QString DrivesController::whatTheDriveHolds() const
{
    // The drive by its place in the Drive menu; the medium as the last test saw it.
    QString number = m_currentDrive;
    const auto& drives = m_drives;
    for (qsizetype i = 0; i < drives.size(); ++i)
        if (drives[i].number == m_currentDrive)
            number = QString::number(i + 1);
    return driveHoldsSentence(number, m_lastMediumStatus);
}

// The check routine's questions, answered from the command's status.
class DrivesController::Checks final : public MediumChecks {
public:
    explicit Checks(DrivesController& drives) : m_drives(drives) {}
    bool listIsEmpty(ListKind list) override
    {
        return list == ListKind::DataFolders ? m_drives.m_data.isEmpty() : m_drives.m_media.isEmpty();
    }
    bool isDriveEmpty() override { return m_drives.driveIsEmpty(); }
    bool isMediaOneTimeWritable() override { return m_drives.mediumIsWritable(); }
    bool isMediaReWritable() override { return m_drives.mediumIsRewritable(); }
    QString typeOfMediaInTheDrive() override { return m_drives.mediumKind(); }
    QString whatTheDriveHolds() override { return m_drives.whatTheDriveHolds(); }
    void showRefusal(const QString& message, const QString& informative) override
    {
        // A refusal over a status the utility failed to give says what the utility said.
        if (const auto failure = m_drives.m_commandStatus ? m_drives.m_commandStatus->failure : std::nullopt) {
            showAlert(failure->first, failure->second, {QStringLiteral("Close")}, AlertStyle::Warning);
            return;
        }
        showAlert(message, informative, {QStringLiteral("Close")}, AlertStyle::Warning);
    }
    void showDebugNote(const QString& message, const QString& informative) override
    {
        if (!m_drives.m_commandStatus || !m_drives.m_commandStatus->failure)
            showAlert(message, informative);
    }
    bool debugMode() const override { return m_drives.m_session.debugMode; }

private:
    DrivesController& m_drives;
};

bool DrivesController::passesMediumChecks(Command caller)
{
    Checks checks(*this);
    if (m_commandStatus || !checksAskTheDrive(caller))
        return passesChecks(caller, checks);
    // Not within a command that read the drive first (the blank asked for between copies):
    // one query here for all the tests.
    const QueryAnswer answer = ToolRunner::ask(DriveUtility::mediumFacts(m_currentDrive));
    if (!keepCommandAnswer(m_currentDrive, answer))
        return false;
    const bool passed = passesChecks(caller, checks);
    m_commandStatus.reset();
    return passed;
}

// The queries run one after another on one worker: a burn that follows a measurement finds
// the drive free of it, and a later answer is never overtaken by an earlier one.
void DrivesController::readDisc()
{
    const QString drive = m_currentDrive;
    const quint64 round = ++m_discStatusRound;
    if (drive.isEmpty()) {
        keepDiscStatus(drive, DriveStatus());
        return;
    }
    (void)QtConcurrent::run(&m_roomQueries, [this, drive, round] {
        const DriveStatus status = parseDriveStatus(ToolRunner::query(DriveUtility::mediumFacts(drive)));
        QMetaObject::invokeMethod(
            this,
            [this, drive, round, status] {
                // A later read, or another drive chosen since, has the say.
                if (round == m_discStatusRound && drive == m_currentDrive)
                    keepDiscStatus(drive, status);
            },
            Qt::QueuedConnection);
    });
}

void DrivesController::keepDiscStatus(const QString& drive, const DriveStatus& status)
{
    const bool changed = drive != m_discStatusDrive || status != m_discStatus;
    m_discStatusDrive = drive;
    m_discStatus = status;
    if (changed)
        emit discStatusChanged();
}

void DrivesController::query(const ToolCommand& command, std::function<void(const QString& output)> then)
{
    (void)QtConcurrent::run(&m_roomQueries, [this, command, then = std::move(then)] {
        const QString output = ToolRunner::query(command);
        QMetaObject::invokeMethod(
            this, [output, then] { then(output); }, Qt::QueuedConnection);
    });
}

void DrivesController::moveTray(DriveUtility::TrayAction action)
{
    // The disc is not what it was: its status is read after the tray has moved.
    query(DriveUtility::tray(action, m_currentDrive), [this](const QString&) { readDisc(); });
}

void DrivesController::closeTrayAndAsk(std::function<void(bool answered)> then)
{
    const QString drive = m_currentDrive;
    (void)QtConcurrent::run(&m_roomQueries, [this, drive, then = std::move(then)] {
        ToolRunner::query(DriveUtility::tray(DriveUtility::TrayAction::Close, drive));
        const QueryAnswer answer = ToolRunner::ask(DriveUtility::mediumFacts(drive));
        QMetaObject::invokeMethod(
            this, [this, drive, answer, then] { then(keepCommandAnswer(drive, answer)); }, Qt::QueuedConnection);
    });
}

JobDrive DrivesController::currentJobDrive()
{
    JobDrive drive;
    drive.number = m_currentDrive;
    QString name;
    for (const DriveInfo& d : std::as_const(m_drives))
        if (d.number == drive.number)
            name = d.model.isEmpty() ? d.vendor : (d.vendor + " " + d.model).trimmed();
    if (name.isEmpty())
        name = tr("the drive");
    drive.title = tr("%1 (drive %2)").arg(name, drive.number);
    const DriveStatus status = mediumStatus();
    drive.mediumKind = status.type;
    drive.writeOnce = isWriteOnceType(drive.mediumKind);
    drive.blank = status.state == QLatin1String("blank");
    return drive;
}
