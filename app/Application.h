#pragma once
// The composition root: builds the main window and the areas that run its commands, wires
// them together, and runs the start-up sequence. One lives for the whole run.

#include "gui/controller/Session.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"

#include <QObject>

#include <memory>

class AddingController;
class BurnController;
class CapacityController;
class DiscToolsController;
class DrivesController;
class EndRequests;
class ImagesController;
class JobPresenter;
class ListsController;
class MainWindow;
class ManualWindow;
class RunningInstance;
class TabsController;
class ThemeController;
struct CommandHost;
enum class HelpPage;

class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    // The working folders, the settings, the drive list and the first look of the window;
    // then the window is shown.
    void startUp();
    // The files and folders the program was given (see AddingController::openItems).
    void openItems(const QStringList& arguments, const QString& workingFolder);
    // Later starts in the session hand their files over here: they open as the command line's
    // do, and the window comes up.
    void serve(RunningInstance& instance);
    // The window to the front, out of the taskbar if it was minimised.
    void bringToFront();
    // The end of the event loop: the program ends at once.
    void aboutToQuit();

    const Session& session() const { return m_session; }
    // The transcoder the jobs run, and the Video tab's settings as the burns read them.
    void setFfmpegPath(const QString& path) { m_session.ffmpegPath = path; }
    void setVideoSettings(const VideoSettings& video) { m_session.video = video; }
    MainWindow* mainWindow() const { return m_window.get(); }
    MediaCompilation& mediaList() { return m_mediaList; }
    DataCompilation& dataList() { return m_dataList; }
    ThemeController* theme() const { return m_theme.get(); }
    DrivesController* drives() const { return m_drives.get(); }
    TabsController* tabs() const { return m_tabs.get(); }
    CapacityController* capacity() const { return m_capacity.get(); }
    ListsController* lists() const { return m_lists.get(); }
    AddingController* adding() const { return m_adding.get(); }
    JobPresenter* jobs() const { return m_jobs.get(); }
    BurnController* burning() const { return m_burning.get(); }
    DiscToolsController* discTools() const { return m_discTools.get(); }
    ImagesController* images() const { return m_images.get(); }
    // The manual's window, once the Help menu has asked for it.
    ManualWindow* manual() const { return m_manual.get(); }

    // The web host of the help pages: a setting, with the maker's site as its default.
    static QString helpWebHost();

private:
    void wire();
    CommandHost commandHost();
    void toggleDebugMode();
    void openHandedOver(const QStringList& uris);
    void openHelpPage(HelpPage page);
    void showManual();
    void showAbout();
    // The start-up box "Error" with its error number, then why (which folder could not be made).
    [[noreturn]] void startUpFatal(const QString& informative, const QString& why = QString());
    // The application icon, for the window manager and every window without its own.
    static void showApplicationIcon();
    void createWorkingFolder(const QString& path, const QString& informative);
    void settleWorkingFolderLink(const QString& path, const QString& informative);

    Session m_session;
    MediaCompilation m_mediaList;
    DataCompilation m_dataList;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ThemeController> m_theme;
    std::unique_ptr<DrivesController> m_drives;
    std::unique_ptr<TabsController> m_tabs;
    std::unique_ptr<CapacityController> m_capacity;
    std::unique_ptr<ListsController> m_lists;
    std::unique_ptr<AddingController> m_adding;
    std::unique_ptr<JobPresenter> m_jobs;
    std::unique_ptr<BurnController> m_burning;
    std::unique_ptr<DiscToolsController> m_discTools;
    std::unique_ptr<ImagesController> m_images;
    std::unique_ptr<EndRequests> m_endRequests;
    std::unique_ptr<ManualWindow> m_manual;  // made when it is first asked for
};
