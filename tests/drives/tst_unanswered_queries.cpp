// A drive utility that never answers (a stand-in that sleeps, in a resource folder of the
// test's own): every query of the controller ends after the time limit; the medium checks say
// the drive did not answer, the other callers go on as with an empty answer.

#include "support/WholeApplication.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/controller/DiscToolsController.h"
#include "core/settings/Settings.h"
#include "core/drives/Refusals.h"
#include "core/tools/ResourcePaths.h"
#include "core/tools/ToolRunner.h"
#include "gui/dialogs/Alert.h"

#include "support/TestHome.h"

#include <QFile>
#include <QtTest>

#include <chrono>

using namespace testsupport;
using namespace std::chrono_literals;

class TestUnansweredQueries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startUpListsNoDrive();
    void mediumTestsRefuse_data();
    void mediumTestsRefuse();
    void discInformationSaysTheDriveDidNotAnswer();
    void trayCommandsSayNothing();
    void cleanupTestCase();

private:
    // The command lines the stand-in was run with, one a line.
    QStringList asked() const
    {
        return QString::fromUtf8(readFile(m_resources + "/asked")).split('\n', Qt::SkipEmptyParts);
    }
    QString m_resources;
    std::unique_ptr<Application> m_app;
    QList<AlertRequest> m_alerts;
};

void TestUnansweredQueries::initTestCase()
{
    m_resources = makeDir("Resources");
    const QString standIn =
        writeFile(m_resources + "/drutil", "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/asked\"\nsleep 600\n");
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A drive that would answer, were the utility the real one.
    const QString drive = writeFile("drives/DVD/medium", "DVD+R blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", QFileInfo(drive).absolutePath().toUtf8());
    setResourceFolder(m_resources);
    ToolRunner::setQueryTimeLimit(500ms);
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) {
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    // Start-up's own query of the disc, still on its way when startUp returns, ends before the
    // cases count what was asked.
    QVERIFY(waitForTheDrive(*m_app));
}

void TestUnansweredQueries::init()
{
    m_alerts.clear();
    QFile::remove(m_resources + "/asked");
}

void TestUnansweredQueries::cleanupTestCase() { m_app.reset(); }

void TestUnansweredQueries::startUpListsNoDrive()
{
    // Checked against what start-up did in initTestCase: no drive, as with a header only.
    QVERIFY(m_app->drives()->drives().isEmpty());
    QCOMPARE(m_app->drives()->currentDrive(), QString("1"));
    QVERIFY(!Settings::readText(SettingsKeys::lastSelectedDrive));
    QVERIFY(!m_app->mainWindow()->driveSlot(0)->isChecked());
    QVERIFY(!m_app->mainWindow()->driveSlot(0)->isEnabled());
    QVERIFY(!m_app->mainWindow()->driveSlot(1)->isVisible());
    QVERIFY(!m_app->mainWindow()->driveSlot(5)->isVisible());
}

void TestUnansweredQueries::mediumTestsRefuse_data()
{
    QTest::addColumn<Command>("caller");
    QTest::newRow("Data DVD") << Command::BurnDataDvd;
    QTest::newRow("Audio CD") << Command::BurnAudioCd;
    QTest::newRow("image burn") << Command::BurnImage;
    QTest::newRow("blank for a copy") << Command::WriteCopy;
    QTest::newRow("quick erase") << Command::EraseQuick;
}

void TestUnansweredQueries::mediumTestsRefuse()
{
    QFETCH(Command, caller);
    m_app->dataList().setFolders({{"/x", 1, "1.00 KB"}});
    m_app->mediaList().setFiles({MediaFile{}});

    QVERIFY(!m_app->drives()->passesMediumChecks(caller));

    // The silence is said as what it is, not taken for a disc that cannot be written.
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("The drive did not answer."));
    QCOMPARE(m_alerts[0].informative, QString("The drive did not answer in 0.5 seconds."));
    // Asked once for all the tests.
    QCOMPARE(asked(), QStringList(1, "status -drive 1 -format keys"));
    m_app->dataList().clear();
    m_app->mediaList().clear();
}

void TestUnansweredQueries::discInformationSaysTheDriveDidNotAnswer()
{
    m_app->discTools()->showDiscInformation();
    QTRY_COMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("The drive did not answer."));
    QTRY_VERIFY(!m_app->drives()->isQuerying());
    QCOMPARE(asked(), QStringList(1, "status -drive 1 -format keys"));
}

void TestUnansweredQueries::trayCommandsSayNothing()
{
    m_app->discTools()->ejectTray();
    m_app->discTools()->closeTray();
    QVERIFY(waitForTheDrive(*m_app));
    QVERIFY(m_alerts.isEmpty());
    // In the order pressed; the disc is read again once the tray has moved.
    QCOMPARE(asked().filter("tray"), (QStringList{"tray eject -drive 1", "tray close -drive 1"}));
    QCOMPARE(asked().last(), QString("status -drive 1 -format keys"));
}

QTEST_MAIN(TestUnansweredQueries)
#include "tst_unanswered_queries.moc"
