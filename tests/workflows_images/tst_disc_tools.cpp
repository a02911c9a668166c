// The Tools tab through the real controller and the project's drive utility on virtual
// drives: erasing from the erase menu, the refusals before an erase, the tray, the
// disc information box. The second of two drives is the current one throughout, so that
// a command sent to the wrong drive shows.

#include "UserScript.h"
#include "gui/dialogs/OperationWindows.h"

#include "support/WholeApplication.h"
#include "gui/controller/DiscToolsController.h"
#include "core/drives/Refusals.h"
#include "core/tools/ResourcePaths.h"

#include "platform/PlatformTest.h"
#include "support/TestHome.h"

#include <QtTest>

using namespace testsupport;
using namespace workflowtest;

// Runs the erase, tray and information commands of one Application against two virtual drives, and
// judges each by the boxes shown, the state of the job and the files in the drive's folder. The
// application is made once and shared, so each case puts its own disc in drive 2 and cleanup waits
// until the job and the drive query are over. A command returns before the drive has answered, so
// waitForTheDrive stands between a command and its checks. Boxes are answered and recorded by
// m_user, which init clears; an answer has to be registered before the command that raises its
// box.
class TestDiscTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eraseFromTheMenuLeavesABlank_data();
    void eraseFromTheMenuLeavesABlank();
    void eraseAsksFirstWhenTheDiscHoldsData_data();
    void eraseAsksFirstWhenTheDiscHoldsData();
    void eraseRefusedBeforeAnythingRuns_data();
    void eraseRefusedBeforeAnythingRuns();
    void eraseThatFailsSaysSo();
    void trayCommandsTestNothingAndSayNothing_data();
    void trayCommandsTestNothingAndSayNothing();
    void discInformation_data();
    void discInformation();
    void cleanupTestCase();

private:
    // Changes drive 2 only. Drive 1 gets its disc once, in initTestCase, and cleanup checks that
    // it is still the same.
    void setDisc(const QString& medium, const QString& tray = {}) { workflowtest::putDisc(m_drive, medium, tray); }
    // Trimmed, so that a line end in the file does not matter when the state is compared with
    // "open" or "closed".
    QString tray() const { return QString::fromUtf8(readFile(m_drive + "/tray")).trimmed(); }

    // Declared before m_app and so destroyed after it, should cleanupTestCase not have released
    // both.
    std::unique_ptr<UserScript> m_user;
    std::unique_ptr<Application> m_app;
    QString m_other;  // drive 1, never to be touched
    QString m_drive;  // drive 2, the current one
};

void TestDiscTools::initTestCase()
{
    // A rewritable disc with data, not an empty drive: an erase sent to the wrong drive would
    // succeed here and change what cleanup compares.
    m_other = platformtest::makeVirtualDrive("other", "CD-RW closed");
    writeFile(m_other + "/disc.iso", "what drive 1 holds");
    m_drive = platformtest::makeVirtualDrive("tools", "none");
    // The order in this list gives the drives their numbers: m_other is drive 1 and m_drive is
    // drive 2. The questions, the refusals and the "-drive 2" calls below count on it.
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (m_other + ":" + m_drive).toUtf8());
    setResourceFolder(buildResources());
    m_user = std::make_unique<UserScript>();
    m_app = std::make_unique<Application>();
    m_app->startUp();
    QCOMPARE(m_app->drives()->drives().size(), 2);
    // Slots count from 0 and drive names from 1, so slot 1 selects drive "2".
    m_app->mainWindow()->driveSlot(1)->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("2"));
}

void TestDiscTools::init() { m_user->clear(); }

void TestDiscTools::cleanup()
{
    // A failed check leaves its test function at once, perhaps with a job still running. Waiting
    // here keeps that job out of the next case.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->jobs()->isRunning(), 60000);
    m_app->jobs()->closeEndWindow();
    // The window reads the disc's room again once the end window goes; the next case
    // runs the drive utility itself, which a running query would find busy.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->drives()->isQuerying(), 30000);
    // The action is a toggle, so it is triggered only when the mode is on; without the condition
    // it would switch debug mode on for the next case.
    if (m_app->session().debugMode)
        m_app->mainWindow()->debugModeAction()->trigger();
    // Drive 1 is never the one asked.
    QCOMPARE(platformtest::readMedium(m_other), QString("CD-RW closed"));
    QCOMPARE(readFile(m_other + "/disc.iso"), QByteArray("what drive 1 holds"));
    // Drive 1 starts without a tray file, so one that exists now means that a tray command went to
    // the wrong drive.
    QVERIFY(!QFileInfo::exists(m_other + "/tray"));
}

