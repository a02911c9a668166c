// Copying a disc with one drive, through the real controller and the project's utilities on
// virtual drives: the disc itself is read when it can be (a data disc of two sessions, an Audio
// CD), else a generated folder stands in for the mounted disc; the prompt for a blank is
// answered by a script that changes the drive's medium between answers, and the copy is
// compared with the disc it was made from and read back with xorriso. Drive 2 is the current
// one; drive 1 holds a blank that an image burn sent to the wrong drive would take.

#include "UserScript.h"
#include "gui/dialogs/OperationWindows.h"

#include "support/WholeApplication.h"
#include "core/drives/Refusals.h"
#include "core/tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

namespace {
const QString volumePanel = "Select a volume to duplicate.";
const QString prompt = "Insert a writable media and click OK or click Cancel to stop the media duplication.";
const QString readFailed = "The disc could not be read.";
// The Copy Disc buttons of the Audio, Video and Data tabs.
const char* const copyButtons[] = {"toolbar_btn_Audio_Copy_Disc", "toolbar_btn_Video_Copy_Disc",
                                   "toolbar_btn_Data_Copy_Disc"};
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
    void copiesTheDiscItself_data();
    void copiesTheDiscItself();
    void aDiscThatCannotBeReadRawIsCopiedFromAVolume_data();
    void aDiscThatCannotBeReadRawIsCopiedFromAVolume();
    void aTrayThatDoesNotOpenIsSaidBeforeThePrompt();
    void cleanupTestCase();

private:
    void setDisc(const QString& medium, const QString& tray = {}) { workflowtest::putDisc(m_copier, medium, tray); }
    QString tray() const { return QString::fromUtf8(readFile(m_copier + "/tray")).trimmed(); }
    QString dataFolder() const { return m_app->session().dataFolder; }

    std::unique_ptr<UserScript> m_user;
    std::unique_ptr<Application> m_app;
    QString m_other;   // drive 1, a blank that must stay blank
    QString m_copier;  // drive 2, the current one
};

void TestDuplication::initTestCase()
{
    m_other = platformtest::makeVirtualDrive("other", "DVD+R blank");
    m_copier = platformtest::makeVirtualDrive("copier", "DVD-ROM closed");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (m_other + ":" + m_copier).toUtf8());
    setResourceFolder(buildResources());
    m_user = std::make_unique<UserScript>();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QCOMPARE(m_app->drives()->drives().size(), 2);
    m_app->mainWindow()->driveSlot(1)->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("2"));
    QVERIFY(QFileInfo(dataFolder()).isDir());
}

void TestDuplication::init()
{
    m_user->clear();
    QDir(m_copier + "/tray").removeRecursively();
    setDisc("DVD-ROM closed");
    for (const char* written : {"disc.iso", "disc.bin", "disc.cue"})
        QFile::remove(m_copier + "/" + written);
    // A test that failed on drive 1 does not fail the next one too.
    writeFile(m_other + "/medium", "DVD+R blank\n");
    QFile::remove(m_other + "/disc.iso");
    QFile::remove(m_other + "/tray");
}

void TestDuplication::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    m_app->jobs()->closeEndWindow();
    // Cases burn their source disc with the drive utility itself, which a status query
    // of the window's would find busy.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->drives()->isQuerying(), 30000);
    QCOMPARE(platformtest::readMedium(m_other), QString("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(m_other + "/disc.iso"));
    QVERIFY(!QFileInfo::exists(m_other + "/tray"));
}

void TestDuplication::cleanupTestCase()
{
    m_app.reset();
    m_user.reset();
}

void TestDuplication::noDiscRefusedBeforeAnyPanel_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::newRow("Audio tab, no disc") << 0 << "none"
                                        << "";
    QTest::newRow("Video tab, tray open") << 1 << "DVD-ROM closed"
                                          << "open";
    QTest::newRow("Data tab, no disc") << 2 << "none"
                                       << "closed";
}

