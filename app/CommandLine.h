#pragma once
// What the program is told on its command line: files to open (paths or file:// addresses, as
// the desktop entry's "tarnovix %U" gives them), --help, --version, and the options of Qt's
// own that QApplication takes (-reverse, -platform name, -style name...). It is read from the
// raw arguments before there is any application object, so that --help, --version and a
// refused option answer without a display.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QStringList files;  // the files and folders to open, their bytes kept (compilation/PathBytes.h)
    QString answer;     // Help, Version: the text for standard output; Refuse: the line for standard error
};

CommandLine readCommandLine(int argc, char* const argv[]);

// The exit status of a refused command line.
constexpr int refusedCommandLineStatus = 2;
