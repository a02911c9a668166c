/*
 * Joins the main window's widgets to the rest of the program without deciding anything itself.
 * User actions go out as signals, nearly all of them wired in connectControls, while state comes
 * back in through setters such as setAlbumText, showChosenKind and showTabQuietly, which avoid
 * sending the matching signal again. The lookup methods translate kinds, tabs and slot numbers
 * into widgets, so callers need not know the layout's names. Toolbar icons are tinted from the
 * current palettes and redrawn only when the icon theme or a tint has changed.
 */
#include "gui/mainwindow/MainWindow.h"

#include "gui/widgets/BackgroundViews.h"
#include "gui/widgets/CapacityGauge.h"
#include "gui/widgets/ImagePanel.h"
#include "gui/widgets/ListDropFilter.h"
#include "gui/widgets/SymbolicIcons.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalBlocker>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_ui(new Ui::MainWindow)
{
    m_ui->setupUi(this);
    // The gauge fills the place the layout keeps for it.
    m_gauge = new CapacityGauge(m_ui->gaugePlace);
    // The place must already have a layout in the form, as the pointer is used unchecked.
    m_ui->gaugePlace->layout()->addWidget(m_gauge);
    // The chosen image's panel goes under the image tab's toolbar.
    m_imagePanel = new ImagePanel(m_ui->tabISO);
    // Position 1 is right after the layout's first item, the toolbar.
    m_ui->layout_tabISO->insertWidget(1, m_imagePanel);
    setAcceptDrops(true);
    // Takes the platform's own set of Quit keys instead of a fixed one.
    m_ui->menuItemQuit->setShortcuts(QKeySequence::Quit);
    // Needs the widgets that setupUi created, so it cannot run earlier.
    connectControls();
}

MainWindow::~MainWindow() { delete m_ui; }

