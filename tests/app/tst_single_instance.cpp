// One program a session: on a session bus of the test's own, a running program (the probe,
// which owns the name as the program does) takes what later starts of the real program are
// given and comes up, and those starts end without a window of their own.

#include "core/compilation/PathBytes.h"
#include "support/TestHome.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laterStartsHandOverToTheRunningOne();
    void cleanupTestCase();

private:
    // The probe's newest STATE line once it holds `part`; empty if it never does.
    QString stateWith(const QString& part);
    ToolResult start(const QStringList& shellArguments);

    QProcess m_bus;
    QProcess m_first;
    QProcessEnvironment m_env;
    QString m_output;
};

void TestSingleInstance::initTestCase()
{
    // A bus of the test's own: tests that run beside it never see it.
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon (package dbus-daemon) is needed");
    QVERIFY(m_bus.waitForReadyRead(30000));
    const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY2(address.startsWith("unix:"), qPrintable(address));

    const QString drive = makeDir("drive");
    writeFile(drive + "/medium", "CD-R blank\n");
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    m_env.insert("TARNOVIX_VIRTUAL_DRIVES", drive);
    m_env.insert("QT_QPA_PLATFORM", "offscreen");

    m_first.setProcessEnvironment(m_env);
    m_first.setProcessChannelMode(QProcess::MergedChannels);
    m_first.setWorkingDirectory(home());
    m_first.start(STARTUP_PROBE, {"--serve"});
    QVERIFY(m_first.waitForStarted());
    QVERIFY2(!stateWith("minimized=1").isEmpty(), qPrintable(m_output));
}

QString TestSingleInstance::stateWith(const QString& part)
{
    QDeadlineTimer patience(120000);
    while (!patience.hasExpired()) {
        m_output += QString::fromUtf8(m_first.readAll());
        const QStringList states = m_output.split('\n').filter(QRegularExpression("^STATE "));
        if (!states.isEmpty() && states.last().contains(part) && m_output.contains("SERVING"))
            return states.last();
        if (m_first.state() == QProcess::NotRunning)
            return {};
        m_first.waitForReadyRead(100);
    }
    return {};
}

// The real program, from a shell so that a name may be given by its bytes (printf's \ooo in an
// argument that holds a backslash; the others as they are).
ToolResult TestSingleInstance::start(const QStringList& shellArguments)
{
    QString script = QStringLiteral("cd \"$HOME\" && exec \"$0\"");
    for (const QString& argument : shellArguments)
        script += argument.contains('\\') ? QStringLiteral(" \"$(printf '%1')\"").arg(argument)
                                          : QStringLiteral(" '%1'").arg(argument);
    return run("/bin/sh", {"-c", script, TARNOVIX_PROGRAM}, m_env, 120000);
}

void TestSingleInstance::laterStartsHandOverToTheRunningOne()
{
    // Without files: the running one's window comes up out of the taskbar.
    const ToolResult bare = start({});
    QVERIFY2(bare.exitCode == 0, qPrintable(bare.output));
    QVERIFY2(!stateWith("minimized=0").isEmpty(), qPrintable(m_output));

    // With files, relative to where the later start was, one of them named after "--" as an
    // option would be, one by bytes that are not UTF-8: they reach the Audio list as given.
    makeTone("tone.wav", 1.0);
    makeTone("-x.wav", 1.0);
    const QByteArray foreign = QByteArray("t\xff.wav");
    const ToolResult copy =
        run("/bin/sh", {"-c", "cd \"$HOME\" && cp tone.wav \"$(printf 't\\377.wav')\"", "sh"}, m_env);
    QCOMPARE(copy.exitCode, 0);
    const ToolResult given = start({"tone.wav", "--", "-x.wav", "t\\377.wav"});
    // The later start ended by itself, having handed everything over: it made no window.
    QVERIFY2(given.exitCode == 0, qPrintable(given.output));
    QVERIFY2(!given.output.contains("did not take"), qPrintable(given.output));
    const QStringList hexes{bytesOfPath(home() + "/tone.wav").toHex(), bytesOfPath(home() + "/-x.wav").toHex(),
                            (home().toUtf8() + "/" + foreign).toHex()};
    const QString state = stateWith("media=" + hexes.join('|') + " ");
    QVERIFY2(!state.isEmpty(), qPrintable(m_output.right(2000) + "\nwanted media=" + hexes.join('|')));
    QVERIFY2(state.contains("adding=0"), qPrintable(state));
}

void TestSingleInstance::cleanupTestCase()
{
    for (QProcess* p : {&m_first, &m_bus}) {
        p->terminate();
        if (!p->waitForFinished(10000))
            p->kill();
        p->waitForFinished();
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
