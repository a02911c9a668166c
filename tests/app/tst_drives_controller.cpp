// The drive list, the medium tests, the progress callback and the gauge, through the real
// controller and the project's own drive utility on virtual drives.

#include "core/settings/AboutText.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "support/WholeApplication.h"
#include "core/settings/Settings.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/drives/Refusals.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "support/TestHome.h"

#include <QActionGroup>
#include <QMenu>
#include <QtTest>

using namespace testsupport;

class TestDrivesController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpListsTheDrives();
    void mediumTests_data();
    void mediumTests();
    void debugBoxesShowTheStatusText();
    void refusalsThroughTheRealUtility();
    void refusalsNameTheDriveAndItsMedium_data();
    void refusalsNameTheDriveAndItsMedium();
    void slotWithoutADriveDoesNothing();
    void driveMenuShowsTheMedia();
    void debugModeIsInTheHelpMenu();
    void aboutBoxNamesTheVersions();
    void gauge_data();
    void gauge();
    void cleanupTestCase();
private:
    void setMedium(const QString& drive, const QString& medium) { writeFile(drives[drive] + "/medium", medium.toUtf8()); }
    std::unique_ptr<Application> d;
    QMap<QString, QString> drives;
    QList<AlertRequest> alerts;
};

void TestDrivesController::initTestCase()
{
    for (const QString& name : QStringList{"DVDplus", "ClosedCD", "Empty"})
        drives[name] = makeDir("drives/" + name);
    setMedium("DVDplus", "DVD+R blank");
    setMedium("ClosedCD", "CD-R closed");
    setMedium("Empty", "none");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", QStringList{drives["DVDplus"], drives["ClosedCD"], drives["Empty"]}.join(':').toUtf8());
    setResourceFolder(buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) { alerts << r; return 0; });
    d = std::make_unique<Application>();
    d->startUp();
}

void TestDrivesController::cleanupTestCase() { d.reset(); }

void TestDrivesController::startUpListsTheDrives()
{
    QCOMPARE(d->drives()->drives().size(), 3);
    const DriveInfo& first = d->drives()->drives().first();
    QCOMPARE(first.number, QString("1"));
    QCOMPARE(d->drives()->currentDrive(), QString("1"));
    // The first start remembers the first drive.
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive), std::optional<QString>(first.displayText()));
    QCOMPARE(d->mainWindow()->driveSlot(0)->text(), first.displayText());
    QCOMPARE(d->mainWindow()->driveSlot(2)->text(), d->drives()->drives()[2].displayText());
    QVERIFY(d->mainWindow()->driveSlot(0)->isChecked());
    QVERIFY(!d->mainWindow()->driveSlot(1)->isChecked());
    QVERIFY(d->mainWindow()->driveSlot(2)->isVisible());
    QVERIFY(!d->mainWindow()->driveSlot(3)->isVisible());
    QVERIFY(!d->mainWindow()->driveSlot(5)->isVisible());
}

void TestDrivesController::mediumTests_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("reWritable");
    QTest::addColumn<QString>("kind");
    QTest::newRow("blank DVD+R") << 1 << "DVD+R blank" << false << true << false << "DVD";
    QTest::newRow("closed CD-R") << 2 << "CD-R closed" << false << false << false << "CD";
    QTest::newRow("no medium") << 3 << "none" << true << false << false << "Other";
    QTest::newRow("appendable CD-RW") << 2 << "CD-RW appendable" << false << true << true << "CD";
    QTest::newRow("closed DVD-RW") << 1 << "DVD-RW closed" << false << false << true << "DVD";
    QTest::newRow("blank BD-R") << 3 << "BD-R blank" << false << true << false << "BD";
    QTest::newRow("BD-ROM") << 3 << "BD-ROM closed" << false << false << false << "BD";
}