void TestDiscTools::cleanupTestCase()
{
    // The reverse of the order in initTestCase, so that the script is there for as long as the
    // application is.
    m_app.reset();
    m_user.reset();
}

void TestDiscTools::eraseFromTheMenuLeavesABlank_data()
{
    // The exact text of the menu item, by which the test finds it. The other two columns are the
    // medium before and after, each a type and a state, as in "CD-RW closed".
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("blank");
    // Each disc holds the two blocks of disc.iso.
    QTest::newRow("full, closed CD-RW") << "Full Erase"
                                        << "CD-RW closed"
                                        << "CD-RW blank";
    QTest::newRow("quick, closed CD-RW") << "Quick Erase"
                                         << "CD-RW closed"
                                         << "CD-RW blank";
    QTest::newRow("quick, appendable DVD-RW") << "Quick Erase"
                                              << "DVD-RW appendable"
                                              << "DVD-RW blank";
    QTest::newRow("full, BD-RE") << "Full Erase"
                                 << "BD-RE closed"
                                 << "BD-RE blank";
}

void TestDiscTools::eraseFromTheMenuLeavesABlank()
{
    QFETCH(QString, item);
    QFETCH(QString, medium);
    QFETCH(QString, blank);
    setDisc(medium);
    // Two blocks of 2048 bytes are 4096 bytes. The question counts in thousands, 4.096, and so
    // shows 4.10 KB.
    writeFile(m_drive + "/disc.iso", QByteArray(4096, 'w'));
    const QString question =
        QString("Erase the %1 in drive 2? Its 1 session, 4.10 KB, will be lost.").arg(medium.section(' ', 0, 0));
    // The answer is the index of the button: in {"Cancel", "Erase"}, 1 is Erase.
    m_user->answerBoxes(question, {[](const AlertRequest&) { return 1; }});

    // The drive is asked before the menu opens, so the menu can be looked at only after the wait.
    m_app->discTools()->offerErase();
    QVERIFY(waitForTheDrive(*m_app));
    QMenu* menu = m_app->discTools()->eraseMenu();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // Stays null when no item has the wanted text, and the check after the loop then stops the
    // test before the pointer is used.
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == item)
            chosen = action;
    QVERIFY(chosen);
    // Triggering an action from code does not close the menu as a click would, so it is hidden by
    // hand.
    menu->hide();
    chosen->trigger();
    QVERIFY(waitForTheDrive(*m_app));

    // Answered Erase: the erase is under way at once, under the busy window.
    QCOMPARE(m_user->boxMessages(), QStringList{question});
    QCOMPARE(m_user->alerts[0].buttons, (QStringList{"Cancel", "Erase"}));
    QCOMPARE(m_user->alerts[0].style, AlertStyle::Warning);
    QVERIFY(m_app->jobs()->isRunning());
    QVERIFY(m_app->jobs()->busyWindow());
    // Waits for either outcome. A failed erase adds a second box, which ends the wait early and
    // lets the next check print the message instead of running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || m_user->alerts.size() > 1, 60000);
    QVERIFY2(m_user->alerts.size() == 1, qPrintable(m_user->boxMessages().join(" | ")));
    QVERIFY(jobIsOver(*m_app));
    QCOMPARE(platformtest::readMedium(m_drive), blank);
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
}

void TestDiscTools::eraseAsksFirstWhenTheDiscHoldsData_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("session");  // a session burnt by the drive utility; else a blank disc
    QTest::addColumn<int>("answer");    // 0 Cancel, 1 Erase
    QTest::newRow("Cancel leaves the session") << true << true << 0;
    QTest::newRow("Erase erases it") << true << true << 1;
    QTest::newRow("Cancel, quick erase") << false << true << 0;
    // The answer -1 is never given: this row expects no box at all.
    QTest::newRow("blank disc: no question") << true << false << -1;
}

