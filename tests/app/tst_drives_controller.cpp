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

// Runs one Application against three virtual drives, each a folder whose "medium" file says what
// disc is in it. A test picks a drive through its menu slot, rewrites that file, asks the drives
// controller, and compares the answer, the menu or the recorded alerts. The application, the drive
// folders, the settings and the alert list are shared, and slots run in the order of declaration.
// So the start-up test comes first, and a test clears the alerts before counting them and leaves
// the lists empty behind it.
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
    // The drive must be one of the three names entered in initTestCase(): operator[] adds an empty
    // folder for an unknown name, and the file would then go to "/medium".
    void setMedium(const QString& drive, const QString& medium)
    {
        writeFile(m_drives[drive] + "/medium", medium.toUtf8());
    }
    std::unique_ptr<Application> m_app;
    QMap<QString, QString> m_drives;
    // Filled by the alert handler in the order of the alerts. It grows across tests, so clear it
    // before the step whose alerts are counted.
    QList<AlertRequest> m_alerts;
};

void TestDrivesController::initTestCase()
{
    for (const QString& name : QStringList{"DVDplus", "ClosedCD", "Empty"})
        m_drives[name] = makeDir("drives/" + name);
    setMedium("DVDplus", "DVD+R blank");
    setMedium("ClosedCD", "CD-R closed");
    setMedium("Empty", "none");
    // The order of the folders gives the drives their numbers: DVDplus is 1, ClosedCD 2 and Empty
    // 3, and the tables below rely on it. The variable must be set before startUp(), because the
    // first test expects the list without asking for a new one.
    qputenv("TARNOVIX_VIRTUAL_DRIVES",
            QStringList{m_drives["DVDplus"], m_drives["ClosedCD"], m_drives["Empty"]}.join(':').toUtf8());
    setResourceFolder(buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    // Records the alert and answers at once with 0, so no box opens and the code under test runs
    // on.
    setAlertHandler([this](const AlertRequest& r) {
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
}

void TestDrivesController::cleanupTestCase() { m_app.reset(); }

void TestDrivesController::startUpListsTheDrives()
{
    // Nothing has been triggered yet, so this is the state that startUp() alone leaves behind.
    QCOMPARE(m_app->drives()->drives().size(), 3);
    const DriveInfo& first = m_app->drives()->drives().first();
    QCOMPARE(first.number, QString("1"));
    QCOMPARE(m_app->drives()->currentDrive(), QString("1"));
    // The first start remembers the first drive.
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive), std::optional<QString>(first.displayText()));
    QCOMPARE(m_app->mainWindow()->driveSlot(0)->text(), first.displayText());
    QCOMPARE(m_app->mainWindow()->driveSlot(2)->text(), m_app->drives()->drives()[2].displayText());
    QVERIFY(m_app->mainWindow()->driveSlot(0)->isChecked());
    QVERIFY(!m_app->mainWindow()->driveSlot(1)->isChecked());
    // The menu has six fixed slots. With three drives the slots 0 to 2 show and the rest are
    // hidden; the first hidden one and the last stand for them.
    QVERIFY(m_app->mainWindow()->driveSlot(2)->isVisible());
    QVERIFY(!m_app->mainWindow()->driveSlot(3)->isVisible());
    QVERIFY(!m_app->mainWindow()->driveSlot(5)->isVisible());
}

void TestDrivesController::mediumTests_data()
{
    // Counted from 1, like the drive numbers; driveSlot() counts from 0, hence the slot - 1 in the
    // test.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("empty");
    // Compared with mediumIsWritable(): whether something can be written now. It is independent of
    // the next column, as the two RW rows show.
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("reWritable");
    QTest::addColumn<QString>("kind");
    QTest::newRow("blank DVD+R") << 1 << "DVD+R blank" << false << true << false << "DVD";
    QTest::newRow("closed CD-R") << 2 << "CD-R closed" << false << false << false << "CD";
    QTest::newRow("no medium") << 3 << "none" << true << false << false << "Other";
    // An open CD-RW answers yes to both questions: it can take more data as it stands, and it can
    // be erased.
    QTest::newRow("appendable CD-RW") << 2 << "CD-RW appendable" << false << true << true << "CD";
    // A closed DVD-RW takes nothing more as it stands but can be erased, so it is rewritable
    // without being writable.
    QTest::newRow("closed DVD-RW") << 1 << "DVD-RW closed" << false << false << true << "DVD";
    QTest::newRow("blank BD-R") << 3 << "BD-R blank" << false << true << false << "BD";
    // A pressed disc still has a kind, though neither form of writing is possible.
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
    QAction* items[] = {m_app->mainWindow()->driveSlot(0), m_app->mainWindow()->driveSlot(1),
                        m_app->mainWindow()->driveSlot(2)};
    // Chosen before its medium file is written, so the answers below cannot date from the moment
    // of selection.
    items[slot - 1]->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString::number(slot));
    QVERIFY(items[slot - 1]->isChecked());
    // The slot's drive is the one whose medium file we change.
    const QString folder = slot == 1 ? m_drives["DVDplus"] : slot == 2 ? m_drives["ClosedCD"] : m_drives["Empty"];
    writeFile(folder + "/medium", medium.toUtf8());
    QCOMPARE(m_app->drives()->driveIsEmpty(), empty);
    QCOMPARE(m_app->drives()->mediumIsWritable(), oneTime);
    QCOMPARE(m_app->drives()->mediumIsRewritable(), reWritable);
    QCOMPARE(m_app->drives()->mediumKind(), kind);
    // Choosing a drive also stores its display text, the form in which the selection is remembered
    // for the next start.
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive),
             std::optional<QString>(m_app->drives()->drives()[slot - 1].displayText()));
    // No answer is kept: a changed medium is seen by the next test.
    writeFile(folder + "/tray", "open");
    // An open tray makes the drive empty whatever the medium file says. The row "no medium" was
    // empty already; for the others the answer has to change.
    QVERIFY(m_app->drives()->driveIsEmpty());
    // The folder outlives this row, and a tray left open would make the drive empty for the rows
    // and tests that follow.
    QFile::remove(folder + "/tray");
}

