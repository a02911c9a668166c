// The main window: tab selection, the menu's tab items, the disc-kind buttons, the burn
// button and the help pages.

#include "gui/controller/AppDelegate.h"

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

namespace {
// The burn jobs by the job name of the disc-kind table.
struct BurnJob {
    const char* name;
    void (AppDelegate::*run)();
};
constexpr BurnJob burnJobs[] = {
    {"Burn_Audio_CD", &AppDelegate::Burn_Audio_CD},       {"Burn_Audio_MP3_CD", &AppDelegate::Burn_Audio_MP3_CD},
    {"Burn_Audio_MP3_DVD", &AppDelegate::Burn_Audio_MP3_DVD}, {"Burn_Video_DVD", &AppDelegate::Burn_Video_DVD},
    {"Burn_Video_Bluray", &AppDelegate::Burn_Video_Bluray}, {"Burn_Data_CD", &AppDelegate::Burn_Data_CD},
    {"Burn_Data_DVD", &AppDelegate::Burn_Data_DVD},       {"Burn_Data_Bluray", &AppDelegate::Burn_Data_Bluray},
};
}  // namespace

QPushButton* AppDelegate::kindButton(const char* name) const
{
    QPushButton* buttons[] = {st.btnAudioCD, st.btnMP3CD, st.btnMP3DVD, st.btnVideoDVD,
                              st.btnVideoBluray, st.btnDataCD, st.btnDataDVD, st.btnDataBluray};
    for (QPushButton* b : buttons)
        if (b && b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

qint64& AppDelegate::typeField(DiscTypeField field)
{
    switch (field) {
    case DiscTypeField::Audio: return st.i_Audio_Type;
    case DiscTypeField::Video: return st.i_Video_Type;
    case DiscTypeField::Data: break;
    }
    return st.i_Data_Type;
}

void AppDelegate::applyDiscKind(const DiscKind& kind)
{
    typeField(kind.typeField) = kind.typeValue;
    // The chosen kind's button is drawn with its frame, the tab's others flat.
    for (const DiscKind& k : discKinds)
        if (k.typeField == kind.typeField)
            if (QPushButton* b = kindButton(k.borderedButton))
                b->setFlat(k.code != kind.code);
    st.btnBurn->setText(QString::fromLatin1(kind.burnTitle));
}

void AppDelegate::setTabCheckMarks(int index)
{
    QAction* items[] = {st.submenuItemTabAudio, st.submenuItemTabVideo, st.submenuItemTabData, st.submenuItemTabISO,
                        st.submenuItemTabTools};
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(i == index);
}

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
    return showAlert(question, QStringLiteral("A compilation tab starts with an empty list."),
                     {QStringLiteral("Cancel"), QStringLiteral("Empty the List")}, AlertStyle::Warning) == 1;
}

void AppDelegate::returnToTab(int index)
{
    // The tab bar has already moved: it goes back without running the handler again.
    const QSignalBlocker quiet(st.tabviewMain);
    st.tabviewMain->setCurrentIndex(index);
    setTabCheckMarks(index);
}

void AppDelegate::tabView_didSelectTabViewItem(int index)
{
    QWidget* page = st.tabviewMain->widget(index);
    const QString identifier = page ? page->property("identifier").toString() : QString();
    if (identifier == "1" || identifier == "2" || identifier == "3") {
        if (!mayEmptyAllLists()) {
            returnToTab(m_shownTab);
            return;
        }
        st.customviewSpaceOccupied->setVisible(true);
        st.customviewButtonBurn->setVisible(true);
        emptyAllLists();
        const qint64 code = identifier == "1" ? st.i_Audio_Type : identifier == "2" ? st.i_Video_Type : st.i_Data_Type;
        // A code outside the table leaves the title as it was.
        if (const DiscKind* kind = discKindByTab(identifier, code))
            st.btnBurn->setText(QString::fromLatin1(kind->burnTitle));
        setTabCheckMarks(identifier.toInt() - 1);
    } else if (identifier == "4" || identifier == "5") {
        st.customviewSpaceOccupied->setVisible(false);
        st.customviewButtonBurn->setVisible(false);
        setTabCheckMarks(identifier.toInt() - 1);
    }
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

void AppDelegate::OnMenuTabAudio() { selectCompilationTab(0); }
void AppDelegate::OnMenuTabVideo() { selectCompilationTab(1); }
void AppDelegate::OnMenuTabData() { selectCompilationTab(2); }
void AppDelegate::OnMenuTabISO() { selectCompilationTab(3); }
void AppDelegate::OnMenuTabTools() { selectCompilationTab(4); }

void AppDelegate::chooseKindButton(int code)
{
    const DiscKind* kind = discKindByCode(code);
    applyDiscKind(*kind);
    switch (kind->typeField) {
    case DiscTypeField::Audio: refreshTableAudioFiles(); break;
    case DiscTypeField::Video: refreshTableVideoFiles(); break;
    case DiscTypeField::Data: refreshTableDataFolders(); break;
    }
}

void AppDelegate::OnActionAudioCD() { chooseKindButton(1); }
void AppDelegate::OnActionMP3CD() { chooseKindButton(2); }
void AppDelegate::OnActionMP3DVD() { chooseKindButton(3); }
void AppDelegate::OnActionVideoDVD() { chooseKindButton(4); }
void AppDelegate::OnActionVideoBluray() { chooseKindButton(5); }
void AppDelegate::OnActionDataCD() { chooseKindButton(6); }
void AppDelegate::OnActionDataDVD() { chooseKindButton(7); }
void AppDelegate::OnActionDataBluray() { chooseKindButton(8); }

void AppDelegate::OnBtnBurn()
{
    if (m_burnInProgress)
        return;
    // The title is the only record of which job the button starts.
    const DiscKind* kind = discKindByBurnTitle(st.btnBurn->text());
    if (!kind)
        return;
    for (const BurnJob& job : burnJobs)
        if (QLatin1String(job.name) == QLatin1String(kind->job)) {
            (this->*job.run)();
            return;
        }
}

QString AppDelegate::helpWebHost()
{
    const QString host = Settings::readText(SettingsKeys::HelpWebHost).value_or(QString()).trimmed();
    return host.isEmpty() ? QStringLiteral("https://www.quillanbrook.com") : host;
}

void AppDelegate::openHelpPage(const QString& path)
{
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
constexpr const char* burnIcon = "media-optical-burn";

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
    applyToolbarPalette();
}

void AppDelegate::applyToolbarIcons()
{
    // Painted in the colour of the toolbar's labels, so a new toolbar colour repaints them too.
    const IconFamily family = chooseIconFamily(everyIconName());
    const QColor toolbarText = st.view_Toolbar_Tools_BG->palette().color(QPalette::ButtonText);
    for (const ToolbarIcon& i : toolbarIcons)
        if (auto* b = st.window->findChild<QToolButton*>(QLatin1String(i.button)))
            b->setIcon(symbolicIcon(QLatin1String(i.name), family, toolbarText));
    if (QPushButton* burn = st.btnBurn) {
        // The application palette: the button's own may not have taken a new one yet.
        burn->setIcon(symbolicIcon(QLatin1String(burnIcon), family, QApplication::palette(burn).color(QPalette::ButtonText)));
        burn->setIconSize(QSize(22, 22));
    }
}

void AppDelegate::applyToolbarPalette()
{
    // Text on the toolbars and the bottom bar stays readable whatever colour they are given.
    auto paletteOn = [](const QColor& background) {
        QPalette p = QApplication::palette();
        const bool darkBackground = background.lightness() < 150;
        const QColor text = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Button, darkBackground ? background.darker(140) : background.lighter(115));
        return p;
    };
    m_darkAppearance = isDarkAppearance();
    const QPalette toolbar = paletteOn(shownBandColour(st.colorToolbar, ThemeDefaults::toolbar, m_darkAppearance));
    for (QWidget* w : std::initializer_list<QWidget*>{st.view_Toolbar_Audio_BG, st.view_Toolbar_Audio_Sub_BG,
                                                      st.view_Toolbar_Video_BG, st.view_Toolbar_Video_Sub_BG,
                                                      st.view_Toolbar_Data_BG, st.view_Toolbar_Data_Sub_BG,
                                                      st.view_Toolbar_ISO_BG, st.view_Toolbar_Tools_BG})
        w->setPalette(toolbar);
    st.label_BottomBar_SpaceOcuupied->setPalette(paletteOn(shownBandColour(st.colorBottomBar, ThemeDefaults::bottomBar, m_darkAppearance)));
    applyToolbarIcons();
}