void TestDuplication::noDiscRefusedBeforeAnyPanel()
{
    QFETCH(int, action);
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    setDisc(medium, tray);
    writeFile(dataFolder() + "/left from before", "x");

    m_app->mainWindow()->findChild<QToolButton*>(QLatin1String(copyButtons[action]))->click();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->events, QStringList{"box: No disc"});
    QCOMPARE(m_user->alerts.first().informative, QString(refusal_text::noDiscToCopy) + "\n\nDrive 2 holds no disc.");
    QCOMPARE(m_user->alerts.first().buttons, QStringList{"Close"});
    QVERIFY(!m_app->jobs()->isRunning());
    QVERIFY(!m_app->jobs()->busyWindow());
    QCOMPARE(folderEntries(dataFolder()), QStringList{"left from before"});
    QFile::remove(dataFolder() + "/left from before");
}

void TestDuplication::cancelledVolumePanelLeavesTheWorkingFolder()
{
    writeFile(dataFolder() + "/left from before", "x");
    m_user->answerPanels({cancel()});

    m_app->burning()->copyDisc();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->panels.size(), 1);
    const PanelRequest& panel = m_user->panels.first();
    QCOMPARE(panel.message, volumePanel);
    QVERIFY(!panel.canChooseFiles && panel.canChooseDirectories && !panel.allowsMultipleSelection);
    QVERIFY(!m_app->jobs()->isRunning());
    // Long enough for a wrongly armed step to have run.
    QTest::qWait(300);
    QVERIFY(m_user->alerts.isEmpty());
    QVERIFY(!m_app->jobs()->busyWindow());
    QCOMPARE(folderEntries(dataFolder()), QStringList{"left from before"});
    QVERIFY(!QFileInfo::exists(m_copier + "/tray"));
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
    const QString p = prompt;
    QTest::newRow("Cancel at once") << 0 << QStringList{"Cancel"} << QStringList{p} << false;
    // The user takes the source out and leaves the tray open; OK closes it on nothing.
    QTest::newRow("OK with the drive still empty")
        << 1 << QStringList{"OK|none|open", "Cancel"} << QStringList{p, "No disc", p} << false;
    QTest::newRow("OK with a closed medium")
        << 2 << QStringList{"OK|DVD-R closed|closed", "Cancel"} << QStringList{p, "Media not writable", p} << false;
    QTest::newRow("OK with the tray closed on the pressed disc")
        << 0 << QStringList{"OK|DVD-ROM closed|closed", "Cancel"} << QStringList{p, "Media not writable", p} << false;
    QTest::newRow("a blank at once") << 2 << QStringList{"OK|DVD+R blank|closed"} << QStringList{p} << true;
    QTest::newRow("refused twice, then a blank")
        << 1 << QStringList{"OK|none|open", "OK|CD-R closed|closed", "OK|DVD-R blank|closed"}
        << QStringList{p, "No disc", p, "Media not writable", p} << true;
    QTest::newRow("a written rewritable") << 0 << QStringList{"OK|DVD+RW closed|closed"} << QStringList{p} << true;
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
    QStringList traysAtLaterPrompts;
    bool busyAtPrompt = true;
    QList<AlertStep> steps;
    for (const QString& answer : answers) {
        steps << [&, answer](const AlertRequest&) {
            if (trayAtPrompt.isEmpty()) {
                trayAtPrompt = tray();
                busyAtPrompt = bool(m_app->jobs()->busyWindow());
                imageAtPrompt = platformtest::isoPaths(dataFolder() + "/image.iso", true);
            } else {
                traysAtLaterPrompts << tray();
            }
            const QStringList parts = answer.split('|');
            if (parts.size() == 3)
                setDisc(parts[1], parts[2]);
            return parts[0] == "OK" ? 0 : 1;
        };
    }
    m_user->answerPanels({choose(volume)});
    m_user->answerBoxes(prompt, steps);

    m_app->mainWindow()->findChild<QToolButton*>(QLatin1String(copyButtons[action]))->click();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->panels.size(), 1);
    // The volume is read under the busy window.
    QVERIFY(m_app->jobs()->isRunning());
    QVERIFY(m_app->jobs()->busyWindow());
    QTRY_VERIFY_WITH_TIMEOUT(m_user->alerts.size() >= boxes.size(), 60000);
    if (burns)
        QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || m_user->alerts.size() > boxes.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(jobIsOver(*m_app), 60000);
    QTest::qWait(200);

    QCOMPARE(m_user->boxMessages(), boxes);
    QCOMPARE(m_user->unansweredBoxes, 0);
    QCOMPARE(trayAtPrompt, QString("open"));
    // OK closed the tray before the drive was looked at, whatever the user left it as.
    QCOMPARE(traysAtLaterPrompts, QStringList(answers.size() - 1, "closed"));
    QVERIFY(!busyAtPrompt);
    QCOMPARE(imageAtPrompt, treeEntries(volume));
    for (const AlertRequest& box : m_user->alerts) {
        if (box.message == prompt) {
            // The sentence once: the box has no second text.
            QCOMPARE(box.informative, QString());
            QCOMPARE(box.buttons, (QStringList{"OK", "Cancel"}));
            QCOMPARE(box.style, AlertStyle::Warning);
        } else {
            // The refusal's text, then what the drive holds.
            const QString refusal =
                box.message == "No disc" ? refusal_text::noDiscForBurn : refusal_text::notWritableInfo;
            QVERIFY2(box.informative.startsWith(refusal + "\n\nDrive ") && box.informative.contains(" holds "),
                     qPrintable(box.informative));
            QCOMPARE(box.buttons, QStringList{"Close"});
        }
    }
    // The image is gone either way, and so is what was there before the copy.
    QCOMPARE(folderEntries(dataFolder()), QStringList());
    QCOMPARE(bool(m_app->jobs()->endWindow()), burns);
    if (!burns) {
        QVERIFY(!QFileInfo::exists(m_copier + "/disc.iso"));
        return;
    }
    const QString extracted = makeDir(QString("extracted/") + QTest::currentDataTag());
    QVERIFY(platformtest::isoExtract(m_copier + "/disc.iso", extracted, true));
    QCOMPARE(filesBelow(extracted), filesBelow(volume));
    QCOMPARE(platformtest::isoPaths(m_copier + "/disc.iso", true), treeEntries(volume));
}

