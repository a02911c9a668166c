// The command lines of the three programs: what tarnovix takes from its arguments (files, Qt's
// own options, "--", names of any bytes), and --help, --version and a wrong option answered by
// the real programs without a display.

#include "app/CommandLine.h"
#include "core/compilation/PathBytes.h"
#include "support/TestHome.h"

#include <QProcess>
#include <QtTest>

#include <vector>

using namespace testsupport;

// Checks argument handling at two levels: readCommandLine() as a plain function on argument arrays
// built in memory, and the built programs from outside, by exit status and output streams. Both
// tests are table-driven: Qt Test calls the slot ending in _data to fill the rows, then runs the
// slot of the same name once per row, where QFETCH takes the columns by name and type. The rows
// share no state, so they may be added or reordered. The declaration below lets the enum be a
// column of such a table.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void argumentsRead_data();
    void argumentsRead();
    void programsAnswer_data();
    void programsAnswer();
};

void TestCommandLine::argumentsRead_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("answer");  // a part of it
    using A = CommandLine::Action;
    using L = QList<QByteArray>;
    QTest::newRow("nothing") << L{} << A::Run << QStringList{} << "";
    // File addresses come back as they were typed: the %20 is still there, so decoding is not part
    // of reading the command line.
    QTest::newRow("paths and addresses") << L{"a.mp3", "/tmp/b", "file:///tmp/c%20d.wav"} << A::Run
                                         << QStringList{"a.mp3", "/tmp/b", "file:///tmp/c%20d.wav"} << "";
    // -platform and -display take the next argument as their value, and that value has to be
    // passed over with them, or "offscreen" and ":0" would turn up among the files. -style=fusion
    // carries its value in the same argument.
    QTest::newRow("Qt's options are left to Qt")
        << L{"-reverse",          "-platform", "offscreen", "a.mp3", "-style=fusion",
             "--qwindowgeometry", "10x10+0+0", "-display",  ":0",    "b"}
        << A::Run << QStringList{"a.mp3", "b"} << "";
    // After "--" even --help is a file name, so the action stays Run.
    QTest::newRow("-- ends the options") << L{"--", "-x.mp3", "--help", "-"} << A::Run
                                         << QStringList{"-x.mp3", "--help", "-"} << "";
    QTest::newRow("a name that is not UTF-8")
        << L{"t\xff\xfe.wav"} << A::Run << QStringList{pathFromBytes("t\xff\xfe.wav")} << "";
    QTest::newRow("--help") << L{"a.mp3", "--help"} << A::Help << QStringList{"a.mp3"} << "Usage: tarnovix";
    // "offscreen" is consumed as the value of -platform and does not end up in the files; -h is
    // still seen behind it.
    QTest::newRow("-h after Qt's") << L{"-platform", "offscreen", "-h"} << A::Help << QStringList{} << "--version";
    QTest::newRow("-v") << L{"-v"} << A::Version << QStringList{} << "tarnovix " TARNOVIX_VERSION "\n";
    // The files column of a refusing row is a filler, as the test does not compare files on
    // Refuse.
    QTest::newRow("unknown long") << L{"--foo", "a.mp3"} << A::Refuse << QStringList{}
                                  << "tarnovix: unknown option --foo; see tarnovix --help\n";
    QTest::newRow("unknown short") << L{"-x"} << A::Refuse << QStringList{} << "unknown option -x;";
    // The semicolon in the expected text pins where the reported name ends: --foo=1 is reported as
    // --foo, without its value.
    QTest::newRow("unknown with a value") << L{"--foo=1"} << A::Refuse << QStringList{} << "unknown option --foo;";
    // -platform is the last argument here, so there is nothing left to be its value.
    QTest::newRow("Qt's option without its value") << L{"a", "-platform"} << A::Refuse << QStringList{} << "-platform";
}

