// A drive utility that never answers (a stand-in that sleeps, in a resource folder of the
// test's own): every query of the controller ends after the time limit; the medium checks say
// the drive did not answer, the other callers go on as with an empty answer.

#include "gui/controller/AppDelegate.h"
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
    std::unique_ptr<AppDelegate> d;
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
    AppDelegate::setBurnOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) {
        alerts << r;
        return 0;
    });
    d = std::make_unique<AppDelegate>();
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
    QVERIFY(d->arrayOpticalMediaDrives().isEmpty());
    QCOMPARE(d->selectedDrive(), QString("1"));
    QVERIFY(!Settings::readText(SettingsKeys::lastSelectedDrive));
    QVERIFY(!d->submenuItemDriveSlot1()->isChecked());
    QVERIFY(!d->submenuItemDriveSlot1()->isEnabled());
    QVERIFY(!d->submenuItemDriveSlot2()->isVisible());
    QVERIFY(!d->submenuItemDriveSlot6()->isVisible());
}

void TestUnansweredQueries::mediumTestsRefuse_data()
{
    QTest::addColumn<Caller>("caller");
    QTest::newRow("Data DVD") << Caller::Burn_Data_DVD;
    QTest::newRow("Audio CD") << Caller::Burn_Audio_CD;
    QTest::newRow("image burn") << Caller::OnActionISOBurn;
    QTest::newRow("blank for a copy") << Caller::TimerDuplicateMediaCopy;
    QTest::newRow("quick erase") << Caller::OnToolsFormatQuick;
}

void TestUnansweredQueries::mediumTestsRefuse()
{
    QFETCH(Caller, caller);
    d->dataList().setFolders({{"/x", 1, "1.00 KB"}});
    d->mediaList().setFiles({MediaFile{}});

    QVERIFY(!d->passesMediumChecks(caller));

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
    QTRY_VERIFY(!d->isQueryingDrives());
    QCOMPARE(asked(), QStringList(1, "status -drive 1 -format keys"));
}

void TestUnansweredQueries::trayCommandsSayNothing()
{
    d->discTools()->ejectTray();
    d->discTools()->closeTray();
    QVERIFY(alerts.isEmpty());
    QCOMPARE(asked(), (QStringList{"tray eject -drive 1", "tray close -drive 1"}));
}

QTEST_MAIN(TestUnansweredQueries)
#include "tst_unanswered_queries.moc"
