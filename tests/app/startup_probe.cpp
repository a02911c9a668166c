// Runs the real start-up in a process of its own and prints what came of it, one "key=value"
// a line, so that a test can run it as a first, second or failing start in a HOME it prepared.
// Every message box is answered with its first button and printed as an ALERT line (its new
// lines as "\n"). With
// --sheet it goes on to a request made while a sheet is up (SheetRequests.h). With --open, the
// arguments after it are opened as the program opens what it is given, and the lists printed
// once their adding has ended. With --serve it owns the application's name on the session bus
// as the program does, minimises its window and prints its state (the lists, the paths' bytes,
// whether the window is minimised) each time it changes, until it is ended. With --store it
// makes one change the program keeps ("video", "stripes" or "drive"), as the user makes it,
// lets the event loop take one more turn and then kills itself with SIGKILL.

#include "SheetRequests.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"

#include "support/WholeApplication.h"
#include "gui/controller/ThemeController.h"
#include "gui/theme/Appearance.h"
#include "core/compilation/OpenedItems.h"
#include "core/compilation/PathBytes.h"
#include "core/tools/ResourcePaths.h"
#include "gui/desktop/RunningInstance.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/ColorsDialog.h"
#include "gui/dialogs/VideoSettingsDialog.h"
#include "gui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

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

