/*
 * Builds the main window and ties it to the rest of the controller. Construction sets the two
 * worker pools to one thread each, publishes the instance pointer and loads the window: the form's
 * widgets are copied into st, the theme, tool and image areas are created from them, and then
 * tables, drops, icons and commands are set up. From there a click or menu choice runs either a
 * method of this class or a slot of one of those areas, which call back through the functions in a
 * CommandHost. The process is ended without returning to the caller, while the destructor takes
 * things down in an order that keeps the workers and secondary windows from outliving what they
 * use.
 */
#include "gui/controller/AppDelegate.h"

#include "gui/controller/DiscToolsController.h"
#include "gui/controller/ImagesController.h"
#include "gui/controller/OneShot.h"
#include "gui/controller/ThemeController.h"

#include "core/settings/WorkingFolders.h"
#include "gui/widgets/CapacityGauge.h"
#include "gui/desktop/EndRequests.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/desktop/TaskbarProgress.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/dialogs/NewDiscDialog.h"
#include "gui/dialogs/VideoSettingsDialog.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QKeySequence>

#include <cstdio>
#include <unistd.h>

namespace {
// Null before the constructor has run and again after the destructor, so callers of instance() can
// meet null outside that span.
AppDelegate* theDelegate = nullptr;
// Keeps the hook in a function-local static, which is constructed at the first call.
// setTerminateHook is static and can therefore store a hook before a controller exists.
AppDelegate::TerminateHook& terminateHook()
{
    static AppDelegate::TerminateHook hook;
    return hook;
}
}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent)
{
    // One job of adding at a time, its items one after another.
    m_workers.setMaxThreadCount(1);
    // The disc's status and the data list's size, in order (AppDelegate_Capacity.cpp).
    m_roomQueries.setMaxThreadCount(1);
    // Set before the window is loaded, so that widgets and areas built in loadMainWindow can
    // already reach the controller through instance().
    theDelegate = this;
    loadMainWindow();
}

// Blocks until the three pools are idle before the first member is released. A query or
// examination still running could otherwise post to an object that is half gone.
AppDelegate::~AppDelegate()
{
    // A worker still examining files or measuring folders posts to this controller: let it
    // finish first.
    m_workers.waitForDone();
    m_mediumQueries.waitForDone();
    m_roomQueries.waitForDone();
    // Secondary windows are children of the main window: release them first.
    st.windowProgress.reset();
    st.windowUniqueProgress.reset();
    st.windowPerformingOperation.reset();
    st.windowOperationCompleted.reset();
    st.windowVideoSettings.reset();
    st.windowDataCopyFolders.reset();
    st.windowNewDisc.reset();
    // The areas hold a CommandHost whose functions capture this controller, and they work on
    // widgets of the main window. They go while both still exist.
    m_images.reset();
    m_discTools.reset();
    m_theme.reset();
    // It was given the window and two callbacks into this controller, so it goes before the window
    // does.
    m_endRequests.reset();
    m_mainWindow.reset();
    // Cleared only while it still names this object: if a second controller was constructed
    // meanwhile, the pointer is that one's and stays.
    if (theDelegate == this)
        theDelegate = nullptr;
}

AppDelegate* AppDelegate::instance() { return theDelegate; }

// Null when no sheet is up, since the QPointer clears itself once the dialog is deleted. The
// conversion to a plain pointer needs the full dialog class, which the header only declares
// forward.
BurnOptionsDialog* AppDelegate::burnOptionsSheet() const { return m_burnOptionsSheet; }

