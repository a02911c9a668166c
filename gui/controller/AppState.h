#pragma once
// The whole application state, held by the one AppDelegate. Each field carries its own name;
// AppDelegate gives every field a read accessor of the same name and a write accessor
// "set" + the name with its first letter in upper case.

#include "gui/controller/Owned.h"
#include "core/drives/Object_Optical_Drive.h"
#include "gui/widgets/BackgroundViews.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The secondary windows, owned while shown; their headers stay out of here so that a change to
// one of them rebuilds only the files that use it.
class Window_Progress;
class Window_Unique_Progress;
class Window_Performing_Operation;
class Window_Operation_Terminated;
class Window_Video_Settings;
class Window_Data_Copy_Folders;
class Window_New_Disc;

class SpaceOccupiedView;

// X(type, name, setter, initial value...) for every field, in the order of the tables.
#define TARNOVIX_APP_STATE_FIELDS(X)                                                              \
    /* working folders under Documents */                                                        \
    X(QString, s_Output_Folder, setS_Output_Folder, )                                            \
    X(QString, s_Audio_Folder, setS_Audio_Folder, )                                              \
    X(QString, s_Video_Folder, setS_Video_Folder, )                                              \
    X(QString, s_Data_Folder, setS_Data_Folder, )                                                \
    /* disc kinds */                                                                             \
    X(qint64, i_Audio_Type, setI_Audio_Type, 0)                                                  \
    X(qint64, i_Video_Type, setI_Video_Type, 0)                                                  \
    X(qint64, i_Data_Type, setI_Data_Type, 0)                                                    \
    X(qint64, i_Type_of_New_Disc, setI_Type_of_New_Disc, 1)                                      \
    /* drives */                                                                                 \
    X(QList<Object_Optical_Drive>, array_Optical_Media_Drives, setArray_Optical_Media_Drives, )  \
    X(QString, s_Current_Drive_Number, setS_Current_Drive_Number, "1")                           \
    /* transcoder; a null text is "no value" */                                                  \
    X(QString, sffmpegPath, setSffmpegPath, )                                                    \
    X(QString, s_Video_Output_Format, setS_Video_Output_Format, )                                \
    X(QString, s_Audio_Output_Format, setS_Audio_Output_Format, )                                \
    /* flags and display settings */                                                             \
    X(bool, m_b_Debug_Mode, setM_b_Debug_Mode, false)                                            \
    X(bool, m_b_Col1_Ascenging, setM_b_Col1_Ascenging, true)                                     \
    X(bool, m_b_Col2_Ascenging, setM_b_Col2_Ascenging, false)                                    \
    X(bool, m_b_Col3_Ascenging, setM_b_Col3_Ascenging, false)                                    \
    X(bool, m_b_Col4_Ascenging, setM_b_Col4_Ascenging, false)                                    \
    /* one-shot timers, weak: the event loop owns a timer while it is scheduled */               \
    X(QPointer<QTimer>, timerBurnDataFolder, setTimerBurnDataFolder, )                           \
    /* widgets of the main window, weak */                                                       \
    X(QPointer<QMainWindow>, window, setWindow, )                                                \
    X(QPointer<QTabWidget>, tabviewMain, setTabviewMain, )                                       \
    X(QPointer<QPushButton>, btnBurn, setBtnBurn, )                                              \
    X(QPointer<SpaceOccupiedView>, spaceoccupiedviewControl, setSpaceoccupiedviewControl, )      \
    X(QPointer<View_Bottom_Bar_BG_Color>, customviewSpaceOccupied, setCustomviewSpaceOccupied, ) \
    X(QPointer<View_Bottom_Bar_BG_Color>, customviewButtonBurn, setCustomviewButtonBurn, )       \
    X(QPointer<QLabel>, label_BottomBar_SpaceOcuupied, setLabel_BottomBar_SpaceOcuupied, )       \
    X(QPointer<QAction>, menuitemDebugMode, setMenuitemDebugMode, )                              \
    X(QPointer<QAction>, submenuItemTabAudio, setSubmenuItemTabAudio, )                          \
    X(QPointer<QAction>, submenuItemTabVideo, setSubmenuItemTabVideo, )                          \
    X(QPointer<QAction>, submenuItemTabData, setSubmenuItemTabData, )                            \
    X(QPointer<QAction>, submenuItemTabISO, setSubmenuItemTabISO, )                              \
    X(QPointer<QAction>, submenuItemTabTools, setSubmenuItemTabTools, )                          \
    X(QPointer<QAction>, submenuItemDriveSlot1, setSubmenuItemDriveSlot1, )                      \
    X(QPointer<QAction>, submenuItemDriveSlot2, setSubmenuItemDriveSlot2, )                      \
    X(QPointer<QAction>, submenuItemDriveSlot3, setSubmenuItemDriveSlot3, )                      \
    X(QPointer<QAction>, submenuItemDriveSlot4, setSubmenuItemDriveSlot4, )                      \
    X(QPointer<QAction>, submenuItemDriveSlot5, setSubmenuItemDriveSlot5, )                      \
    X(QPointer<QAction>, submenuItemDriveSlot6, setSubmenuItemDriveSlot6, )                      \
    X(QPointer<QPushButton>, btnAudioCD, setBtnAudioCD, )                                        \
    X(QPointer<QPushButton>, btnMP3CD, setBtnMP3CD, )                                            \
    X(QPointer<QPushButton>, btnMP3DVD, setBtnMP3DVD, )                                          \
    X(QPointer<QPushButton>, btnVideoDVD, setBtnVideoDVD, )                                      \
    X(QPointer<QPushButton>, btnVideoBluray, setBtnVideoBluray, )                                \
    X(QPointer<QPushButton>, btnDataCD, setBtnDataCD, )                                          \
    X(QPointer<QPushButton>, btnDataDVD, setBtnDataDVD, )                                        \
    X(QPointer<QPushButton>, btnDataBluray, setBtnDataBluray, )                                  \
    X(QPointer<QTableView>, tableviewAudioFiles, setTableviewAudioFiles, )                       \
    X(QPointer<QTableView>, tableviewVideoFiles, setTableviewVideoFiles, )                       \
    X(QPointer<QTableView>, tableviewDataFolders, setTableviewDataFolders, )                     \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Audio_BG, setView_Toolbar_Audio_BG, )        \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Audio_Sub_BG, setView_Toolbar_Audio_Sub_BG, ) \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Video_BG, setView_Toolbar_Video_BG, )        \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Video_Sub_BG, setView_Toolbar_Video_Sub_BG, ) \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Data_BG, setView_Toolbar_Data_BG, )          \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Data_Sub_BG, setView_Toolbar_Data_Sub_BG, )  \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_ISO_BG, setView_Toolbar_ISO_BG, )            \
    X(QPointer<View_Toolbar_BG_Color>, view_Toolbar_Tools_BG, setView_Toolbar_Tools_BG, )        \
    /* toolbar buttons */                                                                        \
    X(QPointer<QToolButton>, toolbar_btn_Audio_Add_Files, setToolbar_btn_Audio_Add_Files, )      \
    X(QPointer<QToolButton>, toolbar_btn_Audio_Add_Folder, setToolbar_btn_Audio_Add_Folder, )    \
    X(QPointer<QToolButton>, toolbar_btn_Audio_New_Disc, setToolbar_btn_Audio_New_Disc, )        \
    X(QPointer<QToolButton>, toolbar_btn_Audio_Copy_Disc, setToolbar_btn_Audio_Copy_Disc, )      \
    X(QPointer<QToolButton>, toolbar_btn_Video_Add_Files, setToolbar_btn_Video_Add_Files, )      \
    X(QPointer<QToolButton>, toolbar_btn_Video_Add_Folder, setToolbar_btn_Video_Add_Folder, )    \
    X(QPointer<QToolButton>, toolbar_btn_Video_New_Disc, setToolbar_btn_Video_New_Disc, )        \
    X(QPointer<QToolButton>, toolbar_btn_Video_Copy_Disc, setToolbar_btn_Video_Copy_Disc, )      \
    X(QPointer<QToolButton>, toolbar_btn_Data_Add_Files, setToolbar_btn_Data_Add_Files, )        \
    X(QPointer<QToolButton>, toolbar_btn_Data_Add_Folder, setToolbar_btn_Data_Add_Folder, )      \
    X(QPointer<QToolButton>, toolbar_btn_Data_New_Disc, setToolbar_btn_Data_New_Disc, )          \
    X(QPointer<QToolButton>, toolbar_btn_Data_Copy_Disc, setToolbar_btn_Data_Copy_Disc, )        \
    X(QPointer<QToolButton>, toolbar_btn_ISO_Create_ISO, setToolbar_btn_ISO_Create_ISO, )        \
    X(QPointer<QToolButton>, toolbar_btn_ISO_Burn_ISO, setToolbar_btn_ISO_Burn_ISO, )            \
    X(QPointer<QToolButton>, toolbar_btn_Tools_Erase_Disc, setToolbar_btn_Tools_Erase_Disc, )    \
    X(QPointer<QToolButton>, toolbar_btn_Tools_Eject_Disc, setToolbar_btn_Tools_Eject_Disc, )    \
    X(QPointer<QToolButton>, toolbar_btn_Tools_Load_Disc, setToolbar_btn_Tools_Load_Disc, )      \
    X(QPointer<QToolButton>, toolbar_btn_Tools_Disc_Info, setToolbar_btn_Tools_Disc_Info, )      \
    X(QPointer<QToolButton>, toolbar_btn_Tools_Colors, setToolbar_btn_Tools_Colors, )

// X(type, name) for the secondary windows, owned while shown: read accessors only, so that
// their types need not be complete where the controller's header is read.
#define TARNOVIX_APP_STATE_WINDOWS(X) \
    X(Window_Progress, windowProgress) \
    X(Window_Unique_Progress, windowUniqueProgress) \
    X(Window_Performing_Operation, windowPerformingOperation) \
    X(Window_Operation_Terminated, windowOperationCompleted) \
    X(Window_Video_Settings, windowVideoSettings) \
    X(Window_Data_Copy_Folders, windowDataCopyFolders) \
    X(Window_New_Disc, windowNewDisc)

#define TARNOVIX_DECLARE_FIELD(Type, name, setter, ...) Type name{__VA_ARGS__};

#define TARNOVIX_DECLARE_WINDOW(Type, name) Owned<Type> name;

struct AppState {
    TARNOVIX_APP_STATE_FIELDS(TARNOVIX_DECLARE_FIELD)
    TARNOVIX_APP_STATE_WINDOWS(TARNOVIX_DECLARE_WINDOW)
};

#undef TARNOVIX_DECLARE_WINDOW

#undef TARNOVIX_DECLARE_FIELD