void TestDrivesController::debugBoxesShowTheStatusText()
{
    m_app->mainWindow()->driveSlot(1)->trigger();
    writeFile(m_drives["ClosedCD"] + "/medium", "CD-R closed");
    // In debug mode a test that answers no also shows a box with the drive's status text.
    m_app->mainWindow()->debugModeAction()->trigger();
    m_alerts.clear();
    // A closed CD-R fails both questions, so the two calls leave two alerts in this order, told
    // apart below by their warning numbers.
    QVERIFY(!m_app->drives()->mediumIsWritable());
    QVERIFY(!m_app->drives()->mediumIsRewritable());
    // Switched off before the alerts are compared: a failed QCOMPARE leaves the function, and
    // debug mode would stay on for the tests that follow.
    m_app->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(m_alerts.size(), 2);
    QVERIFY(m_alerts[0].message.contains("CD-R"));
    QCOMPARE(m_alerts[0].informative, QString("Warning 0030."));
    QCOMPARE(m_alerts[1].informative, QString("Warning 0040."));
    QCOMPARE(m_alerts[0].buttons, QStringList{"Close"});
}

void TestDrivesController::refusalsThroughTheRealUtility()
{
    m_app->mainWindow()->driveSlot(1)->trigger();
    writeFile(m_drives["ClosedCD"] + "/medium", "CD-R closed");
    // With the list empty and the disc closed there are two reasons to refuse. One alert, about
    // the list, shows that the list is looked at first and that checking stops at the first
    // refusal.
    m_app->dataList().clear();
    m_alerts.clear();
    QVERIFY(!m_app->drives()->passesMediumChecks(Command::BurnDataDvd));
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("No folders on the list"));

    // One folder is enough to get past the list check; the disc is still the closed CD-R.
    m_app->dataList().append({DataItem{"/x", 1, "1.00 KB"}});
    m_alerts.clear();
    QVERIFY(!m_app->drives()->passesMediumChecks(Command::BurnDataDvd));
    QCOMPARE(m_alerts.size(), 1);
    // A closed CD-R is not a DVD either, but writability is tested before the kind, so this is the
    // message that appears.
    QCOMPARE(m_alerts[0].message, QString("Media not writable"));
    QCOMPARE(m_alerts[0].style, AlertStyle::Warning);

    // A blank CD-R is writable, which leaves its kind as the one reason to refuse a data DVD.
    writeFile(m_drives["ClosedCD"] + "/medium", "CD-R blank");
    m_app->mainWindow()->debugModeAction()->trigger();
    m_alerts.clear();
    QVERIFY(!m_app->drives()->passesMediumChecks(Command::BurnDataDvd));
    m_app->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(m_alerts.size(), 2);
    // The refusal comes first and the debug note second, with the detected kind as its message.
    QCOMPARE(m_alerts[0].message, QString("Media not DVD"));
    QCOMPARE(m_alerts[1].message, QString("CD"));
    QCOMPARE(m_alerts[1].informative, QString("Warning 0020."));
    // The debug note is information, not a second refusal.
    QCOMPARE(m_alerts[0].style, AlertStyle::Warning);
    QCOMPARE(m_alerts[1].style, AlertStyle::Informational);

    m_alerts.clear();
    // The same disc and list pass for a data CD, without an alert, as debug mode is off again.
    QVERIFY(m_app->drives()->passesMediumChecks(Command::BurnDataCd));
    QVERIFY(m_alerts.isEmpty());
    m_app->dataList().clear();
}