// Runs once, from the constructor, and its order matters: first the form, then the outlets in st,
// then the gauge, then the areas that are handed those pointers, and the connections last.
void AppDelegate::loadMainWindow()
{
    m_mainWindow = std::make_unique<MainWindow>();
    Ui::MainWindow* ui = m_mainWindow->ui();
    st.window = m_mainWindow.get();
// For widgets whose form name equals the field name: TARNOVIX_OUTLET(btnBurn) becomes st.btnBurn =
// ui->btnBurn. A renamed widget therefore fails at compile time. Form names with underscores
// differ from their fields and are assigned by hand below.
#define TARNOVIX_OUTLET(name) st.name = ui->name;
    TARNOVIX_OUTLET(tabviewMain)
    TARNOVIX_OUTLET(btnBurn)
    TARNOVIX_OUTLET(customviewSpaceOccupied)
    TARNOVIX_OUTLET(customviewButtonBurn)
    TARNOVIX_OUTLET(labelBottomBarCapacity)
    TARNOVIX_OUTLET(menuitemDebugMode)
    TARNOVIX_OUTLET(submenuItemTabAudio)
    TARNOVIX_OUTLET(submenuItemTabVideo)
    TARNOVIX_OUTLET(submenuItemTabData)
    TARNOVIX_OUTLET(submenuItemTabISO)
    TARNOVIX_OUTLET(submenuItemTabTools)
    TARNOVIX_OUTLET(submenuItemDriveSlot1)
    TARNOVIX_OUTLET(submenuItemDriveSlot2)
    TARNOVIX_OUTLET(submenuItemDriveSlot3)
    TARNOVIX_OUTLET(submenuItemDriveSlot4)
    TARNOVIX_OUTLET(submenuItemDriveSlot5)
    TARNOVIX_OUTLET(submenuItemDriveSlot6)
    TARNOVIX_OUTLET(btnAudioCD)
    TARNOVIX_OUTLET(btnMP3CD)
    TARNOVIX_OUTLET(btnMP3DVD)
    TARNOVIX_OUTLET(btnVideoDVD)
    TARNOVIX_OUTLET(btnVideoBluray)
    TARNOVIX_OUTLET(btnDataCD)
    TARNOVIX_OUTLET(btnDataDVD)
    TARNOVIX_OUTLET(btnDataBluray)
    TARNOVIX_OUTLET(tableviewAudioFiles)
    TARNOVIX_OUTLET(tableviewVideoFiles)
    TARNOVIX_OUTLET(tableviewDataFolders)
    st.viewToolbarAudioBG = ui->view_Toolbar_Audio_BG;
    st.viewToolbarAudioSubBG = ui->view_Toolbar_Audio_Sub_BG;
    st.viewToolbarVideoBG = ui->view_Toolbar_Video_BG;
    st.viewToolbarVideoSubBG = ui->view_Toolbar_Video_Sub_BG;
    st.viewToolbarDataBG = ui->view_Toolbar_Data_BG;
    st.viewToolbarDataSubBG = ui->view_Toolbar_Data_Sub_BG;
    st.viewToolbarISOBG = ui->view_Toolbar_ISO_BG;
    st.viewToolbarToolsBG = ui->view_Toolbar_Tools_BG;
    st.toolbarBtnAudioAddFiles = ui->toolbar_btn_Audio_Add_Files;
    st.toolbarBtnAudioAddFolder = ui->toolbar_btn_Audio_Add_Folder;
    st.toolbarBtnAudioNewDisc = ui->toolbar_btn_Audio_New_Disc;
    st.toolbarBtnAudioCopyDisc = ui->toolbar_btn_Audio_Copy_Disc;
    st.toolbarBtnVideoAddFiles = ui->toolbar_btn_Video_Add_Files;
    st.toolbarBtnVideoAddFolder = ui->toolbar_btn_Video_Add_Folder;
    st.toolbarBtnVideoNewDisc = ui->toolbar_btn_Video_New_Disc;
    st.toolbarBtnVideoCopyDisc = ui->toolbar_btn_Video_Copy_Disc;
    st.toolbarBtnDataAddFiles = ui->toolbar_btn_Data_Add_Files;
    st.toolbarBtnDataAddFolder = ui->toolbar_btn_Data_Add_Folder;
    st.toolbarBtnDataNewDisc = ui->toolbar_btn_Data_New_Disc;
    st.toolbarBtnDataCopyDisc = ui->toolbar_btn_Data_Copy_Disc;
    st.toolbarBtnISOCreateISO = ui->toolbar_btn_ISO_Create_ISO;
    st.toolbarBtnISOBurnISO = ui->toolbar_btn_ISO_Burn_ISO;
    st.toolbarBtnToolsEraseDisc = ui->toolbar_btn_Tools_Erase_Disc;
    st.toolbarBtnToolsEjectDisc = ui->toolbar_btn_Tools_Eject_Disc;
    st.toolbarBtnToolsLoadDisc = ui->toolbar_btn_Tools_Load_Disc;
    st.toolbarBtnToolsDiscInfo = ui->toolbar_btn_Tools_Disc_Info;
    st.toolbarBtnToolsColors = ui->toolbar_btn_Tools_Colors;
#undef TARNOVIX_OUTLET

    // The gauge fills the place the layout keeps for it.
    st.spaceoccupiedviewControl = new CapacityGauge(ui->gaugePlace);
    // The layout set on gaugePlace in the form is used directly, so the place must keep one there.
    ui->gaugePlace->layout()->addWidget(st.spaceoccupiedviewControl);

    // The background views and the gauge read the theme's colours at every paint.
    ThemedWidgets themed;
    // Filled after the outlets and the gauge are set, because the structure takes the pointers as
    // they are at this moment.
    themed.window = st.window;
    themed.lists = {st.tableviewVideoFiles, st.tableviewAudioFiles, st.tableviewDataFolders};
    themed.toolbarBands = {st.viewToolbarAudioBG, st.viewToolbarAudioSubBG, st.viewToolbarVideoBG,
                           st.viewToolbarVideoSubBG, st.viewToolbarDataBG, st.viewToolbarDataSubBG,
                           st.viewToolbarISOBG, st.viewToolbarToolsBG};
    themed.bottomBands = {st.customviewSpaceOccupied, st.customviewButtonBurn};
    themed.bottomBarLabel = st.labelBottomBarCapacity;
    themed.gauge = st.spaceoccupiedviewControl;
    m_theme = std::make_unique<ThemeController>(themed);
    // The text colour of list cells changes with the theme, so the three tables are refreshed for
    // rows already listed to show it.
    connect(m_theme.get(), &ThemeController::listTextChanged, this, [this] {
        refreshTableVideoFiles();
        refreshTableAudioFiles();
        refreshTableDataFolders();
    });
    connect(m_theme.get(), &ThemeController::toolbarTextChanged, this, &AppDelegate::applyToolbarIcons);
    m_discTools = std::make_unique<DiscToolsController>(st.window, commandHost());
    m_images = std::make_unique<ImagesController>(commandHost());

    // The window's close goes the same way as Quit, so it too asks first while a disc is being
    // written.
    m_mainWindow->onClose = [this] { windowWillClose(); };
    // A desktop that changes its palette (a switch to a dark one) gets the theme redrawn.
    m_mainWindow->onPaletteChange = [this] { m_theme->applyToMainWindow(); };
    // While a sheet is up Qt drops the main window's close and keeps its menu from the keys.
    m_endRequests = std::make_unique<EndRequests>(st.window, [this] { windowWillClose(); }, [this] { OnMenuQuit(); });
    // These four steps read the outlets in st. connectCommands also needs m_theme, m_discTools and
    // m_images as receivers, so it must come after they are created.
    setUpTables();
    setUpDrops();
    setUpToolbarIcons();
    connectCommands();
}

