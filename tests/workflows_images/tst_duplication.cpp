// Copying a disc with one drive, through the real controller and the project's utilities on
// virtual drives: a generated folder stands in for the mounted disc, the prompt for a blank
// is answered by a script that changes the drive's medium between answers, and the copy is
// read back with xorriso. Drive 2 is the current one; drive 1 holds a blank that an image
// burn sent to the wrong drive would take.

#include "UserScript.h"

#include "app/AppDelegate.h"
#include "drives/Refusals.h"
#include "tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

namespace {
const QString volumePanel = "Select a volume to duplicate.";
const QString prompt = "Insert a writable media and click OK or click Cancel to stop the media duplication.";
const QString readFailed = "The disc could not be read.";
using CopyAction = void (AppDelegate::*)();
const CopyAction copyActions[] = {&AppDelegate::OnActionAudioCopyDisc, &AppDelegate::OnActionVideoCopyDisc,
                                  &AppDelegate::OnActionDataCopyDisc};
}  // namespace

class TestDuplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noDiscRefusedBeforeAnyPanel_data();
    void noDiscRefusedBeforeAnyPanel();
    void cancelledVolumePanelLeavesTheWorkingFolder();
    void promptLoop_data();
    void promptLoop();
    void failedReadStopsWithoutAPrompt();
    void cleanupTestCase();

private:
    void setDisc(const QString& medium, const QString& tray = {}) { workflowtest::putDisc(copier, medium, tray); }
    QString tray() const { return QString::fromUtf8(readFile(copier + "/tray")).trimmed(); }
    QString dataFolder() const { return d->s_Data_Folder(); }

    std::unique_ptr<UserScript> user;
    std::unique_ptr<AppDelegate> d;
    QString other;   // drive 1, a blank that must stay blank
    QString copier;  // drive 2, the current one
};

void TestDuplication::initTestCase()
{
    other = platformtest::makeVirtualDrive("other", "DVD+R blank");
    copier = platformtest::makeVirtualDrive("copier", "DVD-ROM closed");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (other + ":" + copier).toUtf8());
    setResourceFolder(buildResources());
    user = std::make_unique<UserScript>();
    d = std::make_unique<AppDelegate>();
    d->applicationDidFinishLaunching();
    QCOMPARE(d->array_Optical_Media_Drives().size(), 2);
    d->OnMenuDriveSlot2();
    QCOMPARE(d->s_Current_Drive_Number(), QString("2"));
    QVERIFY(QFileInfo(dataFolder()).isDir());
}

void TestDuplication::init()
{
    user->clear();
    setDisc("DVD-ROM closed");
    QFile::remove(copier + "/disc.iso");
    // A test that failed on drive 1 does not fail the next one too.
    writeFile(other + "/medium", "DVD+R blank\n");
    QFile::remove(other + "/disc.iso");
    QFile::remove(other + "/tray");
}

void TestDuplication::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!d->isJobRunning(), 60000);
    d->Close_Window_Operation_Complete();
    QCOMPARE(platformtest::readMedium(other), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(other + "/disc.iso"));
    QVERIFY(!QFileInfo::exists(other + "/tray"));
}

void TestDuplication::cleanupTestCase()
{
    d.reset();
    user.reset();
}

void TestDuplication::noDiscRefusedBeforeAnyPanel_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::newRow("Audio tab, no disc") << 0 << "none" << "";
    QTest::newRow("Video tab, tray open") << 1 << "DVD-ROM closed" << "open";
    QTest::newRow("Data tab, no disc") << 2 << "none" << "closed";
}

void TestDuplication::noDiscRefusedBeforeAnyPanel()
{
    QFETCH(int, action);
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    setDisc(medium, tray);
    writeFile(dataFolder() + "/left from before", "x");

    (d.get()->*copyActions[action])();
    QCOMPARE(user->events, QStringList{"box: No disc"});
    QCOMPARE(user->alerts.first().informative, QString(refusal_text::noDiscToCopy));
    QCOMPARE(user->alerts.first().buttons, QStringList{"Close"});
    QVERIFY(!d->isJobRunning());
    QVERIFY(!d->windowPerformingOperation());
    QCOMPARE(folderEntries(dataFolder()), QStringList{"left from before"});
    QFile::remove(dataFolder() + "/left from before");
}

void TestDuplication::cancelledVolumePanelLeavesTheWorkingFolder()
{
    writeFile(dataFolder() + "/left from before", "x");
    user->answerPanels({cancel()});

    d->DuplicateMedia();
    QCOMPARE(user->panels.size(), 1);
    const PanelRequest& panel = user->panels.first();
    QCOMPARE(panel.message, volumePanel);
    QVERIFY(!panel.canChooseFiles && panel.canChooseDirectories && !panel.allowsMultipleSelection);
    QVERIFY(!d->isJobRunning());
    // Long enough for a wrongly armed step to have run.
    QTest::qWait(300);
    QVERIFY(user->alerts.isEmpty());
    QVERIFY(!d->windowPerformingOperation());
    QCOMPARE(folderEntries(dataFolder()), QStringList{"left from before"});
    QVERIFY(!QFileInfo::exists(copier + "/tray"));
    QFile::remove(dataFolder() + "/left from before");
}

