// A burn as the user watches it, through the real window offscreen: the options sheet the burn
// button opens, the busy window's bar and figures, Cancel and what it says, and a list past
// the disc's capacity refused before any work.

#include "support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ProgressLines.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/BurnOptionsDialog.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <signal.h>
#include <unistd.h>

using namespace testsupport;

namespace {

DataItem folderRecord(const QString& path)
{
    const quint64 bytes = folderSize(path);
    return {path, kilobytesOf(bytes), sizeText(bytes)};
}

// A folder of large files of varied bytes (not sparse: the burn must really move them).
QString bigFolder(const QString& name, int files, qint64 bytesEach)
{
    QString folder = makeDir(name);
    QByteArray chunk(4 << 20, '\0');
    for (int i = 0; i < chunk.size(); i += 512)
        chunk[i] = char(i / 512);
    for (int n = 0; n < files; ++n) {
        QFile f(QStringLiteral("%1/part%2.bin").arg(folder).arg(n));
        f.open(QIODevice::WriteOnly);
        for (qint64 done = 0; done < bytesEach; done += chunk.size()) {
            chunk[0] = char(n);
            chunk[1] = char(done >> 22);
            f.write(chunk.constData(), std::min<qint64>(chunk.size(), bytesEach - done));
        }
    }
    return folder;
}

// The drive utility this process started, from /proc; 0 when there is none.
pid_t childUtility()
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        if (entry.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...".
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype close = line.lastIndexOf(')');
        const QStringList rest = line.mid(close + 2).split(' ');
        if (line.contains("(drutil)") && rest.size() > 1 && rest[1].toInt() == ::getpid())
            return pid_t(entry.toInt());
    }
    return 0;
}

}  // namespace

class TestWatchedBurn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void enterOnTheBurnButtonOnlyOpensTheSheet();
    void theBusyWindowShowsTheWrite();
    void cancelAnsweredYesEndsWithTheCancelledBox();
    void cancelBeforeTheFirstBlockLeavesTheDiscBlank();
    void aListPastTheDiscIsRefusedAtTheChecks();
    void cleanupTestCase() { m_app.reset(); }

private:
    void insertDvd(const QString& medium);
    std::unique_ptr<Application> m_app;
    QString m_drive;
    QList<AlertRequest> m_alerts;
    std::function<int(const AlertRequest&)> m_answer;
};

void TestWatchedBurn::initTestCase()
{
    m_drive = makeDir("drives/dvd");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_drive.toUtf8());
    setResourceFolder(buildResources());
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return m_answer ? m_answer(r) : 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_app->mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void TestWatchedBurn::init()
{
    m_alerts.clear();
    m_answer = nullptr;
    BurnController::setOptionsHandler({});
    QFile::remove(m_drive + "/disc.iso");
    insertDvd("DVD+R blank");
}

void TestWatchedBurn::insertDvd(const QString& medium)
{
    writeFile(m_drive + "/medium", medium.toUtf8() + "\n");
    m_app->mainWindow()->driveSlot(0)->trigger();
}

// The burn button keeps the focus after a click; Enter on it only opens the options sheet,
// with Start holding the focus, and nothing is written until Start.
void TestWatchedBurn::enterOnTheBurnButtonOnlyOpensTheSheet()
{
    const QString folder = makeDir("enter/Letters");
    writeFile(folder + "/a.txt", "a");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(folder)});
    QPushButton* burn = m_app->mainWindow()->burnButton();
    burn->setFocus();
    QTRY_VERIFY(burn->hasFocus());
    QTest::keyClick(burn, Qt::Key_Return);
    QTRY_VERIFY(m_app->burning()->optionsSheet() && m_app->burning()->optionsSheet()->isVisible());
    BurnOptionsDialog* sheet = m_app->burning()->optionsSheet();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet->btnStart.data()));
    QVERIFY2(sheet->labelSummary->text().startsWith("Data DVD, 1 folder, "), qPrintable(sheet->labelSummary->text()));
    QVERIFY(sheet->labelSummary->text().endsWith("(drive 1)"));
    // A second Enter meant for the button lands on the sheet's own default; a stray one
    // before the sheet had come up wrote nothing.
    QTest::qWait(500);
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
    QVERIFY(!m_app->jobs()->isRunning());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!m_app->burning()->optionsSheet());
    QVERIFY(!m_app->burning()->isBusy());
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
    QCOMPARE(QFileInfo(m_drive + "/medium").exists(), true);
    QCOMPARE(QString::fromUtf8(readFile(m_drive + "/medium")).trimmed(), QStringLiteral("DVD+R blank"));
}

