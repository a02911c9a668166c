// The controller in the process of a real, offscreen main window.

#include "app/AppDelegate.h"
#include "app/Appearance.h"
#include "app/Settings.h"
#include "tools/ResourcePaths.h"
#include "ui/Alert.h"
#include "ui/MainWindow.h"

#include "support/TestHome.h"

#include <QApplication>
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
    void transcoderRunSetsTerminated();
    void darkAppearanceFromTheStoreWhenItHasTheKey();
    void cleanupTestCase();
private:
    std::unique_ptr<AppDelegate> d;
};

namespace {
QStringList logLines;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& m) { logLines << m; }
}  // namespace

void TestController::initTestCase()
{
    setResourceFolder(testsupport::buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    AppDelegate::setBurnOptionsHandler([](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([](const AlertRequest&) { return 0; });
    d = std::make_unique<AppDelegate>();
    d->applicationDidFinishLaunching();
}

void TestController::cleanupTestCase() { d.reset(); }

void TestController::debugModeToggles()
{
    QVERIFY(!d->m_b_Debug_Mode());
    d->OnMenuDebugMode();
    QVERIFY(d->m_b_Debug_Mode());
    QVERIFY(d->menuitemDebugMode()->isChecked());
    d->menuitemDebugMode()->trigger();  // the menu item runs the same command
    QVERIFY(!d->m_b_Debug_Mode());
    QVERIFY(!d->menuitemDebugMode()->isChecked());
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
    QCOMPARE(AppDelegate::windowWillResize(proposed), result);
    d->window()->resize(proposed);
    QVERIFY(d->window()->width() >= 700 && d->window()->height() >= 400);
}

void TestController::timersFireWhileAModalBoxIsUp()
{
    d->setB_List_Alternating_Rows(0);
    d->tableviewAudioFiles()->setAlternatingRowColors(true);
    bool changedDuringTheBox = false;
    d->armThemeFollowUpTimers();
    QMessageBox box(QMessageBox::Information, "modal", "modal", QMessageBox::Close, d->window());
    QTimer::singleShot(800, &box, [&] {
        changedDuringTheBox = !d->tableviewAudioFiles()->alternatingRowColors();
        box.done(0);
    });
    box.exec();
    QVERIFY(changedDuringTheBox);
    d->setB_List_Alternating_Rows(1);
}

void TestController::rearmingCancelsThePendingTimer()
{
    QPointer<QTimer> field;
    d->armTimer(field, &AppDelegate::TimerSetAlternatingRowsRoutine);
    QPointer<QTimer> first = field;
    QVERIFY(first && first->isActive());
    d->armTimer(field, &AppDelegate::TimerSetAlternatingRowsRoutine);
    QVERIFY(field != first);
    QVERIFY(!first || !first->isActive());
    QTRY_VERIFY(!field);  // gone once it has fired
    QVERIFY(!first);
}

void TestController::jobOutputReachesTheLog()
{
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    d->startJob({"/bin/sh", {"-c", "echo burning 42%; echo done >&2"}}, &AppDelegate::taskTerminated);
    QVERIFY(d->windowPerformingOperation());
    QVERIFY(d->windowPerformingOperation()->isVisible());
    QCOMPARE(d->runner().registrationCount(), 3);
    QTRY_VERIFY(d->windowOperationCompleted());
    qInstallMessageHandler(previous);
    QVERIFY(!d->windowPerformingOperation());
    QVERIFY2(logLines.contains("Data Ready : burning 42%\ndone\n"), qPrintable(logLines.join(" | ")));
    d->Close_Window_Operation_Complete();
    QVERIFY(!d->windowOperationCompleted());
    d->Close_Window_Operation_Complete();  // closing an empty field does nothing
}

void TestController::failedToolShowsWhyInsteadOfTheCompletionWindow()
{
    QList<AlertRequest> seen;
    setAlertHandler([&](const AlertRequest& r) { seen << r; return 0; });
    for (const ToolCommand& c : {ToolCommand{"/bin/sh", {"-c", "echo 'drutil: the medium is too small for the data'; exit 2"}},
                                 ToolCommand{testsupport::home() + "/missing-tool", {}}}) {
        seen.clear();
        d->startJob(c, &AppDelegate::taskTerminated, {.failureMessage = "The disc was not written."});
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY(!d->windowPerformingOperation());
        QVERIFY(!d->windowOperationCompleted());
        QCOMPARE(seen[0].message, QString("The disc was not written."));
        QCOMPARE(seen[0].buttons, QStringList{"Close"});
    }
    QVERIFY(seen[0].informative.contains("could not be started"));
    setAlertHandler([](const AlertRequest&) { return 0; });
}

void TestController::busyWindowOfAnEndedJobIsNeverShown()
{
    d->startJob({"/bin/true", {}}, &AppDelegate::taskTerminated, {.withOutputHandlers = false, .showBusyWindow = false});
    QCOMPARE(d->runner().registrationCount(), 1);
    QTRY_VERIFY(d->windowOperationCompleted());
    // The delayed busy window of image creation comes after its tool has ended.
    d->Show_Window_Performing_Operation();
    QVERIFY(!d->windowPerformingOperation());
    d->Close_Window_Operation_Complete();
}

void TestController::completionWindowClosesOnlyThroughItsButton()
{
    d->Show_Window_Operation_Complete();
    QPointer<Window_Operation_Terminated> w = d->windowOperationCompleted().get();
    QVERIFY(w && w->isVisible());
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTest::qWait(50);
    QVERIFY(w->isVisible());
    QVERIFY(d->windowOperationCompleted());
    w->OnOK();
    QVERIFY(!d->windowOperationCompleted());
    QTRY_VERIFY(!w);
}

void TestController::darkAppearanceFromTheStoreWhenItHasTheKey()
{
    Settings::storeText(SettingsKeys::InterfaceStyle, "Dark");
    QVERIFY(isDarkAppearance());
    Settings::storeText(SettingsKeys::InterfaceStyle, "Light");
    QVERIFY(!isDarkAppearance());
}

void TestController::transcoderRunSetsTerminated()
{
    const ToolOutcome o = d->runTranscoderChild({"/bin/sh", {"-c", "echo 'time=00:00:01.00' >&2"}});
    QVERIFY(o.succeeded());
    QVERIFY(d->terminated());
    QCOMPARE(d->runner().registrationCount(), 0);
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