// Lets Command values be a column of a test table, so it stands before the first
// addColumn<Command>.
Q_DECLARE_METATYPE(Command)

void TestDrivesController::refusalsNameTheDriveAndItsMedium_data()
{
    // As in mediumTests, the slot counts from 1 and is also the number the refusal has to name.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<Command>("caller");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::newRow("Audio CD on a DVD+R") << 1 << "DVD+R blank" << Command::BurnAudioCd << "Media not CD"
                                         << QString(refusal_text::notCDInfo) + "\n\nDrive 1 holds a blank DVD+R.";
    // The expected text is built from the program's own constant plus the sentence about the
    // drive, so rewording the constant does not break the rows, while a change in the added
    // sentence does.
    QTest::newRow("Data DVD on a CD-R") << 2 << "CD-R blank" << Command::BurnDataDvd << "Media not DVD"
                                        << QString(refusal_text::notDVDInfo) + "\n\nDrive 2 holds a blank CD-R.";
    QTest::newRow("Video DVD on a BD-R") << 3 << "BD-R blank" << Command::BurnVideoDvd << "Media not DVD"
                                         << QString(refusal_text::notDVDInfo) + "\n\nDrive 3 holds a blank BD-R.";
    // An appendable disc is named without its state: "a CD-RW". Blank and closed discs have the
    // state put in front.
    QTest::newRow("Data Blu-ray on a CD-RW")
        << 2 << "CD-RW appendable" << Command::BurnDataBluray << "Media not Blu-ray"
        << QString(refusal_text::notBlurayInfo) + "\n\nDrive 2 holds a CD-RW.";
    QTest::newRow("closed CD-R") << 2 << "CD-R closed" << Command::BurnDataCd << "Media not writable"
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 2 holds a closed CD-R.";
    // A ROM disc is called pressed, not closed, although its medium file says closed.
    QTest::newRow("pressed DVD") << 1 << "DVD-ROM closed" << Command::BurnDataDvd << "Media not writable"
                                 << QString(refusal_text::notWritableInfo) + "\n\nDrive 1 holds a pressed DVD-ROM.";
    QTest::newRow("no disc") << 3 << "none" << Command::BurnDataDvd << "No disc"
                             << QString(refusal_text::noDiscForBurn) + "\n\nDrive 3 holds no disc.";
    // This disc could take more data; it is refused because erasing needs a rewritable one.
    QTest::newRow("erase a DVD+R") << 1 << "DVD+R appendable" << Command::EraseFull << "Media not rewritable"
                                   << QString(refusal_text::notReWritableInfo) + "\n\nDrive 1 holds a DVD+R.";
    // The same empty drive as in the row "no disc", but the command only reads, so its own text
    // differs while the sentence about the drive stays the same.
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
    QAction* items[] = {m_app->mainWindow()->driveSlot(0), m_app->mainWindow()->driveSlot(1),
                        m_app->mainWindow()->driveSlot(2)};
    items[slot - 1]->trigger();
    const QString drive = slot == 1 ? "DVDplus" : slot == 2 ? "ClosedCD" : "Empty";
    // Kept so that the row can put the medium back; the drives are shared with the tests that
    // follow.
    const QString before = QString::fromUtf8(readFile(m_drives[drive] + "/medium"));
    setMedium(drive, medium);
    // Both lists get an entry, whichever one the command uses. With an empty list the refusal
    // would be about the list and the medium would not be reached.
    m_app->dataList().setFolders({{"/x", 1, "1.00 KB"}});
    m_app->mediaList().setFiles({MediaFile{}});
    m_alerts.clear();
    QVERIFY(!m_app->drives()->passesMediumChecks(caller));
    // One alert and no more: debug mode is off, so no note is added to the refusal.
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, message);
    QCOMPARE(m_alerts[0].informative, informative);
    m_app->dataList().clear();
    m_app->mediaList().clear();
    setMedium(drive, before);
}