// Meant to run once per window: a second call would connect everything again and send each request
// twice.
void MainWindow::connectControls()
{
    // The id is copied into the lambda because the lambda outlives the loop. kindButton must know
    // every entry of discKinds, or there is no button to connect.
    for (const DiscKind& kind : discKinds)
        connect(kindButton(kind.id), &QAbstractButton::clicked, this, [this, id = kind.id] { emit kindChosen(id); });
    connect(m_ui->btnBurn, &QAbstractButton::clicked, this, &MainWindow::burnRequested);

    // The toolbars' buttons, each saying which tab's list it is for.
    struct TabButton {
        QAbstractButton* button;
        // The signal to send, kept as a pointer to member so that one loop can serve different
        // requests.
        void (MainWindow::*request)(MainTab);
        MainTab tab;
    };
    // The data tab has no Play row. A new toolbar button that acts on a tab's list belongs here,
    // and one that needs no tab in the next table.
    const TabButton tabButtons[] = {
        {m_ui->toolbar_btn_Audio_Add_Files, &MainWindow::addFilesRequested, MainTab::Audio},
        {m_ui->toolbar_btn_Audio_Add_Folder, &MainWindow::addFolderRequested, MainTab::Audio},
        {m_ui->toolbar_btn_Audio_Delete, &MainWindow::deleteRequested, MainTab::Audio},
        {m_ui->toolbar_btn_Audio_Clear, &MainWindow::clearRequested, MainTab::Audio},
        {m_ui->toolbar_btn_Audio_Play, &MainWindow::playRequested, MainTab::Audio},
        {m_ui->toolbar_btn_Video_Add_Files, &MainWindow::addFilesRequested, MainTab::Video},
        {m_ui->toolbar_btn_Video_Add_Folder, &MainWindow::addFolderRequested, MainTab::Video},
        {m_ui->toolbar_btn_Video_Delete, &MainWindow::deleteRequested, MainTab::Video},
        {m_ui->toolbar_btn_Video_Clear, &MainWindow::clearRequested, MainTab::Video},
        {m_ui->toolbar_btn_Video_Play, &MainWindow::playRequested, MainTab::Video},
        {m_ui->toolbar_btn_Data_Add_Files, &MainWindow::addFilesRequested, MainTab::Data},
        {m_ui->toolbar_btn_Data_Add_Folder, &MainWindow::addFolderRequested, MainTab::Data},
        {m_ui->toolbar_btn_Data_Delete, &MainWindow::deleteRequested, MainTab::Data},
        {m_ui->toolbar_btn_Data_Clear, &MainWindow::clearRequested, MainTab::Data},
    };
    // The row is captured by value, since the array is gone once this method returns. A click on
    // Video's Delete, for example, emits deleteRequested(MainTab::Video).
    for (const TabButton& b : tabButtons)
        connect(b.button, &QAbstractButton::clicked, this, [this, b] { emit(this->*b.request)(b.tab); });

    // Requests that carry no tab; the New Disc and Copy Disc buttons of the three list tabs share
    // one signal each.
    const std::pair<QAbstractButton*, void (MainWindow::*)()> buttons[] = {
        {m_ui->toolbar_btn_Audio_New_Disc, &MainWindow::newDiscRequested},
        {m_ui->toolbar_btn_Video_New_Disc, &MainWindow::newDiscRequested},
        {m_ui->toolbar_btn_Data_New_Disc, &MainWindow::newDiscRequested},
        {m_ui->toolbar_btn_Audio_Copy_Disc, &MainWindow::copyDiscRequested},
        {m_ui->toolbar_btn_Video_Copy_Disc, &MainWindow::copyDiscRequested},
        {m_ui->toolbar_btn_Data_Copy_Disc, &MainWindow::copyDiscRequested},
        {m_ui->toolbar_btn_Video_Settings, &MainWindow::videoSettingsRequested},
        {m_ui->toolbar_btn_ISO_Create_ISO, &MainWindow::createImageRequested},
        {m_ui->toolbar_btn_ISO_Burn_ISO, &MainWindow::burnImageRequested},
        {m_ui->toolbar_btn_Tools_Erase_Disc, &MainWindow::eraseRequested},
        {m_ui->toolbar_btn_Tools_Eject_Disc, &MainWindow::ejectRequested},
        {m_ui->toolbar_btn_Tools_Load_Disc, &MainWindow::closeTrayRequested},
        {m_ui->toolbar_btn_Tools_Disc_Info, &MainWindow::discInformationRequested},
        {m_ui->toolbar_btn_Tools_Colors, &MainWindow::coloursRequested},
    };
    // Signal is joined to signal directly, and Qt drops the checked flag that clicked carries.
    for (const auto& [button, request] : buttons)
        connect(button, &QAbstractButton::clicked, this, request);
    // textEdited reports the user's typing only, so the setText calls in setAlbumText are not sent
    // back as edits.
    connect(m_ui->editAlbumTitle, &QLineEdit::textEdited, this, &MainWindow::albumTitleEdited);
    connect(m_ui->editAlbumPerformer, &QLineEdit::textEdited, this, &MainWindow::albumPerformerEdited);

    // Relies on the MainTab values running from 0 to mainTabCount - 1. triggered is not emitted by
    // setChecked, so setting the check marks requests no tab.
    for (int i = 0; i < mainTabCount; ++i)
        connect(tabAction(MainTab(i)), &QAction::triggered, this, [this, i] { emit tabRequested(MainTab(i)); });
    // Unlike triggered, currentChanged also fires when code changes the page, which is why
    // showTabQuietly blocks it.
    connect(m_ui->tabviewMain, &QTabWidget::currentChanged, this, &MainWindow::tabChanged);
    // Slots are counted from 0 inside and from 1 in the signal: the first menu item emits 1.
    for (int i = 0; i < driveSlotCount; ++i)
        connect(driveSlot(i), &QAction::triggered, this, [this, i] { emit driveSlotChosen(i + 1); });
    connect(m_ui->menuitemDebugMode, &QAction::triggered, this, &MainWindow::debugModeToggled);
    connect(m_ui->menuItemNewDisc, &QAction::triggered, this, &MainWindow::newDiscRequested);
    connect(m_ui->menuItemHelpAppHomePage, &QAction::triggered, this, &MainWindow::manualRequested);
    const std::pair<QAction*, HelpPage> pages[] = {
        {m_ui->menuItemHelpCompanyHomePage, HelpPage::Company},
        {m_ui->menuItemHelpSubmitTicket, HelpPage::SubmitTicket},
        {m_ui->menuItemHelpPrivacyPolicy, HelpPage::PrivacyPolicy},
    };
    // The page is copied into a capture of its own, because a structured binding cannot be
    // captured by name before C++20 and the array does not outlive this method.
    for (const auto& [item, page] : pages)
        connect(item, &QAction::triggered, this, [this, page = page] { emit helpPageRequested(page); });
    connect(m_ui->menuItemHelpAbout, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(m_ui->menuItemQuit, &QAction::triggered, this, &MainWindow::quitRequested);
}

QTabWidget* MainWindow::tabs() const { return m_ui->tabviewMain; }
QPushButton* MainWindow::burnButton() const { return m_ui->btnBurn; }

// The switch has no default, so a compiler can warn when a new kind is left out. The null at the
// end is for a value outside the enum; connectControls and showChosenKind use the result
// unchecked.
QPushButton* MainWindow::kindButton(DiscKindId kind) const
{
    switch (kind) {
    case DiscKindId::AudioCD: return m_ui->btnAudioCD;
    case DiscKindId::MP3CD: return m_ui->btnMP3CD;
    case DiscKindId::MP3DVD: return m_ui->btnMP3DVD;
    case DiscKindId::VideoDVD: return m_ui->btnVideoDVD;
    case DiscKindId::VideoBluray: return m_ui->btnVideoBluray;
    case DiscKindId::DataCD: return m_ui->btnDataCD;
    case DiscKindId::DataDVD: return m_ui->btnDataDVD;
    case DiscKindId::DataBluray: return m_ui->btnDataBluray;
    }
    return nullptr;
}

QTableView* MainWindow::audioTable() const { return m_ui->tableviewAudioFiles; }
QTableView* MainWindow::videoTable() const { return m_ui->tableviewVideoFiles; }
QTableView* MainWindow::dataTable() const { return m_ui->tableviewDataFolders; }

// Gives null for the image and tools tabs, which have no list, so callers must test the result.
QTableView* MainWindow::table(MainTab tab) const
{
    switch (tab) {
    case MainTab::Audio: return audioTable();
    case MainTab::Video: return videoTable();
    case MainTab::Data: return dataTable();
    case MainTab::Image:
    case MainTab::Tools: break;
    }
    return nullptr;
}

CapacityGauge* MainWindow::gauge() const { return m_gauge; }
QLabel* MainWindow::capacityLabel() const { return m_ui->labelBottomBarCapacity; }
ImagePanel* MainWindow::imagePanel() const { return m_imagePanel; }

// Only drags that carry URLs are accepted, which covers files from a file manager; plain text is
// turned away.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Repeats the test made on entry, so the drag stays accepted while it moves across the window.
void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    // The contents are read now, because the mime data is only good during the drop. The signal
    // waits for the next turn of the event loop, so the drop is finished before a listener starts
    // long work or opens a dialog. With this as context, nothing is sent if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this, contents = dropContentsOf(*event->mimeData())] { emit itemsDropped(contents); });
}
QMenu* MainWindow::driveMenu() const { return m_ui->menuDrive; }

