// What one press of the burn button asks the drive: its status once, on a worker, whatever
// the checks and the options sheet then read. The drive utility is a stand-in in a resource
// folder of the test's own that notes each command line and hands it to the real one; with
// a "hang" file beside it, a status query sleeps instead of answering.

#include "support/WholeApplication.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/ToolRunner.h"
#include "gui/dialogs/Alert.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <chrono>

using namespace testsupport;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(DiscKindId)

class TestBurnClickQueries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void oneStatusQueryPerBurnClick_data();
    void oneStatusQueryPerBurnClick();
    void aHangingQueryLeavesTheWindowAnswering();
    void aFailedQueryIsSaidInTheUtilitysWords();
    void cleanupTestCase();

private:
    QStringList asked() const
    {
        return QString::fromUtf8(readFile(m_resources + "/asked")).split('\n', Qt::SkipEmptyParts);
    }
    qsizetype statusQueries() const { return asked().count(QStringLiteral("status -drive 1 -format keys")); }
    void waitForTheWindowsQueries() { QTRY_VERIFY_WITH_TIMEOUT(!m_app->drives()->isQuerying(), 60000); }
    QString m_resources;
    std::unique_ptr<Application> m_app;
    QList<AlertRequest> m_alerts;
    QList<BurnOptionsRequest> m_sheets;
};