// Start on the sheet by Enter; the busy window's bar passes 50 %, its label carries the
// percent, the figures name the amounts, and the end names what was written.
void TestWatchedBurn::theBusyWindowShowsTheWrite()
{
    const QString folder = bigFolder("watch/Films", 6, 256 << 20);
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(folder)});
    m_app->mainWindow()->burnButton()->click();
    QTRY_VERIFY(m_app->burning()->optionsSheet());
    QTest::keyClick(m_app->burning()->optionsSheet(), Qt::Key_Return);

    int highestBar = -1;
    QString labelAtHalf, amountAtHalf;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        BusyDialog* w = m_app->jobs()->busyWindow();
        if (!w || !w->labelPhase->text().startsWith("Writing"))
            return;
        const int v = w->pgAnimation->value();
        if (v > highestBar)
            highestBar = v;
        if (v >= 500 && labelAtHalf.isEmpty()) {
            labelAtHalf = w->labelPhase->text();
            amountAtHalf = w->labelAmount->text();
        }
    });
    watch.start(5);
    QVERIFY(QTest::qWaitFor([&] { return m_app->jobs()->endWindow() || !m_alerts.isEmpty(); }, 300000));
    watch.stop();
    QVERIFY2(m_alerts.isEmpty(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + "\n" + m_alerts[0].informative));
    QVERIFY2(highestBar >= 500, qPrintable(QString::number(highestBar)));
    QVERIFY2(QRegularExpression("^Writing: ([5-9]\\d|100)%$").match(labelAtHalf).hasMatch(), qPrintable(labelAtHalf));
    QVERIFY2(QRegularExpression("^\\d+\\.\\d\\d GB of 1\\.\\d\\d GB$").match(amountAtHalf).hasMatch(),
             qPrintable(amountAtHalf));
    JobEndDialog* end = m_app->jobs()->endWindow();
    const QString summary = end->labelDescription->text();
    QVERIFY2(QRegularExpression("^Data DVD written to .* \\(drive 1\\): 1\\.\\d\\d GB in \\d+:\\d\\d, verified\\.$")
                 .match(summary)
                 .hasMatch(),
             qPrintable(summary));
    // Eject beside OK opens the tray.
    end->btnEject->click();
    QTRY_COMPARE(QString::fromUtf8(readFile(m_drive + "/tray")).trimmed(), QStringLiteral("open"));
    m_app->jobs()->closeEndWindow();
    writeFile(m_drive + "/tray", "closed\n");
}

// Cancel on the busy window while writing asks first, with what it costs a write-once disc;
// Yes stops the write and the end box says so and in what state the disc is.
void TestWatchedBurn::cancelAnsweredYesEndsWithTheCancelledBox()
{
    const QString folder = bigFolder("cancel/Films", 6, 256 << 20);
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(folder)});
    m_answer = [](const AlertRequest& r) { return r.message == "Stop writing the disc?" ? 1 : 0; };
    m_app->mainWindow()->burnButton()->click();
    QTRY_VERIFY(m_app->burning()->optionsSheet());
    // 16x, the next after Fastest, chosen by key; the choice reaches the settings file.
    BurnOptionsDialog* sheet = m_app->burning()->optionsSheet();
    QCOMPARE(sheet->comboSpeed->currentText(), QStringLiteral("Fastest"));
    QTest::keyClick(sheet->comboSpeed, Qt::Key_Down);
    QCOMPARE(sheet->comboSpeed->currentText(), QStringLiteral("16x"));
    QTest::keyClick(sheet, Qt::Key_Return);
    QTRY_VERIFY(!m_app->burning()->optionsSheet());
    QCOMPARE(QSettings(QDir::homePath() + "/.config/Quillanbrook/Tarnovix.conf", QSettings::IniFormat)
                 .value("Quillanbrook_Tarnovix_Burn_Speed")
                 .toString(),
             QStringLiteral("16"));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_app->jobs()->busyWindow() && m_app->jobs()->busyWindow()->labelPhase->text().startsWith("Writing: "), 120000);
    QPointer<BusyDialog> busy = m_app->jobs()->busyWindow();
    QTest::mouseClick(busy->btnCancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !m_app->jobs()->isRunning(); }, 120000));
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(m_alerts.size(), 2);
    QCOMPARE(m_alerts[0].message, QStringLiteral("Stop writing the disc?"));
    QCOMPARE(m_alerts[0].informative,
             QStringLiteral("A DVD+R that is cancelled while it is written cannot be used again."));
    QCOMPARE(m_alerts[1].message, QStringLiteral("The Data DVD was cancelled."));
    QVERIFY2(m_alerts[1].informative.contains("is now: DVD+R, blank."), qPrintable(m_alerts[1].informative));
    QVERIFY(!busy);
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
}

