// The windows of a watched burn, offscreen and through real key events: the burn options
// sheet, the busy window, the converting sheet and the completion window; the texts of their
// figures; and the burn choices as the settings file keeps them.

#include "core/settings/Settings.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/jobs/BurnChoices.h"
#include "core/jobs/ProgressText.h"

#include "support/TestHome.h"

#include <QSettings>
#include <QtTest>

using namespace ProgressText;

// Opens the burn dialogs on a shared main window, sends them keys, clicks and progress reports,
// and reads back their labels, focus and signals. Tests with a matching _data slot run once per
// row it adds; the others run once. openSheet must come before keys are sent, since a dialog that
// is not yet active has no focus widget to receive them. BurnChoices is declared as a metatype
// because it travels inside QVariants, both in the rows of onlySomeChoicesCarryOver and in the
// arguments QSignalSpy records from started. The tests of stored choices share one settings store,
// so what one leaves there is visible to the next.
Q_DECLARE_METATYPE(BurnChoices)

namespace {

// The ways a user can end the options sheet. Enter must give one started signal, the other three
// one cancelled signal.
enum class Answer { Enter, Escape, WindowClose, CancelButton };

// A request for a disc that allows everything, so every optional control of the sheet is shown.
// The initial choices stay at their defaults; a test that needs others sets them on the returned
// copy.
BurnOptionsRequest fullRequest()
{
    BurnOptionsRequest r;
    r.summary = "Data CD, 2 folders, 412.3 MB, on Virtual CD-R (drive 2)";
    // Out of order and with 16 twice on purpose: the sheet has to sort and merge these into 48x,
    // 16x, 8x, 2.4x.
    r.speeds = {8, 48, 16, 2.4, 16};
    r.canSimulate = true;
    r.canLeaveOpen = true;
    r.hasDiscName = true;
    r.defaultDiscName = "HOLIDAY";
    return r;
}

// The whole list in order, so that one comparison catches a wrong order, a duplicate and a missing
// entry alike.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// pairing each test with the slot of the same name plus _data. A test added outside the slots
// section would compile but not run.
class TestOperationWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsOfTheFigures_data();
    void textsOfTheFigures();
    void optionsSheetOpensWithStartFocusedAndTheChoicesShown();
    void optionsSheetAnswersOnce_data();
    void optionsSheetAnswersOnce();
    void optionsSheetDiscName_data();
    void optionsSheetDiscName();
    void optionsSheetHidesWhatTheDiscCannotDo();
    void unlistedSpeedReadsAsFastest();
    void onlySomeChoicesCarryOver_data();
    void onlySomeChoicesCarryOver();
    void storedChoicesTakeTheirKeys();
    void badStoredChoicesReadAsDefaults_data();
    void badStoredChoicesReadAsDefaults();
    void busyWindowShowsMeasuredAndUnmeasuredReports();
    void convertingSheetShowsTheWholeJob();
    void completionWindowSaysWhatWasDone();

private:
    // Opens the sheet on the main window as the controller does and waits until it takes keys.
    void openSheet(QDialog* sheet);
    // Parent of the dialogs, shared by the tests. They are locals of the test functions, so each
    // is destroyed before this window is.
    std::unique_ptr<QWidget> m_mainWindow;
};

// Runs once before the first test. If the window does not become active the check fails here, and
// Qt Test then runs none of the tests.
void TestOperationWindows::initTestCase()
{
    qRegisterMetaType<BurnChoices>();
    m_mainWindow = std::make_unique<QWidget>();
    m_mainWindow->resize(800, 500);
    m_mainWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(m_mainWindow.get()));
}

// A check that fails in this helper returns from the helper only: the calling test is marked as
// failed but runs on.
void TestOperationWindows::openSheet(QDialog* sheet)
{
    // open() makes the sheet window modal and returns at once, where exec() would block in its own
    // event loop and the test could not send its keys.
    sheet->open();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    // The widgets' side of the activation, which moves the focus into the sheet, comes after.
    QTRY_COMPARE(QApplication::activeWindow(), sheet);
}