void TestDrivesController::mediumTests()
{
    QFETCH(int, slot);
    QFETCH(QString, medium);
    QFETCH(bool, empty);
    QFETCH(bool, oneTime);
    QFETCH(bool, reWritable);
    QFETCH(QString, kind);
    QAction* items[] = {d->mainWindow()->driveSlot(0), d->mainWindow()->driveSlot(1), d->mainWindow()->driveSlot(2)};
    items[slot - 1]->trigger();
    QCOMPARE(d->drives()->currentDrive(), QString::number(slot));
    QVERIFY(items[slot - 1]->isChecked());
    // The slot's drive is the one whose medium file we change.
    const QString folder = slot == 1 ? drives["DVDplus"] : slot == 2 ? drives["ClosedCD"] : drives["Empty"];
    writeFile(folder + "/medium", medium.toUtf8());
    QCOMPARE(d->drives()->driveIsEmpty(), empty);
    QCOMPARE(d->drives()->mediumIsWritable(), oneTime);
    QCOMPARE(d->drives()->mediumIsRewritable(), reWritable);
    QCOMPARE(d->drives()->mediumKind(), kind);
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive),
             std::optional<QString>(d->drives()->drives()[slot - 1].displayText()));
    // No answer is kept: a changed medium is seen by the next test.
    writeFile(folder + "/tray", "open");
    QVERIFY(d->drives()->driveIsEmpty());
    QFile::remove(folder + "/tray");
}

void TestDrivesController::debugBoxesShowTheStatusText()
{
    d->mainWindow()->driveSlot(1)->trigger();
    writeFile(drives["ClosedCD"] + "/medium", "CD-R closed");
    d->mainWindow()->debugModeAction()->trigger();
    alerts.clear();
    QVERIFY(!d->drives()->mediumIsWritable());
    QVERIFY(!d->drives()->mediumIsRewritable());
    d->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(alerts.size(), 2);
    QVERIFY(alerts[0].message.contains("CD-R"));
    QCOMPARE(alerts[0].informative, QString("Warning 0030."));
    QCOMPARE(alerts[1].informative, QString("Warning 0040."));
    QCOMPARE(alerts[0].buttons, QStringList{"Close"});
}

void TestDrivesController::refusalsThroughTheRealUtility()
{
    d->mainWindow()->driveSlot(1)->trigger();
    writeFile(drives["ClosedCD"] + "/medium", "CD-R closed");
    d->dataList().clear();
    alerts.clear();
    QVERIFY(!d->drives()->passesMediumChecks(Command::BurnDataDvd));
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QString("No folders on the list"));

    d->dataList().append({DataItem{"/x", 1, "1.00 KB"}});
    alerts.clear();
    QVERIFY(!d->drives()->passesMediumChecks(Command::BurnDataDvd));
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QString("Media not writable"));
    QCOMPARE(alerts[0].style, AlertStyle::Warning);

    writeFile(drives["ClosedCD"] + "/medium", "CD-R blank");
    d->mainWindow()->debugModeAction()->trigger();
    alerts.clear();
    QVERIFY(!d->drives()->passesMediumChecks(Command::BurnDataDvd));
    d->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(alerts.size(), 2);
    QCOMPARE(alerts[0].message, QString("Media not DVD"));
    QCOMPARE(alerts[1].message, QString("CD"));
    QCOMPARE(alerts[1].informative, QString("Warning 0020."));
    // The debug note is information, not a second refusal.
    QCOMPARE(alerts[0].style, AlertStyle::Warning);
    QCOMPARE(alerts[1].style, AlertStyle::Informational);

    alerts.clear();
    QVERIFY(d->drives()->passesMediumChecks(Command::BurnDataCd));
    QVERIFY(alerts.isEmpty());
    d->dataList().clear();
}

Q_DECLARE_METATYPE(Command)

void TestDrivesController::refusalsNameTheDriveAndItsMedium_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<Command>("caller");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::newRow("Audio CD on a DVD+R") << 1 << "DVD+R blank" << Command::BurnAudioCd << "Media not CD"
                                         << QString(refusal_text::notCDInfo) + "\n\nDrive 1 holds a blank DVD+R.";
    QTest::newRow("Data DVD on a CD-R") << 2 << "CD-R blank" << Command::BurnDataDvd << "Media not DVD"
                                        << QString(refusal_text::notDVDInfo) + "\n\nDrive 2 holds a blank CD-R.";
    QTest::newRow("Video DVD on a BD-R") << 3 << "BD-R blank" << Command::BurnVideoDvd << "Media not DVD"
                                         << QString(refusal_text::notDVDInfo) + "\n\nDrive 3 holds a blank BD-R.";
    QTest::newRow("Data Blu-ray on a CD-RW") << 2 << "CD-RW appendable" << Command::BurnDataBluray
                                             << "Media not Blu-ray"
                                             << QString(refusal_text::notBlurayInfo) + "\n\nDrive 2 holds a CD-RW.";
    QTest::newRow("closed CD-R") << 2 << "CD-R closed" << Command::BurnDataCd << "Media not writable"
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 2 holds a closed CD-R.";
    QTest::newRow("pressed DVD") << 1 << "DVD-ROM closed" << Command::BurnDataDvd << "Media not writable"
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 1 holds a pressed DVD-ROM.";
    QTest::newRow("no disc") << 3 << "none" << Command::BurnDataDvd << "No disc"
                             << QString(refusal_text::noDiscForBurn) + "\n\nDrive 3 holds no disc.";
    QTest::newRow("erase a DVD+R") << 1 << "DVD+R appendable" << Command::EraseFull << "Media not rewritable"
                                   << QString(refusal_text::notReWritableInfo) + "\n\nDrive 1 holds a DVD+R.";
    QTest::newRow("information, no disc") << 3 << "none" << Command::DiscInformation << "No disc"
                                          << QString(refusal_text::noDiscForInfo) + "\n\nDrive 3 holds no disc.";
}

