/*
 * Builds one plain struct out of two macro tables, so that a field is added or removed in a single
 * table row. Each table takes a macro X and applies it to every row; here X is a declaring macro
 * that turns a row into a member, and other code can pass its own X to the same tables to produce
 * matching accessors. The two declaring macros are dropped again after the struct, while the
 * tables stay defined for whoever includes this header. The state mixes plain values, weak
 * pointers to Qt objects that live elsewhere, and owned windows, so what a reader must check
 * before use depends on the field's type.
 */
#pragma once
// The whole application state, held by the one AppDelegate. Each field carries its own name;
// AppDelegate gives every field a read accessor of the same name and a write accessor
// "set" + the name with its first letter in upper case.

#include "gui/controller/Owned.h"
#include "core/drives/DriveInfo.h"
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
class ConvertingDialog;
// The type names and the field names do not pair up by their wording: this one is held as
// windowUniqueProgress, whereas windowProgress is the ConvertingDialog. Go by the rows of the
// windows table when looking for a dialog's field.
class ProgressDialog;
class BusyDialog;
class JobEndDialog;
// BurnController opens a dialog of this type from its own m_videoSettingsWindow, not from the
// field in the table below. The dialog answers through chosen with two flags: false for the first
// selects PAL instead of NTSC, false for the second selects MPEG-2 audio instead of AC-3.
class VideoSettingsDialog;
// Held below as windowDataCopyFolders, but the check that BurnController runs behind such a sheet
// copies nothing: it looks at one listed item per turn of the event loop, and stops at the first
// that is missing, of the wrong kind or unreadable.
class FolderCheckDialog;
class NewDiscDialog;

// A declaration is enough to hold the gauge in a QPointer member. Code that assigns the pointer or
// calls through it needs the full class, because QPointer converts to and from QObject and must
// know the inheritance.
class CapacityGauge;

// X(type, name, setter, initial value...) for every field, in the order of the tables.
#define TARNOVIX_APP_STATE_FIELDS(X)                                                              \
    /* working folders under Documents */                                                        \
    X(QString, outputWorkingFolder, setOutputWorkingFolder, )                                            \
    X(QString, audioWorkingFolder, setAudioWorkingFolder, )                                              \
    X(QString, videoWorkingFolder, setVideoWorkingFolder, )                                              \
    X(QString, dataWorkingFolder, setDataWorkingFolder, )                                                \
    /* disc kinds */                                                                             \
    X(qint64, audioKindCode, setAudioKindCode, 0)                                                  \
    X(qint64, videoKindCode, setVideoKindCode, 0)                                                  \
    X(qint64, dataKindCode, setDataKindCode, 0)                                                    \
    X(qint64, typeOfNewDisc, setTypeOfNewDisc, 1)                                      \
    /* drives */                                                                                 \
    X(QList<DriveInfo>, arrayOpticalMediaDrives, setArrayOpticalMediaDrives, )  \
    X(QString, selectedDrive, setSelectedDrive, "1")                           \
    /* transcoder; a null text is "no value" */                                                  \
    X(QString, sffmpegPath, setSffmpegPath, )                                                    \
    X(QString, videoOutputFormat, setVideoOutputFormat, )                                \
    X(QString, audioOutputFormat, setAudioOutputFormat, )                                \
    /* flags and display settings */                                                             \
    X(bool, debugModeOn, setDebugModeOn, false)                                            \
    X(bool, col1Ascending, setCol1Ascending, true)                                     \
    X(bool, col2Ascending, setCol2Ascending, false)                                    \
    X(bool, col3Ascending, setCol3Ascending, false)                                    \
    X(bool, col4Ascending, setCol4Ascending, false)                                    \
    /* one-shot timers, weak: the event loop owns a timer while it is scheduled */               \
    X(QPointer<QTimer>, timerBurnDataFolder, setTimerBurnDataFolder, )                           \
    /* widgets of the main window, weak */                                                       \
    X(QPointer<QMainWindow>, window, setWindow, )                                                \
    X(QPointer<QTabWidget>, tabviewMain, setTabviewMain, )                                       \
    X(QPointer<QPushButton>, btnBurn, setBtnBurn, )                                              \
    X(QPointer<CapacityGauge>, spaceoccupiedviewControl, setSpaceoccupiedviewControl, )      \
    X(QPointer<BottomBarBackground>, customviewSpaceOccupied, setCustomviewSpaceOccupied, ) \
    X(QPointer<BottomBarBackground>, customviewButtonBurn, setCustomviewButtonBurn, )       \
    X(QPointer<QLabel>, labelBottomBarCapacity, setLabelBottomBarCapacity, )       \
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
    X(QPointer<ToolbarBackground>, viewToolbarAudioBG, setViewToolbarAudioBG, )        \
    X(QPointer<ToolbarBackground>, viewToolbarAudioSubBG, setViewToolbarAudioSubBG, ) \
    X(QPointer<ToolbarBackground>, viewToolbarVideoBG, setViewToolbarVideoBG, )        \
    X(QPointer<ToolbarBackground>, viewToolbarVideoSubBG, setViewToolbarVideoSubBG, ) \
    X(QPointer<ToolbarBackground>, viewToolbarDataBG, setViewToolbarDataBG, )          \
    X(QPointer<ToolbarBackground>, viewToolbarDataSubBG, setViewToolbarDataSubBG, )  \
    X(QPointer<ToolbarBackground>, viewToolbarISOBG, setViewToolbarISOBG, )            \
    X(QPointer<ToolbarBackground>, viewToolbarToolsBG, setViewToolbarToolsBG, )        \
    /* toolbar buttons */                                                                        \
    X(QPointer<QToolButton>, toolbarBtnAudioAddFiles, setToolbarBtnAudioAddFiles, )      \
    X(QPointer<QToolButton>, toolbarBtnAudioAddFolder, setToolbarBtnAudioAddFolder, )    \
    X(QPointer<QToolButton>, toolbarBtnAudioNewDisc, setToolbarBtnAudioNewDisc, )        \
    X(QPointer<QToolButton>, toolbarBtnAudioCopyDisc, setToolbarBtnAudioCopyDisc, )      \
    X(QPointer<QToolButton>, toolbarBtnVideoAddFiles, setToolbarBtnVideoAddFiles, )      \
    X(QPointer<QToolButton>, toolbarBtnVideoAddFolder, setToolbarBtnVideoAddFolder, )    \
    X(QPointer<QToolButton>, toolbarBtnVideoNewDisc, setToolbarBtnVideoNewDisc, )        \
    X(QPointer<QToolButton>, toolbarBtnVideoCopyDisc, setToolbarBtnVideoCopyDisc, )      \
    X(QPointer<QToolButton>, toolbarBtnDataAddFiles, setToolbarBtnDataAddFiles, )        \
    X(QPointer<QToolButton>, toolbarBtnDataAddFolder, setToolbarBtnDataAddFolder, )      \
    X(QPointer<QToolButton>, toolbarBtnDataNewDisc, setToolbarBtnDataNewDisc, )          \
    X(QPointer<QToolButton>, toolbarBtnDataCopyDisc, setToolbarBtnDataCopyDisc, )        \
    X(QPointer<QToolButton>, toolbarBtnISOCreateISO, setToolbarBtnISOCreateISO, )        \
    X(QPointer<QToolButton>, toolbarBtnISOBurnISO, setToolbarBtnISOBurnISO, )            \
    X(QPointer<QToolButton>, toolbarBtnToolsEraseDisc, setToolbarBtnToolsEraseDisc, )    \
    X(QPointer<QToolButton>, toolbarBtnToolsEjectDisc, setToolbarBtnToolsEjectDisc, )    \
    X(QPointer<QToolButton>, toolbarBtnToolsLoadDisc, setToolbarBtnToolsLoadDisc, )      \
    X(QPointer<QToolButton>, toolbarBtnToolsDiscInfo, setToolbarBtnToolsDiscInfo, )      \
    X(QPointer<QToolButton>, toolbarBtnToolsColors, setToolbarBtnToolsColors, )

