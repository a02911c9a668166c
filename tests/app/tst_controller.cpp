// The controller in the process of a real, offscreen main window.

#include "support/WholeApplication.h"
#include "gui/controller/OneShot.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/controller/ThemeController.h"
#include "gui/theme/Appearance.h"
#include "core/settings/Settings.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "core/jobs/ImageJobs.h"

#include "support/TestHome.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>

// Drives one Application, built in initTestCase() and shared by the tests, through its main
// window, theme, capacity display and job runner. Qt Test runs the slots in the order of
// declaration, so a test that changes the theme, the resource folder or a handler puts it back for
// those that follow. The job tests take one path: run() receives a job, the QTRY macros turn the
// event loop until it ends, and then the completion window or the recorded alert is checked.
// Alerts go to a handler, because a modal box would wait for a click that never comes.
class TestController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void debugModeToggles();
    void windowNeverSmallerThanTheMinimum_data();
    void windowNeverSmallerThanTheMinimum();
    void timersFireWhileAModalBoxIsUp();
    void rearmingCancelsThePendingTimer_data();
    void rearmingCancelsThePendingTimer();
    void jobOutputReachesTheLog();
    void failedToolShowsWhyInsteadOfTheCompletionWindow();
    void busyWindowOfAnEndedJobIsNeverShown();
    void completionWindowClosesOnlyThroughItsButton();
    void darkAppearanceFromTheStoreWhenItHasTheKey();
    void cleanupTestCase();

private:
    std::unique_ptr<Application> m_app;
};

namespace {
// Lies outside the class because qInstallMessageHandler() takes a plain function pointer, which
// cannot carry an object. A test clears it before it installs captureLog().
QStringList logLines;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& m) { logLines << m; }
}  // namespace

void TestController::initTestCase()
{
    // The folder and both handlers are set before the application exists, so that its start
    // already runs with them.
    setResourceFolder(testsupport::buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest&) { return 0; });
    m_app = std::make_unique<Application>();
    m_app->startUp();
}

// Ends the application while the QApplication made by QTEST_MAIN still stands; widgets must not
// outlive it.
void TestController::cleanupTestCase() { m_app.reset(); }

void TestController::debugModeToggles()
{
    QVERIFY(!m_app->session().debugMode);
    // The action is triggered, not the session field set, so the path from the menu to the session
    // is tested together with the check mark that has to follow it.
    m_app->mainWindow()->debugModeAction()->trigger();
    QVERIFY(m_app->session().debugMode);
    QVERIFY(m_app->mainWindow()->debugModeAction()->isChecked());
    m_app->mainWindow()->debugModeAction()->trigger();  // the menu item runs the same command
    QVERIFY(!m_app->session().debugMode);
    QVERIFY(!m_app->mainWindow()->debugModeAction()->isChecked());
}

void TestController::windowNeverSmallerThanTheMinimum_data()
{
    QTest::addColumn<QSize>("proposed");
    QTest::addColumn<QSize>("result");
    // Width and height are raised independently: in the next row 699x900 becomes 700x900, with the
    // height left alone.
    QTest::newRow("small") << QSize(300, 200) << QSize(700, 400);
    QTest::newRow("narrow") << QSize(699, 900) << QSize(700, 900);
    QTest::newRow("low") << QSize(1200, 399) << QSize(1200, 400);
    QTest::newRow("large") << QSize(1200, 800) << QSize(1200, 800);
}

void TestController::windowNeverSmallerThanTheMinimum()
{
    QFETCH(QSize, proposed);
    QFETCH(QSize, result);
    // The size is read back straight away, without an event loop turn, so the limit has to hold at
    // the moment of resizing.
    m_app->mainWindow()->resize(proposed);
    QCOMPARE(m_app->mainWindow()->size(), result);
}

void TestController::timersFireWhileAModalBoxIsUp()
{
    ThemeChoice off;
    off.alternatingRows = false;
    m_app->theme()->take(off);
    // Set to the opposite of the chosen theme after take(), so a false seen later can only come
    // from applying the theme.
    m_app->mainWindow()->audioTable()->setAlternatingRowColors(true);
    bool changedDuringTheBox = false;
    m_app->theme()->applyToMainWindow();
    QMessageBox box(QMessageBox::Information, "modal", "modal", QMessageBox::Close, m_app->mainWindow());
    // Runs inside the event loop of box.exec(). It reads the table while the box is still up, then
    // closes the box, without which exec() would not return. The box is the timer's context
    // object, so the timer cannot fire into a destroyed box.
    QTimer::singleShot(800, &box, [&] {
        changedDuringTheBox = !m_app->mainWindow()->audioTable()->alternatingRowColors();
        box.done(0);
    });
    box.exec();
    QVERIFY(changedDuringTheBox);
    // Back to the default theme for the tests that follow.
    m_app->theme()->take(ThemeChoice{});
}

void TestController::rearmingCancelsThePendingTimer_data()
{
    QTest::addColumn<bool>("nextTurn");
    QTest::newRow("after a wait") << false;
    QTest::newRow("at the next turn") << true;
}

void TestController::rearmingCancelsThePendingTimer()
{
    QFETCH(bool, nextTurn);
    // A QPointer turns null when its timer is destroyed, which is what lets the test tell a
    // pending timer from one that is gone.
    QPointer<QTimer> field;
    int fired = 0;
    const auto paint = [this, &fired] {
        ++fired;
        m_app->capacity()->paint();
    };
    // Both functions have the same signature, so one body tests the timer with a wait and the one
    // for the next turn of the event loop.
    const auto arm = nextTurn ? &armNextTurn : &armOneShot;
    arm(m_app.get(), field, paint);
    QPointer<QTimer> first = field;
    QVERIFY(first && first->isActive());
    arm(m_app.get(), field, paint);
    // Holds whether the first timer was deleted at once, leaving first null, or is merely stopped
    // and waiting for deletion; the next line accepts the same two outcomes.
    QVERIFY(field != first);
    QVERIFY(!first || !first->isActive());
    QTRY_VERIFY(!field);  // gone once it has fired
    QVERIFY(!first);
    // Two armings, one call: the first timer was cancelled, not just replaced in the field.
    QCOMPARE(fired, 1);
}

