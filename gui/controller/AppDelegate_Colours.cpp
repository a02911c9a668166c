// The colour settings sheet: opening it, and what its OK and Cancel do to the theme.

#include "gui/controller/AppDelegate.h"

#include "core/settings/Settings.h"

namespace {
struct StoredColour {
    const char* key;
    ColorRGBA AppState::*field;
};
// In the order the colours are stored.
constexpr StoredColour storedColours[] = {
    {SettingsKeys::ColorTableBackground, &AppState::colorTableBackground},
    {SettingsKeys::ColorTableForeground, &AppState::colorTableForeground},
    {SettingsKeys::ColorToolbar, &AppState::colorToolbar},
    {SettingsKeys::ColorBottomBar, &AppState::colorBottomBar},
    {SettingsKeys::ColorSpaceOccupiedBar, &AppState::colorSpaceOccupiedBar},
};
}  // namespace

void AppDelegate::OnToolsColors()
{
    ThemeChoice shown;
    shown.tableBackground = st.colorTableBackground;
    shown.tableForeground = st.colorTableForeground;
    shown.toolbar = st.colorToolbar;
    shown.bottomBar = st.colorBottomBar;
    shown.spaceOccupiedBar = st.colorSpaceOccupiedBar;
    shown.alternatingRows = st.b_List_Alternating_Rows == 1;
    st.windowColors.reset(new Window_Colors(st.window, shown));
    connect(st.windowColors.get(), &Window_Colors::chosen, this, [this](const ThemeChoice& choice) {
        st.b_List_Alternating_Rows = choice.alternatingRows ? 1 : 0;
        takeThemeColours(choice);
        OK_Window_Colors();
    });
    connect(st.windowColors.get(), &Window_Colors::cancelled, this, &AppDelegate::Cancel_Window_Colors);
    connect(st.windowColors.get(), &Window_Colors::originalRequested, this, &AppDelegate::restoreOriginalColours);
    st.windowColors->open();
}

void AppDelegate::takeThemeColours(const ThemeChoice& choice)
{
    st.colorTableBackground = choice.tableBackground;
    st.colorTableForeground = choice.tableForeground;
    st.colorToolbar = choice.toolbar;
    st.colorBottomBar = choice.bottomBar;
    st.colorSpaceOccupiedBar = choice.spaceOccupiedBar;
}

void AppDelegate::restoreOriginalColours()
{
    const ThemeChoice defaults;
    takeThemeColours(defaults);
    storeThemeColours();
    Settings::storeText(SettingsKeys::AlternatingRows, QStringLiteral("1"));
    // The defaults are stored at once and Cancel cannot take them back, so the main window
    // takes them at once as well: otherwise its lists could keep a background that the new
    // text colour cannot be read on until the next start.
    st.b_List_Alternating_Rows = 1;
    applyThemeToMainWindow();
    if (st.windowColors)
        st.windowColors->showChoice(defaults);
}

void AppDelegate::OK_Window_Colors()
{
    if (st.windowColors) {
        st.windowColors->hide();
        st.windowColors.reset();
    }
    storeThemeColours();
    Settings::storeText(SettingsKeys::AlternatingRows, st.b_List_Alternating_Rows != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    applyThemeToMainWindow();
}

void AppDelegate::Cancel_Window_Colors()
{
    if (st.windowColors) {
        st.windowColors->hide();
        st.windowColors.reset();
    }
}

void AppDelegate::storeThemeColours()
{
    for (const StoredColour& c : storedColours)
        Settings::storeBlob(QString::fromLatin1(c.key), encodeColor(st.*c.field));
}

void AppDelegate::applyThemeToMainWindow()
{
    applyTableColours();
    // Reloading gives every cell the text colour of the theme in force.
    refreshTableVideoFiles();
    refreshTableAudioFiles();
    refreshTableDataFolders();
    applyToolbarPalette();
    // The stripes follow and the ten background views repaint a moment later.
    armThemeFollowUpTimers();
}
