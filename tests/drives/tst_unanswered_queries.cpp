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
    std::unique_ptr<Application> d;
    QList<AlertRequest> alerts;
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
    BurnController::setOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) {
        alerts << r;
        return 0;
    });
    d = std::make_unique<Application>();
    d->startUp();
}

void TestUnansweredQueries::init()
{
    alerts.clear();
    QFile::remove(m_resources + "/asked");
}

void TestUnansweredQueries::cleanupTestCase() { d.reset(); }

void TestUnansweredQueries::startUpListsNoDrive()
{
    // Checked against what start-up did in initTestCase: no drive, as with a header only.
    QVERIFY(d->drives()->drives().isEmpty());
    QCOMPARE(d->drives()->currentDrive(), QString("1"));
    QVERIFY(!Settings::readText(SettingsKeys::lastSelectedDrive));
    QVERIFY(!d->mainWindow()->driveSlot(0)->isChecked());
    QVERIFY(!d->mainWindow()->driveSlot(0)->isEnabled());
    QVERIFY(!d->mainWindow()->driveSlot(1)->isVisible());
    QVERIFY(!d->mainWindow()->driveSlot(5)->isVisible());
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
    d->dataList().setFolders({{"/x", 1, "1.00 KB"}});
    d->mediaList().setFiles({MediaFile{}});

    QVERIFY(!d->drives()->passesMediumChecks(caller));

    // The silence is said as what it is, not taken for a disc that cannot be written.
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QString("The drive did not answer."));
    QCOMPARE(alerts[0].informative, QString("The drive did not answer in 0.5 seconds."));
    // Asked once for all the tests.
    QCOMPARE(asked(), QStringList(1, "status -drive 1 -format keys"));
    d->dataList().clear();
    d->mediaList().clear();
}

void TestUnansweredQueries::discInformationSaysTheDriveDidNotAnswer()
{
    d->discTools()->showDiscInformation();
    QTRY_COMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QString("The drive did not answer."));
    QTRY_VERIFY(!d->drives()->isQuerying());
    QCOMPARE(asked(), QStringList(1, "status -drive 1 -format keys"));
}

void TestUnansweredQueries::trayCommandsSayNothing()
{
    d->discTools()->ejectTray();
    d->discTools()->closeTray();
    QVERIFY(waitForTheDrive(*d));
    QVERIFY(alerts.isEmpty());
    // In the order pressed; the disc is read again once the tray has moved.
    QCOMPARE(asked().filter("tray"), (QStringList{"tray eject -drive 1", "tray close -drive 1"}));
    QCOMPARE(asked().last(), QString("status -drive 1 -format keys"));
}

QTEST_MAIN(TestUnansweredQueries)
#include "tst_unanswered_queries.moc"