// The text functions are called here, while the rows are built; the test itself only compares the
// two strings.
void TestOperationWindows::textsOfTheFigures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount in GB") << amountText(1'200'000'000, 3'270'000'000) << "1.20 GB of 3.27 GB";
    // The total picks the unit: 850,000 bytes are 0.00085 GB, shown as 0.00 GB rather than as KB
    // beside a total in GB.
    QTest::newRow("amount: the total's unit for both") << amountText(850'000, 3'270'000'000) << "0.00 GB of 3.27 GB";
    QTest::newRow("amount in MB") << amountText(12'340'000, 703'100'000) << "12.34 MB of 703.10 MB";
    // Units are powers of 1000, not 1024: 2,048 bytes are 2.048 KB, rounded to 2.05.
    QTest::newRow("amount in KB") << amountText(0, 2'048) << "0.00 KB of 2.05 KB";
    QTest::newRow("amount in bytes") << amountText(12, 512) << "12 bytes of 512 bytes";
    // -1 stands for a figure that is not known. Without a total, the amount done picks its own
    // unit.
    QTest::newRow("amount, total not known") << amountText(5'000'000, -1) << "5.00 MB";
    QTest::newRow("amount, nothing known") << amountText(-1, -1) << "";
    QTest::newRow("size") << sizeText(3'270'000'000) << "3.27 GB";
    // 999,996 bytes are 999.996 KB, which two decimals would round to 1000.00 KB, so the unit has
    // to be chosen with the rounding in mind.
    QTest::newRow("size rounding up to the next unit") << sizeText(999'996) << "1.00 MB";
    QTest::newRow("size of nothing") << sizeText(0) << "0 bytes";
    QTest::newRow("speed") << speedText(16, 22'100'000) << "16.0x, 22.10 MB/s";
    QTest::newRow("speed without a multiple") << speedText(0, 22'100'000) << "22.10 MB/s";
    QTest::newRow("speed of a fast file") << speedText(0, 1'250'000'000) << "1.25 GB/s";
    QTest::newRow("speed without a rate") << speedText(2.4, 0) << "2.4x";
    QTest::newRow("speed not known") << speedText(0, 0) << "";
    QTest::newRow("duration") << durationText(161) << "2:41";
    // 3723 seconds are 3600 + 2 * 60 + 3. Minutes get a leading zero only once there are hours
    // before them.
    QTest::newRow("duration in hours") << durationText(3723) << "1:02:03";
    // Rounded to the nearest second, 4.6 to 5, unlike percentages, which round down.
    QTest::newRow("duration of seconds") << durationText(4.6) << "0:05";
    QTest::newRow("time left") << timeLeftText(161) << "2:41 left";
    QTest::newRow("time left not known") << timeLeftText(-1) << "";
    // Rounding down keeps 100% from showing before the work is at its end.
    QTest::newRow("percent rounds down") << percentText(99.9) << "99%";
    QTest::newRow("percent") << percentText(42.1) << "42%";
    QTest::newRow("percent past the end") << percentText(130) << "100%";
    QTest::newRow("speed choice") << speedChoiceText(16.0) << "16x";
    QTest::newRow("speed choice with a fraction") << speedChoiceText(2.4) << "2.4x";
    QTest::newRow("fastest") << speedChoiceText(std::nullopt) << "Fastest";
}

void TestOperationWindows::textsOfTheFigures()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestOperationWindows::optionsSheetOpensWithStartFocusedAndTheChoicesShown()
{
    // Speed, verify and copies differ from their defaults, so a sheet that ignored the initial
    // choices would fail below.
    BurnOptionsRequest r = fullRequest();
    r.initial.speedX = 8;
    r.initial.verify = false;
    r.initial.copies = 3;
    BurnOptionsDialog sheet(m_mainWindow.get(), r);
    openSheet(&sheet);
    QCOMPARE(sheet.windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::focusWidget(), sheet.btnStart.data());
    QVERIFY(sheet.btnStart->isDefault());
    QCOMPARE(sheet.labelSummary->text(), r.summary);
    // Fastest first, then the drive's speeds fastest first, each once.
    QCOMPARE(itemsOf(sheet.comboSpeed), (QStringList{"Fastest", "48x", "16x", "8x", "2.4x"}));
    QCOMPARE(sheet.comboSpeed->currentText(), "8x");
    QVERIFY(!sheet.checkVerify->isChecked());
    QCOMPARE(sheet.spinCopies->value(), 3);
    QCOMPARE(sheet.spinCopies->maximum(), 99);
    // The initial choices hold no disc name, so the field opens with the request's default.
    QCOMPARE(sheet.editDiscName->text(), "HOLIDAY");
    QVERIFY(sheet.checkSimulate->isVisible() && sheet.checkLeaveOpen->isVisible() && sheet.editDiscName->isVisible());
    sheet.reject();
}

void TestOperationWindows::optionsSheetAnswersOnce_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Enter starts") << Answer::Enter;
    QTest::newRow("Escape cancels") << Answer::Escape;
    QTest::newRow("the window manager's close cancels") << Answer::WindowClose;
    QTest::newRow("Cancel") << Answer::CancelButton;
}

void TestOperationWindows::optionsSheetAnswersOnce()
{
    QFETCH(Answer, answer);
    BurnOptionsRequest r = fullRequest();
    // Filled by position: speed first, verify third, disc name fifth, copies last. Reordering the
    // members of BurnChoices would still compile and quietly swap the flags between them.
    r.initial = {16.0, true, false, true, {}, 2};
    BurnOptionsDialog sheet(m_mainWindow.get(), r);
    QSignalSpy started(&sheet, &BurnOptionsDialog::started);
    QSignalSpy cancelled(&sheet, &BurnOptionsDialog::cancelled);
    openSheet(&sheet);

    switch (answer) {
    case Answer::Enter:
        // Keys first that change choices: Space on the focused Start would start at once,
        // so the user moves to the speed list and picks the next speed down.
        sheet.comboSpeed->setFocus();
        // Sent to the window, not to the combo box, so that the key takes the usual route through
        // the focus. The list runs downwards, so one step from 16x is 8x.
        QTest::keyClick(sheet.windowHandle(), Qt::Key_Down);
        QCOMPARE(sheet.comboSpeed->currentText(), "8x");
        QTest::keyClick(sheet.windowHandle(), Qt::Key_Return);
        break;
    case Answer::Escape: QTest::keyClick(sheet.windowHandle(), Qt::Key_Escape); break;
    case Answer::WindowClose: sheet.close(); break;
    case Answer::CancelButton: QTest::mouseClick(sheet.btnCancel, Qt::LeftButton); break;
    }
    QVERIFY(!sheet.isVisible());
    // A second answer of any kind adds nothing.
    sheet.accept();
    sheet.reject();
    // Both counts are checked in both cases: the accept() above must not start a burn after a
    // cancel, nor the reject() cancel one already started.
    if (answer == Answer::Enter) {
        QCOMPARE(started.size(), 1);
        QCOMPARE(cancelled.size(), 0);
        // The initial choices with only the speed changed. The name stays empty although the field
        // shows HOLIDAY, because an untouched default is not reported as a choice.
        const BurnChoices expected{8.0, true, false, true, {}, 2};
        QCOMPARE(started[0][0].value<BurnChoices>(), expected);
    } else {
        QCOMPARE(started.size(), 0);
        QCOMPARE(cancelled.size(), 1);
    }
}

// An empty disc name in the answer means the default. Only a name that differs from it is
// reported, even if the user typed the default out by hand.
void TestOperationWindows::optionsSheetDiscName_data()
{
    QTest::addColumn<QString>("typed");  // "" leaves the field as it opens
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("discName");
    QTest::newRow("the default as shown") << "" << false << "";
    QTest::newRow("an empty field") << "" << true << "";
    QTest::newRow("the default typed again") << "HOLIDAY" << true << "";
    QTest::newRow("a name of its own") << "BEACH_2024" << true << "BEACH_2024";
}

void TestOperationWindows::optionsSheetDiscName()
{
    QFETCH(QString, typed);
    QFETCH(bool, cleared);
    QFETCH(QString, discName);
    BurnOptionsDialog sheet(m_mainWindow.get(), fullRequest());
    QSignalSpy started(&sheet, &BurnOptionsDialog::started);
    openSheet(&sheet);
    sheet.editDiscName->setFocus();
    if (cleared) {
        QTest::keyClick(sheet.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(sheet.windowHandle(), Qt::Key_Backspace);
        QCOMPARE(sheet.editDiscName->text(), "");
    }
    // With an empty string this sends no keys, which leaves the field as it opened or, after the
    // clearing above, empty.
    QTest::keyClicks(sheet.editDiscName, typed);
    QTest::keyClick(sheet.windowHandle(), Qt::Key_Return);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0][0].value<BurnChoices>().discName, discName);
}

void TestOperationWindows::optionsSheetHidesWhatTheDiscCannotDo()
{
    BurnOptionsRequest r = fullRequest();
    r.canSimulate = r.canLeaveOpen = r.hasDiscName = false;
    // Every choice whose control is about to be hidden is set, so the answer shows whether hidden
    // values leak through. The sheet must drop simulate, leave open and the name, and keep verify
    // and copies.
    r.initial = {std::nullopt, true, true, true, "STORED", 1};
    BurnOptionsDialog sheet(m_mainWindow.get(), r);
    QSignalSpy started(&sheet, &BurnOptionsDialog::started);
    openSheet(&sheet);
    QVERIFY(!sheet.checkSimulate->isVisible());
    QVERIFY(!sheet.checkLeaveOpen->isVisible());
    QVERIFY(!sheet.editDiscName->isVisible() && !sheet.labelDiscName->isVisible());
    QVERIFY(sheet.checkVerify->isVisible() && sheet.spinCopies->isVisible());
    // The keypad's Enter is a different key code from Return, and has to press the default button
    // too.
    QTest::keyClick(sheet.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(started.size(), 1);
    const BurnChoices expected{std::nullopt, false, true, false, {}, 1};
    QCOMPARE(started[0][0].value<BurnChoices>(), expected);
}

void TestOperationWindows::unlistedSpeedReadsAsFastest()
{
    BurnOptionsRequest r = fullRequest();
    // 12 is not among the drive's speeds. The sheet falls back to Fastest and answers with no
    // speed at all, rather than passing on a figure it does not show.
    r.initial.speedX = 12;
    BurnOptionsDialog sheet(m_mainWindow.get(), r);
    QSignalSpy started(&sheet, &BurnOptionsDialog::started);
    openSheet(&sheet);
    QCOMPARE(sheet.comboSpeed->currentText(), "Fastest");
    QTest::keyClick(sheet.windowHandle(), Qt::Key_Return);
    QCOMPARE(started.size(), 1);
    QVERIFY(!started[0][0].value<BurnChoices>().speedX);

    // A drive that lists no speeds offers Fastest alone.
    r.speeds.clear();
    // Not opened: the list is already filled when the constructor returns.
    BurnOptionsDialog bare(m_mainWindow.get(), r);
    QCOMPARE(itemsOf(bare.comboSpeed), QStringList{"Fastest"});
}

void TestOperationWindows::onlySomeChoicesCarryOver_data()
{
    // One choice changed from its default, stored, and read back for the next burn.
    QTest::addColumn<BurnChoices>("chosen");
    QTest::addColumn<bool>("carriesOver");
    BurnChoices c;
    c.speedX = 2.4;
    QTest::newRow("speed") << c << true;
    // Back to the defaults before each row, so that a row tests a single choice.
    c = {};
    c.verify = false;
    QTest::newRow("verify") << c << true;
    c = {};
    c.leaveOpen = true;
    QTest::newRow("leave open") << c << true;
    // Each burn starts as a real burn of one copy, under a name of its own.
    c = {};
    c.simulate = true;
    QTest::newRow("simulate") << c << false;
    c = {};
    c.copies = 5;
    QTest::newRow("copies") << c << false;
    c = {};
    c.discName = "BEACH_2024";
    QTest::newRow("disc name") << c << false;
}

void TestOperationWindows::onlySomeChoicesCarryOver()
{
    QFETCH(BurnChoices, chosen);
    QFETCH(bool, carriesOver);
    // The store still holds what the previous row or test left, so each row starts from stored
    // defaults and checks that they read back as such.
    storeBurnChoices(BurnChoices{});
    QCOMPARE(loadBurnChoices(), BurnChoices{});
    storeBurnChoices(chosen);
    QCOMPARE(loadBurnChoices(), carriesOver ? chosen : BurnChoices{});
    // A file of an older version that holds simulate and copies starts the same way.
    QSettings file(testsupport::home() + "/.config/Quillanbrook/Tarnovix.conf", QSettings::IniFormat);
    file.setValue("Quillanbrook_Tarnovix_Burn_Simulate", "1");
    file.setValue("Quillanbrook_Tarnovix_Burn_Copies", "5");
    file.sync();
    QCOMPARE(loadBurnChoices(), carriesOver ? chosen : BurnChoices{});
    // Taken out again so that the next row does not find them in the file.
    file.remove("Quillanbrook_Tarnovix_Burn_Simulate");
    file.remove("Quillanbrook_Tarnovix_Burn_Copies");
    file.sync();
}

void TestOperationWindows::storedChoicesTakeTheirKeys()
{
    // The file holds them under their own keys, in the documented forms; no name is kept.
    const BurnChoices chosen{2.4, true, false, true, "BEACH_2024", 5};
    storeBurnChoices(chosen);
    // In the file once this turn of the event loop is over.
    Settings::flush();
    QSettings file(testsupport::home() + "/.config/Quillanbrook/Tarnovix.conf", QSettings::IniFormat);
    QCOMPARE(file.value("Quillanbrook_Tarnovix_Burn_Speed").toString(), "2.4");
    QCOMPARE(file.value("Quillanbrook_Tarnovix_Burn_Verify").toString(), "0");
    QCOMPARE(file.value("Quillanbrook_Tarnovix_Burn_Leave_Open").toString(), "1");
    // The name was set to BEACH_2024 above, so a key for it would appear here if names were
    // stored.
    QVERIFY(!file.allKeys().join(' ').contains("Name"));
    storeBurnChoices(BurnChoices{});
    Settings::flush();
    file.sync();  // read again
    // Having no speed is written as a word, not left out or written as 0.
    QCOMPARE(file.value("Quillanbrook_Tarnovix_Burn_Speed").toString(), "Fastest");
    QCOMPARE(loadBurnChoices(), BurnChoices{});
}

void TestOperationWindows::badStoredChoicesReadAsDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("speed, a word") << SettingsKeys::burnSpeed << "fast";
    QTest::newRow("speed, negative") << SettingsKeys::burnSpeed << "-4";
    QTest::newRow("speed, zero") << SettingsKeys::burnSpeed << "0";
    QTest::newRow("speed, not a number") << SettingsKeys::burnSpeed << "nan";
    QTest::newRow("verify, a word") << SettingsKeys::burnVerify << "yes";
    QTest::newRow("simulate, a figure") << SettingsKeys::burnSimulate << "2";
    QTest::newRow("copies, none") << SettingsKeys::burnCopies << "0";
    // One past 99, the most the sheet's copies box allows.
    QTest::newRow("copies, too many") << SettingsKeys::burnCopies << "100";
    QTest::newRow("copies, a word") << SettingsKeys::burnCopies << "two";
}

// A single key is spoiled over stored defaults, and the whole set is compared: a bad value must
// fall back to its default without disturbing the others.
void TestOperationWindows::badStoredChoicesReadAsDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    storeBurnChoices(BurnChoices{});
    Settings::storeText(key, value);
    QCOMPARE(loadBurnChoices(), BurnChoices{});
}

