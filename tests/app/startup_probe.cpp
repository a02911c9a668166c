// Runs the real start-up in a process of its own and prints what came of it, one "key=value"
// a line, so that a test can run it as a first, second or failing start in a HOME it prepared.
// Every message box is answered with its first button and printed as an ALERT line (its new
// lines as "\n"). With
// --sheet it goes on to a request made while a sheet is up (SheetRequests.h). With --open, the
// arguments after it are opened as the program opens what it is given, and the lists printed
// once their adding has ended.

#include "SheetRequests.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"

#include "gui/controller/AppDelegate.h"
#include "gui/controller/ThemeController.h"
#include "gui/theme/Appearance.h"
#include "core/compilation/OpenedItems.h"
#include "core/compilation/PathBytes.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

static void print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

static QString orNone(const QString& s) { return s.isNull() ? QStringLiteral("<none>") : s; }

static QString colour(const ColorRGBA& c)
{
    return QString::asprintf("%.17g %.17g %.17g %.17g", c.red, c.green, c.blue, c.alpha);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = argumentsOf(argc, argv);  // as the program reads them
    setResourceFolder(qEnvironmentVariable("TARNOVIX_BUILD_RESOURCES"));
    // Every burn starts with the options its sheet would offer as they stand.
    AppDelegate::setBurnOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest& r) {
        // One line a box: its new lines are printed as "\n".
        print(QString("ALERT\t" + r.message + "\t" + r.informative + "\t" + r.buttons.join('|')).replace('\n', "\\n"));
        return 0;
    });

    AppDelegate d;
    d.startUp();
    // Let the follow-up timers of the theme fire, however busy the machine is.
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!d.theme()->followUpsPending())
            wait.quit();
    });
    poll.start(20);
    QTimer::singleShot(30000, &wait, &QEventLoop::quit);
    wait.exec();

    print("STARTED");
    print("s_Output_Folder=" + d.outputWorkingFolder());
    print("s_Audio_Folder=" + d.audioWorkingFolder());
    print("s_Video_Folder=" + d.videoWorkingFolder());
    print("s_Data_Folder=" + d.dataWorkingFolder());
    print("s_Video_Output_Format=" + orNone(d.videoOutputFormat()));
    print("s_Audio_Output_Format=" + orNone(d.audioOutputFormat()));
    print("s_Current_Drive_Number=" + d.selectedDrive());
    print("sffmpegPath=" + orNone(d.sffmpegPath()));
    print(QString("m_b_Debug_Mode=%1").arg(d.debugModeOn()));
    print(QString("debugChecked=%1").arg(d.menuitemDebugMode()->isChecked()));
    print(QString("b_List_Alternating_Rows=%1").arg(d.theme()->alternatingRows()));
    print(QString("i_Type_of_New_Disc=%1").arg(d.typeOfNewDisc()));
    print(QString("kinds=%1 %2 %3").arg(d.audioKindCode()).arg(d.videoKindCode()).arg(d.dataKindCode()));
    print(QString("bordered=%1%2%3%4%5%6%7%8")
              .arg(!d.btnAudioCD()->isFlat()).arg(!d.btnMP3CD()->isFlat()).arg(!d.btnMP3DVD()->isFlat())
              .arg(!d.btnVideoDVD()->isFlat()).arg(!d.btnVideoBluray()->isFlat())
              .arg(!d.btnDataCD()->isFlat()).arg(!d.btnDataDVD()->isFlat()).arg(!d.btnDataBluray()->isFlat()));
    print(QString("sortFlags=%1%2%3%4").arg(d.col1Ascending()).arg(d.col2Ascending())
              .arg(d.col3Ascending()).arg(d.col4Ascending()));
    print(QString("tab=%1").arg(d.tabviewMain()->currentIndex()));
    print("tabIdentifier=" + d.tabviewMain()->currentWidget()->property("identifier").toString());
    print("burnTitle=" + d.btnBurn()->text());
    print("windowTitle=" + d.window()->windowTitle());
    print(QString("windowVisible=%1").arg(d.window()->isVisible()));
    print(QString("tableAlternating=%1").arg(d.tableviewAudioFiles()->alternatingRowColors()));
    print("tableBackground=" + d.tableviewAudioFiles()->palette().color(QPalette::Base).name());
    print("colorTableBackground=" + colour(d.theme()->tableBackground()));
    print("colorTableForeground=" + colour(d.theme()->tableForeground()));
    print("colorToolbar=" + colour(d.theme()->toolbar()));
    print("colorBottomBar=" + colour(d.theme()->bottomBar()));
    print("colorSpaceOccupiedBar=" + colour(d.theme()->spaceOccupiedBar()));
    print(QString("drives=%1").arg(d.arrayOpticalMediaDrives().size()));

    if (const qsizetype at = args.indexOf("--open"); at >= 0) {
        d.openItems(args.mid(at + 1), QDir::currentPath());
        QEventLoop adding;
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, &adding, [&] {
            if (!d.windowUniqueProgress())
                adding.quit();
        });
        done.start(20);
        QTimer::singleShot(120000, &adding, &QEventLoop::quit);
        adding.exec();
        print("openedTab=" + d.tabviewMain()->currentWidget()->property("identifier").toString());
        QStringList media, data;
        for (const MediaFile& f : d.mediaList().files())
            media << f.filePath;
        for (const DataItem& f : d.dataList().folders())
            data << f.path + (f.isFile ? " (file)" : "");
        print("mediaList=" + media.join('|'));
        print("dataList=" + data.join('|'));
        // The paths' bytes, in hex: what a name that is not UTF-8 keeps.
        const auto hexes = [](const QStringList& paths) {
            QStringList h;
            for (const QString& p : paths)
                h << QString::fromLatin1(bytesOfPath(p).toHex());
            return h.join('|');
        };
        print("mediaBytes=" + hexes(media));
        // The rows the table of the tab on view shows.
        const QString tab = d.tabviewMain()->currentWidget()->property("identifier").toString();
        const QTableView* table = tab == "1"   ? d.tableviewAudioFiles()
                                  : tab == "2" ? d.tableviewVideoFiles()
                                               : d.tableviewDataFolders();
        print(QString("shownRows=%1").arg(table->model()->rowCount()));
        return 0;
    }

    if (const qsizetype at = args.indexOf("--sheet"); at >= 0) {
        // What a sheet does with Escape, the Quit keys and the window system's close requests.
        auto value = [&args](const char* option) { return args.value(args.indexOf(option) + 1); };
        return runSheetRequest(d, {args.value(at + 1), value("--request"), value("--media"), value("--folder")});
    }
    return 0;
}