// Called once from loadMainWindow. A second call would connect the same signals again, and one
// click would then run its command twice.
void AppDelegate::connectCommands()
{
    Ui::MainWindow* ui = m_mainWindow->ui();
    using D = AppDelegate;
    // One row per button, with the method its click runs. The methods take no arguments, so the
    // checked state that clicked carries is dropped. A new toolbar button that the controller
    // handles needs a row here.
    const std::pair<QAbstractButton*, void (D::*)()> buttons[] = {
        {st.btnAudioCD, &D::OnActionAudioCD},
        {st.btnMP3CD, &D::OnActionMP3CD},
        {st.btnMP3DVD, &D::OnActionMP3DVD},
        {st.btnVideoDVD, &D::OnActionVideoDVD},
        {st.btnVideoBluray, &D::OnActionVideoBluray},
        {st.btnDataCD, &D::OnActionDataCD},
        {st.btnDataDVD, &D::OnActionDataDVD},
        {st.btnDataBluray, &D::OnActionDataBluray},
        {st.btnBurn, &D::OnBtnBurn},
        {st.toolbarBtnAudioAddFiles, &D::OnActionAudioAddFiles},
        {st.toolbarBtnAudioAddFolder, &D::OnActionAudioAddFolder},
        {ui->toolbar_btn_Audio_Delete, &D::OnActionAudioDelete},
        {ui->toolbar_btn_Audio_Clear, &D::OnActionAudioClear},
        {ui->toolbar_btn_Audio_Play, &D::OnActionAudioPlay},
        {st.toolbarBtnAudioNewDisc, &D::OnActionAudioNewDisc},
        {st.toolbarBtnAudioCopyDisc, &D::OnActionAudioCopyDisc},
        {st.toolbarBtnVideoAddFiles, &D::OnActionVideoAddFiles},
        {st.toolbarBtnVideoAddFolder, &D::OnActionVideoAddFolder},
        {ui->toolbar_btn_Video_Delete, &D::OnActionVideoDelete},
        {ui->toolbar_btn_Video_Clear, &D::OnActionVideoClear},
        {ui->toolbar_btn_Video_Play, &D::OnActionVideoPlay},
        {ui->toolbar_btn_Video_Settings, &D::OnActionVideoSettings},
        {st.toolbarBtnVideoNewDisc, &D::OnActionVideoNewDisc},
        {st.toolbarBtnVideoCopyDisc, &D::OnActionVideoCopyDisc},
        {st.toolbarBtnDataAddFiles, &D::OnActionDataAddFiles},
        {st.toolbarBtnDataAddFolder, &D::OnActionDataAddFolder},
        {ui->toolbar_btn_Data_Delete, &D::OnActionDataDelete},
        {ui->toolbar_btn_Data_Clear, &D::OnActionDataClear},
        {st.toolbarBtnDataNewDisc, &D::OnActionDataNewDisc},
        {st.toolbarBtnDataCopyDisc, &D::OnActionDataCopyDisc},
    };
    for (const auto& [button, command] : buttons)
        connect(button, &QAbstractButton::clicked, this, command);
    // The ISO and Tools tabs' commands go straight to their areas.
    using C = QAbstractButton;
    // The area itself is the receiver, so Qt drops the connection when the destructor releases
    // that area, although the button lives on until the window goes.
    connect(st.toolbarBtnISOCreateISO, &C::clicked, m_images.get(), &ImagesController::createImage);
    connect(st.toolbarBtnISOBurnISO, &C::clicked, m_images.get(), &ImagesController::burnImage);
    connect(st.toolbarBtnToolsEraseDisc, &C::clicked, m_discTools.get(), &DiscToolsController::offerErase);
    connect(st.toolbarBtnToolsEjectDisc, &C::clicked, m_discTools.get(), &DiscToolsController::ejectTray);
    connect(st.toolbarBtnToolsLoadDisc, &C::clicked, m_discTools.get(), &DiscToolsController::closeTray);
    connect(st.toolbarBtnToolsDiscInfo, &C::clicked, m_discTools.get(), &DiscToolsController::showDiscInformation);
    connect(st.toolbarBtnToolsColors, &C::clicked, m_theme.get(), &ThemeController::openColourSheet);

    // The same scheme for menu items. The drive slots listed here are the layout's six; items for
    // drives past the sixth are kept separately in m_moreDriveSlots.
    const std::pair<QAction*, void (D::*)()> actions[] = {
        {st.menuitemDebugMode, &D::OnMenuDebugMode},
        {ui->menuItemNewDisc, &D::OnMenuDiscNew},
        {st.submenuItemTabAudio, &D::OnMenuTabAudio},
        {st.submenuItemTabVideo, &D::OnMenuTabVideo},
        {st.submenuItemTabData, &D::OnMenuTabData},
        {st.submenuItemTabISO, &D::OnMenuTabISO},
        {st.submenuItemTabTools, &D::OnMenuTabTools},
        {st.submenuItemDriveSlot1, &D::OnMenuDriveSlot1},
        {st.submenuItemDriveSlot2, &D::OnMenuDriveSlot2},
        {st.submenuItemDriveSlot3, &D::OnMenuDriveSlot3},
        {st.submenuItemDriveSlot4, &D::OnMenuDriveSlot4},
        {st.submenuItemDriveSlot5, &D::OnMenuDriveSlot5},
        {st.submenuItemDriveSlot6, &D::OnMenuDriveSlot6},
        {ui->menuItemHelpAppHomePage, &D::OnMenuHelpAppHomePage},
        {ui->menuItemHelpCompanyHomePage, &D::OnMenuHelpCompanyHomePage},
        {ui->menuItemHelpSubmitTicket, &D::OnMenuHelpSubmitTicket},
        {ui->menuItemHelpPrivacyPolicy, &D::OnMenuHelpPrivacyPolicy},
        {ui->menuItemHelpAbout, &D::OnMenuHelpAbout},
    };
    for (const auto& [action, command] : actions)
        connect(action, &QAction::triggered, this, command);
    // The standard key takes the platform's own Quit shortcuts, which may be several or none,
    // instead of one fixed combination.
    ui->menuItemQuit->setShortcuts(QKeySequence::Quit);
    connect(ui->menuItemQuit, &QAction::triggered, this, [this] { requestQuit(); });

    setUpDriveMenu(ui->menuDrive);

    // Read from the form before the signal is connected, so that a refusal of the very first tab
    // change already knows the tab to go back to.
    m_shownTab = st.tabviewMain->currentIndex();
    connect(st.tabviewMain, &QTabWidget::currentChanged, this, &D::tabView_didSelectTabViewItem);
}

