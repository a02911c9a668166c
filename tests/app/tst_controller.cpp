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

class TestController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void debugModeToggles();
    void windowNeverSmallerThanTheMinimum_data();
    void windowNeverSmallerThanTheMinimum();
    void timersFireWhileAModalBoxIsUp();
    void rearmingCancelsThePendingTimer();
    void jobOutputReachesTheLog();
    void failedToolShowsWhyInsteadOfTheCompletionWindow();
    void busyWindowOfAnEndedJobIsNeverShown();
    void completionWindowClosesOnlyThroughItsButton();
    void darkAppearanceFromTheStoreWhenItHasTheKey();
    void cleanupTestCase();
private:
    std::unique_ptr<Application> d;
};

namespace {
QStringList logLines;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& m) { logLines << m; }
}  // namespace

void TestController::initTestCase()
{
    setResourceFolder(testsupport::buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest&) { return 0; });
    d = std::make_unique<Application>();
    d->startUp();
}

void TestController::cleanupTestCase() { d.reset(); }

void TestController::debugModeToggles()
{
    QVERIFY(!d->session().debugMode);
    d->mainWindow()->debugModeAction()->trigger();
    QVERIFY(d->session().debugMode);
    QVERIFY(d->mainWindow()->debugModeAction()->isChecked());
    d->mainWindow()->debugModeAction()->trigger();  // the menu item runs the same command
    QVERIFY(!d->session().debugMode);
    QVERIFY(!d->mainWindow()->debugModeAction()->isChecked());
}

void TestController::windowNeverSmallerThanTheMinimum_data()
{
    QTest::addColumn<QSize>("proposed");
    QTest::addColumn<QSize>("result");
    QTest::newRow("small") << QSize(300, 200) << QSize(700, 400);
    QTest::newRow("narrow") << QSize(699, 900) << QSize(700, 900);
    QTest::newRow("low") << QSize(1200, 399) << QSize(1200, 400);
    QTest::newRow("large") << QSize(1200, 800) << QSize(1200, 800);
}

void TestController::windowNeverSmallerThanTheMinimum()
{
    QFETCH(QSize, proposed);
    QFETCH(QSize, result);
    d->mainWindow()->resize(proposed);
    QCOMPARE(d->mainWindow()->size(), result);
}

void TestController::timersFireWhileAModalBoxIsUp()
{
    ThemeChoice off;
    off.alternatingRows = false;
    d->theme()->take(off);
    d->mainWindow()->audioTable()->setAlternatingRowColors(true);
    bool changedDuringTheBox = false;
    d->theme()->applyToMainWindow();
    QMessageBox box(QMessageBox::Information, "modal", "modal", QMessageBox::Close, d->mainWindow());
    QTimer::singleShot(800, &box, [&] {
        changedDuringTheBox = !d->mainWindow()->audioTable()->alternatingRowColors();
        box.done(0);
    });
    box.exec();
    QVERIFY(changedDuringTheBox);
    d->theme()->take(ThemeChoice{});
}

void TestController::rearmingCancelsThePendingTimer()
{
    QPointer<QTimer> field;
    const auto paint = [this] { d->capacity()->paint(); };
    armOneShot(d.get(), field, paint);
    QPointer<QTimer> first = field;
    QVERIFY(first && first->isActive());
    armOneShot(d.get(), field, paint);
    QVERIFY(field != first);
    QVERIFY(!first || !first->isActive());
    QTRY_VERIFY(!field);  // gone once it has fired
    QVERIFY(!first);
}

// A job under the busy window: its tool's lines reach the log, and its end brings the
// completion window with what was made.
void TestController::jobOutputReachesTheLog()
{
    const QString folder = testsupport::makeDir("log/Tree");
    testsupport::writeFile(folder + "/one.txt", "1\n");
    const QString image = testsupport::home() + "/log.iso";
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    d->jobs()->run(new ImageCreationJob(image, folder), Command::BurnImage);
    QVERIFY(d->jobs()->isRunning());
    QVERIFY(d->jobs()->busyWindow());
    QVERIFY(d->jobs()->busyWindow()->isVisible());
    QTRY_VERIFY(d->jobs()->endWindow());
    qInstallMessageHandler(previous);
    QVERIFY(!d->jobs()->busyWindow());
    QVERIFY(!d->jobs()->isRunning());
    QVERIFY2(logLines.filter("Running " + testsupport::buildResources() + "/hdiutil makehybrid").size() == 1,
             qPrintable(logLines.join(" | ")));
    QVERIFY2(!logLines.filter("Created " + image).isEmpty(), qPrintable(logLines.join(" | ")));
    QVERIFY(d->jobs()->endWindow()->labelDescription->text().startsWith("Image " + image + " made of "));
    d->jobs()->closeEndWindow();
    QVERIFY(!d->jobs()->endWindow());
    d->jobs()->closeEndWindow();  // closing an empty field does nothing
}

// A tool that fails, or cannot be started at all, ends its job with a box that says what was
// not done and why, never with the completion window.
void TestController::failedToolShowsWhyInsteadOfTheCompletionWindow()
{
    QList<AlertRequest> seen;
    setAlertHandler([&](const AlertRequest& r) { seen << r; return 0; });
    const QString image = testsupport::home() + "/failed.iso";
    for (const QString& resources : {testsupport::buildResources(), testsupport::home() + "/no-resources"}) {
        seen.clear();
        setResourceFolder(resources);
        d->jobs()->run(new ImageCreationJob(image, testsupport::home() + "/no such folder"), Command::BurnImage);
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY(!d->jobs()->busyWindow());
        QVERIFY(!d->jobs()->endWindow());
        QCOMPARE(seen[0].message, QString("The image was not made."));
        QCOMPARE(seen[0].buttons, QStringList{"Close"});
        QCOMPARE(seen[0].style, AlertStyle::Critical);
    }
    setResourceFolder(testsupport::buildResources());
    QVERIFY2(seen[0].informative.contains("could not be started"), qPrintable(seen[0].informative));
    QVERIFY(!QFileInfo::exists(image));
    setAlertHandler([](const AlertRequest&) { return 0; });
}

void TestController::busyWindowOfAnEndedJobIsNeverShown()
{
    const QString folder = testsupport::makeDir("fast/Tree");
    d->jobs()->run(new ImageCreationJob(testsupport::home() + "/fast.iso", folder), Command::BurnImage);
    QTRY_VERIFY(d->jobs()->endWindow());
    // The job's last reports do not leave a busy window behind its end.
    QTest::qWait(50);
    QVERIFY(!d->jobs()->busyWindow());
    d->jobs()->closeEndWindow();
}

void TestController::completionWindowClosesOnlyThroughItsButton()
{
    d->jobs()->run(new ImageCreationJob(testsupport::home() + "/closing.iso", testsupport::makeDir("closing/Tree")),
                   Command::BurnImage);
    QTRY_VERIFY(d->jobs()->endWindow());
    QPointer<JobEndDialog> w = d->jobs()->endWindow();
    QVERIFY(w && w->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTest::qWait(50);
    QVERIFY(w->isVisible());
    QVERIFY(d->jobs()->endWindow());
    w->onOK();
    QVERIFY(!d->jobs()->endWindow());
    QTRY_VERIFY(!w);
}

void TestController::darkAppearanceFromTheStoreWhenItHasTheKey()
{
    Settings::storeText(SettingsKeys::interfaceStyle, "Dark");
    QVERIFY(isDarkAppearance());
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    QVERIFY(!isDarkAppearance());
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