// Every refusal about the medium says, after its own text, which drive it looked at and what
// that drive holds, the drive by its place in the Drive menu.
void TestDrivesController::refusalsNameTheDriveAndItsMedium()
{
    QFETCH(int, slot);
    QFETCH(QString, medium);
    QFETCH(Command, caller);
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QAction* items[] = {d->mainWindow()->driveSlot(0), d->mainWindow()->driveSlot(1), d->mainWindow()->driveSlot(2)};
    items[slot - 1]->trigger();
    const QString drive = slot == 1 ? "DVDplus" : slot == 2 ? "ClosedCD" : "Empty";
    const QString before = QString::fromUtf8(readFile(drives[drive] + "/medium"));
    setMedium(drive, medium);
    d->dataList().setFolders({{"/x", 1, "1.00 KB"}});
    d->mediaList().setFiles({MediaFile{}});
    alerts.clear();
    QVERIFY(!d->drives()->passesMediumChecks(caller));
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, message);
    QCOMPARE(alerts[0].informative, informative);
    d->dataList().clear();
    d->mediaList().clear();
    setMedium(drive, before);
}

void TestDrivesController::slotWithoutADriveDoesNothing()
{
    d->mainWindow()->driveSlot(1)->trigger();
    const QString remembered = Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString());
    d->mainWindow()->driveSlot(4)->trigger();
    QCOMPARE(d->drives()->currentDrive(), QString("2"));
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString()), remembered);
    QVERIFY(d->mainWindow()->driveSlot(1)->isChecked());
    QVERIFY(!d->mainWindow()->driveSlot(4)->isChecked());
}

void TestDrivesController::driveMenuShowsTheMedia()
{
    MainWindow* ui = d->mainWindow();
    QAction* items[] = {d->mainWindow()->driveSlot(0), d->mainWindow()->driveSlot(1), d->mainWindow()->driveSlot(2)};
    // One exclusive group: the menu draws radio items, and choosing one turns the others off.
    QActionGroup* group = items[0]->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    QCOMPARE(group->actions().size(), 6);
    QVERIFY(ui->driveMenu()->actions().contains(items[0]));
    items[2]->trigger();
    QCOMPARE(group->checkedAction(), items[2]);
    items[0]->trigger();
    QCOMPARE(group->checkedAction(), items[0]);
    QVERIFY(!items[2]->isChecked());

    setMedium("DVDplus", "DVD+R blank");
    setMedium("ClosedCD", "CD-RW appendable");
    setMedium("Empty", "none");
    const QString dash = QStringLiteral(" \u2014 ");
    const auto& listed = d->drives()->drives();
    emit ui->driveMenu()->aboutToShow();
    QTRY_COMPARE(items[0]->text(), listed[0].displayText() + dash + "blank DVD+R");
    QTRY_COMPARE(items[1]->text(), listed[1].displayText() + dash + "appendable CD-RW");
    QTRY_COMPARE(items[2]->text(), listed[2].displayText() + dash + "no disc");
    // Asked again at every opening: a changed medium shows the next time.
    setMedium("Empty", "BD-R blank");
    emit ui->driveMenu()->aboutToShow();
    QTRY_COMPARE(items[2]->text(), listed[2].displayText() + dash + "blank BD-R");
    QVERIFY(items[0]->isChecked());
    setMedium("ClosedCD", "CD-R closed");
    setMedium("Empty", "none");
}

