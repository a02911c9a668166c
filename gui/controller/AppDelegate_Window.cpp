// The main window: tab selection, the menu's tab items, the disc-kind buttons, the burn
// button and the help pages.

#include "gui/controller/AppDelegate.h"
#include "gui/controller/ThemeController.h"

#include "core/settings/Settings.h"
#include "core/compilation/DiscKinds.h"
#include "core/compilation/EmptyListQuestion.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/SymbolicIcons.h"
#include "ui_MainWindow.h"

#include "gui/theme/Appearance.h"
#include "gui/theme/ThemeOnScreen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

// Keeps the tab on view, the stored kind codes, the kind buttons' frames and the burn button's
// title in step. A tab change, from the bar or the menu, runs through
// tabView_didSelectTabViewItem, which may ask before it empties the lists and then records the tab
// in m_shownTab. A kind button goes through chooseKindButton and applyDiscKind, which store the
// code without calling emptyAllLists. OnBtnBurn reads that code back through typeField to pick
// what to burn. The help pages and toolbar icons further down don't use this state.
QPushButton* AppDelegate::kindButton(DiscKindId kind) const
{
    switch (kind) {
    case DiscKindId::AudioCD: return st.btnAudioCD;
    case DiscKindId::MP3CD: return st.btnMP3CD;
    case DiscKindId::MP3DVD: return st.btnMP3DVD;
    case DiscKindId::VideoDVD: return st.btnVideoDVD;
    case DiscKindId::VideoBluray: return st.btnVideoBluray;
    case DiscKindId::DataCD: return st.btnDataCD;
    case DiscKindId::DataDVD: return st.btnDataDVD;
    case DiscKindId::DataBluray: return st.btnDataBluray;
    }
    // Reached only by a value outside the cases above; applyDiscKind tests for the null.
    return nullptr;
}

// Returns a reference, so callers both read the code and assign through it. Data is answered after
// the switch, which leaves no path without a field to refer to.
qint64& AppDelegate::typeField(DiscTypeField field)
{
    switch (field) {
    case DiscTypeField::Audio: return st.audioKindCode;
    case DiscTypeField::Video: return st.videoKindCode;
    case DiscTypeField::Data: break;
    }
    return st.dataKindCode;
}

// Kinds of another type field are skipped, so choosing a data kind leaves the audio and video
// buttons and their codes as they were. The tab is not switched here: Close_Window_New_Disc does
// that itself before calling.
void AppDelegate::applyDiscKind(const DiscKind& kind)
{
    typeField(kind.typeField) = kind.typeValue;
    // The chosen kind's button is drawn with its frame, the tab's others flat.
    for (const DiscKind& k : discKinds)
        if (k.typeField == kind.typeField)
            if (QPushButton* b = kindButton(k.id))
                b->setFlat(k.id != kind.id);
    st.btnBurn->setText(QString::fromLatin1(kind.burnTitle));
}

// The array follows the tab order, so index 2 checks Data and unchecks the other four.
void AppDelegate::setTabCheckMarks(int index)
{
    QAction* items[] = {st.submenuItemTabAudio, st.submenuItemTabVideo, st.submenuItemTabData, st.submenuItemTabISO,
                        st.submenuItemTabTools};
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(i == index);
}

// Asks nothing: callers settle the user's consent first. Audio and video files share m_mediaList,
// so one clear covers both tabs.
void AppDelegate::emptyAllLists()
{
    m_dataList.clear();
    m_mediaList.clear();
}

bool AppDelegate::mayEmptyAllLists()
{
    const QString question = emptyListQuestion(m_dataList.folders(), m_mediaList.size());
    if (question.isEmpty())
        return true;
    // The answer is compared with the button's position: 1 is "Empty the List", and any other
    // result counts as a refusal.
    return showAlert(question, QStringLiteral("A compilation tab starts with an empty list."),
                     {QStringLiteral("Cancel"), QStringLiteral("Empty the List")}, AlertStyle::Warning) == 1;
}

