#pragma once
// The application controller: holds the whole state, loads the main window, runs the
// start-up sequence and every command. One lives for the whole run; windows, views and
// background work reach it through AppDelegate::instance().

#include "app/AppState.h"
#include "drives/Refusals.h"
#include "tools/ToolRunner.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

class MainWindow;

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

    MainWindow* mainWindow() const { return m_mainWindow.get(); }

    // Life cycle.
    void applicationDidFinishLaunching();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    void windowWillClose();
    void applicationWillTerminate();
    static QSize windowWillResize(const QSize& proposed);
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

    // Drives and the medium in the current one. Each test asks the drive utility afresh.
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
    // The caller's refusal steps in their order; false once a refusal box has been shown.
    bool passesMediumChecks(Caller caller);

    // The gauge of the tab on view.
    void PaintSpaceOccupiedControl();

    // Theme at start-up.
    void applyTableColours();
    void armThemeFollowUpTimers();
    void TimerSetAlternatingRowsRoutine();
    void TimerForceColorsAtStartupRoutine();

    // Running the outside programs.
    QString runQuery(const ToolCommand& command);
    using TerminationHandler = void (AppDelegate::*)(const ToolOutcome&);
    struct JobOptions {
        // Register dataReady and dataAvailable before the termination handler (burns, erases,
        // the copy of a duplication); image steps register the handler only.
        bool withOutputHandlers = true;
        // Put up the busy window once the tool is launched; image creation shows it later.
        bool showBusyWindow = true;
    };
    void startJob(const ToolCommand& command, TerminationHandler handler, JobOptions options);
    void startJob(const ToolCommand& command, TerminationHandler handler) { startJob(command, handler, JobOptions{}); }
    ToolOutcome runTranscoderChild(const ToolCommand& command);
    ToolRunner& runner() { return m_runner; }
    // True from a job's launch until its end has been delivered.
    bool isJobRunning() const { return m_jobRunning; }

    // Callbacks of the runner.
    void terminated(const ToolOutcome& outcome);
    void outData(const QByteArray& bytes);
    void errData(const QByteArray& bytes);
    void dataReady(const QByteArray& output);
    void dataAvailable();

    // The end of a job that has no working folder (image steps, erasing): busy window down,
    // completion window up.
    void taskTerminated(const ToolOutcome& outcome);

    // Operation windows.
    void Show_Window_Performing_Operation();
    void Close_Window_Performing_Operation();
    void Show_Window_Operation_Complete();
    void Close_Window_Operation_Complete();

private:
    class Checks;
    void chooseDriveSlot(int slotNumber);
    QString mediumStatusText();
    void loadMainWindow();
    void connectCommands();
    void startUpFatal(const QString& informative);
    void createWorkingFolder(const QString& path, const QString& informative);
    void readTheme();

    std::unique_ptr<MainWindow> m_mainWindow;
    ToolRunner m_runner;
    bool m_jobRunning = false;
};