// Returns only when the change could not be made.
static int storeAndBeKilled(Application& d, const QString& what)
{
    MainWindow* window = d.mainWindow();
    const auto clickToolbar = [window](MainTab tab, const char* button) {
        window->tabAction(tab)->trigger();
        auto* b = window->findChild<QAbstractButton*>(QLatin1String(button));
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        return b != nullptr;
    };
    if (what == "video") {
        if (!clickToolbar(MainTab::Video, "toolbar_btn_Video_Settings") || !d.burning()->videoSettingsWindow())
            return 4;
        VideoSettingsDialog* sheet = d.burning()->videoSettingsWindow();
        QTest::mouseClick(sheet->radioVideoPal, Qt::LeftButton);
        QTest::mouseClick(sheet->radioAudioMPEG2, Qt::LeftButton);
        QTest::keyClick(sheet, Qt::Key_Return);
    } else if (what == "stripes") {
        if (!clickToolbar(MainTab::Tools, "toolbar_btn_Tools_Colors") || !d.theme()->colourSheet())
            return 4;
        ColorsDialog* sheet = d.theme()->colourSheet();
        QTest::mouseClick(sheet->checkAlternatingRows, Qt::LeftButton);
        QTest::mouseClick(sheet->btnOK, Qt::LeftButton);
    } else if (what == "drive") {
        window->driveSlot(1)->trigger();
    } else {
        return 4;
    }
    print("CHANGED");
    QCoreApplication::processEvents();
    ::kill(::getpid(), SIGKILL);
    return 5;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = argumentsOf(argc, argv);  // as the program reads them
    setResourceFolder(qEnvironmentVariable("TARNOVIX_BUILD_RESOURCES"));
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest& r) {
        // One line a box: its new lines are printed as "\n".
        print(QString("ALERT\t" + r.message + "\t" + r.informative + "\t" + r.buttons.join('|')).replace('\n', "\\n"));
        return 0;
    });

    // As the program does it: the name first, then the window.
    RunningInstance instance;
    const bool serving = args.contains("--serve");
    if (serving && instance.claimOrHandOver({}) != RunningInstance::Start::First) {
        print("NOT_FIRST");
        return 3;
    }

    Application d;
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
    print("s_Output_Folder=" + d.session().outputFolder);
    print("s_Audio_Folder=" + d.session().audioFolder);
    print("s_Video_Folder=" + d.session().videoFolder);
    print("s_Data_Folder=" + d.session().dataFolder);
    print(QString("videoStandard=%1").arg(d.session().video.ntsc() ? "NTSC" : "PAL"));
    print(QString("videoSound=%1").arg(d.session().video.ac3() ? "AC-3" : "MPEG-2"));
    print("s_Current_Drive_Number=" + d.drives()->currentDrive());
    print("sffmpegPath=" + orNone(d.session().ffmpegPath));
    print(QString("m_b_Debug_Mode=%1").arg(d.session().debugMode));
    print(QString("debugChecked=%1").arg(d.mainWindow()->debugModeAction()->isChecked()));
    print(QString("b_List_Alternating_Rows=%1").arg(d.theme()->alternatingRows()));
    print(QString("i_Type_of_New_Disc=%1").arg(d.tabs()->newDiscKindCode()));
    print(QString("kinds=%1 %2 %3")
              .arg(d.tabs()->kindOf(DiscTypeField::Audio).typeValue)
              .arg(d.tabs()->kindOf(DiscTypeField::Video).typeValue)
              .arg(d.tabs()->kindOf(DiscTypeField::Data).typeValue));
    print(QString("bordered=%1%2%3%4%5%6%7%8")
              .arg(!d.mainWindow()->kindButton(DiscKindId::AudioCD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::MP3CD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::MP3DVD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::VideoDVD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::VideoBluray)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::DataCD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::DataDVD)->isFlat())
              .arg(!d.mainWindow()->kindButton(DiscKindId::DataBluray)->isFlat()));
    print(QString("sortFlags=%1%2%3%4")
              .arg(d.lists()->sortDirections()[0])
              .arg(d.lists()->sortDirections()[1])
              .arg(d.lists()->sortDirections()[2])
              .arg(d.lists()->sortDirections()[3]));
    print(QString("tab=%1").arg(d.mainWindow()->tabs()->currentIndex()));
    print("tabIdentifier=" + d.mainWindow()->tabs()->currentWidget()->property("identifier").toString());
    print("burnTitle=" + d.mainWindow()->burnButton()->text());
    print("windowTitle=" + d.mainWindow()->windowTitle());
    print(QString("windowVisible=%1").arg(d.mainWindow()->isVisible()));
    print(QString("tableAlternating=%1").arg(d.mainWindow()->audioTable()->alternatingRowColors()));
    print("tableBackground=" + d.mainWindow()->audioTable()->palette().color(QPalette::Base).name());
    print("colorTableBackground=" + colour(d.theme()->tableBackground()));
    print("colorTableForeground=" + colour(d.theme()->tableForeground()));
    print("colorToolbar=" + colour(d.theme()->toolbar()));
    print("colorBottomBar=" + colour(d.theme()->bottomBar()));
    print("colorSpaceOccupiedBar=" + colour(d.theme()->spaceOccupiedBar()));
    print(QString("drives=%1").arg(d.drives()->drives().size()));

    if (const qsizetype at = args.indexOf("--store"); at >= 0)
        return storeAndBeKilled(d, args.value(at + 1));

    if (serving) {
        d.serve(instance);
        d.mainWindow()->setWindowState(Qt::WindowMinimized);
        QString shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &app, [&] {
            QStringList media;
            for (const MediaFile& f : d.mediaList().files())
                media << QString::fromLatin1(bytesOfPath(f.filePath).toHex());
            QStringList data;
            for (const DataItem& f : d.dataList().folders())
                data << QString::fromLatin1(bytesOfPath(f.path).toHex());
            const QString state = QString("STATE minimized=%1 adding=%2 media=%3 data=%4")
                                      .arg(d.mainWindow()->isMinimized())
                                      .arg(d.adding()->progressWindow() != nullptr)
                                      .arg(media.join('|'), data.join('|'));
            if (state != shown)
                print(shown = state);
        });
        watch.start(20);
        print("SERVING");
        return QApplication::exec();
    }

    if (const qsizetype at = args.indexOf("--open"); at >= 0) {
        d.openItems(args.mid(at + 1), QDir::currentPath());
        QEventLoop adding;
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, &adding, [&] {
            if (!d.adding()->progressWindow())
                adding.quit();
        });
        done.start(20);
        QTimer::singleShot(120000, &adding, &QEventLoop::quit);
        adding.exec();
        print("openedTab=" + d.mainWindow()->tabs()->currentWidget()->property("identifier").toString());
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
        const QString tab = d.mainWindow()->tabs()->currentWidget()->property("identifier").toString();
        const QTableView* table = tab == "1"   ? d.mainWindow()->audioTable()
                                  : tab == "2" ? d.mainWindow()->videoTable()
                                               : d.mainWindow()->dataTable();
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