void TestDrivesController::slotWithoutADriveDoesNothing()
{
    // Starts from drive 2, not the first, so a fallback to the first drive would be noticed.
    m_app->mainWindow()->driveSlot(1)->trigger();
    const QString remembered = Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString());
    // The fifth slot, hidden and without a drive. Triggering it must leave the current drive, the
    // stored choice and the check mark as they were.
    m_app->mainWindow()->driveSlot(4)->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("2"));
    QCOMPARE(Settings::readText(SettingsKeys::lastSelectedDrive).value_or(QString()), remembered);
    QVERIFY(m_app->mainWindow()->driveSlot(1)->isChecked());
    QVERIFY(!m_app->mainWindow()->driveSlot(4)->isChecked());
}

void TestDrivesController::driveMenuShowsTheMedia()
{
    MainWindow* ui = m_app->mainWindow();
    QAction* items[] = {m_app->mainWindow()->driveSlot(0), m_app->mainWindow()->driveSlot(1),
                        m_app->mainWindow()->driveSlot(2)};
    // One exclusive group: the menu draws radio items, and choosing one turns the others off.
    QActionGroup* group = items[0]->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    // The hidden slots belong to the group too, so it counts six actions although three drives are
    // listed.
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
    const auto& listed = m_app->drives()->drives();
    // Stands for opening the menu: the signal starts the question about the media without showing
    // a popup.
    emit ui->driveMenu()->aboutToShow();
    // The text may change after the signal has returned, hence QTRY. The medium is added to the
    // display text with a dash, and the state is spelled out here, even "appendable", which the
    // refusals leave out.
    QTRY_COMPARE(items[0]->text(), listed[0].displayText() + dash + "blank DVD+R");
    QTRY_COMPARE(items[1]->text(), listed[1].displayText() + dash + "appendable CD-RW");
    QTRY_COMPARE(items[2]->text(), listed[2].displayText() + dash + "no disc");
    // Asked again at every opening: a changed medium shows the next time.
    setMedium("Empty", "BD-R blank");
    emit ui->driveMenu()->aboutToShow();
    QTRY_COMPARE(items[2]->text(), listed[2].displayText() + dash + "blank BD-R");
    // Rewriting the texts must not move the check mark.
    QVERIFY(items[0]->isChecked());
    // Puts back what initTestCase() wrote; DVDplus already has its first medium.
    setMedium("ClosedCD", "CD-R closed");
    setMedium("Empty", "none");
}

void TestDrivesController::debugModeIsInTheHelpMenu()
{
    MainWindow* ui = m_app->mainWindow();
    QVERIFY(ui->findChild<QMenu*>("menuHelp")->actions().contains(m_app->mainWindow()->debugModeAction()));
    QVERIFY(!ui->driveMenu()->actions().contains(m_app->mainWindow()->debugModeAction()));
    QVERIFY(m_app->mainWindow()->debugModeAction()->isCheckable());
    // The checks are relative to the mode found here, so the test does not depend on how the
    // earlier ones left it.
    const bool before = m_app->session().debugMode;
    m_app->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(m_app->session().debugMode, !before);
    QCOMPARE(m_app->mainWindow()->debugModeAction()->isChecked(), !before);
    m_app->mainWindow()->debugModeAction()->trigger();
    QCOMPARE(m_app->session().debugMode, before);
}

void TestDrivesController::aboutBoxNamesTheVersions()
{
    MainWindow* ui = m_app->mainWindow();
    // Found by object name, so renaming the menu or the action in the form breaks this test.
    QVERIFY(ui->findChild<QMenu*>("menuHelp")->actions().contains(ui->findChild<QAction*>("menuItemHelpAbout")));
    QCOMPARE(ui->findChild<QAction*>("menuItemHelpAbout")->text(), QString("About Tarnovix"));
    m_alerts.clear();
    ui->findChild<QAction*>("menuItemHelpAbout")->trigger();
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("Tarnovix " TARNOVIX_VERSION));
    const QStringList lines = m_alerts[0].informative.split('\n');
    QVERIFY2(lines[0].contains("GPL-3.0-or-later"), qPrintable(lines[0]));
    QVERIFY(lines.contains("libburn " LIBBURN_VERSION));
    QVERIFY(lines.contains("libisofs " LIBISOFS_VERSION));
    QVERIFY(lines.contains("libisoburn " LIBISOBURN_VERSION));
    // qVersion() is the Qt running now, which may be newer than the one the test was built with.
    QVERIFY(lines.contains(QString("Qt ") + qVersion()));
    // ffmpeg's own first line, up to its copyright.
    QProcess ffmpeg;
    // Asks the ffmpeg in the resource folder directly, so the expected line comes from the tool
    // and needs no fixed version here.
    ffmpeg.start(buildResources() + "/ffmpeg", {"-version"});
    QVERIFY(ffmpeg.waitForFinished());
    const QString first = QString::fromUtf8(ffmpeg.readAllStandardOutput()).section('\n', 0, 0);
    QVERIFY2(first.startsWith("ffmpeg version "), qPrintable(first));
    QVERIFY2(lines.contains(first.section(" Copyright", 0, 0)), qPrintable(m_alerts[0].informative));

    // A part that does not answer is said to be unknown.
    const AboutText silent = aboutText({"0.1.0", "", "", "6.4.2"});
    // mid(2) passes over the first two lines. The rest is compared as a whole, so the order of the
    // lines and the end of the list are fixed too.
    QCOMPARE(silent.informative.split('\n').mid(2),
             (QStringList{"libburn unknown", "libisofs unknown", "libisoburn unknown", "ffmpeg unknown", "Qt 6.4.2"}));
}