// X(type, name) for the secondary windows, owned while shown: read accessors only, so that
// their types need not be complete where the controller's header is read.
#define TARNOVIX_APP_STATE_WINDOWS(X) \
    X(ConvertingDialog, windowProgress) \
    X(ProgressDialog, windowUniqueProgress) \
    X(BusyDialog, windowPerformingOperation) \
    X(JobEndDialog, windowOperationCompleted) \
    X(VideoSettingsDialog, windowVideoSettings) \
    X(FolderCheckDialog, windowDataCopyFolders) \
    X(NewDiscDialog, windowNewDisc)

// Turns a row into a member with a braced initial value; the setter name is taken but not used.
// X(qint64, typeOfNewDisc, setTypeOfNewDisc, 1) becomes "qint64 typeOfNewDisc{1};", and a row that
// ends in a bare comma gives "{}", hence a null QString, an empty list or a null QPointer. Keep
// that last comma, as it passes the empty value. A type with a comma of its own, such as a
// two-parameter template, would be split at it and shift the arguments that follow, so it needs an
// alias first.
#define TARNOVIX_DECLARE_FIELD(Type, name, setter, ...) Type name{__VA_ARGS__};

// Takes only a type and a name, so a window row has no initial value and begins as whatever Owned
// makes by default. The type is used solely as Owned's argument, which is why the class
// declarations above suffice at this point.
#define TARNOVIX_DECLARE_WINDOW(Type, name) Owned<Type> name;

// Members are constructed in table order and destroyed in reverse, so the windows, which come
// last, go before any of the fields above them. Moving a row therefore changes that order too. The
// QPointer members delete nothing when the struct goes; each turns null by itself once its object
// is destroyed, so test it before use even if it was set earlier. The three disc kind codes all
// start at 0 and cannot be told apart until they are set, while typeOfNewDisc starts at 1.
struct AppState {
    // No semicolon follows the table, since each row's expansion brings its own. The whole table
    // expands on this one line, so a compiler error in any row is reported here, with the row
    // itself named in the macro notes. A name used twice, in one table or across both, fails here
    // as a duplicate member.
    TARNOVIX_APP_STATE_FIELDS(TARNOVIX_DECLARE_FIELD)
    TARNOVIX_APP_STATE_WINDOWS(TARNOVIX_DECLARE_WINDOW)
};

#undef TARNOVIX_DECLARE_WINDOW

#undef TARNOVIX_DECLARE_FIELD
