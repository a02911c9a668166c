#pragma once
// The application controller: holds the whole state, loads the main window, runs the
// start-up sequence and every command. One lives for the whole run; windows, views and
// background work reach it through AppDelegate::instance().

#include "gui/controller/AppState.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"
#include "core/compilation/DiscKinds.h"
#include "core/drives/Refusals.h"
#include "core/tools/ToolRunner.h"
#include "core/jobs/BurnChoices.h"
#include "core/jobs/DiscJob.h"
#include "core/jobs/JobProgress.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class EndRequests;
class QAction;
class QActionGroup;
class QMenu;
class TaskbarProgress;

class MainWindow;
struct CommandHost;
class ThemeController;
class DiscToolsController;
class ImagesController;
class BurnOptionsDialog;
struct BurnOptionsRequest;
class MediaFilesModel;
class DataFoldersModel;
struct DiscKind;
struct DropContents;
struct DroppedItem;
struct LeftOutFile;
enum class DiscTypeField;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    static AppDelegate* instance();

    // The state, by field name; st is what the controller's own operations use.
    AppState st;
#define TARNOVIX_ACCESSORS(Type, name, setter, ...)              \
    const Type& name() const { return st.name; }                \
    void setter(Type value) { st.name = std::move(value); }
    TARNOVIX_APP_STATE_FIELDS(TARNOVIX_ACCESSORS)
#undef TARNOVIX_ACCESSORS
#define TARNOVIX_WINDOW_ACCESSOR(Type, name) \
    const Owned<Type>& name() const { return st.name; }
    TARNOVIX_APP_STATE_WINDOWS(TARNOVIX_WINDOW_ACCESSOR)
