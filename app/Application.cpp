// The composition root: the window, the areas behind it and how they are wired; start-up.

#include "app/Application.h"

#include "app/Translations.h"

#include "gui/controller/AddingController.h"
#include "gui/controller/BurnController.h"
#include "gui/controller/CapacityController.h"
#include "gui/controller/CommandHost.h"
#include "gui/controller/DiscToolsController.h"
#include "gui/controller/DrivesController.h"
#include "gui/controller/ImagesController.h"
#include "gui/controller/JobPresenter.h"
#include "gui/controller/ListsController.h"
#include "gui/controller/TabsController.h"
#include "gui/controller/Termination.h"
#include "gui/controller/ThemeController.h"
#include "gui/desktop/EndRequests.h"
#include "gui/desktop/RunningInstance.h"
#include "gui/dialogs/ManualWindow.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/theme/Appearance.h"
#include "gui/widgets/CapacityGauge.h"
#include "gui/widgets/SymbolicIcons.h"
#include "core/settings/AboutText.h"
#include "core/settings/Settings.h"
#include "core/settings/WorkingFolders.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/ToolRunner.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

Application::Application(QObject* parent) : QObject(parent)
{
    // The desktop's light or dark choice is asked of a child process: it answers while the
    // window is built, which needs it only when the theme paints.
    askDesktopAppearanceAhead();
    // So does the drive utility's listing of the drives, which start-up reads.
    auto listing = std::make_unique<QueryAhead>(DriveUtility::listDrives());
    // Before the first widget, whose texts are set as it is built.
    installTranslations();
    m_window = std::make_unique<MainWindow>();
    MainWindow* window = m_window.get();
    // The background views and the gauge read the theme's colours at every paint.
    ThemedWidgets themed;
    themed.window = window;
    themed.lists = {window->videoTable(), window->audioTable(), window->dataTable()};
    themed.toolbarBands = window->toolbarBands();
    themed.bottomBands = window->bottomBands();
    themed.bottomBarLabel = window->capacityLabel();
    themed.gauge = window->gauge();
    m_theme = std::make_unique<ThemeController>(themed);
    m_drives = std::make_unique<DrivesController>(window, m_session, m_mediaList, m_dataList);
    m_drives->setListingAhead(std::move(listing));
    m_tabs = std::make_unique<TabsController>(window, m_mediaList, m_dataList);
    m_capacity =
        std::make_unique<CapacityController>(window, m_session, m_mediaList, m_dataList, *m_drives, *m_tabs, *m_theme);
    m_lists = std::make_unique<ListsController>(window, m_mediaList, m_dataList, *m_theme);
    m_adding = std::make_unique<AddingController>(window, m_session, m_mediaList, m_dataList, *m_tabs);
    m_jobs = std::make_unique<JobPresenter>(window, *m_drives);
    m_burning = std::make_unique<BurnController>(window, m_session, m_mediaList, m_dataList, *m_drives, *m_tabs,
                                                 *m_capacity, *m_jobs);
    m_discTools = std::make_unique<DiscToolsController>(window, commandHost());
    m_images = std::make_unique<ImagesController>(window, *m_tabs, commandHost());
    // While a sheet is up Qt drops the main window's close and keeps its menu from the keys.
    m_endRequests = std::make_unique<EndRequests>(
        window, [this] { m_jobs->requestQuit(); }, [this] { m_jobs->requestQuit(); });
    wire();
}

Application::~Application()
{
    // Workers still examining files or asking a drive post to the areas that started them
    // (the capacity's measurement, the tools' answers), which go before the drives do: let
    // them finish first. The areas then go in the reverse of their making, the window last.
    m_adding->waitForWorkers();
    m_drives->waitForQueries();
}