// A job under the busy window: its tool's lines reach the log, and its end brings the
// completion window with what was made.
void TestController::jobOutputReachesTheLog()
{
    const QString folder = testsupport::makeDir("log/Tree");
    testsupport::writeFile(folder + "/one.txt", "1\n");
    const QString image = testsupport::home() + "/log.iso";
    logLines.clear();
    // From here until the handler is put back, messages go to logLines alone and do not appear in
    // the test's output.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    m_app->jobs()->run(new ImageCreationJob(image, folder), Command::BurnImage);
    // Checked before the event loop turns again, so run() itself must have marked the job as
    // running and shown the busy window.
    QVERIFY(m_app->jobs()->isRunning());
    QVERIFY(m_app->jobs()->busyWindow());
    QVERIFY(m_app->jobs()->busyWindow()->isVisible());
    QTRY_VERIFY(m_app->jobs()->endWindow());
    qInstallMessageHandler(previous);
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY(!m_app->jobs()->isRunning());
    // Exactly one such line: the tool was started once, and from the resource folder set in
    // initTestCase().
    QVERIFY2(logLines.filter("Running " + testsupport::buildResources() + "/hdiutil makehybrid").size() == 1,
             qPrintable(logLines.join(" | ")));
    QVERIFY2(!logLines.filter("Created " + image).isEmpty(), qPrintable(logLines.join(" | ")));
    QVERIFY(m_app->jobs()->endWindow()->labelDescription->text().startsWith("Image " + image + " made of "));
    m_app->jobs()->closeEndWindow();
    QVERIFY(!m_app->jobs()->endWindow());
    m_app->jobs()->closeEndWindow();  // closing an empty field does nothing
}

// A tool that fails, or cannot be started at all, ends its job with a box that says what was
// not done and why, never with the completion window.
void TestController::failedToolShowsWhyInsteadOfTheCompletionWindow()
{
    QList<AlertRequest> seen;
    setAlertHandler([&](const AlertRequest& r) {
        seen << r;
        return 0;
    });
    const QString image = testsupport::home() + "/failed.iso";
    // Two passes for two kinds of failure: first the real tool is given a folder that does not
    // exist, then the resource folder itself is missing, so there is no tool to start.
    for (const QString& resources : {testsupport::buildResources(), testsupport::home() + "/no-resources"}) {
        seen.clear();
        setResourceFolder(resources);
        m_app->jobs()->run(new ImageCreationJob(image, testsupport::home() + "/no such folder"), Command::BurnImage);
        // Waits for the alert, since the job ends in a later turn of the event loop.
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY(!m_app->jobs()->busyWindow());
        QVERIFY(!m_app->jobs()->endWindow());
        QCOMPARE(seen[0].message, QString("The image was not made."));
        QCOMPARE(seen[0].buttons, QStringList{"Close"});
        QCOMPARE(seen[0].style, AlertStyle::Critical);
    }
    setResourceFolder(testsupport::buildResources());
    // seen is cleared at the start of each pass, so this is the alert of the second one, where the
    // tool was missing.
    QVERIFY2(seen[0].informative.contains("could not be started"), qPrintable(seen[0].informative));
    QVERIFY(!QFileInfo::exists(image));
    // The handler above writes to a local list, so it must be replaced before that list goes out
    // of scope.
    setAlertHandler([](const AlertRequest&) { return 0; });
}

void TestController::busyWindowOfAnEndedJobIsNeverShown()
{
    const QString folder = testsupport::makeDir("fast/Tree");
    // An empty folder keeps the job short, so its end comes close behind its start and its
    // reports.
    m_app->jobs()->run(new ImageCreationJob(testsupport::home() + "/fast.iso", folder), Command::BurnImage);
    QTRY_VERIFY(m_app->jobs()->endWindow());
    // The job's last reports do not leave a busy window behind its end.
    QTest::qWait(50);
    QVERIFY(!m_app->jobs()->busyWindow());
    m_app->jobs()->closeEndWindow();
}

void TestController::completionWindowClosesOnlyThroughItsButton()
{
    m_app->jobs()->run(new ImageCreationJob(testsupport::home() + "/closing.iso", testsupport::makeDir("closing/Tree")),
                       Command::BurnImage);
    QTRY_VERIFY(m_app->jobs()->endWindow());
    // A QPointer, because the window is deleted during the test and its end is checked below.
    QPointer<JobEndDialog> w = m_app->jobs()->endWindow();
    QVERIFY(w && w->isVisible());
    // Escape would close an ordinary QDialog. The wait after it gives a close that is only queued
    // time to happen.
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTest::qWait(50);
    QVERIFY(w->isVisible());
    QVERIFY(m_app->jobs()->endWindow());
    w->onOK();
    QVERIFY(!m_app->jobs()->endWindow());
    // The field is empty as soon as onOK() returns, but the window itself may be deleted in a
    // later turn of the event loop.
    QTRY_VERIFY(!w);
}

void TestController::darkAppearanceFromTheStoreWhenItHasTheKey()
{
    // The second value is needed as well: an answer kept from the first call, or one taken from
    // the desktop, could not follow both.
    Settings::storeText(SettingsKeys::interfaceStyle, "Dark");
    QVERIFY(isDarkAppearance());
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    QVERIFY(!isDarkAppearance());
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
