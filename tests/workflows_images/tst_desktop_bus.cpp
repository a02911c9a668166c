// What the desktop hears of a job, on a session bus of the test's own (dbus-daemon) with a
// tiny notification service that records its calls: a notification when a job ends while the
// main window is not active, none while it is, and the job's percent on the taskbar entry.
// Without a bus every job ends as it always did.

#include "UserScript.h"

#include "support/WholeApplication.h"
#include "gui/controller/DiscToolsController.h"
#include "core/tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

// The notification service: owns org.freedesktop.Notifications and keeps every call.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName, icon, summary, body;
        QVariantMap hints;
    };
    QList<Call> calls;
public slots:
    // NOLINTNEXTLINE(readability-identifier-naming): the D-Bus method Notify
    uint Notify(const QString& appName, uint, const QString& icon, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int)
    {
        calls.append({appName, icon, summary, body, hints});
        return uint(calls.size());
    }
};

// Every com.canonical.Unity.LauncherEntry Update seen on the bus.
class LauncherWatch : public QObject {
    Q_OBJECT
public:
    struct Update {
        QString app;
        double progress = -1;
        bool visible = false;
    };
    QList<Update> updates;
public slots:
    void update(const QString& app, const QVariantMap& properties)
    {
        updates.append(
            {app, properties.value("progress", -1).toDouble(), properties.value("progress-visible").toBool()});
    }
};

class TestDesktopBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobsEndAsBeforeWithoutABus();
    void notificationOnlyWhileTheWindowIsNotActive();
    void failureIsNotifiedAsUrgent();
    void percentOnTheTaskbarEntry();
    void cleanupTestCase();

private:
    void startBus();
    void eraseBlank(bool away);
    void awayWhileTheJobRuns();
    void showMainWindowActive();

    std::unique_ptr<UserScript> m_user;
    std::unique_ptr<Application> m_app;
    QString m_drive;
    QProcess m_daemon;
    std::optional<QDBusConnection> m_stub;
    NotificationService m_service;
    LauncherWatch m_launcher;
    QWidget m_elsewhere;  // another window of the desktop, which takes the focus
};

void TestDesktopBus::initTestCase()
{
    m_drive = platformtest::makeVirtualDrive("bus", "CD-RW blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_drive.toUtf8());
    // No session bus at first: an address where none listens.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + QDir::homePath() + "/no-bus-here").toUtf8());
    setResourceFolder(buildResources());
    m_user = std::make_unique<UserScript>();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_elsewhere.resize(200, 100);
}

void TestDesktopBus::init() { m_user->clear(); }

void TestDesktopBus::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    m_app->jobs()->closeEndWindow();
}

void TestDesktopBus::cleanupTestCase()
{
    m_app.reset();
    m_user.reset();
    if (m_stub)
        QDBusConnection::disconnectFromBus("stub");
    m_daemon.kill();
    m_daemon.waitForFinished();
}

void TestDesktopBus::startBus()
{
    // A bus with no activatable services, so that no notification daemon of the machine comes up.
    const QString config = QDir::homePath() + "/session-bus.conf";
    writeFile(config, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                      "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    m_daemon.start(TARNOVIX_DBUS_DAEMON, {"--config-file=" + config, "--nofork", "--print-address=1"});
    QVERIFY(m_daemon.waitForStarted());
    while (!m_daemon.canReadLine())
        QVERIFY2(m_daemon.waitForReadyRead(30000), "dbus-daemon printed no address");
    const QByteArray address = m_daemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    m_stub = QDBusConnection::connectToBus(QString::fromUtf8(address), "stub");
    QVERIFY(m_stub->isConnected());
    QVERIFY(m_stub->registerObject("/org/freedesktop/Notifications", &m_service, QDBusConnection::ExportAllSlots));
    QVERIFY(m_stub->registerService("org.freedesktop.Notifications"));
    QVERIFY(m_stub->connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &m_launcher,
                            SLOT(update(QString, QVariantMap))));
}

void TestDesktopBus::showMainWindowActive()
{
    m_elsewhere.hide();
    m_app->mainWindow()->show();
    m_app->mainWindow()->activateWindow();
    QTRY_VERIFY(m_app->mainWindow()->isActiveWindow());
}

// The busy window comes up active; the user then turns to another window, at the job's first
// report, while the drive utility still runs.
void TestDesktopBus::awayWhileTheJobRuns()
{
    QVERIFY(m_app->jobs()->currentJob());
    auto turnAway = [this] {
        if (!m_elsewhere.isVisible()) {
            m_elsewhere.show();
            // At once, not when the window system gets round to it: the job may end first.
            QApplication::setActiveWindow(&m_elsewhere);
        }
    };
    connect(m_app->jobs()->currentJob(), &DiscJob::phaseChanged, &m_elsewhere, turnAway);
    connect(m_app->jobs()->currentJob(), &DiscJob::logLine, &m_elsewhere, turnAway);
}