void Application::wire()
{
    MainWindow* window = m_window.get();
    // A kind or a colour shows the lists again; the toolbar's colour repaints its icons.
    connect(m_tabs.get(), &TabsController::kindChanged, this,
            [this](DiscTypeField field) { m_lists->reload(tabOf(field)); });
    connect(m_theme.get(), &ThemeController::listTextChanged, this, [this] {
        m_lists->reloadAll();
        m_capacity->paint();
    });
    connect(m_theme.get(), &ThemeController::toolbarTextChanged, window, &MainWindow::applyToolbarIcons);
    // A desktop that changes its palette (a switch to a dark one) gets the theme redrawn.
    connect(window, &MainWindow::paletteChanged, m_theme.get(), &ThemeController::applyToMainWindow);

    // While a disc is being made nothing is added, and the data list is not measured: the
    // burn measures it itself, and the job's end reads the disc again, which measures.
    m_adding->setDiscBeingMade([this] { return m_burning->isBusy() || m_jobs->isRunning(); });
    m_capacity->setMayMeasure([this] { return !m_burning->isBusy() && !m_jobs->isRunning(); });

    // Disc images opened or dropped go to the image tab, which asks whether to burn them.
    m_adding->setImageOpener([this](const QString& image, const QStringList& alsoGiven, bool withOthers) {
        m_images->openImage(image, alsoGiven, withOthers);
    });
    connect(window, &MainWindow::itemsDropped, m_adding.get(), &AddingController::dropOnWindow);
    connect(window, &MainWindow::createImageRequested, m_images.get(), &ImagesController::createImage);
    connect(window, &MainWindow::burnImageRequested, m_images.get(), &ImagesController::burnImage);
    connect(window, &MainWindow::eraseRequested, m_discTools.get(), &DiscToolsController::offerErase);
    connect(window, &MainWindow::ejectRequested, m_discTools.get(), &DiscToolsController::ejectTray);
    connect(window, &MainWindow::closeTrayRequested, m_discTools.get(), &DiscToolsController::closeTray);
    connect(window, &MainWindow::discInformationRequested, m_discTools.get(),
            &DiscToolsController::showDiscInformation);
    connect(window, &MainWindow::coloursRequested, m_theme.get(), &ThemeController::openColourSheet);

    connect(window, &MainWindow::debugModeToggled, this, &Application::toggleDebugMode);
    connect(window, &MainWindow::manualRequested, this, &Application::showManual);
    connect(window, &MainWindow::helpPageRequested, this, &Application::openHelpPage);
    connect(window, &MainWindow::aboutRequested, this, &Application::showAbout);
    // Quit and the window's close: at once, but while a disc is being written the user is asked.
    connect(window, &MainWindow::quitRequested, m_jobs.get(), &JobPresenter::requestQuit);
    connect(window, &MainWindow::closeRequested, m_jobs.get(), &JobPresenter::requestQuit);

    m_theme->applyToolbarPalette();
}

CommandHost Application::commandHost()
{
    CommandHost host;
    host.currentDrive = [this] { return m_drives->currentDrive(); };
    host.passesMediumChecks = [this](Command caller) { return m_drives->passesMediumChecks(caller); };
    host.withDriveStatus = [this](Command caller, const std::function<void()>& then) {
        m_drives->withDriveStatus(caller, then);
    };
    host.mediumStatus = [this] { return m_drives->mediumStatus(); };
    host.query = [this](const ToolCommand& command, std::function<void(const QString&)> then) {
        m_drives->query(command, std::move(then));
    };
    host.moveTray = [this](DriveUtility::TrayAction action) { m_drives->moveTray(action); };
    host.burnInProgress = [this] { return m_burning->isBusy(); };
    host.beginBurn = [this] { m_burning->begin(); };
    host.jobRunning = [this] { return m_jobs->isRunning(); };
    host.jobDrive = [this] { return m_drives->currentJobDrive(); };
    host.askBurnOptions = [this](const QString& summary, std::function<void(const BurnChoices&)> then) {
        BurnController::OptionsAsk ask;
        ask.summary = summary;
        m_burning->askOptions(ask, std::move(then));
    };
    host.runJob = [this](DiscJob* job, Command caller) { m_jobs->run(job, caller); };
    return host;
}

void Application::openItems(const QStringList& arguments, const QString& workingFolder)
{
    m_adding->openItems(arguments, workingFolder);
}

void Application::serve(RunningInstance& instance)
{
    // The addresses are whole (file:///...): the folder they would be taken from is never read.
    instance.serve([this](const QStringList& uris) { openHandedOver(uris); }, [this] { bringToFront(); });
}

void Application::openHandedOver(const QStringList& uris)
{
    // A box or sheet the user is answering is not changed under them: the files wait for it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this, uris] { openHandedOver(uris); });
        return;
    }
    openItems(uris, QDir::rootPath());
}