void AppDelegate::returnToTab(int index)
{
    // The tab bar has already moved: it goes back without running the handler again.
    const QSignalBlocker quiet(st.tabviewMain);
    // With the signals blocked the handler doesn't run, so the check marks have to be set here as
    // well.
    st.tabviewMain->setCurrentIndex(index);
    setTabCheckMarks(index);
}

void AppDelegate::tabView_didSelectTabViewItem(int index)
{
    const std::optional<MainTab> tab = mainTabAt(index);
    if (!tab)
        return;
    // A tab with a type field is a compilation tab. The question comes before any change, so a
    // refusal has only the tab bar and the marks to put back: going from Data (2) to Audio (0) and
    // cancelling returns to 2, which m_shownTab still holds.
    if (const std::optional<DiscTypeField> field = typeFieldOf(*tab)) {
        if (!mayEmptyAllLists()) {
            returnToTab(m_shownTab);
            return;
        }
        st.customviewSpaceOccupied->setVisible(true);
        st.customviewButtonBurn->setVisible(true);
        emptyAllLists();
        // A code outside the table leaves the title as it was.
        if (const DiscKind* kind = discKindByTab(*tab, typeField(*field)))
            st.btnBurn->setText(QString::fromLatin1(kind->burnTitle));
    } else {
        // The lists are kept on this branch; the question comes when a compilation tab is next
        // chosen.
        st.customviewSpaceOccupied->setVisible(false);
        st.customviewButtonBurn->setVisible(false);
    }
    setTabCheckMarks(index);
    // Set last, and not on a refusal, because returnToTab needs the tab that was left.
    m_shownTab = index;
}

void AppDelegate::selectCompilationTab(int index)
{
    // Selecting another tab runs the handler through the tab view; choosing the tab already
    // shown runs it here, so that it runs once either way (and asks at most once).
    if (st.tabviewMain->currentIndex() != index)
        st.tabviewMain->setCurrentIndex(index);
    else
        tabView_didSelectTabViewItem(index);
}

// The MainTab values double as tab indexes, hence the casts.
void AppDelegate::OnMenuTabAudio() { selectCompilationTab(int(MainTab::Audio)); }
void AppDelegate::OnMenuTabVideo() { selectCompilationTab(int(MainTab::Video)); }
void AppDelegate::OnMenuTabData() { selectCompilationTab(int(MainTab::Data)); }
void AppDelegate::OnMenuTabISO() { selectCompilationTab(int(MainTab::Image)); }
void AppDelegate::OnMenuTabTools() { selectCompilationTab(int(MainTab::Tools)); }

void AppDelegate::chooseKindButton(DiscKindId id)
{
    // The new code is stored before the table is refreshed, so the refresh runs with the chosen
    // kind in force.
    const DiscKind& kind = discKind(id);
    applyDiscKind(kind);
    switch (kind.typeField) {
    case DiscTypeField::Audio: refreshTableAudioFiles(); break;
    case DiscTypeField::Video: refreshTableVideoFiles(); break;
    case DiscTypeField::Data: refreshTableDataFolders(); break;
    }
}

void AppDelegate::OnActionAudioCD() { chooseKindButton(DiscKindId::AudioCD); }
void AppDelegate::OnActionMP3CD() { chooseKindButton(DiscKindId::MP3CD); }
void AppDelegate::OnActionMP3DVD() { chooseKindButton(DiscKindId::MP3DVD); }
void AppDelegate::OnActionVideoDVD() { chooseKindButton(DiscKindId::VideoDVD); }
void AppDelegate::OnActionVideoBluray() { chooseKindButton(DiscKindId::VideoBluray); }
void AppDelegate::OnActionDataCD() { chooseKindButton(DiscKindId::DataCD); }
void AppDelegate::OnActionDataDVD() { chooseKindButton(DiscKindId::DataDVD); }
void AppDelegate::OnActionDataBluray() { chooseKindButton(DiscKindId::DataBluray); }

