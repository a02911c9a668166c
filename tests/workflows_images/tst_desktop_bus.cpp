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
        updates.append({app, properties.value("progress", -1).toDouble(), properties.value("progress-visible").toBool()});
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

    std::unique_ptr<UserScript> user;
    std::unique_ptr<Application> d;
    QString drive;
    QProcess daemon;
    std::optional<QDBusConnection> stub;
    NotificationService service;
    LauncherWatch launcher;
    QWidget elsewhere;  // another window of the desktop, which takes the focus
};

void TestDesktopBus::initTestCase()
{
    drive = platformtest::makeVirtualDrive("bus", "CD-RW blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", drive.toUtf8());
    // No session bus at first: an address where none listens.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + QDir::homePath() + "/no-bus-here").toUtf8());
    setResourceFolder(buildResources());
    user = std::make_unique<UserScript>();
    d = std::make_unique<Application>();
    d->startUp();
    elsewhere.resize(200, 100);
}

void TestDesktopBus::init() { user->clear(); }

void TestDesktopBus::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!d->jobs()->isRunning(), 60000);
    d->jobs()->closeEndWindow();
}

void TestDesktopBus::cleanupTestCase()
{
    d.reset();
    user.reset();
    if (stub)
        QDBusConnection::disconnectFromBus("stub");
    daemon.kill();
    daemon.waitForFinished();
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
    daemon.start(TARNOVIX_DBUS_DAEMON, {"--config-file=" + config, "--nofork", "--print-address=1"});
    QVERIFY(daemon.waitForStarted());
    while (!daemon.canReadLine())
        QVERIFY2(daemon.waitForReadyRead(30000), "dbus-daemon printed no address");
    const QByteArray address = daemon.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    stub = QDBusConnection::connectToBus(QString::fromUtf8(address), "stub");
    QVERIFY(stub->isConnected());
    QVERIFY(stub->registerObject("/org/freedesktop/Notifications", &service, QDBusConnection::ExportAllSlots));
    QVERIFY(stub->registerService("org.freedesktop.Notifications"));
    QVERIFY(stub->connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &launcher,
                          SLOT(update(QString, QVariantMap))));
}

void TestDesktopBus::showMainWindowActive()
{
    elsewhere.hide();
    d->mainWindow()->show();
    d->mainWindow()->activateWindow();
    QTRY_VERIFY(d->mainWindow()->isActiveWindow());
}

// The busy window comes up active; the user then turns to another window, at the job's first
// report, while the drive utility still runs.
void TestDesktopBus::awayWhileTheJobRuns()
{
    QVERIFY(d->jobs()->currentJob());
    auto turnAway = [this] {
        if (!elsewhere.isVisible()) {
            elsewhere.show();
            // At once, not when the window system gets round to it: the job may end first.
            QApplication::setActiveWindow(&elsewhere);
        }
    };
    connect(d->jobs()->currentJob(), &DiscJob::phaseChanged, &elsewhere, turnAway);
    connect(d->jobs()->currentJob(), &DiscJob::logLine, &elsewhere, turnAway);
}

void TestDesktopBus::eraseBlank(bool away)
{
    showMainWindowActive();
    putDisc(drive, "CD-RW blank");
    QSignalSpy ended(d->jobs(), &JobPresenter::jobEnded);
    d->discTools()->eraseQuick();
    QVERIFY(waitForTheDrive(*d));
    QVERIFY(d->jobs()->isRunning());
    if (away)
        awayWhileTheJobRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QVERIFY2(user->alerts.isEmpty(), qPrintable(user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*d));
    d->jobs()->closeEndWindow();
}

void TestDesktopBus::jobsEndAsBeforeWithoutABus()
{
    QSignalSpy ended(d->jobs(), &JobPresenter::jobEnded);
    eraseBlank(true);
    QCOMPARE(ended.size(), 1);
    QVERIFY(ended[0][0].value<JobResult>().done());
    QVERIFY(!d->mainWindow()->isActiveWindow());
    QCOMPARE(platformtest::readMedium(drive), QString("CD-RW blank"));
}

void TestDesktopBus::notificationOnlyWhileTheWindowIsNotActive()
{
    startBus();
    eraseBlank(false);
    QSignalSpy ended(d->jobs(), &JobPresenter::jobEnded);
    eraseBlank(true);
    QCOMPARE(ended.size(), 1);
    const JobResult result = ended[0][0].value<JobResult>();
    // Calls from one connection arrive in order: one call means the first job sent none.
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 1, 30000);
    const NotificationService::Call& call = service.calls[0];
    QCOMPARE(call.appName, QString("Tarnovix"));
    QCOMPARE(call.icon, QString("tarnovix"));
    QCOMPARE(call.summary, result.summary);
    QVERIFY2(call.summary.contains("CD-RW") && call.summary.contains("erased"), qPrintable(call.summary));
    QCOMPARE(call.hints.value("desktop-entry").toString(), QString("tarnovix"));
    QCOMPARE(call.hints.value("urgency").toInt(), 1);
}

void TestDesktopBus::failureIsNotifiedAsUrgent()
{
    QVERIFY(stub);
    showMainWindowActive();
    service.calls.clear();
    // What the drive holds is no plain file: the erase fails with the utility's line.
    putDisc(drive, "DVD+RW closed");
    QVERIFY(QDir().mkpath(drive + "/disc.iso"));
    const auto removeIt = qScopeGuard([this] { QDir().rmdir(drive + "/disc.iso"); });
    QSignalSpy ended(d->jobs(), &JobPresenter::jobEnded);
    d->discTools()->eraseFull();
    QVERIFY(waitForTheDrive(*d));
    awayWhileTheJobRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QVERIFY(jobIsOver(*d));
    QCOMPARE(user->boxMessages(), QStringList{"The disc was not erased."});
    QTRY_COMPARE_WITH_TIMEOUT(service.calls.size(), 1, 30000);
    QCOMPARE(service.calls[0].summary, QString("The disc was not erased."));
    QCOMPARE(service.calls[0].body, user->alerts[0].informative.section('\n', 0, 0).trimmed());
    QCOMPARE(service.calls[0].hints.value("urgency").toInt(), 2);
}

void TestDesktopBus::percentOnTheTaskbarEntry()
{
    QVERIFY(stub);
    launcher.updates.clear();
    service.calls.clear();
    eraseBlank(false);
    // The job's end clears the entry: the last update hides the bar, the ones before show a
    // fraction of the whole that never goes back.
    QTRY_VERIFY_WITH_TIMEOUT(!launcher.updates.isEmpty() && !launcher.updates.last().visible, 30000);
    QVERIFY2(launcher.updates.size() >= 2, "no progress was shown before the end");
    double last = 0;
    for (qsizetype i = 0; i < launcher.updates.size(); ++i) {
        const LauncherWatch::Update& u = launcher.updates[i];
        QCOMPARE(u.app, QString("application://tarnovix.desktop"));
        QCOMPARE(u.visible, i + 1 < launcher.updates.size());
        if (!u.visible)
            break;
        QVERIFY(u.progress >= last && u.progress <= 1.0);
        last = u.progress;
    }
    QCOMPARE(last, 1.0);
}

QTEST_MAIN(TestDesktopBus)
#include "tst_desktop_bus.moc"