void Application::bringToFront()
{
    MainWindow* window = m_window.get();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void Application::aboutToQuit() { terminateProgram(); }

void Application::toggleDebugMode()
{
    m_session.debugMode = !m_session.debugMode;
    m_window->setDebugModeChecked(m_session.debugMode);
}

QString Application::helpWebHost()
{
    const QString host = Settings::readText(SettingsKeys::helpWebHost).value_or(QString()).trimmed();
    return host.isEmpty() ? QStringLiteral("https://www.quillanbrook.com") : host;
}

void Application::openHelpPage(HelpPage page)
{
    const char* path = "/";
    switch (page) {
    case HelpPage::Company: path = "/"; break;
    case HelpPage::SubmitTicket: path = "/support/submit-ticket.asp"; break;
    case HelpPage::PrivacyPolicy: path = "/privacypolicy.htm"; break;
    }
    QString host = helpWebHost();
    while (host.endsWith('/'))
        host.chop(1);
    QDesktopServices::openUrl(QUrl(host + QLatin1String(path)));
}

void Application::showManual()
{
    // One manual window; asked again, it comes back to the front where it was left.
    if (!m_manual)
        m_manual = std::make_unique<ManualWindow>(m_window.get());
    m_manual->show();
    m_manual->raise();
    m_manual->activateWindow();
}

void Application::showAbout()
{
    // The version and licence, and the versions of what the program runs on, asked of the very
    // programs it runs: the libraries are linked by the drive utility, not by this program.
    AboutFacts facts;
    facts.version = QStringLiteral(TARNOVIX_VERSION);
    facts.libraryVersions = ToolRunner::query(DriveUtility::libraryVersions());
    facts.ffmpegVersion = ToolRunner::query(
        Transcoder::version(m_session.ffmpegPath.isEmpty() ? ffmpegResourcePath() : m_session.ffmpegPath));
    facts.qtVersion = QString::fromLatin1(qVersion());
    const AboutText text = aboutText(facts);
    showAlert(text.message, text.informative, {QStringLiteral("OK")});
}

void Application::startUpFatal(const QString& informative, const QString& why)
{
    showApplicationIcon();
    showAlert(tr("Error"), why.isEmpty() ? informative : informative + QStringLiteral("\n\n") + why,
              {QStringLiteral("Close")}, AlertStyle::Critical);
    terminateProgram();
}

void Application::createWorkingFolder(const QString& path, const QString& informative)
{
    settleWorkingFolderLink(path, informative);
    if (entryExists(path))
        return;
    if (const std::optional<QString> why = makeFolder(path))
        startUpFatal(informative, *why);
}

void Application::settleWorkingFolderLink(const QString& path, const QString& informative)
{
    // A working folder is emptied at every start and around every job. One that is a link to
    // a folder would lead that emptying to whatever it points at, so the link itself is taken
    // away (what it points at is not touched) and a folder of our own is made in its place.
    // A link that leads nowhere is left: no folder can be made there, which stops the start.
    if (!isSymbolicLink(path) || !QFileInfo(path).isDir())
        return;
    const QString target = QFile::symLinkTarget(path);
    if (QFile link(path); !link.remove())
        startUpFatal(informative, tr("Could not remove the link %1: %2").arg(path, link.errorString()));
    if (const std::optional<QString> why = makeFolder(path))
        startUpFatal(informative, *why);
    qWarning().noquote() << QStringLiteral("The working folder %1 was a symbolic link to %2; the link was replaced "
                                           "by a folder of its own, and nothing at %2 was touched.")
                                .arg(path, target);
}

void Application::startUp()
{
    m_session.debugMode = false;
    m_session.video = VideoSettings();
    m_window->setDebugModeChecked(false);

    // The working folders under Documents.
    const QString documents = documentsFolder();
    m_session.outputFolder = appendPathComponent(documents, "/Tarnovix/");
    m_session.audioFolder = appendPathComponent(documents, "/TarnovixAudio");
    m_session.videoFolder = appendPathComponent(documents, "/TarnovixVideo");
    m_session.dataFolder = appendPathComponent(documents, "/TarnovixData");

    // A first run is one that finds nothing at all at the general folder's path: the video
    // settings start as NTSC with AC-3 sound.
    settleWorkingFolderLink(m_session.outputFolder, tr("Error #0008. Application will exit."));
    if (!entryExists(m_session.outputFolder)) {
        if (const std::optional<QString> why = makeFolder(m_session.outputFolder))
            startUpFatal(tr("Error #0008. Application will exit."), *why);
        Settings::storeText(SettingsKeys::videoFormat, storedText(VideoStandard::Ntsc));
        Settings::storeText(SettingsKeys::audioFormat, storedText(VideoSound::Ac3));
    }

    // Tested at every start, and emptied.
    createWorkingFolder(m_session.audioFolder, tr("Error #0009. Application will exit."));
    createWorkingFolder(m_session.videoFolder, tr("Error #000a. Application will exit."));
    createWorkingFolder(m_session.dataFolder, tr("Error #000b. Application will exit."));
    for (const QString& folder :
         {m_session.outputFolder, m_session.audioFolder, m_session.videoFolder, m_session.dataFolder})
        removeAllContentInFolder(folder);

    // A missing setting is PAL with MPEG-2 audio.
    m_session.video.standard = videoStandardOf(Settings::readText(SettingsKeys::videoFormat));
    m_session.video.sound = videoSoundOf(Settings::readText(SettingsKeys::audioFormat));

    m_drives->loadDrives();
    m_mediaList.clear();
    m_dataList.clear();
    m_session.ffmpegPath = ffmpegResourcePath();

    // Each tab's first kind, the Audio tab on view, the lists sorted by name first.
    m_tabs->reset();
    m_lists->setSortDirections({true, false, false, false});
    // The totals beside the gauge show the empty list's figures from the start.
    m_window->gauge()->setPercentage(0);
    m_capacity->paint();

    // The alternating rows and the five colours.
    m_theme->readStored();
    m_theme->applyAtStartUp();

    m_window->setWindowTitle(QStringLiteral("Tarnovix"));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // The window manager's icon is no part of the first frame: it is handed over, at every
    // size it comes in, once the window is up.
    QTimer::singleShot(0, this, &Application::showApplicationIcon);
}

void Application::showApplicationIcon()
{
    // The application's, which every window without one of its own shows.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(applicationIcon());
}