void AppDelegate::OnBtnBurn()
{
    if (m_burnInProgress)
        return;
    // The kind chosen on the tab on view: the button's title only shows it.
    const std::optional<MainTab> tab = mainTabAt(st.tabviewMain->currentIndex());
    const std::optional<DiscTypeField> field = tab ? typeFieldOf(*tab) : std::nullopt;
    if (!field)
        return;
    // A stored code with no entry for this tab burns nothing.
    if (const DiscKind* kind = discKindByTab(*tab, typeField(*field)))
        burnKind(kind->id);
}

// Read anew at each call, so a changed setting counts from the next page opened. A setting of
// blanks alone is trimmed to nothing and gives the default.
QString AppDelegate::helpWebHost()
{
    const QString host = Settings::readText(SettingsKeys::helpWebHost).value_or(QString()).trimmed();
    return host.isEmpty() ? QStringLiteral("https://www.quillanbrook.com") : host;
}

void AppDelegate::openHelpPage(const QString& path)
{
    // The paths begin with a slash, so those ending the host are dropped: "host//" and "/" give
    // "host/".
    QString host = helpWebHost();
    while (host.endsWith('/'))
        host.chop(1);
    QDesktopServices::openUrl(QUrl(host + path));
}

void AppDelegate::OnMenuHelpAppHomePage() { openHelpPage("/mac-tarnovix/"); }
void AppDelegate::OnMenuHelpCompanyHomePage() { openHelpPage("/"); }
void AppDelegate::OnMenuHelpSubmitTicket() { openHelpPage("/support/submit-ticket.asp"); }
void AppDelegate::OnMenuHelpPrivacyPolicy() { openHelpPage("/privacypolicy.htm"); }

namespace {
// Each toolbar button's icon by its freedesktop name; the bundled set has one of each.
struct ToolbarIcon {
    // The object name that findChild looks for, so it must match the name in the window's layout.
    const char* button;
    const char* name;
};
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
// Kept out of the table because the burn button is a QPushButton, which the search for QToolButton
// would not find.
constexpr const char* burnIcon = "media-optical-burn";

// Lists each name once, though buttons share them: the 28 table entries and the burn icon give 15
// names.
QStringList everyIconName()
{
    QStringList names{QLatin1String(burnIcon)};
    for (const ToolbarIcon& i : toolbarIcons)
        if (!names.contains(QLatin1String(i.name)))
            names << QLatin1String(i.name);
    return names;
}
}  // namespace

void AppDelegate::setUpToolbarIcons()
{
    st.window->setWindowIcon(applicationIcon());
    // The icons take their colour from a toolbar's palette, which the theme controller applies
    // here.
    m_theme->applyToolbarPalette();
}

void AppDelegate::applyToolbarIcons()
{
    // Painted in the colour of the toolbar's labels, so a new toolbar colour repaints them too.
    const IconFamily family = chooseIconFamily(everyIconName());
    // The Tools toolbar's text colour serves for the buttons of all the toolbars.
    const QColor toolbarText = st.viewToolbarToolsBG->palette().color(QPalette::ButtonText);
    // One family, chosen for the whole set of names, is used throughout; a button that isn't found
    // is passed over.
    for (const ToolbarIcon& i : toolbarIcons)
        if (auto* b = st.window->findChild<QToolButton*>(QLatin1String(i.button)))
            b->setIcon(symbolicIcon(QLatin1String(i.name), family, toolbarText));
    if (QPushButton* burn = st.btnBurn) {
        // The application palette: the button's own may not have taken a new one yet.
        burn->setIcon(symbolicIcon(QLatin1String(burnIcon), family, QApplication::palette(burn).color(QPalette::ButtonText)));
        burn->setIconSize(QSize(22, 22));
    }
}