// Each call builds a fresh set of functions, but they all capture this controller and read its
// state when they are called. An area thus sees a drive chosen after it was created. The functions
// must not be used once the controller is gone.
CommandHost AppDelegate::commandHost()
{
    CommandHost host;
    host.currentDrive = [this] { return st.selectedDrive; };
    host.passesMediumChecks = [this](Caller caller) { return passesMediumChecks(caller); };
    // Uses the waiting form: the window keeps answering during the query, and the command's next
    // step has run, if it runs at all, before this returns to the area.
    host.withDriveStatus = [this](Caller caller, const std::function<void()>& then) {
        withDriveStatusWaiting(caller, then);
    };
    host.mediumStatus = [this] { return mediumStatus(); };
    // Reads the flag alone, whereas isBurnInProgress() is also true while a command's status query
    // is running.
    host.burnInProgress = [this] { return m_burnInProgress; };
    host.beginBurn = [this] { m_burnInProgress = true; };
    host.jobRunning = [this] { return isJobRunning(); };
    host.jobDrive = [this] { return currentJobDrive(); };
    // Only the summary is filled in. dataDisc stays false and the disc name empty, so the sheet is
    // asked for a disc that takes no name and is not offered for more sessions.
    host.askBurnOptions = [this](const QString& summary, std::function<void(const BurnChoices&)> then) {
        BurnOptionsAsk ask;
        ask.summary = summary;
        askBurnOptions(ask, std::move(then));
    };
    // No folder is passed, so nothing is emptied when an area's job ends. The controller owns the
    // job from here on.
    host.runJob = [this](DiscJob* job, Caller caller) { runDiscJob(job, caller); };
    return host;
}

