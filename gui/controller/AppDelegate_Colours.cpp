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
    st.windowColors.reset(new Window_Colors(st.window));
    st.windowColors->open();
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