void TestDrivesController::debugModeIsInTheHelpMenu()
{
    MainWindow* ui = d->mainWindow();
    QVERIFY(ui->findChild<QMenu*>("menuHelp")->actions().contains(d->mainWindow()->debugModeAction()));
    QVERIFY(!ui->driveMenu()->actions().contains(d->mainWindow()->debugModeAction()));
    QVERIFY(d->mainWindow()->debugModeAction()->isCheckable());
    const bool before = d->session().debugMode;
    d->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(d->session().debugMode, !before);
    QCOMPARE(d->mainWindow()->debugModeAction()->isChecked(), !before);
    d->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(d->session().debugMode, before);
}

void TestDrivesController::aboutBoxNamesTheVersions()
{
    MainWindow* ui = d->mainWindow();
    QVERIFY(ui->findChild<QMenu*>("menuHelp")->actions().contains(ui->findChild<QAction*>("menuItemHelpAbout")));
    QCOMPARE(ui->findChild<QAction*>("menuItemHelpAbout")->text(), QString("About Tarnovix"));
    alerts.clear();
    ui->findChild<QAction*>("menuItemHelpAbout")->trigger();
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QString("Tarnovix " TARNOVIX_VERSION));
    const QStringList lines = alerts[0].informative.split('\n');
    QVERIFY2(lines[0].contains("GPL-3.0-or-later"), qPrintable(lines[0]));
    QVERIFY(lines.contains("libburn " LIBBURN_VERSION));
    QVERIFY(lines.contains("libisofs " LIBISOFS_VERSION));
    QVERIFY(lines.contains("libisoburn " LIBISOBURN_VERSION));
    QVERIFY(lines.contains(QString("Qt ") + qVersion()));
    // ffmpeg's own first line, up to its copyright.
    QProcess ffmpeg;
    ffmpeg.start(buildResources() + "/ffmpeg", {"-version"});
    QVERIFY(ffmpeg.waitForFinished());
    const QString first = QString::fromUtf8(ffmpeg.readAllStandardOutput()).section('\n', 0, 0);
    QVERIFY2(first.startsWith("ffmpeg version "), qPrintable(first));
    QVERIFY2(lines.contains(first.section(" Copyright", 0, 0)), qPrintable(alerts[0].informative));

    // A part that does not answer is said to be unknown.
    const AboutText silent = aboutText({"0.1.0", "", "", "6.4.2"});
    QCOMPARE(silent.informative.split('\n').mid(2),
             (QStringList{"libburn unknown", "libisofs unknown", "libisoburn unknown", "ffmpeg unknown", "Qt 6.4.2"}));
}

void TestDrivesController::gauge_data()
{
    // total: seconds of the one listed track, or the data list's kilobytes.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("type");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<qint64>("percent");
    // The Audio CD counts sectors, the pregap's 150 among them, of the usual CD's 360000.
    QTest::newRow("Audio CD 4317 s") << 0 << 0 << quint64(4317) << qint64(89);
    QTest::newRow("Audio CD 4318 s") << 0 << 0 << quint64(4318) << qint64(90);
    QTest::newRow("Audio CD 4798 s") << 0 << 0 << quint64(4798) << qint64(100);
    QTest::newRow("MP3 DVD 3996 s") << 0 << 2 << quint64(3996) << qint64(2);
    QTest::newRow("Data CD 737280 KB") << 2 << 0 << quint64(737280) << qint64(102);
    QTest::newRow("ISO tab") << 3 << 0 << quint64(700000) << qint64(0);
}

void TestDrivesController::gauge()
{
    QFETCH(int, tab);
    QFETCH(int, type);
    QFETCH(quint64, total);
    QFETCH(qint64, percent);
    d->mainWindow()->tabs()->setCurrentIndex(tab);
    d->tabs()->chooseKind(discKindByTab(MainTab::Audio, type)->id);
    d->tabs()->chooseKind(discKindByTab(MainTab::Data, type)->id);
    MediaFile track;
    track.durationSeconds = qint64(total);
    track.durationMilliseconds = qint64(total) * 1000;
    d->mediaList().setFiles({track});
    d->dataList().setFolders({{"/x", total, "-", false, total * 1024}});
    d->capacity()->paint();
    QCOMPARE(d->mainWindow()->gauge()->percentage(), percent);
    d->mediaList().clear();
    d->dataList().clear();
    d->tabs()->chooseKind(DiscKindId::AudioCD);
    d->tabs()->chooseKind(DiscKindId::DataCD);
    d->mainWindow()->tabs()->setCurrentIndex(0);
}

QTEST_MAIN(TestDrivesController)
#include "tst_drives_controller.moc"