// Takes an index from 0, one less than the number driveSlotChosen sends; an index out of range
// gives null.
QAction* MainWindow::driveSlot(int index) const
{
    QAction* const items[driveSlotCount] = {m_ui->submenuItemDriveSlot1, m_ui->submenuItemDriveSlot2,
                                            m_ui->submenuItemDriveSlot3, m_ui->submenuItemDriveSlot4,
                                            m_ui->submenuItemDriveSlot5, m_ui->submenuItemDriveSlot6};
    return index >= 0 && index < driveSlotCount ? items[index] : nullptr;
}

// Every tab has a menu item, so the result is null only for a value outside the enum. Callers here
// use it unchecked.
QAction* MainWindow::tabAction(MainTab tab) const
{
    switch (tab) {
    case MainTab::Audio: return m_ui->submenuItemTabAudio;
    case MainTab::Video: return m_ui->submenuItemTabVideo;
    case MainTab::Data: return m_ui->submenuItemTabData;
    case MainTab::Image: return m_ui->submenuItemTabISO;
    case MainTab::Tools: return m_ui->submenuItemTabTools;
    }
    return nullptr;
}

QAction* MainWindow::debugModeAction() const { return m_ui->menuitemDebugMode; }

// The audio, video and data tabs have two bands each, the image and tools tabs one, which makes
// eight.
QList<ToolbarBackground*> MainWindow::toolbarBands() const
{
    return {m_ui->view_Toolbar_Audio_BG,     m_ui->view_Toolbar_Audio_Sub_BG, m_ui->view_Toolbar_Video_BG,
            m_ui->view_Toolbar_Video_Sub_BG, m_ui->view_Toolbar_Data_BG,      m_ui->view_Toolbar_Data_Sub_BG,
            m_ui->view_Toolbar_ISO_BG,       m_ui->view_Toolbar_Tools_BG};
}