void TestCommandLine::argumentsRead()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QStringList, files);
    QFETCH(QString, answer);
    QByteArray program("tarnovix");
    std::vector<char*> argv{program.data()};
    // The loop takes references to the fetched copy, not copies of the elements: argv keeps raw
    // pointers into these buffers, so the list must outlive the call and stay unchanged until
    // then.
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    // As in a real main(), argv ends with a null pointer that argc does not count: for {"-v"} the
    // vector holds three pointers and argc is 2.
    argv.push_back(nullptr);
    const CommandLine line = readCommandLine(int(argv.size() - 1), argv.data());
    QCOMPARE(line.action, action);
    if (action != CommandLine::Action::Refuse)
        QCOMPARE(line.files, files);
    QVERIFY2(line.answer.contains(answer), qPrintable(line.answer));
    // A refusal is one line of text, closed by its newline.
    if (action == CommandLine::Action::Refuse)
        QCOMPARE(line.answer.count('\n'), 1);
}

void TestCommandLine::programsAnswer_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // a part of standard error
    const QString tarnovix = QStringLiteral(TARNOVIX_PROGRAM);
    const QString drutil = buildResources() + "/drutil";
    const QString hdiutil = buildResources() + "/hdiutil";
    QTest::newRow("tarnovix --help") << tarnovix << QStringList{"--help"} << 0 << "Usage: tarnovix"
                                     << "";
    QTest::newRow("tarnovix -h") << tarnovix << QStringList{"-h"} << 0 << "Usage: tarnovix"
                                 << "";
    QTest::newRow("tarnovix --version") << tarnovix << QStringList{"--version"} << 0
                                        << "tarnovix " TARNOVIX_VERSION "\n"
                                        << "";
    QTest::newRow("tarnovix -v") << tarnovix << QStringList{"-v"} << 0 << "tarnovix " TARNOVIX_VERSION "\n"
                                 << "";
    QTest::newRow("tarnovix --foo") << tarnovix << QStringList{"--foo"} << 2 << ""
                                    << "tarnovix: unknown option --foo; see tarnovix --help\n";
    QTest::newRow("tarnovix -x file") << tarnovix << QStringList{"-x", "a.mp3"} << 2 << ""
                                      << "unknown option -x;";
    QTest::newRow("drutil --help") << drutil << QStringList{"--help"} << 0 << "usage: drutil list"
                                   << "";
    QTest::newRow("drutil -h") << drutil << QStringList{"-h"} << 0 << "usage: drutil list"
                               << "";
    // The version of libburn follows on the second line; the expected text stops before it, so the
    // row does not depend on the installed library.
    QTest::newRow("drutil version") << drutil << QStringList{"version"} << 0 << "drutil " TARNOVIX_VERSION "\nlibburn "
                                    << "";
    QTest::newRow("drutil wrong") << drutil << QStringList{"--bogus"} << 2 << ""
                                  << "usage: drutil list";
    QTest::newRow("hdiutil --help") << hdiutil << QStringList{"--help"} << 0 << "usage: hdiutil makehybrid"
                                    << "";
    QTest::newRow("hdiutil -h") << hdiutil << QStringList{"-h"} << 0 << "usage: hdiutil makehybrid"
                                << "";
    // No arguments at all count as wrong use: the same usage text as for --help, but on standard
    // error and with status 2.
    QTest::newRow("hdiutil nothing") << hdiutil << QStringList{} << 2 << ""
                                     << "usage: hdiutil makehybrid";
}

void TestCommandLine::programsAnswer()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // No display and no platform to fall back on: a program that made a window would fail here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    QProcess p;
    p.setProcessEnvironment(env);
    // A program that reads its standard input gets the end of it at once instead of waiting for
    // the time limit.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    // This is also false when the program could not be started, so a wrong path in the table fails
    // here.
    QVERIFY(p.waitForFinished(60000));
    const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    // An empty expectation is the stricter one: the stream must be silent. That keeps help off
    // standard error and refusals off standard output.
    if (out.isEmpty())
        QVERIFY2(stdOut.isEmpty(), qPrintable(stdOut));
    else
        QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    if (err.isEmpty())
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    else
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
}

// Makes a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
