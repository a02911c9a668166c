#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "gui/desktop/RunningInstance.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // --help, --version and a wrong option answer before there is an application: no display,
    // no session bus.
    CommandLine line = readCommandLine(argc, argv);
    if (line.action == CommandLine::Action::Help || line.action == CommandLine::Action::Refuse) {
        // The answer in the user's language: a core application holds the translations, which
        // needs no display either.
        QCoreApplication core(argc, argv);
        installTranslations();
        line = readCommandLine(argc, argv);
    }
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version: std::fputs(line.answer.toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::Refuse:
        std::fputs(line.answer.toLocal8Bit().constData(), stderr);
        return refusedCommandLineStatus;
    case CommandLine::Action::Run: break;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quillanbrook");
    QApplication::setApplicationName("Tarnovix");
    QApplication::setApplicationDisplayName("Tarnovix");
    QApplication::setDesktopFileName("tarnovix");
    // Closing the main window ends the program; so does closing the last window.
    QApplication::setQuitOnLastWindowClosed(true);

    // What the desktop asks to open ("tarnovix %U"), names that are not UTF-8 with their bytes.
    // A program already running in the session takes it, and this start ends.
    const QString workingFolder = QDir::currentPath();
    RunningInstance instance;
    if (instance.claimOrHandOver(RunningInstance::urisOf(line.files, workingFolder)) == RunningInstance::Start::Handed)
        return 0;

    Application application;
    application.startUp();
    application.serve(instance);
    // The files go onto a list once the window is up, from the event loop.
    const QStringList given = line.files;
    if (!given.isEmpty())
        QTimer::singleShot(0, &application,
                           [&application, given, workingFolder] { application.openItems(given, workingFolder); });
    const int status = app.exec();
    application.aboutToQuit();
    return status;
}
