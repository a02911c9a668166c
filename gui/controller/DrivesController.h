#pragma once
// The drives and the disc in the current one: the drive list and the Drive menu, the disc's
// status as last read (the gauge's), and the one status query of each command, whose answer
// its medium checks and its options sheet read. Every query runs off the window's thread.

#include "core/drives/DriveInfo.h"
#include "core/drives/DriveStatus.h"
#include "core/drives/Refusals.h"
#include "core/jobs/DiscJob.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class DataCompilation;
class MainWindow;
class MediaCompilation;
class QAction;
class QActionGroup;
struct Session;

class DrivesController : public QObject {
    Q_OBJECT
public:
    DrivesController(MainWindow* window, const Session& session, const MediaCompilation& media,
                     const DataCompilation& data, QObject* parent = nullptr);
    ~DrivesController() override;

    // The drives as the drive utility listed them, and the number of the chosen one.
    const QList<DriveInfo>& drives() const { return m_drives; }
    const QString& currentDrive() const { return m_currentDrive; }
    // Lists the drives again and chooses the remembered one (or the first).
    void loadDrives();
    // The next listing takes the answer of this one, started earlier, when it still applies.
    void setListingAhead(std::unique_ptr<QueryAhead> listing) { m_listingAhead = std::move(listing); }
    // A Drive menu item, numbered from 1; one with no drive behind it changes nothing.
    void chooseDriveSlot(int slotNumber);
    // The Drive menu, as it is about to show: each drive's item is given the medium in it
    // (one status query per drive, each on a worker of its own).
    void showMediaInDriveItems();
    // The Drive menu's item of a slot (0: the first drive), past the layout's six too.
    QAction* slotItem(int index) const;

    // The current drive's disc as last read, and the drive it was read from (empty until it
    // has answered); reading it again says discStatusChanged when it differs.
    const DriveStatus& discStatus() const { return m_discStatus; }
    const QString& discStatusDrive() const { return m_discStatusDrive; }
    void readDisc();
    // The worker of the current drive's queries, one after another.
    QThreadPool& queries() { return m_roomQueries; }
    // Whether a status or size query of a drive is running or queued; a drive being read
    // answers "busy" to anyone else.
    bool isQuerying() { return !m_roomQueries.waitForDone(0) || !m_mediumQueries.waitForDone(0); }
    // Waits until every query running or queued has ended.
    void waitForQueries();

    // Reads the current drive's status once on a worker, then, on the window's thread, runs
    // then with that answer kept for every check and the options sheet of the command. A drive
    // that gives no status is said in a box of its own instead; a second command while the
    // query runs is not taken. Checks that refuse on the list alone run at once.
    void withDriveStatus(Command caller, std::function<void()> then);
    // Runs a command of the drive utility on the worker, after the queries before it; then, on
    // the window's thread, gives its output.
    void query(const ToolCommand& command, std::function<void(const QString& output)> then);
    // Opens or closes the tray on the worker, then reads the disc again.
    void moveTray(DriveUtility::TrayAction action);
    // The tray goes in and the disc is read, on the worker; then, on the window's thread, says
    // whether the drive answered, its status kept for the checks until endCommand. A drive
    // that did not answer in time has been said so in a box.
    void closeTrayAndAsk(std::function<void(bool answered)> then);
    // True while a command's query runs.
    bool isAsking() const { return m_commandStatusAsked; }
    // The caller's refusal steps in their order, over the command's status (or one asked here
    // when no command holds one); false once a refusal box has been shown.
    bool passesMediumChecks(Command caller);
    // The current drive's status: the command's own answer while one is kept, else asked now.
    DriveStatus mediumStatus();
    // The command has ended or its job has taken the drive: later questions ask the drive again.
    void endCommand() { m_commandStatus.reset(); }
    // Says whether the command in hand goes on past its checks (to its sheet): its status is
    // then kept until endCommand.
    void setCommandGoesOn(std::function<bool()> goesOn) { m_commandGoesOn = std::move(goesOn); }
    // "Drive 2 holds a blank CD-R.", from the last status the medium tests were given.
    QString whatTheDriveHolds() const;
    // The current drive as a job names it, with the medium it holds now.
    JobDrive currentJobDrive();

    // The four medium tests, over mediumStatus(); debug mode shows what the drive answered.
    bool driveIsEmpty();
    bool mediumIsWritable();
    bool mediumIsRewritable();
    QString mediumKind();

signals:
    void discStatusChanged();

private:
    class Checks;
    void keepDiscStatus(const QString& drive, const DriveStatus& status);
    void keepCommandStatus(const QString& drive, const DriveStatus& status, bool forTheCommand);
    bool keepCommandAnswer(const QString& drive, const QueryAnswer& answer);
    bool checksAskTheDrive(Command caller);

    MainWindow* m_window;
    const Session& m_session;
    const MediaCompilation& m_media;
    const DataCompilation& m_data;
    QList<DriveInfo> m_drives;
    QString m_currentDrive = QStringLiteral("1");
    QThreadPool m_mediumQueries;  // the Drive menu's status queries
    quint64 m_driveMenuRound = 0;
    QThreadPool m_roomQueries;  // the current drive's status and the data list's size
    DriveStatus m_discStatus;
    QString m_discStatusDrive;
    quint64 m_discStatusRound = 0;
    DriveStatus m_lastMediumStatus;
    QActionGroup* m_driveGroup = nullptr;
    QList<QPointer<QAction>> m_moreDriveSlots;
    std::unique_ptr<QueryAhead> m_listingAhead;
    struct CommandStatus {
        DriveStatus status;
        // What the utility said instead of a status, when it failed: said in place of a
        // refusal about the disc.
        std::optional<std::pair<QString, QString>> failure;
    };
    std::optional<CommandStatus> m_commandStatus;
    bool m_commandStatusAsked = false;
    std::function<bool()> m_commandGoesOn;
};