void TestDesktopBus::eraseBlank(bool away)
{
    showMainWindowActive();
    putDisc(m_drive, "CD-RW blank");
    QSignalSpy ended(m_app->jobs(), &JobPresenter::jobEnded);
    m_app->discTools()->eraseQuick();
    QVERIFY(waitForTheDrive(*m_app));
    QVERIFY(m_app->jobs()->isRunning());
    if (away)
        awayWhileTheJobRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*m_app));
    m_app->jobs()->closeEndWindow();
}

void TestDesktopBus::jobsEndAsBeforeWithoutABus()
{
    QSignalSpy ended(m_app->jobs(), &JobPresenter::jobEnded);
    eraseBlank(true);
    QCOMPARE(ended.size(), 1);
    QVERIFY(ended[0][0].value<JobResult>().done());
    QVERIFY(!m_app->mainWindow()->isActiveWindow());
    QCOMPARE(platformtest::readMedium(m_drive), QString("CD-RW blank"));
}

void TestDesktopBus::notificationOnlyWhileTheWindowIsNotActive()
{
    startBus();
    eraseBlank(false);
    QSignalSpy ended(m_app->jobs(), &JobPresenter::jobEnded);
    eraseBlank(true);
    QCOMPARE(ended.size(), 1);
    const JobResult result = ended[0][0].value<JobResult>();
    // Calls from one connection arrive in order: one call means the first job sent none.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.calls.size(), 1, 30000);
    const NotificationService::Call& call = m_service.calls[0];
    QCOMPARE(call.appName, QString("Tarnovix"));
    QCOMPARE(call.icon, QString("tarnovix"));
    QCOMPARE(call.summary, result.summary);
    QVERIFY2(call.summary.contains("CD-RW") && call.summary.contains("erased"), qPrintable(call.summary));
    QCOMPARE(call.hints.value("desktop-entry").toString(), QString("tarnovix"));
    QCOMPARE(call.hints.value("urgency").toInt(), 1);
}

void TestDesktopBus::failureIsNotifiedAsUrgent()
{
    QVERIFY(m_stub);
    showMainWindowActive();
    m_service.calls.clear();
    // What the drive holds is no plain file: the erase fails with the utility's line.
    putDisc(m_drive, "DVD+RW closed");
    QVERIFY(QDir().mkpath(m_drive + "/disc.iso"));
    const auto removeIt = qScopeGuard([this] { QDir().rmdir(m_drive + "/disc.iso"); });
    QSignalSpy ended(m_app->jobs(), &JobPresenter::jobEnded);
    m_app->discTools()->eraseFull();
    QVERIFY(waitForTheDrive(*m_app));
    awayWhileTheJobRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QVERIFY(jobIsOver(*m_app));
    QCOMPARE(m_user->boxMessages(), QStringList{"The disc was not erased."});
    QTRY_COMPARE_WITH_TIMEOUT(m_service.calls.size(), 1, 30000);
    QCOMPARE(m_service.calls[0].summary, QString("The disc was not erased."));
    QCOMPARE(m_service.calls[0].body, m_user->alerts[0].informative.section('\n', 0, 0).trimmed());
    QCOMPARE(m_service.calls[0].hints.value("urgency").toInt(), 2);
}

void TestDesktopBus::percentOnTheTaskbarEntry()
{
    QVERIFY(m_stub);
    m_launcher.updates.clear();
    m_service.calls.clear();
    eraseBlank(false);
    // The job's end clears the entry: the last update hides the bar, the ones before show a
    // fraction of the whole that never goes back.
    QTRY_VERIFY_WITH_TIMEOUT(!m_launcher.updates.isEmpty() && !m_launcher.updates.last().visible, 30000);
    QVERIFY2(m_launcher.updates.size() >= 2, "no progress was shown before the end");
    double last = 0;
    for (qsizetype i = 0; i < m_launcher.updates.size(); ++i) {
        const LauncherWatch::Update& u = m_launcher.updates[i];
        QCOMPARE(u.app, QString("application://tarnovix.desktop"));
        QCOMPARE(u.visible, i + 1 < m_launcher.updates.size());
        if (!u.visible)
            break;
        QVERIFY(u.progress >= last && u.progress <= 1.0);
        last = u.progress;
    }
    QCOMPARE(last, 1.0);
}

QTEST_MAIN(TestDesktopBus)
#include "tst_desktop_bus.moc"