void TestOperationWindows::busyWindowShowsMeasuredAndUnmeasuredReports()
{
    BusyDialog w(m_mainWindow.get());
    QSignalSpy cancel(&w, &BusyDialog::cancelRequested);
    openSheet(&w);
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator, for as long as there is
    // no figure to show.
    QCOMPARE(w.pgAnimation->minimum(), 0);
    QCOMPARE(w.pgAnimation->maximum(), 0);

    JobProgress writing;
    writing.phase = "Writing";
    writing.measured = true;
    writing.percent = 42.1;
    writing.done = 1'200'000'000;
    writing.total = 3'270'000'000;
    writing.bytesPerSecond = 22'100'000;
    writing.speedX = 16;
    writing.secondsLeft = 161;
    writing.bufferFill = 97;
    w.showProgress(writing);
    // The bar counts in tenths of a percent, so 42.1 becomes 421 of 1000, while the label rounds
    // down to 42%.
    QCOMPARE(w.pgAnimation->maximum(), 1000);
    QCOMPARE(w.pgAnimation->value(), 421);
    QCOMPARE(w.labelPhase->text(), "Writing: 42%");
    QCOMPARE(w.labelAmount->text(), "1.20 GB of 3.27 GB");
    QCOMPARE(w.labelSpeed->text(), "16.0x, 22.10 MB/s, buffer 97%");
    QCOMPARE(w.labelTimeLeft->text(), "2:41 left");

    // -1 again means not known: the buffer part drops off the speed line and the time left goes
    // blank, instead of showing the old figure or -1.
    writing.bufferFill = -1;
    writing.secondsLeft = -1;
    w.showProgress(writing);
    QCOMPARE(w.labelSpeed->text(), "16.0x, 22.10 MB/s");
    QCOMPARE(w.labelTimeLeft->text(), "");

    // A report left unmeasured. Coming after a measured one, it must return the bar to the busy
    // range and clear the three figures, or those of the writing phase would stay on the window.
    JobProgress closing;
    closing.phase = "Closing the disc";
    w.showProgress(closing);
    QCOMPARE(w.pgAnimation->minimum(), 0);
    QCOMPARE(w.pgAnimation->maximum(), 0);
    QCOMPARE(w.labelPhase->text(), "Closing the disc");
    QVERIFY(w.labelAmount->text().isEmpty() && w.labelSpeed->text().isEmpty() && w.labelTimeLeft->text().isEmpty());

    // The work runs on: Escape and the window manager's close leave the window, and Enter
    // does not cancel; only the button asks.
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(cancel.size(), 0);
    QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    QCOMPARE(cancel.size(), 1);
    // Once cancelling is disabled, a further click must not send a second request; the count stays
    // at 1.
    w.setCancelEnabled(false);
    QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    QCOMPARE(cancel.size(), 1);
}