#undef TARNOVIX_WINDOW_ACCESSOR

    MainWindow* mainWindow() const { return m_mainWindow.get(); }

    // The compilations: the media list the Audio and the Video tab share, and the data list.
    // Their tables and the gauge follow every change.
    MediaCompilation& mediaList() { return m_mediaList; }
    const MediaCompilation& mediaList() const { return m_mediaList; }
    DataCompilation& dataList() { return m_dataList; }
    const DataCompilation& dataList() const { return m_dataList; }

    // Life cycle.
    void startUp();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    void windowWillClose();
    void aboutToQuit();
    [[noreturn]] void Terminate_App();
    // Tests replace the end of the process (it must not return either).
    using TerminateHook = std::function<void(int status)>;
    static void setTerminateHook(TerminateHook hook);

    void RemoveAllContentInFolder(const QString& folder);
    void OnMenuDebugMode();

    // One-shot timers, armed the one way: cancel the timer the field still refers to, schedule
    // a new one of 0.1 second, keep a weak reference. Qt timers also fire while a modal dialog
    // or a message box runs its own loop.
    void armTimer(QPointer<QTimer>& field, void (AppDelegate::*routine)());

    // Drives and the medium in the current one. Each test asks the drive utility afresh,
    // except within a command that has read the status once for all of them.
    void Load_List_Of_Optical_Drives();
    void OnMenuDriveSlot1();
    void OnMenuDriveSlot2();
    void OnMenuDriveSlot3();
    void OnMenuDriveSlot4();
    void OnMenuDriveSlot5();
    void OnMenuDriveSlot6();
    bool IsDriveEmpty();
    bool IsMediaOneTimeWritable();
    bool IsMediaReWritable();
    QString TypeOfMediaInTheDrive();
    // The Drive menu, as it is about to show: each drive's item is given the medium in it, as
    // the drive utility answers (one status query per drive, off the main thread).
    void showMediaInDriveItems();
    // The caller's refusal steps in their order, over one status (the command's, or one asked
    // here); false once a refusal box, or the box of a drive that did not answer, has been shown.
    bool passesMediumChecks(Caller caller);
    // The current drive's status: the command's own answer while one is kept, else asked now.
    DriveStatus mediumStatus();
    // Keeps a status the drive gave as the last one seen and the gauge's; forTheCommand: also
    // as the answer the command in hand reads.
    void keepCommandStatus(const QString& drive, const DriveStatus& status, bool forTheCommand);
    // The answer of the command's status query kept for it; false (and said in a box) when the
    // drive did not answer at all.
    bool keepCommandAnswer(const QString& drive, const QueryAnswer& answer);
    // Whether the caller's checks get as far as the drive with the lists as they are.
    bool checksAskTheDrive(Caller caller);
    // Reads the current drive's status once on a worker, then, on the window's thread, runs
    // then with that answer kept for every check and the options sheet of the command. A drive
    // that gives no status is said in a box of its own instead; a second command while the
    // query runs is not taken. Checks that refuse on the list alone run at once.
    void withDriveStatus(Caller caller, std::function<void()> then);
    // The same for the commands that go on at once (the tools, the image burn, the copy): the
    // query runs on the worker while the window's own event loop waits for it, so that the
    // window keeps answering, and then runs before this returns.
    void withDriveStatusWaiting(Caller caller, const std::function<void()>& then);

    // The gauge of the tab on view.
    void PaintSpaceOccupiedControl();

    // Main window: tabs, menu, disc kinds, burn button, help.
    void tabView_didSelectTabViewItem(int index);
    void OnMenuTabAudio();
    void OnMenuTabVideo();
    void OnMenuTabData();
    void OnMenuTabISO();
    void OnMenuTabTools();
    void OnActionAudioCD();
    void OnActionMP3CD();
    void OnActionMP3DVD();
    void OnActionVideoDVD();
    void OnActionVideoBluray();
    void OnActionDataCD();
    void OnActionDataDVD();
    void OnActionDataBluray();
    // The burn button: the burn of the kind chosen on the tab on view.
    void OnBtnBurn();
    // Starts the burn of a kind: its checks, its sheet, its job.
    void burnKind(DiscKindId kind);
    void OnMenuHelpAppHomePage();
    void OnMenuHelpCompanyHomePage();
    void OnMenuHelpSubmitTicket();
    void OnMenuHelpPrivacyPolicy();
    // The About box: version, licence, and the versions of libburn, libisofs, libisoburn,
    // ffmpeg and Qt in use.
    void OnMenuHelpAbout();
    void OnMenuQuit() { requestQuit(); }
    // Quit and the main window's close: at once, but while a disc is being written the user
    // is asked first; Stop and Quit stops the write as Cancel does and ends the program once
    // the utility has gone.
    void requestQuit();
    // The web host of the help pages: a setting, with the maker's site as its default.
    static QString helpWebHost();

    // Compilation tables.
    void refreshTableAudioFiles();
    void refreshTableVideoFiles();
    void refreshTableDataFolders();
    void OnActionAudioDelete();
    void OnActionVideoDelete();
    void OnActionDataDelete();
    void OnActionAudioClear();
    void OnActionVideoClear();
    void OnActionDataClear();
    // A click on a column header of one of the three tables: sort by that column.
    void tableView_sortDescriptorsDidChange(QTableView* table, int column);
    // The text colour of every list cell.
    QColor cellTextColour() const;

    // The areas the controller hands commands to.
    ThemeController* theme() const { return m_theme.get(); }
    DiscToolsController* discTools() const { return m_discTools.get(); }
    ImagesController* images() const { return m_images.get(); }

    // New Disc window.
    void ShowNewDiscWindow();
    void Show_Window_New_Disc();
    void Close_Window_New_Disc();
    void OnMenuDiscNew() { ShowNewDiscWindow(); }
    void OnActionAudioNewDisc() { ShowNewDiscWindow(); }
    void OnActionVideoNewDisc() { ShowNewDiscWindow(); }
    void OnActionDataNewDisc() { ShowNewDiscWindow(); }

    // Adding to the lists.
    void OnActionAudioAddFiles();
    void OnActionAudioAddFolder();
    void OnActionVideoAddFiles();
    void OnActionVideoAddFolder();
    void OnActionDataAddFolder();
    void OnActionDataAddFiles();
    // What is dropped onto a list from a file manager is added as the Add commands add it;
    // anything else is refused with the reason.
    void dropOnAudioList(const DropContents& dropped);
    void dropOnVideoList(const DropContents& dropped);
    void dropOnDataList(const DropContents& dropped);
    // The files and folders given on the command line (paths or file:// addresses, relative
    // ones from workingFolder): the first one's kind chooses the Audio, Video or Data tab, and
    // the items go onto that list as a drop onto it would; what it cannot take is named in one box.
    void openItems(const QStringList& arguments, const QString& workingFolder);
    // Examining added files runs here; the controller waits for it before it goes.
    QThreadPool& workers() { return m_workers; }

    // Burning.
    void Burn_Audio_CD();
    void Burn_Audio_MP3_CD();
    void Burn_Audio_MP3_DVD();
    void Burn_Video_DVD();
    void Burn_Video_Bluray();
    void Burn_Data_CD();
    void Burn_Data_DVD();
    void Burn_Data_Bluray();
    void TimerBurnDataFolder();
    void OnActionVideoSettings();
    void Show_Window_Video_Settings();
    void Close_Window_Video_Settings();
    void Show_Window_Data_Copy_Folders();
    void Close_Window_Data_Copy_Folders();
    // The data sheet's timer looks at the listed folders before the burner is started.
    void checkListedFolders(FolderCheckDialog* sheet);
    // The sheet's Cancel: no burn, the list as it was.
    void cancelListedFolderCheck();
    // True from a burn's click, while the drive is asked, until its end (a second burn is not
    // started meanwhile).
    bool isBurnInProgress() const { return m_burnInProgress || m_commandStatusAsked; }

    // Copies.
    void DuplicateMedia();
    void OnActionAudioCopyDisc() { DuplicateMedia(); }
    void OnActionVideoCopyDisc() { DuplicateMedia(); }
    void OnActionDataCopyDisc() { DuplicateMedia(); }

    // Preview.
    void OnActionAudioPlay();
    void OnActionVideoPlay();

    // Running the outside programs: short queries here; every long operation is a job.
    QString runQuery(const ToolCommand& command);

    // True from a job's start until its end has been delivered.
    bool isJobRunning() const { return m_job != nullptr; }
    // Whether a status or size query of a drive is still running or queued; a drive
    // being read answers "busy" to anyone else.
    bool isQueryingDrives() { return !m_roomQueries.waitForDone(0) || !m_mediumQueries.waitForDone(0); }

    // The jobs (workflows/): the controller builds one, connects it to the windows and runs it.
    // The options sheet before a burn goes through one function, so that tests can answer it:
    // nothing is Cancel, a value is Start with those choices.
    using BurnOptionsHandler = std::function<std::optional<BurnChoices>(const BurnOptionsRequest&)>;
    static void setBurnOptionsHandler(BurnOptionsHandler handler);
    struct BurnOptionsAsk {
        QString summary;          // "Audio CD, 12 tracks, 58:21, on Virtual CD-R (drive 2)"
        bool dataDisc = false;    // may stay open for more sessions
        QString defaultDiscName;  // empty: the disc takes no name (Audio CD, images, copies)
    };
    void askBurnOptions(const BurnOptionsAsk& ask, std::function<void(const BurnChoices&)> then);
    // The volume name a disc gets from a folder's name when the user leaves it as it is.
    static QString defaultDiscName(const QString& folder);
    JobDrive currentJobDrive();
    // Runs the job, which the controller then owns; folderToEmpty is emptied at its end.
    void runDiscJob(DiscJob* job, Caller caller, const QString& folderToEmpty = QString());
    DiscJob* currentJob() const { return m_job; }
    // The Cancel buttons of the busy window and the converting sheet: a write is cancelled only
    // after the user has said yes to what it costs the disc.
    void cancelRunningJob();
    void OnEjectAfterJob();
    BurnOptionsDialog* burnOptionsSheet() const;

