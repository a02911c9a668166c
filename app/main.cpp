#include "app/Application.h"
#include "core/compilation/OpenedItems.h"
#include "gui/widgets/SymbolicIcons.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quillanbrook");
    QApplication::setApplicationName("Tarnovix");
    QApplication::setApplicationDisplayName("Tarnovix");
    QApplication::setDesktopFileName("tarnovix");
    QApplication::setWindowIcon(applicationIcon());
    // Closing the main window ends the program; so does closing the last window.
    QApplication::setQuitOnLastWindowClosed(true);

    Application application;
    application.startUp();
    // What the desktop asks to open ("tarnovix %U"); Qt has taken its own options out. It goes
    // onto a list once the window is up, from the event loop.
    // Names that are not UTF-8 keep their bytes.
    const QStringList given = argumentsOf(argc, argv);
    const QString workingFolder = QDir::currentPath();
    if (!given.isEmpty())
        QTimer::singleShot(0, &application,
                           [&application, given, workingFolder] { application.openItems(given, workingFolder); });
    const int status = app.exec();
    application.aboutToQuit();
    return status;
}