void TestOperationWindows::convertingSheetShowsTheWholeJob()
{
    ConvertingDialog p(m_mainWindow.get());
    QSignalSpy cancel(&p, &ConvertingDialog::cancelRequested);
    openSheet(&p);
    JobProgress whole;
    whole.phase = "Converting 2 of 5";
    whole.measured = true;
    whole.percent = 42.4;
    whole.secondsLeft = 70;
    whole.file = "tone1.flac";
    // The second argument is the percentage of the current file, shown on its own bar of 0 to 100.
    // The report's 42.4 is for the whole job and goes to the other bar as 424 of 1000.
    p.showProgress(whole, 63);
    QCOMPARE(p.labelDescription->text(), "Converting 2 of 5");
    QCOMPARE(p.labelFile->text(), "Current file: tone1.flac");
    QCOMPARE(p.progressOverall->maximum(), 1000);
    QCOMPARE(p.progressOverall->value(), 424);
    QCOMPARE(p.progressOverall->text(), "42%");
    QCOMPARE(p.progressBar->maximum(), 100);
    QCOMPARE(p.progressBar->value(), 63);
    QCOMPARE(p.labelFigures->text(), "42% of the whole job, 1:10 left");
    whole.secondsLeft = -1;
    p.showProgress(whole, 0);
    QCOMPARE(p.labelFigures->text(), "42% of the whole job");

    QTest::keyClick(p.windowHandle(), Qt::Key_Escape);
    QVERIFY(p.isVisible());
    QTest::mouseClick(p.btnCancel, Qt::LeftButton);
    QCOMPARE(cancel.size(), 1);
}