void TestDiscTools::eraseAsksFirstWhenTheDiscHoldsData()
{
    QFETCH(bool, full);
    QFETCH(bool, session);
    QFETCH(int, answer);
    setDisc("CD-RW blank");
    QByteArray before;
    if (session) {
        const QString folder = makeDir("session");
        writeFile(folder + "/kept.txt", "what the session holds");
        // Both drives are passed in the application's order, so that "-drive 2" means m_drive for
        // the utility too.
        const ToolResult burnt = platformtest::runDrutil({"burn", folder, "-drive", "2"}, {m_other, m_drive});
        QVERIFY2(burnt.exitCode == 0, qPrintable(burnt.output));
        QCOMPARE(platformtest::readMedium(m_drive), QString("CD-RW closed"));
        // Taken before the command, to show after Cancel that the image is the same byte for byte.
        before = platformtest::sha256Of(m_drive + "/disc.iso");
    }
    // The figures are the drive utility's own.
    const ToolResult status = platformtest::runDrutil({"status", "-drive", "2"}, {m_other, m_drive});
    // Takes what lies between the first colon and the first parenthesis: "Space Used: 4.10 KB
    // (...)" would give "4.10 KB". For the blank disc the result plays no part, as no question is
    // expected.
    const QString used =
        platformtest::lineWith(status.output, "Space Used:").section(':', 1).section('(', 0, 0).trimmed();
    const QString question = QString("Erase the CD-RW in drive 2? Its 1 session, %1, will be lost.").arg(used);
    m_user->answerBoxes(question, {[answer](const AlertRequest&) { return answer; }});

    full ? m_app->discTools()->eraseFull() : m_app->discTools()->eraseQuick();
    QVERIFY(waitForTheDrive(*m_app));

    // A blank disc goes straight to the job. The wait also ends on a box, so the check after it
    // tells whether the end window or an unexpected message came.
    if (!session) {
        QVERIFY2(m_user->alerts.isEmpty(), qPrintable(m_user->boxMessages().join(" | ")));
        QVERIFY(m_app->jobs()->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_user->alerts.isEmpty(), 60000);
        QVERIFY(m_user->alerts.isEmpty());
        QCOMPARE(platformtest::readMedium(m_drive), QString("CD-RW blank"));
        return;
    }
    QCOMPARE(m_user->boxMessages(), QStringList{question});
    QCOMPARE(m_user->alerts[0].buttons, (QStringList{"Cancel", "Erase"}));
    if (answer == 0) {
        QVERIFY(!m_app->jobs()->isRunning());
        QVERIFY(!m_app->jobs()->busyWindow());
        QCOMPARE(platformtest::readMedium(m_drive), QString("CD-RW closed"));
        QCOMPARE(platformtest::sha256Of(m_drive + "/disc.iso"), before);
        QVERIFY(platformtest::isoPaths(m_drive + "/disc.iso", false).contains("/kept.txt"));
        // Cancel left the image in the drive, while the next row starts from a blank disc, which
        // has none.
        QFile::remove(m_drive + "/disc.iso");
        return;
    }
    QVERIFY(m_app->jobs()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || m_user->alerts.size() > 1, 60000);
    QCOMPARE(m_user->alerts.size(), 1);
    QCOMPARE(platformtest::readMedium(m_drive), QString("CD-RW blank"));
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
}

void TestDiscTools::eraseRefusedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<bool>("debug");
    // The messages in the order they appear. An empty string stands for the raw status box, whose
    // text is checked only for the disc's type.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("informative");
    const QString notRW = refusal_text::notReWritable;
    // The refusal names the drive by its place in the Drive menu and what it holds.
    const auto notRWInfo = [](const QString& held) {
        // For "a closed CD-R" the text ends, after an empty line, in "Drive 2 holds a closed
        // CD-R."
        return QString(refusal_text::notReWritableInfo) + "\n\nDrive 2 holds " + held + ".";
    };
    const QString noDiscInfo = QString(refusal_text::noDiscToErase) + "\n\nDrive 2 holds no disc.";
    QTest::newRow("CD-R, full") << "CD-R blank"
                                << "" << false << false << QStringList{notRW} << notRWInfo("a blank CD-R");
    QTest::newRow("CD-R, quick") << "CD-R closed"
                                 << "" << true << false << QStringList{notRW} << notRWInfo("a closed CD-R");
    QTest::newRow("DVD+R with data") << "DVD+R appendable"
                                     << "" << true << false << QStringList{notRW} << notRWInfo("a DVD+R with data");
    QTest::newRow("DVD-ROM") << "DVD-ROM closed"
                             << "" << true << false << QStringList{notRW} << notRWInfo("a pressed DVD-ROM");
    QTest::newRow("no disc") << "none"
                             << "" << false << false << QStringList{"No disc"} << noDiscInfo;
    // The disc itself could be erased; the open tray alone makes the drive count as holding no
    // disc.
    QTest::newRow("tray open") << "CD-RW closed"
                               << "open" << true << false << QStringList{"No disc"} << noDiscInfo;
    // The medium test shows the raw status first; the refusal follows it.
    QTest::newRow("CD-R in debug mode") << "CD-R blank"
                                        << "" << false << true << QStringList{"", notRW} << notRWInfo("a blank CD-R");
}