void TestDrivesController::gauge_data()
{
    // total: seconds of the one listed track, or the data list's kilobytes.
    QTest::addColumn<int>("tab");
    // The place of the disc kind within its tab. It is looked up for both the Audio and the Data
    // tab, and the result is used without a null test, so a row needs a type that exists on both.
    QTest::addColumn<int>("type");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<qint64>("percent");
    // The Audio CD counts sectors, the pregap's 150 among them, of the usual CD's 360000.
    QTest::newRow("Audio CD 4317 s") << 0 << 0 << quint64(4317) << qint64(89);
    // A CD has 75 sectors a second. 4317 s make 323775 + 150 = 323925 sectors, or 89.98 percent,
    // shown as 89; 4318 s make exactly 324000, or 90. The pair shows that the result is cut, not
    // rounded.
    QTest::newRow("Audio CD 4318 s") << 0 << 0 << quint64(4318) << qint64(90);
    // 4798 s make 359850 sectors, and with the 150 of the pregap exactly 360000: a full disc.
    QTest::newRow("Audio CD 4798 s") << 0 << 0 << quint64(4798) << qint64(100);
    QTest::newRow("MP3 DVD 3996 s") << 0 << 2 << quint64(3996) << qint64(2);
    // 737280 KB fill 368640 sectors of 2048 bytes. Against 360000 that is 102.4 percent, cut to
    // 102: the figure is not held at 100, so an overfull disc can be told.
    QTest::newRow("Data CD 737280 KB") << 2 << 0 << quint64(737280) << qint64(102);
    // The lists are filled here as well, yet on this tab the gauge stays at zero.
    QTest::newRow("ISO tab") << 3 << 0 << quint64(700000) << qint64(0);
}

void TestDrivesController::gauge()
{
    QFETCH(int, tab);
    QFETCH(int, type);
    QFETCH(quint64, total);
    QFETCH(qint64, percent);
    m_app->mainWindow()->tabs()->setCurrentIndex(tab);
    // Both kinds are set whichever tab is open, so no choice from an earlier row is left.
    m_app->tabs()->chooseKind(discKindByTab(MainTab::Audio, type)->id);
    m_app->tabs()->chooseKind(discKindByTab(MainTab::Data, type)->id);
    MediaFile track;
    // The length is given in seconds and in milliseconds, and the two must agree, whichever of
    // them the calculation uses.
    track.durationSeconds = qint64(total);
    track.durationMilliseconds = qint64(total) * 1000;
    m_app->mediaList().setFiles({track});
    // The total goes into both lists: an audio row of 4317 s also has a folder of 4317 KB. The
    // expected figure therefore holds only if the open tab alone decides which list counts. The
    // last field is the size in bytes, the total times 1024.
    m_app->dataList().setFolders({{"/x", total, "-", false, total * 1024}});
    // Called directly, so the gauge is up to date in the next line without waiting for a timer.
    m_app->capacity()->paint();
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), percent);
    m_app->mediaList().clear();
    m_app->dataList().clear();
    // Back to the first kind of both tabs and to the first tab, as the next row or test expects
    // them.
    m_app->tabs()->chooseKind(DiscKindId::AudioCD);
    m_app->tabs()->chooseKind(DiscKindId::DataCD);
    m_app->mainWindow()->tabs()->setCurrentIndex(0);
}

// Makes a QApplication, which the main window and its menus need.
QTEST_MAIN(TestDrivesController)
#include "tst_drives_controller.moc"