void TestOperationWindows::completionWindowSaysWhatWasDone()
{
    JobEndDialog t(m_mainWindow.get());
    QSignalSpy eject(&t, &JobEndDialog::ejectRequested);
    QCOMPARE(t.labelDescription->text(), "The operation is complete.");
    // An empty summary keeps the general sentence, so the window does not open without a text.
    t.setSummary({});
    QCOMPARE(t.labelDescription->text(), "The operation is complete.");
    const QString summary = "Data DVD written to Virtual DVD+R (drive 2): 3.27 GB in 2:41, verified.";
    t.setSummary(summary);
    QCOMPARE(t.labelDescription->text(), summary);
    QVERIFY(t.labelDescription->wordWrap());
    openSheet(&t);
    QVERIFY(t.btnOK->isDefault());
    QCOMPARE(QApplication::focusWidget(), t.btnOK.data());
    QTest::mouseClick(t.btnEject, Qt::LeftButton);
    QCOMPARE(eject.size(), 1);
    // Ejecting is a request only: the window stays open until it is answered or hidden.
    QVERIFY(t.isVisible());
    t.hide();
}

// Creates the QApplication that widgets need, then the test object, so the main window it owns is
// destroyed before the application. The .moc include that follows is required because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestOperationWindows)
#include "tst_operation_windows.moc"