// Refused by the Erase button itself, before the menu of Full and Quick opens, and by either
// item all the same.
void TestDiscTools::eraseRefusedBeforeAnythingRuns()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    QFETCH(bool, quick);
    QFETCH(bool, debug);
    QFETCH(QStringList, boxes);
    QFETCH(QString, informative);
    setDisc(medium, tray);
    // Something an erase would remove. It has to be there unchanged after both attempts.
    writeFile(m_drive + "/disc.iso", "kept");
    if (debug)
        m_app->mainWindow()->debugModeAction()->trigger();
    // cleanup leaves debug mode off, so a single trigger above switches it on; this holds for the
    // rows that leave it off as well.
    QVERIFY(m_app->session().debugMode == debug);

    // Used after each of the two ways to ask for an erase. It compares the number of boxes, so the
    // record has to hold only those of the attempt just made.
    const auto checkRefused = [&] {
        QVERIFY(!m_app->jobs()->isRunning());
        QVERIFY(!m_app->jobs()->busyWindow());
        QCOMPARE(m_user->alerts.size(), boxes.size());
        if (debug) {
            QVERIFY2(m_user->alerts[0].message.contains(medium.section(' ', 0, 0)),
                     qPrintable(m_user->alerts[0].message));
            QCOMPARE(m_user->alerts[0].informative, QString("Warning 0040."));
        }
        // In both modes the refusal is the last box: the only one normally, the second of two in
        // debug mode.
        QCOMPARE(m_user->alerts.last().message, boxes.last());
        QCOMPARE(m_user->alerts.last().informative, informative);
        QCOMPARE(m_user->alerts.last().buttons, QStringList{"Close"});
    };
    QToolButton* erase = m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Tools_Erase_Disc");
    QVERIFY(erase);
    // The button is on the Tools tab, which has to be in front before a real mouse click can reach
    // it.
    m_app->mainWindow()->tabAction(MainTab::Tools)->trigger();
    QTRY_VERIFY(erase->isVisible());
    QTest::mouseClick(erase, Qt::LeftButton);
    QVERIFY(waitForTheDrive(*m_app));
    checkRefused();
    QVERIFY(!m_app->discTools()->eraseMenu()->isVisible());

    // Drops the boxes of the button's refusal; otherwise the second check would count them too.
    m_user->clear();
    quick ? m_app->discTools()->eraseQuick() : m_app->discTools()->eraseFull();
    QVERIFY(waitForTheDrive(*m_app));
    checkRefused();
    // Leaves time for a job started by mistake to end and show its window.
    QTest::qWait(200);
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(m_drive), medium);
    QCOMPARE(readFile(m_drive + "/disc.iso"), QByteArray("kept"));
    QFile::remove(m_drive + "/disc.iso");
}

void TestDiscTools::eraseThatFailsSaysSo()
{
    // What the drive holds is no plain file: the utility refuses it, and the job ends in a
    // message with the utility's line, not in the completion window.
    setDisc("DVD+RW closed");
    QVERIFY(QDir().mkpath(m_drive + "/disc.iso"));

    m_app->discTools()->eraseFull();
    QVERIFY(waitForTheDrive(*m_app));
    // The disc is rewritable, so it is not refused, and no question comes first either: the
    // failure is the only message expected below.
    QVERIFY(m_app->jobs()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!m_user->alerts.isEmpty(), 60000);
    QTRY_VERIFY(jobIsOver(*m_app));
    QCOMPARE(m_user->boxMessages(), QStringList{"The disc was not erased."});
    const QString why = m_user->alerts.first().informative;
    QVERIFY2(why.contains("disc.iso") && why.contains("not a plain file"), qPrintable(why));
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(m_drive), QString("DVD+RW closed"));
    QVERIFY(QFileInfo(m_drive + "/disc.iso").isDir());
    // rmdir removes only an empty directory, so its success also shows that the failed erase put
    // nothing inside.
    QVERIFY(QDir().rmdir(m_drive + "/disc.iso"));
}