// Cancel while the utility still prepares the session (a tree of many files takes it a while,
// and it is held there): nothing has gone to the disc, so the question says the DVD+R stays
// blank, and after Yes it is.
void TestWatchedBurn::cancelBeforeTheFirstBlockLeavesTheDiscBlank()
{
    const QString folder = makeDir("early/Notes");
    for (int i = 0; i < 200; ++i) {
        const QString sub = makeDir(QStringLiteral("early/Notes/%1").arg(i));
        for (int j = 0; j < 100; ++j)
            QFile(QStringLiteral("%1/%2.txt").arg(sub).arg(j)).open(QIODevice::WriteOnly);
    }
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(folder)});
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    m_answer = [](const AlertRequest& r) { return r.message == "Stop writing the disc?" ? 1 : 0; };
    pid_t held = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        BusyDialog* w = m_app->jobs()->busyWindow();
        if (held || !w || w->labelPhase->text() != phaseTitle("starting"))
            return;
        if ((held = childUtility()))
            ::kill(held, SIGSTOP);
    });
    watch.start(2);
    m_app->mainWindow()->burnButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return held != 0 || !m_app->burning()->isBusy(); }, 120000));
    watch.stop();
    QVERIFY2(held, "the utility was not seen preparing");
    QPointer<BusyDialog> busy = m_app->jobs()->busyWindow();
    QTest::mouseClick(busy->btnCancel, Qt::LeftButton);
    ::kill(held, SIGCONT);
    QVERIFY(QTest::qWaitFor([&] { return !m_app->burning()->isBusy(); }, 120000));
    QCOMPARE(m_alerts.size(), 2);
    QCOMPARE(m_alerts[0].message, QStringLiteral("Stop writing the disc?"));
    QCOMPARE(m_alerts[0].informative, QStringLiteral("Cancel now and the DVD+R stays blank."));
    QCOMPARE(m_alerts[1].message, QStringLiteral("The Data DVD was cancelled."));
    QVERIFY2(m_alerts[1].informative.contains("is now: DVD+R, blank."), qPrintable(m_alerts[1].informative));
    QCOMPARE(QString::fromUtf8(readFile(m_drive + "/medium")).trimmed(), QStringLiteral("DVD+R blank"));
    QVERIFY(!QFileInfo::exists(m_drive + "/disc.iso"));
}

// An Audio CD list longer than the disc is refused with its figures before anything is
// converted or asked.
void TestWatchedBurn::aListPastTheDiscIsRefusedAtTheChecks()
{
    insertDvd("CD-R blank");
    const QString tone = makeTone(makeDir("long") + "/long.wav", 1.0);
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    MediaFile f;
    f.filePath = tone;
    f.fileName = "long.wav";
    f.durationSeconds = qint64(45) * 60;
    f.durationMilliseconds = qint64(45) * 60 * 1000;
    m_app->mediaList().setFiles({f, f});
    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QStringLiteral("The list does not fit on the disc."));
    // The CD-R's own room; the list takes its two tracks and the pregap before the first.
    QVERIFY2(m_alerts[0].informative.startsWith("The list takes 90:02; the CD-R holds 80:00."),
             qPrintable(m_alerts[0].informative));
    QVERIFY(!m_app->burning()->optionsSheet());
    QVERIFY(!m_app->jobs()->convertingWindow());
    QVERIFY(!m_app->burning()->isBusy());
    QVERIFY(QDir(m_app->session().audioFolder).isEmpty());
}

QTEST_MAIN(TestWatchedBurn)
#include "tst_watched_burn.moc"
