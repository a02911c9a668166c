#pragma once
// The per-user preferences store: ~/.config/Quillanbrook/Tarnovix.conf (INI). Every key the
// application reads or writes is named here.

#include <QByteArray>
#include <QString>

#include <optional>

namespace SettingsKeys {
inline constexpr auto videoFormat = "QuillanbrookVideoFormat18";
inline constexpr auto audioFormat = "QuillanbrookAudioFormat18";
inline constexpr auto lastSelectedDrive = "Quillanbrook_Last_Selected_Drive_18";
inline constexpr auto alternatingRows = "Quillanbrook_Tarnovix_b_List_Alternating_Rows";
inline constexpr auto colorTableBackground = "Quillanbrook_Tarnovix_Color_Table_Background";
inline constexpr auto colorTableForeground = "Quillanbrook_Tarnovix_Color_Table_Foreground";
inline constexpr auto colorToolbar = "Quillanbrook_Tarnovix_Color_Toolbar";
inline constexpr auto colorBottomBar = "Quillanbrook_Tarnovix_Color_Bottom_Bar";
inline constexpr auto colorSpaceOccupiedBar = "Quillanbrook_Tarnovix_Color_Space_Occupied_Bar";
// A colour's marker is its key followed by this suffix.
inline constexpr auto markerSuffix = "_String";
inline constexpr auto markerValue = "Recorded";
// Read, never written: "Dark" while the desktop shows its dark appearance.
inline constexpr auto interfaceStyle = "AppleInterfaceStyle";
// The burn options, as last chosen: "Fastest" or the x figure ("16", "2.4"); flags "0"/"1".
// Simulate and copies are no longer written or read (every burn starts as a real burn of one
// copy); files of older versions may still hold them. The disc name is not kept: a name
// belongs to one disc.
inline constexpr auto burnSpeed = "Quillanbrook_Tarnovix_Burn_Speed";
inline constexpr auto burnSimulate = "Quillanbrook_Tarnovix_Burn_Simulate";
inline constexpr auto burnVerify = "Quillanbrook_Tarnovix_Burn_Verify";
inline constexpr auto burnLeaveOpen = "Quillanbrook_Tarnovix_Burn_Leave_Open";
inline constexpr auto burnCopies = "Quillanbrook_Tarnovix_Burn_Copies";
// The host of the help pages.
inline constexpr auto helpWebHost = "Quillanbrook_Tarnovix_Help_Web_Host";
// The folder each open panel was left in, one key per panel.
inline constexpr auto panelAudioFiles = "Quillanbrook_Tarnovix_Panel_Audio_Files";
inline constexpr auto panelAudioFolder = "Quillanbrook_Tarnovix_Panel_Audio_Folder";
inline constexpr auto panelVideoFiles = "Quillanbrook_Tarnovix_Panel_Video_Files";
inline constexpr auto panelVideoFolder = "Quillanbrook_Tarnovix_Panel_Video_Folder";
inline constexpr auto panelDataFiles = "Quillanbrook_Tarnovix_Panel_Data_Files";
inline constexpr auto panelDataFolder = "Quillanbrook_Tarnovix_Panel_Data_Folder";
inline constexpr auto panelISOSource = "Quillanbrook_Tarnovix_Panel_ISO_Source";
inline constexpr auto panelISODestination = "Quillanbrook_Tarnovix_Panel_ISO_Destination";
inline constexpr auto panelISOImage = "Quillanbrook_Tarnovix_Panel_ISO_Image";
inline constexpr auto panelCopyVolume = "Quillanbrook_Tarnovix_Panel_Copy_Volume";
}  // namespace SettingsKeys

namespace Settings {
// Nothing when the key was never written; a present text may be empty.
std::optional<QString> readText(const QString& key);
std::optional<QByteArray> readBlob(const QString& key);
// Read back at once; written to the file together with whatever else is stored in the same
// turn of the event loop, as soon as that turn is over (at once where there is no application).
void storeText(const QString& key, const QString& value);
void storeBlob(const QString& key, const QByteArray& value);
// Writes what is stored and not yet written. The program's quick ends (which skip the event
// loop and the destructors) call it; a program that leaves main writes it on its way out.
void flush();
QString filePath();
}  // namespace Settings