// The same two views that setCompilationBarVisible shows and hides.
QList<BottomBarBackground*> MainWindow::bottomBands() const
{
    return {m_ui->customviewSpaceOccupied, m_ui->customviewButtonBurn};
}

void MainWindow::setBurnTitle(const QString& title) { m_ui->btnBurn->setText(title); }

void MainWindow::setAlbumText(const QString& title, const QString& performer)
{
    // The text being typed stays where it is: only a text that differs is set.
    if (m_ui->editAlbumTitle->text() != title)
        m_ui->editAlbumTitle->setText(title);
    // setText would also move the cursor to the end, in the middle of the user's typing.
    if (m_ui->editAlbumPerformer->text() != performer)
        m_ui->editAlbumPerformer->setText(performer);
}

// Marks the choice among the kinds that share its typeField: the chosen button is raised and its
// neighbours are flat. Buttons of other fields are left alone, so each group keeps its own mark.
void MainWindow::showChosenKind(DiscKindId chosen)
{
    const DiscTypeField field = discKind(chosen).typeField;
    for (const DiscKind& k : discKinds)
        if (k.typeField == field)
            kindButton(k.id)->setFlat(k.id != chosen);
}

// Leaves one mark at most; an index that matches no tab, such as -1, clears them all.
void MainWindow::setTabCheckMarks(int index)
{
    for (int i = 0; i < mainTabCount; ++i)
        tabAction(MainTab(i))->setChecked(i == index);
}

void MainWindow::showTabQuietly(int index)
{
    // Blocks only the tab widget's own signals, so tabChanged is not sent, yet the page still
    // turns because its inner tab bar keeps working. The blocker lifts itself on return.
    const QSignalBlocker quiet(m_ui->tabviewMain);
    m_ui->tabviewMain->setCurrentIndex(index);
    // With tabChanged held back no listener can update the marks, so it is done here.
    setTabCheckMarks(index);
}

// The gauge's band and the burn button's band go together, so the bar is never half shown.
void MainWindow::setCompilationBarVisible(bool visible)
{
    m_ui->customviewSpaceOccupied->setVisible(visible);
    m_ui->customviewButtonBurn->setVisible(visible);
}

// Sets the mark without emitting triggered, so debugModeToggled is not sent back.
void MainWindow::setDebugModeChecked(bool on) { m_ui->menuitemDebugMode->setChecked(on); }

namespace {
// Each toolbar button's icon by its freedesktop name; the bundled set has one of each.
struct ToolbarIcon {
    // The widget's object name in the form, looked up at run time: a misspelt one is skipped
    // silently, without a compile error.
    const char* button;
    const char* name;
};
// Buttons with the same task on different tabs use the same icon name, which lets
// applyToolbarIcons draw it once.
constexpr ToolbarIcon toolbarIcons[] = {
    {"toolbar_btn_Audio_Add_Files", "list-add"},
    {"toolbar_btn_Audio_Add_Folder", "folder-new"},
    {"toolbar_btn_Audio_Delete", "list-remove"},
    {"toolbar_btn_Audio_Clear", "edit-clear"},
    {"toolbar_btn_Audio_Play", "media-playback-start"},
    {"toolbar_btn_Audio_New_Disc", "document-new"},
    {"toolbar_btn_Audio_Copy_Disc", "edit-copy"},
    {"toolbar_btn_Video_Add_Files", "list-add"},
    {"toolbar_btn_Video_Add_Folder", "folder-new"},
    {"toolbar_btn_Video_Delete", "list-remove"},
    {"toolbar_btn_Video_Clear", "edit-clear"},
    {"toolbar_btn_Video_Play", "media-playback-start"},
    {"toolbar_btn_Video_Settings", "preferences-system"},
    {"toolbar_btn_Video_New_Disc", "document-new"},
    {"toolbar_btn_Video_Copy_Disc", "edit-copy"},
    {"toolbar_btn_Data_Add_Files", "list-add"},
    {"toolbar_btn_Data_Add_Folder", "folder-new"},
    {"toolbar_btn_Data_Delete", "list-remove"},
    {"toolbar_btn_Data_Clear", "edit-clear"},
    {"toolbar_btn_Data_New_Disc", "document-new"},
    {"toolbar_btn_Data_Copy_Disc", "edit-copy"},
    {"toolbar_btn_ISO_Create_ISO", "document-save-as"},
    {"toolbar_btn_ISO_Burn_ISO", "media-optical-burn"},
    {"toolbar_btn_Tools_Erase_Disc", "edit-delete"},
    {"toolbar_btn_Tools_Eject_Disc", "media-eject"},
    {"toolbar_btn_Tools_Load_Disc", "go-down"},
    {"toolbar_btn_Tools_Disc_Info", "document-properties"},
    {"toolbar_btn_Tools_Colors", "preferences-desktop-theme"},
};
constexpr const char* burnIcon = "media-optical-burn";

// Lists each name once, the burn icon first: "list-add" stands in three rows but is added a single
// time. chooseIconFamily gets the whole list, so the choice can take all the icons into account.
QStringList everyIconName()
{
    QStringList names{QLatin1String(burnIcon)};
    for (const ToolbarIcon& i : toolbarIcons)
        if (!names.contains(QLatin1String(i.name)))
            names << QLatin1String(i.name);
    return names;
}
}  // namespace