void TestDuplication::promptLoop_data()
{
    // Each answer to the prompt is "OK" or "Cancel", optionally with the medium and tray the
    // user leaves in the drive before answering ("OK|DVD+R blank|closed").
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("burns");
    const QString P = prompt;
    QTest::newRow("Cancel at once") << 0 << QStringList{"Cancel"} << QStringList{P} << false;
    QTest::newRow("OK with the drive still empty") << 1 << QStringList{"OK", "Cancel"}
                                                   << QStringList{P, "No disc", P} << false;
    QTest::newRow("OK with a closed medium") << 2 << QStringList{"OK|DVD-R closed|closed", "Cancel"}
                                             << QStringList{P, "Media not writable", P} << false;
    QTest::newRow("OK with the tray closed on the pressed disc") << 0 << QStringList{"OK|DVD-ROM closed|closed", "Cancel"}
                                                                  << QStringList{P, "Media not writable", P} << false;
    QTest::newRow("a blank at once") << 2 << QStringList{"OK|DVD+R blank|closed"} << QStringList{P} << true;
    QTest::newRow("refused twice, then a blank")
        << 1 << QStringList{"OK", "OK|CD-R closed|closed", "OK|DVD-R blank|closed"}
        << QStringList{P, "No disc", P, "Media not writable", P} << true;
    QTest::newRow("a written rewritable") << 0 << QStringList{"OK|DVD+RW closed|closed"} << QStringList{P} << true;
}

void TestDuplication::promptLoop()
{
    QFETCH(int, action);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, burns);
    const QString volume = makeDir(QString("volumes/") + QTest::currentDataTag());
    makeTree(volume, quint32(answers.size() * 7 + action));
    writeFile(dataFolder() + "/left from before", "x");

    // What the first prompt finds: the source read into the image, the busy window down and
    // the tray open.
    QStringList imageAtPrompt;
    QString trayAtPrompt;
    bool busyAtPrompt = true;
    QList<AlertStep> steps;
    for (const QString& answer : answers) {
        steps << [&, answer](const AlertRequest&) {
            if (trayAtPrompt.isEmpty()) {
                trayAtPrompt = tray();
                busyAtPrompt = bool(d->windowPerformingOperation());
                imageAtPrompt = platformtest::isoPaths(dataFolder() + "/image.iso", true);
            }
            const QStringList parts = answer.split('|');
            if (parts.size() == 3)
                setDisc(parts[1], parts[2]);
            return parts[0] == "OK" ? 0 : 1;
        };
    }
    user->answerPanels({choose(volume)});
    user->answerBoxes(prompt, steps);

    (d.get()->*copyActions[action])();
    QCOMPARE(user->panels.size(), 1);
    // The volume is read under the busy window.
    QVERIFY(d->isJobRunning());
    QVERIFY(d->windowPerformingOperation());
    QTRY_VERIFY_WITH_TIMEOUT(user->alerts.size() >= boxes.size(), 60000);
    if (burns)
        QTRY_VERIFY_WITH_TIMEOUT(d->windowOperationCompleted() || user->alerts.size() > boxes.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(jobIsOver(*d), 60000);
    QTest::qWait(200);

    QCOMPARE(user->boxMessages(), boxes);
    QCOMPARE(user->unansweredBoxes, 0);
    QCOMPARE(trayAtPrompt, QString("open"));
    QVERIFY(!busyAtPrompt);
    QCOMPARE(imageAtPrompt, treeEntries(volume));
    for (const AlertRequest& box : user->alerts) {
        if (box.message == prompt) {
            QCOMPARE(box.informative, prompt);
            QCOMPARE(box.buttons, (QStringList{"OK", "Cancel"}));
            QCOMPARE(box.style, AlertStyle::Warning);
        } else {
            QCOMPARE(box.informative, QString(box.message == "No disc" ? refusal_text::noDiscForBurn
                                                                       : refusal_text::notWritableInfo));
            QCOMPARE(box.buttons, QStringList{"Close"});
        }
    }
    // The image is gone either way, and so is what was there before the copy.
    QCOMPARE(folderEntries(dataFolder()), QStringList());
    QCOMPARE(bool(d->windowOperationCompleted()), burns);
    if (!burns) {
        QVERIFY(!QFileInfo::exists(copier + "/disc.iso"));
        return;
    }
    const QString extracted = makeDir(QString("extracted/") + QTest::currentDataTag());
    QVERIFY(platformtest::isoExtract(copier + "/disc.iso", extracted, true));
    QCOMPARE(filesBelow(extracted), filesBelow(volume));
    QCOMPARE(platformtest::isoPaths(copier + "/disc.iso", true), treeEntries(volume));
}

void TestDuplication::failedReadStopsWithoutAPrompt()
{
    const QString volume = makeDir("volumes/vanishing");
    makeTree(volume, 11);
    user->answerPanels({choose(volume, [volume] { QDir(volume).removeRecursively(); })});
    user->answerBoxes(prompt, {[](const AlertRequest&) { return 0; }});

    d->DuplicateMedia();
    QTRY_VERIFY_WITH_TIMEOUT(!user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*d));
    // Long enough for a wrongly armed prompt to have come.
    QTest::qWait(300);
    QCOMPARE(user->boxMessages(), QStringList{readFailed});
    QVERIFY2(user->alerts.first().informative.contains(volume), qPrintable(user->alerts.first().informative));
    QCOMPARE(user->alerts.first().style, AlertStyle::Critical);
    QVERIFY(!d->windowOperationCompleted());
    QCOMPARE(folderEntries(dataFolder()), QStringList());
    // The disc that was to be copied stays in the closed drive.
    QVERIFY(!QFileInfo::exists(copier + "/tray"));
    QCOMPARE(platformtest::readMedium(copier), QString("DVD-ROM closed"));
}

QTEST_MAIN(TestDuplication)
#include "tst_duplication.moc"