void TestDuplication::failedReadStopsWithoutAPrompt()
{
    const QString volume = makeDir("volumes/vanishing");
    makeTree(volume, 11);
    m_user->answerPanels({choose(volume, [volume] { QDir(volume).removeRecursively(); })});
    m_user->answerBoxes(prompt, {[](const AlertRequest&) { return 0; }});

    m_app->burning()->copyDisc();
    QVERIFY(waitForTheDrive(*m_app));
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*m_app));
    // Long enough for a wrongly armed prompt to have come.
    QTest::qWait(300);
    QCOMPARE(m_user->boxMessages(), QStringList{readFailed});
    QVERIFY2(m_user->alerts.first().informative.contains(volume), qPrintable(m_user->alerts.first().informative));
    QCOMPARE(m_user->alerts.first().style, AlertStyle::Critical);
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(folderEntries(dataFolder()), QStringList());
    // The disc that was to be copied stays in the closed drive.
    QVERIFY(!QFileInfo::exists(m_copier + "/tray"));
    QCOMPARE(platformtest::readMedium(m_copier), QString("DVD-ROM closed"));
}

void TestDuplication::copiesTheDiscItself_data()
{
    // The answers to the prompt, as in promptLoop: the user takes the disc that was read out
    // and leaves the given medium in the drive.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("source");  // "sessions": two data sessions; "audio": an Audio CD
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes");
    const QString p = prompt;
    QTest::newRow("two data sessions") << 2 << "sessions" << QStringList{"OK|DVD+R blank|closed"} << QStringList{p};
    QTest::newRow("an Audio CD, a DVD offered first")
        << 0 << "audio" << QStringList{"OK|DVD+R blank|closed", "OK|CD-RW blank|closed"}
        << QStringList{p, "Media not CD", p};
}

