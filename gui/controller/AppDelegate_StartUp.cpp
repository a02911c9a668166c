// Start-up: the working folders, the settings, the drive list and the first look of the window.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/controller/ThemeController.h"

#include "gui/theme/Appearance.h"
#include "core/settings/IntegerValue.h"
#include "core/settings/Settings.h"
#include "core/settings/WorkingFolders.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QtDebug>

void AppDelegate::startUpFatal(const QString& informative, const QString& why)
{
    showAlert(QStringLiteral("Error"), why.isEmpty() ? informative : informative + QStringLiteral("\n\n") + why,
              {QStringLiteral("Close")}, AlertStyle::Critical);
    Terminate_App();
}

void AppDelegate::createWorkingFolder(const QString& path, const QString& informative)
{
    settleWorkingFolderLink(path, informative);
    if (entryExists(path))
        return;
    if (const std::optional<QString> why = makeFolder(path))
        startUpFatal(informative, *why);
}

void AppDelegate::settleWorkingFolderLink(const QString& path, const QString& informative)
{
    // A working folder is emptied at every start and around every job. One that is a link to
    // a folder would lead that emptying to whatever it points at, so the link itself is taken
    // away (what it points at is not touched) and a folder of our own is made in its place.
    // A link that leads nowhere is left: no folder can be made there, which stops the start.
    if (!isSymbolicLink(path) || !QFileInfo(path).isDir())
        return;
    const QString target = QFile::symLinkTarget(path);
    if (QFile link(path); !link.remove())
        startUpFatal(informative, QStringLiteral("Could not remove the link %1: %2").arg(path, link.errorString()));
    if (const std::optional<QString> why = makeFolder(path))
        startUpFatal(informative, *why);
    qWarning().noquote() << QStringLiteral("The working folder %1 was a symbolic link to %2; the link was replaced "
                                           "by a folder of its own, and nothing at %2 was touched.")
                                .arg(path, target);
}

void AppDelegate::startUp()
{
    // 1
    st.debugModeOn = false;
    st.videoOutputFormat = QString("");
    st.audioOutputFormat = QString("");
    st.selectedDrive = QStringLiteral("1");
    st.windowProgress.reset();
    st.windowUniqueProgress.reset();
    if (st.menuitemDebugMode)
        st.menuitemDebugMode->setChecked(false);

    // 2, 3
    const QString documents = documentsFolder();
    st.outputWorkingFolder = appendPathComponent(documents, "/Tarnovix/");
    st.audioWorkingFolder = appendPathComponent(documents, "/TarnovixAudio");
    st.videoWorkingFolder = appendPathComponent(documents, "/TarnovixVideo");
    st.dataWorkingFolder = appendPathComponent(documents, "/TarnovixData");

    // 4: a first run is one that finds nothing at all at the general folder's path.
    settleWorkingFolderLink(st.outputWorkingFolder, QStringLiteral("Error #0008. Application will exit."));
    if (!entryExists(st.outputWorkingFolder)) {
        if (const std::optional<QString> why = makeFolder(st.outputWorkingFolder))
            startUpFatal(QStringLiteral("Error #0008. Application will exit."), *why);
        st.videoOutputFormat = QStringLiteral("0");
        Settings::storeText(SettingsKeys::videoFormat, st.videoOutputFormat);
        st.audioOutputFormat = QStringLiteral("0");
        Settings::storeText(SettingsKeys::audioFormat, st.audioOutputFormat);
    }

    // 5: tested at every start.
    createWorkingFolder(st.audioWorkingFolder, QStringLiteral("Error #0009. Application will exit."));
    createWorkingFolder(st.videoWorkingFolder, QStringLiteral("Error #000a. Application will exit."));
    createWorkingFolder(st.dataWorkingFolder, QStringLiteral("Error #000b. Application will exit."));

    // 6
    RemoveAllContentInFolder(st.outputWorkingFolder);
    RemoveAllContentInFolder(st.audioWorkingFolder);
    RemoveAllContentInFolder(st.videoWorkingFolder);
    RemoveAllContentInFolder(st.dataWorkingFolder);

    // 7: a missing setting leaves the field without a value (PAL, MPEG-2 audio).
    st.videoOutputFormat = Settings::readText(SettingsKeys::videoFormat).value_or(QString());
    st.audioOutputFormat = Settings::readText(SettingsKeys::audioFormat).value_or(QString());

    // 8
    st.arrayOpticalMediaDrives.clear();
    Load_List_Of_Optical_Drives();

    // 9
    m_mediaList.clear();
    m_dataList.clear();

    // 10
    st.sffmpegPath = ffmpegResourcePath();

    // 11: the chosen kind button is drawn with its frame; the others keep the layout's look.
    st.audioKindCode = 0;
    st.btnAudioCD->setFlat(false);
    st.videoKindCode = 0;
    st.btnVideoDVD->setFlat(false);
    st.dataKindCode = 0;
    st.btnDataCD->setFlat(false);

    // 12
    st.tabviewMain->setCurrentIndex(0);
    st.btnBurn->setText(QStringLiteral("Burn Audio CD"));

    // 13
    st.col1Ascending = true;
    st.col2Ascending = false;
    st.col3Ascending = false;
    st.col4Ascending = false;

    // 14
    st.spaceoccupiedviewControl->setPercentage(0);
    // The totals beside the gauge show the empty list's figures from the start.
    PaintSpaceOccupiedControl();

    // 15
    st.typeOfNewDisc = 1;

    // 16, 17: the alternating rows and the five colours
    m_theme->readStored();

    // 18
    m_theme->applyAtStartUp();

    // 19
    st.window->setWindowTitle(QStringLiteral("Tarnovix"));
    st.window->show();
    st.window->raise();
    st.window->activateWindow();
}
