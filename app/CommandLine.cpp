#include "app/CommandLine.h"

#include "core/compilation/PathBytes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Qt's own options, which QApplication takes out of the arguments itself (QGuiApplication's,
// QApplication's and the X11 platform's). They are known here only so that they are not taken
// for files or refused; the help leaves them out.
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qdevel", "qdebug"};
const char* const qtValued[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
    "title",    "qwindowicon",        "icon",          "session", "display",         "name",     "visual",
    "style",    "stylesheet",         "qmljsdebugger"};

}  // namespace

CommandLine readCommandLine(int argc, char* const argv[])
{
    QCommandLineParser parser;
    // "-platform xcb" as Qt reads it, one word after a single dash; "--" ends the options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Burns audio, video and data discs, and images of them, on the drives of this computer."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Shows this help and ends."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Shows the program's version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : qtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtValued) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate(
            "CommandLine", "Files or folders to open, as paths or file:// addresses. The first one that is here "
                           "chooses where they go: an audio file the Audio list, a video file the Video list, a disc "
                           "image (.iso, .img, .cue) the ISO tab, anything else the Data list."),
        QStringLiteral("[files...]"));

    // The arguments by their bytes: a name that is not UTF-8 comes back as it was given.
    QStringList arguments{QStringLiteral("tarnovix")};
    for (int i = 1; i < argc; ++i)
        arguments << pathFromBytes(QByteArray(argv[i]));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refuse;
        // The option as it was typed ("--foo", "-x"); the parser knows it without its dashes.
        QString why = parser.errorText();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
            QString typed = QStringLiteral("--") + unknown.constFirst();
            for (const QString& argument : std::as_const(arguments)) {
                QString name = argument;
                while (name.startsWith(QLatin1Char('-')))
                    name.remove(0, 1);
                if (argument.startsWith(QLatin1Char('-')) &&
                    name.section(QLatin1Char('='), 0, 0) == unknown.constFirst()) {
                    typed = argument.section(QLatin1Char('='), 0, 0);
                    break;
                }
            }
            why = QCoreApplication::translate("CommandLine", "unknown option %1").arg(typed);
        }
        line.answer = QCoreApplication::translate("CommandLine", "tarnovix: %1; see tarnovix --help").arg(why) +
                      QLatin1Char('\n');
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        QString text = parser.helpText();
        // The usage line names the program as it is called from a shell, whatever path started it.
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        text.replace(0, end, QCoreApplication::translate("CommandLine", "Usage: tarnovix [options] [--] [files...]"));
        line.answer = text;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.answer = QStringLiteral("tarnovix " TARNOVIX_VERSION "\n");
    }
    line.files = parser.positionalArguments();
    return line;
}
