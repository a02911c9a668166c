// Twelve virtual drives through the real controller and the project's own drive utility: all
// twelve are listed by their numbers, the Drive menu offers each, and the eleventh chosen in
// the window is the one its medium tests and a burn reach, also after a restart.

#include "support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "core/settings/Settings.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QtTest>

using namespace testsupport;

class TestManyDrives : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void allTwelveAreListed();
    void theEleventhIsChosenInTheMenu();
    void aBurnReachesTheEleventh();
    void theEleventhIsRememberedAcrossARestart();
    void cleanupTestCase();

private:
    // The Drive menu's item whose title begins with the drive's display text.
    QAction* itemOf(int number) const
    {
        const QString title = m_app->drives()->drives()[number - 1].displayText();
        for (QAction* a : m_app->mainWindow()->driveMenu()->actions())
            if (a->text() == title || a->text().startsWith(title + QStringLiteral(" \u2014 ")))
                return a;
        return nullptr;
    }
    std::unique_ptr<Application> m_app;
    QStringList m_folders;
    QList<AlertRequest> m_alerts;
};

void TestManyDrives::initTestCase()
{
    // Only the eleventh holds a disc a Data DVD can be burnt on.
    for (int i = 1; i <= 12; ++i) {
        m_folders << makeDir(QString("drives/drive%1").arg(i, 2, 10, QChar('0')));
        writeFile(m_folders.last() + "/medium", i == 11 ? "DVD+R blank" : "CD-R closed");
    }
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_folders.join(':').toUtf8());
    setResourceFolder(buildResources());
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
}

void TestManyDrives::cleanupTestCase() { m_app.reset(); }

void TestManyDrives::allTwelveAreListed()
{
    const QList<DriveInfo>& listed = m_app->drives()->drives();
    QCOMPARE(listed.size(), 12);
    for (int i = 1; i <= 12; ++i) {
        QCOMPARE(listed[i - 1].number, QString::number(i));
        QCOMPARE(listed[i - 1].displayText(), QString("Virtual - drive%1").arg(i, 2, 10, QChar('0')));
    }
    // The layout's six, then one item for each drive past them, in the same one choice.
    QMenu* menu = m_app->mainWindow()->driveMenu();
    QCOMPARE(menu->actions().size(), 12);
    QActionGroup* group = m_app->mainWindow()->driveSlot(0)->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->actions().size(), 12);
    for (int i = 1; i <= 12; ++i) {
        QAction* item = menu->actions()[i - 1];
        QCOMPARE(item->text(), listed[i - 1].displayText());
        QVERIFY(item->isVisible() && item->isEnabled() && item->isCheckable());
        QCOMPARE(item->actionGroup(), group);
        QCOMPARE(item->isChecked(), i == 1);
    }
    QCOMPARE(m_app->drives()->currentDrive(), QString("1"));
}

void TestManyDrives::theEleventhIsChosenInTheMenu()
{
    QAction* eleventh = itemOf(11);
    QVERIFY(eleventh);
    eleventh->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("11"));
    QVERIFY(eleventh->isChecked());
    QVERIFY(!m_app->mainWindow()->driveSlot(0)->isChecked());
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive), std::optional<QString>("Virtual - drive11"));
    // The medium tests ask the eleventh drive: a blank DVD+R, where drive 1 holds a closed CD-R.
    QVERIFY(!m_app->drives()->driveIsEmpty());
    QVERIFY(m_app->drives()->mediumIsWritable());
    QCOMPARE(m_app->drives()->mediumKind(), QString("DVD"));
    // Its menu item says what it holds once the menu has opened, as the first six do.
    emit m_app->mainWindow()->driveMenu()->aboutToShow();
    QTRY_COMPARE(eleventh->text(), QString("Virtual - drive11 \u2014 blank DVD+R"));
    QTRY_COMPARE(m_app->mainWindow()->driveSlot(0)->text(), QString("Virtual - drive01 \u2014 closed CD-R"));
    QTRY_VERIFY(!m_app->drives()->isQuerying());
}

void TestManyDrives::aBurnReachesTheEleventh()
{
    QCOMPARE(m_app->drives()->currentDrive(), QString("11"));
    const QString photos = makeDir("sources/Photos");
    writeFile(photos + "/one.jpg", QByteArray(70000, 'a'));
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const quint64 bytes = folderSize(photos);
    m_app->dataList().setFolders({{photos, kilobytesOf(bytes), sizeText(bytes)}});
    m_alerts.clear();
    m_app->mainWindow()->burnButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return m_app->jobs()->endWindow() || !m_alerts.isEmpty(); }, 300000));
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    QTRY_VERIFY(!m_app->burning()->isBusy());
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(QFileInfo::exists(m_folders[i - 1] + "/disc.iso"), i == 11);
    // What xorriso finds on the eleventh drive's disc.
    const QString out = makeDir("extracted");
    const ToolResult x = run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                             {"-osirrox", "on", "-indev", m_folders[10] + "/disc.iso", "-extract", "/", out});
    QVERIFY2(x.exitCode == 0, qPrintable(x.output));
    QCOMPARE(readFile(out + "/Photos/one.jpg"), readFile(photos + "/one.jpg"));
}

void TestManyDrives::theEleventhIsRememberedAcrossARestart()
{
    m_app.reset();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QCOMPARE(m_app->drives()->currentDrive(), QString("11"));
    QAction* eleventh = itemOf(11);
    QVERIFY(eleventh);
    QVERIFY(eleventh->isChecked());
    QVERIFY(!m_app->mainWindow()->driveSlot(0)->isChecked());
    QCOMPARE(m_app->mainWindow()->driveMenu()->actions().size(), 12);
}

QTEST_MAIN(TestManyDrives)
#include "tst_many_drives.moc"