void TestDiscTools::trayCommandsTestNothingAndSayNothing_data()
{
    QTest::addColumn<bool>("eject");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("trayBefore");
    QTest::addColumn<QString>("trayAfter");
    QTest::newRow("eject with no disc") << true << "none"
                                        << ""
                                        << "open";
    QTest::newRow("eject a disc") << true << "CD-R closed"
                                  << "closed"
                                  << "open";
    QTest::newRow("eject, tray already open") << true << "DVD+R blank"
                                              << "open"
                                              << "open";
    QTest::newRow("load") << false << "DVD+R blank"
                          << "open"
                          << "closed";
    QTest::newRow("load with no disc") << false << "none"
                                       << "open"
                                       << "closed";
}

void TestDiscTools::trayCommandsTestNothingAndSayNothing()
{
    QFETCH(bool, eject);
    QFETCH(QString, medium);
    QFETCH(QString, trayBefore);
    QFETCH(QString, trayAfter);
    setDisc(medium, trayBefore);

    // The tray moves on the drives' worker; the window goes on meanwhile.
    eject ? m_app->discTools()->ejectTray() : m_app->discTools()->closeTray();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(tray(), trayAfter);
    QVERIFY(m_user->alerts.isEmpty());
    QVERIFY(!m_app->jobs()->isRunning());
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(platformtest::readMedium(m_drive), medium);
    // After an eject the drive counts as empty whatever the medium. After a load it depends on the
    // disc: false for "DVD+R blank", true for "none".
    QCOMPARE(m_app->drives()->driveIsEmpty(), eject || medium == "none");
    QFile::remove(m_drive + "/tray");
}

void TestDiscTools::discInformation_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("tray");
    QTest::newRow("blank DVD+R") << "DVD+R blank"
                                 << "";
    QTest::newRow("closed CD-RW") << "CD-RW closed"
                                  << "";
    QTest::newRow("BD-ROM") << "BD-ROM closed"
                            << "";
    QTest::newRow("no disc") << "none"
                             << "";
    QTest::newRow("tray open") << "DVD+R blank"
                               << "open";
}

void TestDiscTools::discInformation()
{
    QFETCH(QString, medium);
    QFETCH(QString, tray);
    setDisc(medium, tray);
    // An open tray hides the disc, so "DVD+R blank" with the tray open is expected to give the
    // same box as "none".
    const bool noDisc = medium == "none" || tray == "open";

    m_app->discTools()->showDiscInformation();
    QVERIFY(waitForTheDrive(*m_app));
    QCOMPARE(m_user->alerts.size(), 1);
    const AlertRequest& box = m_user->alerts.first();
    if (noDisc) {
        QCOMPARE(box.message, QString("No disc"));
        QCOMPARE(box.informative, QString(refusal_text::noDiscForInfo) + "\n\nDrive 2 holds no disc.");
        QCOMPARE(box.buttons, QStringList{"Close"});
        return;
    }
    // The whole status text, as the utility prints it for the current drive, line by line as
    // label and value.
    const ToolResult status = platformtest::runDrutil({"status", "-drive", "2"}, {m_other, m_drive});
    QCOMPARE(status.exitCode, 0);
    QCOMPARE(box.message, QString("Disc Information"));
    QVERIFY(box.informative.isEmpty());
    QStringList lines;
    for (const auto& [label, value] : box.rows)
        lines << label + ":" + value;
    QStringList printed;
    // Only the first colon separates label and value, so a value with colons of its own stays
    // whole. Trimming both parts removes the padding: "Type:   CD-RW" becomes "Type:CD-RW", the
    // form built from the rows above.
    for (const QString& line : status.output.split('\n', Qt::SkipEmptyParts))
        printed << line.section(':', 0, 0).trimmed() + ":" + line.section(':', 1).trimmed();
    QCOMPARE(lines, printed);
    // The type alone, without the state: "CD-RW closed" gives "CD-RW".
    QCOMPARE(box.rows.first(), (QPair<QString, QString>("Type", medium.section(' ', 0, 0))));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(!m_app->jobs()->isRunning());
}

QTEST_MAIN(TestDiscTools)
#include "tst_disc_tools.moc"