signals:
    // Every job's end, before its end window comes up (tests and benchmarks read it).
    void jobEnded(const JobResult& result);

public:

    // Operation windows.
    void Show_Window_Performing_Operation();
    void Close_Window_Performing_Operation();
    void Show_Window_Operation_Complete();
    void Close_Window_Operation_Complete();

private:
    class Checks;
    class JobAnswers;
    void showJobPhase(const QString& phase);
    void showJobProgress(const JobProgress& progress);
    void jobFinished(DiscJob* job, const JobResult& result);
    bool mainWindowIsActive() const;
    // The checks before a burn that the medium checks do not make: a list the gauge shows
    // above 100 % is refused with its figures.
    bool listFitsOnDisc(Caller caller);
    // Shows why a list does not fit, when it does not; true when it fits.
    bool refuseUnlessFits(const std::optional<QString>& why);
    // The data burn's options, once its list is known to fit.
    void askDataBurnOptions(Caller caller);
    QString burnSummary(Caller caller);
    void applyDiscKind(const DiscKind& kind);
    void chooseKindButton(DiscKindId id);
    QPushButton* kindButton(DiscKindId kind) const;

    qint64& typeField(DiscTypeField field);
    void selectCompilationTab(int index);
    void emptyAllLists();
    // Asks before lists that hold entries are emptied; true when they may be.
    bool mayEmptyAllLists();
    void returnToTab(int index);
    void setTabCheckMarks(int index);
    void openHelpPage(const QString& path);
    void setUpTables();
    void setUpToolbarIcons();
    // The tab whose Add command or drop fills the media list.
    enum class MediaTab { Audio, Video };
    void addMediaFiles(const QStringList& extensions, MediaTab tab);
    void addMediaFolder(const QStringList& extensions, MediaTab tab);
    void startAddingJob(const QList<QUrl>& items, MediaTab tab);
    // Drops and moved rows (AppDelegate_Drops.cpp); listed data items measured on the worker.
    void setUpDrops();
    bool refusesDropWhileBusy();
    void dropOnMediaList(const DropContents& dropped, const QStringList& extensions, const QString& kindOfFiles,
                         MediaTab tab);
    void moveMediaRows(QTableView* table, const QList<int>& rows, int destination);
    void addDataItems(const QList<DroppedItem>& items);
    // The one box after an adding job that could not list every file.
    void tellLeftOutFiles(const QList<LeftOutFile>& leftOut, qsizetype addedCount);
    // One transcoding burn job: which refusals, folder, output extension, progress kind,
    // command and burner timer.
    // One converting burn: which refusals, which working folder, what the files become.
    enum class Conversion { Wav, Mp3, Mpeg2 };
    struct TranscodeKind {
        Caller caller;
        QString AppState::*folder;
        Conversion conversion;
    };
    void transcodeAndBurn(const TranscodeKind& kind);
    // The burn once the drive has answered: its checks, its fit, its options sheet.
    void checkAndAskTranscodeBurn(const TranscodeKind& kind);
    void closeProgressSheet();
    void burnDataFolders(Caller caller);
    // The data burn once the drive has answered: its checks, then the list measured on a worker.
    void checkAndMeasureDataBurn(Caller caller);
    void listedFolderUnusable(const QString& folder, const QString& why, bool isFile = false);
    void applyToolbarIcons();
    void chooseDriveSlot(int slotNumber);
    void setUpDriveMenu(QMenu* menu);
    // Drive slot item index (0: slot 1): the layout's six, then those of drives past the sixth.
    QAction* slotItem(int index) const;
    // The room of the disc in the current drive, for the gauge and the fit check: its status
    // and the data list's measured size, each read on a worker and kept until read again.
    void readDiscRoom();
    void keepDiscStatus(const QString& drive, const DriveStatus& status);
    void scheduleDataMeasurement();
    // Measures the data list on the current drive (drutil size) on a worker; then, on the
    // window's thread, keeps the answer when the list and drive are still those it measured.
    void measureDataList(std::function<void(const QString& output)> then = {});
    ListTotals listTotals() const;
    // "Drive 2 holds a blank CD-R.", from the last status the medium tests were given.
    QString whatTheDriveHolds() const;
    void loadMainWindow();
    void connectCommands();
    // The start-up box "Error" with its error number, then why (which folder could not be made).
    void startUpFatal(const QString& informative, const QString& why = QString());
    void createWorkingFolder(const QString& path, const QString& informative);
    void settleWorkingFolderLink(const QString& path, const QString& informative);
    // What the command areas ask of the controller.
    CommandHost commandHost();

    MediaCompilation m_mediaList;
    DataCompilation m_dataList;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<ThemeController> m_theme;
    std::unique_ptr<DiscToolsController> m_discTools;
    std::unique_ptr<ImagesController> m_images;
    std::unique_ptr<EndRequests> m_endRequests;
    MediaFilesModel* m_audioModel = nullptr;
    MediaFilesModel* m_videoModel = nullptr;
    DataFoldersModel* m_dataModel = nullptr;
    QThreadPool m_workers;
    QThreadPool m_mediumQueries;  // the Drive menu's status queries
    quint64 m_driveMenuRound = 0;
    QThreadPool m_roomQueries;  // the current drive's status and the data list's size
    DriveStatus m_discStatus;   // the current drive's status as last read; nothing answered yet at first
    QString m_discStatusDrive;  // the drive it was read from
    quint64 m_discStatusRound = 0;
    struct MeasuredDataList {
        QStringList items;
        QString drive;
        DriveStatus status;  // what the drive said when the list was measured
        DataSize size;
    };
    std::optional<MeasuredDataList> m_measuredData;
    QTimer* m_dataMeasurementTimer = nullptr;
    // The last status text the medium tests were given: what a refusal says the drive holds,
    // without asking the drive once more.
    DriveStatus m_lastMediumStatus;
    // The Drive menu, its one choice, and the items of drives past the sixth slot.
    QPointer<QMenu> m_driveMenu;
    QActionGroup* m_driveGroup = nullptr;
    QList<QPointer<QAction>> m_moreDriveSlots;
    // The status the command in hand read once for its checks and its options sheet; kept
    // until its job starts or it ends without one.
    struct CommandStatus {
        DriveStatus status;
        // What the utility said instead of a status, when it failed: said in place of a
        // refusal about the disc.
        std::optional<std::pair<QString, QString>> failure;
    };
    std::optional<CommandStatus> m_commandStatus;
    bool m_commandStatusAsked = false;  // that query is running
    bool m_burnInProgress = false;
    int m_shownTab = 0;  // the tab a refused tab change goes back to
    QPointer<DiscJob> m_job;
    bool m_quitQuestionUp = false;
    bool m_quitWhenJobEnds = false;  // the write is being stopped for Quit
    std::unique_ptr<TaskbarProgress> m_taskbar;  // the running job's percent on the taskbar entry
    Caller m_jobCaller = Caller::Burn_Audio_CD;
    QString m_jobFolder;
    double m_filePercent = 0;
    BurnChoices m_choices;  // of the data burn whose folders are being looked at
    std::shared_ptr<JobAnswers> m_jobAnswers;  // answers the jobs' questions with the window
    QPointer<BurnOptionsDialog> m_burnOptionsSheet;
};