void TestDuplication::copiesTheDiscItself()
{
    QFETCH(int, action);
    QFETCH(QString, source);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    const QString tag = QTest::currentDataTag();
    // The disc to copy, made in the copier as a user makes one.
    QStringList written;
    QStringList volumes;
    if (source == "sessions") {
        setDisc("DVD+R blank");
        for (quint32 seed : {3u, 4u}) {
            volumes << makeDir(QString("sources/%1/Part %2").arg(tag).arg(seed));
            makeTree(volumes.last(), seed);
            const auto r = platformtest::runDrutil({"burn", "-appendable", "-folders", volumes.last()}, {m_copier});
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        }
        written = QStringList{"disc.iso"};
    } else {
        setDisc("CD-R blank");
        const QString wavs = makeDir(QString("sources/%1/wavs").arg(tag));
        testsupport::makeTone(wavs + "/01 Intro.wav", 1.0);
        testsupport::makeTone(wavs + "/02 Song.wav", 5.5);
        testsupport::makeTone(wavs + "/03 Coda.wav", 2.5);
        const auto r = platformtest::runDrutil({"burn", "-audio", wavs}, {m_copier});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        written = QStringList{"disc.bin", "disc.cue"};
    }
    QMap<QString, QByteArray> original;
    for (const QString& f : written)
        original[f] = readFile(m_copier + "/" + f);
    const QString kind = platformtest::readMedium(m_copier).section(' ', 0, 0);

    // What the first prompt finds: the disc read into the working folder, the busy window down,
    // the tray open.
    QString trayAtPrompt;
    bool busyAtPrompt = true;
    QStringList entriesAtPrompt;
    bool imageIsTheDisc = false;
    QList<AlertStep> steps;
    for (const QString& answer : answers) {
        steps << [&, answer](const AlertRequest&) {
            if (trayAtPrompt.isEmpty()) {
                trayAtPrompt = tray();
                busyAtPrompt = bool(m_app->jobs()->busyWindow());
                entriesAtPrompt = folderEntries(dataFolder());
                imageIsTheDisc = source == "audio" ? readFile(dataFolder() + "/image.bin") == original["disc.bin"]
                                                   : readFile(dataFolder() + "/image.iso") == original["disc.iso"];
            }
            for (const QString& f : written)
                QFile::remove(m_copier + "/" + f);
            const QStringList parts = answer.split('|');
            setDisc(parts[1], parts[2]);
            return 0;
        };
    }
    m_user->answerBoxes(prompt, steps);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Duplication: the disc is read sector by sector\\. "
                                                       "Readable sector by sector: the " +
                                                       QRegularExpression::escape(kind) + " in drive 2"));

    m_app->mainWindow()->findChild<QToolButton*>(QLatin1String(copyButtons[action]))->click();
    QVERIFY(waitForTheDrive(*m_app));
    // No volume is asked for: the disc itself is read, under the busy window.
    QVERIFY(m_user->panels.isEmpty());
    QVERIFY(m_app->jobs()->isRunning());
    QVERIFY(m_app->jobs()->busyWindow());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || m_user->alerts.size() > boxes.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(jobIsOver(*m_app), 60000);

    QCOMPARE(m_user->boxMessages(), boxes);
    if (source == "audio") {
        QVERIFY2(m_user->alerts[1].informative.startsWith(QString(refusal_text::notCDInfo) + "\n\nDrive ") &&
                     m_user->alerts[1].informative.contains(" holds a"),
                 qPrintable(m_user->alerts[1].informative));
        QCOMPARE(m_user->alerts[1].buttons, QStringList{"Close"});
    }
    QCOMPARE(trayAtPrompt, QString("open"));
    QVERIFY(!busyAtPrompt);
    QCOMPARE(entriesAtPrompt, source == "audio" ? QStringList({"image.bin", "image.cue"}) : QStringList{"image.iso"});
    QVERIFY(imageIsTheDisc);
    QVERIFY(m_app->jobs()->endWindow());
    // The end says it in a sentence, and the copy can come out of the drive.
    const QString summary = m_app->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(summary.startsWith("Copy written to "), qPrintable(summary));
    QVERIFY(!m_app->jobs()->endWindow()->btnEject->isHidden());
    QCOMPARE(folderEntries(dataFolder()), QStringList());
    // The copy is the disc it was made from, byte for byte.
    for (const QString& f : written)
        QVERIFY2(readFile(m_copier + "/" + f) == original[f], qPrintable(f));
    QCOMPARE(platformtest::readMedium(m_copier).section(' ', 1), QString("closed"));
    if (source == "sessions") {
        const auto toc =
            testsupport::run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", m_copier + "/disc.iso", "-toc"});
        QCOMPARE(toc.output.count(QRegularExpression("ISO session\\s*:")), 2);
        const QStringList paths = platformtest::isoPaths(m_copier + "/disc.iso", true);
        for (const QString& volume : volumes)
            QVERIFY2(paths.contains("/" + QFileInfo(volume).fileName()), qPrintable(paths.join(' ')));
    }
}