// May be called at every theme or palette change, as it returns early when neither the icon theme
// nor the two tints differ from the last run.
void MainWindow::applyToolbarIcons()
{
    // Painted in the colour of the toolbar's labels, so a new toolbar colour repaints them too.
    const QString theme = QIcon::themeName() + QLatin1Char('\n') + QIcon::themeSearchPaths().join(QLatin1Char('\n'));
    // The search paths are part of the key because the same theme name can lead to other files
    // once they change. A null key means no family has been chosen yet.
    const bool newFamily = m_iconTheme.isNull() || theme != m_iconTheme;
    if (newFamily) {
        m_iconFamily = chooseIconFamily(everyIconName());
        m_iconTheme = theme;
    }
    // The tools band's text colour is used for the icons of all the toolbars.
    const QColor toolbarText = m_ui->view_Toolbar_Tools_BG->palette().color(QPalette::ButtonText);
    // The application palette: the button's own may not have taken a new one yet.
    QPushButton* burn = m_ui->btnBurn;
    const QColor burnText = QApplication::palette(burn).color(QPalette::ButtonText);
    // Tints are compared as well as the family, so a colour change alone redraws the icons without
    // choosing a family again.
    if (!newFamily && toolbarText == m_toolbarIconTint && burnText == m_burnIconTint)
        return;
    // Stored only past the early return, so they describe the icons now being set.
    m_toolbarIconTint = toolbarText;
    m_burnIconTint = burnText;
    // Each glyph is drawn when a button first shows it; buttons of one name share one icon.
    QHash<QString, QIcon> icons;
    for (const ToolbarIcon& i : toolbarIcons)
        if (auto* b = findChild<QToolButton*>(QLatin1String(i.button))) {
            const QString name = QLatin1String(i.name);
            auto icon = icons.constFind(name);
            // The iterator is used before the next insert, which could make it invalid.
            if (icon == icons.constEnd())
                icon = icons.insert(name, symbolicIcon(name, m_iconFamily, toolbarText));
            b->setIcon(*icon);
        }
    // Drawn apart from the shared icons, even where a toolbar button has the same name, because
    // its tint comes from the button's own text colour.
    burn->setIcon(symbolicIcon(QLatin1String(burnIcon), m_iconFamily, burnText));
    burn->setIconSize(QSize(22, 22));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // With a listener, the program ends from there; when it returns, the close was declined
    // (a disc is being written and the user keeps writing).
    if (isSignalConnected(QMetaMethod::fromSignal(&MainWindow::closeRequested))) {
        // The listener runs to its end inside this call, so a question to the user is answered
        // before the next line.
        emit closeRequested();
        // Ignoring the event keeps the window open; ending the program is up to the listener.
        event->ignore();
        return;
    }
    // Without a listener the window closes in the ordinary way.
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first, so a listener to paletteChanged finds the window
    // already updated.
    QMainWindow::changeEvent(event);
    // The window keeps no palette of its own, so a new application palette reaches it as a
    // palette change; its children's own palettes (the theme's) do not.
    if (event->type() == QEvent::PaletteChange)
        emit paletteChanged();
}
