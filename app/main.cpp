#include "app/AppDelegate.h"
#include "ui/SymbolicIcons.h"

#include <QApplication>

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

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    const int status = app.exec();
    delegate.applicationWillTerminate();
    return status;
}