void TestDuplication::aDiscThatCannotBeReadRawIsCopiedFromAVolume_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("why");
    QTest::newRow("a pressed disc of which nothing is known") << "DVD-ROM closed" << QStringList() << "holds nothing";
    QTest::newRow("audio and data on one CD")
        << "CD-R closed" << QStringList{"disc.iso", "disc.bin", "disc.cue"} << "holds both audio and data tracks";
}

void TestDuplication::aDiscThatCannotBeReadRawIsCopiedFromAVolume()
{
    QFETCH(QString, medium);
    QFETCH(QStringList, written);
    QFETCH(QString, why);
    setDisc(medium);
    for (const QString& f : written)
        writeFile(m_copier + "/" + f, QByteArray(qsizetype(2352) * 300, '\0'));
    if (written.contains("disc.cue"))
        writeFile(m_copier + "/disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const QString volume = makeDir(QString("volumes/fallback ") + QTest::currentDataTag());
    makeTree(volume, 17);
    m_user->answerPanels({choose(volume)});
    m_user->answerBoxes(prompt, {[](const AlertRequest&) { return 1; }});
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Duplication: the disc cannot be read sector by sector; the "
                                                       "files of a volume are copied instead\\. .*" +
                                                       why));

    m_app->burning()->copyDisc();
    QVERIFY(waitForTheDrive(*m_app));
    // The described way: the volume is asked for at once, then mastered into the image.
    QCOMPARE(m_user->panels.size(), 1);
    QCOMPARE(m_user->panels.first().message, volumePanel);
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*m_app));
    QCOMPARE(m_user->boxMessages(), QStringList{prompt});
    QCOMPARE(folderEntries(dataFolder()), QStringList());
}

void TestDuplication::aTrayThatDoesNotOpenIsSaidBeforeThePrompt()
{
    // A tray file the drive cannot replace: the tray stays closed on the disc that was read.
    const QString volume = makeDir("volumes/stuck");
    makeTree(volume, 23);
    setDisc("DVD-ROM closed");
    QVERIFY(QDir().mkpath(m_copier + "/tray"));
    m_user->answerPanels({choose(volume)});
    QStringList seenBeforePrompt;
    m_user->answerBoxes(prompt, {[&](const AlertRequest&) {
                            seenBeforePrompt = m_user->boxMessages();
                            QDir(m_copier + "/tray").removeRecursively();
                            setDisc("DVD+R blank", "closed");
                            return 0;
                        }});

    m_app->burning()->copyDisc();
    QVERIFY(waitForTheDrive(*m_app));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || m_user->alerts.size() > 2, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(jobIsOver(*m_app), 60000);
    QCOMPARE(m_user->boxMessages(), (QStringList{"The tray did not open.", prompt}));
    QCOMPARE(seenBeforePrompt, (QStringList{"The tray did not open.", prompt}));
    const AlertRequest& box = m_user->alerts.first();
    QVERIFY2(box.informative.contains("cannot write " + m_copier + "/tray"), qPrintable(box.informative));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.style, AlertStyle::Warning);
    // The prompt still came, and the copy was burnt.
    QVERIFY(m_app->jobs()->endWindow());
    QCOMPARE(platformtest::isoPaths(m_copier + "/disc.iso", true), treeEntries(volume));
}

QTEST_MAIN(TestDuplication)
#include "tst_duplication.moc"