void TestBurnClickQueries::initTestCase()
{
    m_resources = makeDir("Resources");
    const QDir real(buildResources());
    for (const QString& name : real.entryList(QDir::Files | QDir::NoDotAndDotDot))
        if (name != "drutil")
            QVERIFY(QFile::link(real.filePath(name), m_resources + "/" + name));
    const QString standIn =
        writeFile(m_resources + "/drutil", "#!/bin/sh\n"
                                           "here=\"$(dirname \"$0\")\"\n"
                                           "echo \"$*\" >> \"$here/asked\"\n"
                                           "if [ \"$1\" = status ] && [ -e \"$here/hang\" ]; then sleep 600; fi\n"
                                           "exec \"" +
                                               real.filePath("drutil").toUtf8() + "\" \"$@\"\n");
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString drive = writeFile("drives/DVD/medium", "DVD+R blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", QFileInfo(drive).absolutePath().toUtf8());
    setResourceFolder(m_resources);
    // Each sheet is noted and cancelled: nothing is burnt.
    BurnController::setOptionsHandler([this](const BurnOptionsRequest& r) {
        m_sheets << r;
        return std::optional<BurnChoices>();
    });
    setAlertHandler([this](const AlertRequest& r) {
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    waitForTheWindowsQueries();
}

void TestBurnClickQueries::init()
{
    m_alerts.clear();
    m_sheets.clear();
}

void TestBurnClickQueries::cleanupTestCase() { m_app.reset(); }

void TestBurnClickQueries::oneStatusQueryPerBurnClick_data()
{
    QTest::addColumn<DiscKindId>("kind");
    QTest::newRow("Data DVD") << DiscKindId::DataDVD;
    QTest::newRow("MP3 DVD") << DiscKindId::MP3DVD;
    QTest::newRow("Video DVD") << DiscKindId::VideoDVD;
}

void TestBurnClickQueries::oneStatusQueryPerBurnClick()
{
    QFETCH(DiscKindId, kind);
    const DiscKind& row = discKind(kind);
    m_app->mainWindow()->tabs()->setCurrentIndex(int(row.tab));
    // The kind's button on its tab.
    switch (kind) {
    case DiscKindId::DataDVD: m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click(); break;
    case DiscKindId::MP3DVD: m_app->mainWindow()->kindButton(DiscKindId::MP3DVD)->click(); break;
    default: m_app->mainWindow()->kindButton(DiscKindId::VideoDVD)->click(); break;
    }
    if (row.typeField == DiscTypeField::Data) {
        const QString folder = makeDir("listed/Photos");
        writeFile(folder + "/one.jpg", QByteArray(5000, 'a'));
        m_app->dataList().setFolders({{folder, 5, "5.00 KB"}});
        m_app->lists()->reload(MainTab::Data);
    } else {
        MediaFile f;
        f.filePath = "/nowhere/tone.wav";
        f.fileName = "tone.wav";
        f.durationSeconds = 60;
        f.durationMilliseconds = 60000;
        m_app->mediaList().setFiles({f});
    }
    waitForTheWindowsQueries();
    QFile::remove(m_resources + "/asked");

    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_sheets.size(), 1, 60000);
    QVERIFY2(m_alerts.isEmpty(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message));
    QTRY_VERIFY(!m_app->burning()->isBusy());
    // One status for the tests, the fit, the summary and the sheet; the sheet's speeds are
    // that status's.
    QCOMPARE(statusQueries(), 1);
    QCOMPARE(m_sheets[0].speeds, (QList<double>{16, 8, 4}));
    QVERIFY2(m_sheets[0].summary.startsWith(QString::fromLatin1(row.name) + ", "), qPrintable(m_sheets[0].summary));
    m_app->dataList().clear();
    m_app->mediaList().clear();
}

void TestBurnClickQueries::aHangingQueryLeavesTheWindowAnswering()
{
    m_app->mainWindow()->tabs()->setCurrentIndex(int(MainTab::Data));
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const QString folder = makeDir("hanging/Photos");
    writeFile(folder + "/one.jpg", QByteArray(5000, 'a'));
    m_app->dataList().setFolders({{folder, 5, "5.00 KB"}});
    waitForTheWindowsQueries();
    QFile::remove(m_resources + "/asked");
    writeFile(m_resources + "/hang", "");
    ToolRunner::setQueryTimeLimit(5s);
    m_app->mainWindow()->show();

    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE(statusQueries(), 1);
    // While the drive says nothing, a click on the Tools tab goes through the event loop and
    // is answered; a second press of the burn button asks nothing more.
    QTabBar* bar = m_app->mainWindow()->tabs()->tabBar();
    const QPoint at = bar->tabRect(int(MainTab::Tools)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            bar, new QMouseEvent(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    QTRY_COMPARE(m_app->mainWindow()->tabs()->currentIndex(), int(MainTab::Tools));
    QVERIFY(m_app->burning()->isBusy());
    QVERIFY(m_alerts.isEmpty());
    m_app->burning()->burnKind(DiscKindId::DataDVD);

    // The time limit passes: the box says the drive did not answer, not what it holds.
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.size(), 1, 30000);
    QCOMPARE(m_alerts[0].message, QString("The drive did not answer."));
    QCOMPARE(m_alerts[0].informative, QString("The drive did not answer in 5 seconds."));
    QVERIFY(m_sheets.isEmpty());
    QVERIFY(!m_app->burning()->isBusy());
    QCOMPARE(statusQueries(), 1);
    QFile::remove(m_resources + "/hang");
    ToolRunner::setQueryTimeLimit(ToolRunner::defaultQueryTimeLimit);
    m_app->dataList().clear();
}

void TestBurnClickQueries::aFailedQueryIsSaidInTheUtilitysWords()
{
    // A tray file the drive cannot read: the utility fails the status with its own line.
    const QString tray = QFileInfo(QString::fromUtf8(qgetenv("TARNOVIX_VIRTUAL_DRIVES"))).absoluteFilePath() + "/tray";
    QVERIFY(QDir().mkpath(tray));
    m_app->mainWindow()->tabs()->setCurrentIndex(int(MainTab::Data));
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const QString folder = makeDir("failing/Photos");
    writeFile(folder + "/one.jpg", QByteArray(5000, 'a'));
    m_app->dataList().setFolders({{folder, 5, "5.00 KB"}});
    waitForTheWindowsQueries();
    QFile::remove(m_resources + "/asked");

    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.size(), 1, 60000);
    QCOMPARE(m_alerts[0].message, QString("The drive could not be read."));
    QCOMPARE(m_alerts[0].informative, "drutil: " + tray + " is a folder, not a file; it was not read");
    QVERIFY(m_sheets.isEmpty());
    QTRY_VERIFY(!m_app->burning()->isBusy());
    QCOMPARE(statusQueries(), 1);
    QVERIFY(QDir(tray).removeRecursively());
    m_app->dataList().clear();
}

QTEST_MAIN(TestBurnClickQueries)
#include "tst_burn_click_queries.moc"