void AppDelegate::windowWillClose() { requestQuit(); }

// Does not return: the process ends inside Terminate_App, so on this path the destructor is not
// reached.
void AppDelegate::aboutToQuit() { Terminate_App(); }

// Replaces the hook for the whole process. An empty function brings back the normal end.
void AppDelegate::setTerminateHook(TerminateHook hook) { terminateHook() = std::move(hook); }

// _exit runs neither destructors nor exit handlers and leaves stdio buffers unwritten, which is
// why the streams are flushed first. A setting that was not written through when it was stored
// would be lost here.
void AppDelegate::Terminate_App()
{
    // Tested first because calling an empty std::function throws. A hook that returned would fall
    // through to the real end of the process.
    if (terminateHook())
        terminateHook()(0);
    // At once, saving nothing: every setting was written through when it was stored.
    std::fflush(nullptr);
    ::_exit(0);
}

void AppDelegate::RemoveAllContentInFolder(const QString& folder) { ::removeAllContentInFolder(folder); }

void AppDelegate::OnMenuDebugMode()
{
    // The flag in st decides and the menu's tick is set from it afterwards, so the two agree even
    // if the click has already changed the tick.
    st.debugModeOn = !st.debugModeOn;
    if (st.menuitemDebugMode)
        st.menuitemDebugMode->setChecked(st.debugModeOn);
}

// The field is passed by reference so that arming again finds and replaces the timer it refers to.
// For example, two calls on one field in quick succession run the routine once, about 0.1 second
// after the second call.
void AppDelegate::armTimer(QPointer<QTimer>& field, void (AppDelegate::*routine)())
{
    armOneShot(this, field, [this, routine] { (this->*routine)(); });
}
