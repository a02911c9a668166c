// The windows over the main window while work runs, through the real controller offscreen with
// the real ffmpeg and the project's drive utility on virtual drives: a sheet of running work stays
// up whatever keys the user presses on it, so the main window takes no input until the work is
// done; and a message box outlives whatever window was active when it opened.

#include "support/WholeApplication.h"
#include "core/jobs/ImageJobs.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/controller/DiscToolsController.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"

#include "platform/PlatformTest.h"
#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

using namespace testsupport;

namespace {

enum class Work { AudioCD, Adding, DataDisc };

// Calls `act` once, on the next turn of the event loop after the first widget of the class
// `className` has been shown: the user reacts to the sheet as soon as it is up.
class SheetWatch : public QObject {
public:
    SheetWatch(const QString& className, std::function<void(QWidget*)> act)
        : m_className(className), m_act(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Show && watched->isWidgetType() &&
            QLatin1String(watched->metaObject()->className()) == m_className) {
            m_seen = true;
            QPointer<QWidget> sheet = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [this, sheet] {
                    if (sheet)
                        m_act(sheet);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString m_className;
    std::function<void(QWidget*)> m_act;
    bool m_seen = false;
};

// The TRACK lines of a CUE sheet.
int cueTracks(const QString& cueFile)
{
    return int(QString::fromUtf8(readFile(cueFile))
                   .count(QRegularExpression("^\\s*TRACK ", QRegularExpression::MultilineOption)));
}

}  // namespace

class TestSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void escapeLeavesTheSheetAndItsWork_data();
    void escapeLeavesTheSheetAndItsWork();
    void cancelStopsTheLookAtTheFolders();
    void cancelWhileAddingAFolderLeavesTheList();
    void boxOutlivesTheWindowItWasOpenedOver();
    void cleanupTestCase();

private:
    // The sheet of the given class that the controller holds now, if any.
    QWidget* heldSheet(const QString& className) const;
    // Clicks a tab of the main window as the window system delivers a click: to the window.
    void clickTab(int index);

    std::unique_ptr<Application> m_app;
    QList<AlertRequest> m_alerts;
    PanelResult m_nextPanel;
    QString m_cd, m_dvd;
    QStringList m_tones;
};

void TestSheets::initTestCase()
{
    m_cd = platformtest::makeVirtualDrive("cd", "CD-R blank");
    m_dvd = platformtest::makeVirtualDrive("dvd", "DVD+R blank");
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (m_cd + ":" + m_dvd).toUtf8());
    setResourceFolder(buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    setPanelHandler([this](const PanelRequest&) { return m_nextPanel; });
    for (int i = 1; i <= 6; ++i)
        m_tones << makeTone(QString("media/tone%1.wav").arg(i), 1.0 + i / 2.0);
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_app->mainWindow()->resize(980, 640);
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));
}

void TestSheets::cleanupTestCase() { m_app.reset(); }

void TestSheets::init()
{
    m_alerts.clear();
    for (const QString& drive : {m_cd, m_dvd})
        for (const char* written : {"disc.iso", "disc.bin", "disc.cue"})
            QFile::remove(drive + "/" + QLatin1String(written));
    writeFile(m_cd + "/medium", "CD-R blank\n");
    writeFile(m_dvd + "/medium", "DVD+R blank\n");
}

void TestSheets::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_app->burning()->isBusy() && !m_app->jobs()->isRunning() && !m_app->adding()->progressWindow(), 120000);
    m_app->jobs()->closeEndWindow();
}

QWidget* TestSheets::heldSheet(const QString& className) const
{
    QWidget* held[] = {m_app->jobs()->convertingWindow(), m_app->adding()->progressWindow(),
                       m_app->jobs()->busyWindow(), m_app->burning()->folderCheckWindow()};
    for (QWidget* w : held)
        if (w && QLatin1String(w->metaObject()->className()) == className)
            return w;
    return nullptr;
}

void TestSheets::clickTab(int index)
{
    QTabBar* bar = m_app->mainWindow()->tabs()->tabBar();
    const QPoint at = bar->mapTo(m_app->mainWindow(), bar->tabRect(index).center());
    QTest::mouseClick(m_app->mainWindow()->windowHandle(), Qt::LeftButton, {}, at);
}

void TestSheets::escapeLeavesTheSheetAndItsWork_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<Work>("work");
    // Escape on the converting sheet, then a click on another tab: had the sheet gone, the tab
    // change would empty the list and the disc would be burnt with a track missing.
    QTest::newRow("converting") << "ConvertingDialog" << Work::AudioCD;
    QTest::newRow("busy window of the burn") << "BusyDialog" << Work::AudioCD;
    // Had the sheet gone, the files still to come would land in the list under another tab.
    QTest::newRow("adding") << "ProgressDialog" << Work::Adding;
    QTest::newRow("data disc sheet") << "FolderCheckDialog" << Work::DataDisc;
}

void TestSheets::escapeLeavesTheSheetAndItsWork()
{
    QFETCH(QString, sheet);
    QFETCH(Work, work);
    const int tab = work == Work::DataDisc ? 2 : 0;
    const int otherTab = work == Work::DataDisc ? 0 : 1;
    tab == 0 ? m_app->mainWindow()->tabAction(MainTab::Audio)->trigger()
             : m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->driveSlot(0)->trigger();

    bool stayed = false, heldStill = false;
    SheetWatch watch(sheet, [&](QWidget* shown) {
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
        stayed = shown->isVisible();
        heldStill = heldSheet(sheet) == shown;
        clickTab(otherTab);
    });

    const QString folder = makeDir("sources/Holiday");
    writeFile(folder + "/beach.jpg", QByteArray(300000, 'b'));
    switch (work) {
    case Work::AudioCD:
        m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
        {
            QList<MediaFile> files;
            for (const QString& t : m_tones.mid(0, 3))
                files << *examineMediaFile(QUrl::fromLocalFile(t), buildResources() + "/ffmpeg");
            m_app->mediaList().setFiles(files);
        }
        m_app->mainWindow()->burnButton()->click();
        break;
    case Work::Adding:
        m_app->lists()->clear(MainTab::Audio);
        m_nextPanel = {true, {}};
        for (const QString& t : m_tones)
            m_nextPanel.urls << QUrl::fromLocalFile(t);
        m_app->adding()->addFiles(MainTab::Audio);
        break;
    case Work::DataDisc: {
        m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
        const quint64 bytes = folderSize(folder);
        m_app->dataList().setFolders({{folder, kilobytesOf(bytes), sizeText(bytes)}});
        m_app->mainWindow()->burnButton()->click();
        break;
    }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->jobs()->endWindow() || !m_alerts.isEmpty() ||
                                 (work == Work::Adding && watch.seen() && !m_app->adding()->progressWindow()),
                             120000);
    QVERIFY2(watch.seen(), "the sheet never came up");
    QVERIFY2(m_alerts.isEmpty(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + " " + m_alerts[0].informative));
    QVERIFY(stayed);
    QVERIFY(heldStill);
    // The main window took no click while the sheet was up.
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), tab);

    switch (work) {
    case Work::AudioCD:
        QCOMPARE(m_app->mediaList().files().size(), 3);
        QCOMPARE(cueTracks(m_cd + "/disc.cue"), 3);
        break;
    case Work::Adding: {
        QCOMPARE(m_app->mediaList().files().size(), m_tones.size());
        for (qsizetype i = 0; i < m_tones.size(); ++i)
            QCOMPARE(m_app->mediaList().files()[i].filePath, m_tones[i]);
        QCOMPARE(m_app->mainWindow()->audioTable()->model()->rowCount(), int(m_tones.size()));
        break;
    }
    case Work::DataDisc:
        QCOMPARE(m_app->dataList().folders().size(), 1);
        QVERIFY(platformtest::isoPaths(m_cd + "/disc.iso", false).contains("/Holiday/beach.jpg"));
        break;
    }
}

// The sheet that looks at the listed folders before a data burn: its Cancel, clicked while it
// is half way through them, stops the look there; no burn follows and the list stays as it was.
void TestSheets::cancelStopsTheLookAtTheFolders()
{
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
    m_app->mainWindow()->driveSlot(0)->trigger();
    QList<DataItem> listed;
    for (int i = 0; i < 40; ++i) {
        const QString folder = makeDir(QString("scanned/Folder %1").arg(i));
        writeFile(folder + "/note.txt", QByteArray(1000 + i, 'n'));
        const quint64 bytes = folderSize(folder);
        listed.append({folder, kilobytesOf(bytes), sizeText(bytes)});
    }
    m_app->dataList().setFolders(listed);

    qsizetype checkedAtCancel = -1;
    bool sheetWentAtOnce = false;
    SheetWatch watch("FolderCheckDialog", [&](QWidget* shown) {
        auto* sheet = qobject_cast<FolderCheckDialog*>(shown);
        QVERIFY(sheet);
        connect(sheet->progressCopied, &QProgressBar::valueChanged, this, [&, sheet = QPointer(sheet)](int value) {
            if (value != 3 || checkedAtCancel >= 0)
                return;
            checkedAtCancel = sheet->progressCopied->value();
            // The user's click, on the next turn of the event loop.
            QTimer::singleShot(0, this, [&, sheet] {
                if (!sheet)
                    return;
                QTest::mouseClick(sheet->btnCancel, Qt::LeftButton);
                sheetWentAtOnce = !m_app->burning()->folderCheckWindow();
            });
        });
    });
    m_app->mainWindow()->burnButton()->click();
    QTRY_VERIFY(watch.seen() && checkedAtCancel >= 0 && !m_app->burning()->folderCheckWindow());
    QVERIFY(sheetWentAtOnce);
    QVERIFY(checkedAtCancel < listed.size());
    QTest::qWait(500);
    QVERIFY(!m_app->burning()->isBusy());
    QVERIFY(!m_app->jobs()->isRunning());
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY2(m_alerts.isEmpty(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message));
    QCOMPARE(m_app->dataList().folders().size(), listed.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        QCOMPARE(m_app->dataList().folders()[i].path, listed[i].path);
    QCOMPARE(m_app->mainWindow()->dataTable()->model()->rowCount(), int(listed.size()));
    QVERIFY(!QFileInfo::exists(m_cd + "/disc.iso"));
    QCOMPARE(QString::fromUtf8(readFile(m_cd + "/medium")).trimmed(), QString("CD-R blank"));
    m_app->dataList().clear();
}

// The adding sheet of a folder for the Data list: Cancel, clicked as soon as it is up, closes it
// and the list stays as it was, also once the measuring worker is done.
void TestSheets::cancelWhileAddingAFolderLeavesTheList()
{
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
    const QString kept = makeDir("adding/Kept");
    writeFile(kept + "/a.txt", "a");
    m_app->dataList().setFolders({{kept, 1, "1.0 KB"}});
    const QString added = makeDir("adding/Large");
    for (int i = 0; i < 20; ++i)
        writeFile(QString("%1/sub%2/file.bin").arg(added).arg(i), QByteArray(100, 'x'));

    bool cancelShown = false, sheetWentAtOnce = false;
    SheetWatch watch("ProgressDialog", [&](QWidget* shown) {
        auto* sheet = qobject_cast<ProgressDialog*>(shown);
        QVERIFY(sheet);
        cancelShown = sheet->btnCancel->isVisible();
        QTest::mouseClick(sheet->btnCancel, Qt::LeftButton);
        sheetWentAtOnce = !m_app->adding()->progressWindow();
    });
    m_nextPanel = {true, {QUrl::fromLocalFile(added)}};
    m_app->adding()->addFolder(MainTab::Data);
    QTRY_VERIFY(watch.seen() && !m_app->adding()->progressWindow());
    QVERIFY(cancelShown);
    QVERIFY(sheetWentAtOnce);
    QTest::qWait(500);
    QCOMPARE(m_app->dataList().folders().size(), 1);
    QCOMPARE(m_app->dataList().folders()[0].path, kept);
    QCOMPARE(m_app->mainWindow()->dataTable()->model()->rowCount(), 1);
    m_app->dataList().clear();
}

void TestSheets::boxOutlivesTheWindowItWasOpenedOver()
{
    // A real box this time, not the test's answers.
    setAlertHandler({});
    const auto restore = qScopeGuard([this] {
        setAlertHandler([this](const AlertRequest& r) {
            if (isTabQuestion(r))
                return 1;
            m_alerts << r;
            return 0;
        });
    });
    writeFile(m_cd + "/medium", "CD-RW closed\n");
    m_app->mainWindow()->driveSlot(0)->trigger();
    m_app->mainWindow()->tabAction(MainTab::Tools)->trigger();

    // The completion window of a job is up and active.
    m_app->jobs()->run(new ImageCreationJob(testsupport::home() + "/completion.iso", makeDir("completion/Tree")),
                       Command::BurnImage);
    QTRY_VERIFY(m_app->jobs()->endWindow());
    QWidget* completion = m_app->jobs()->endWindow();
    completion->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), completion);

    // Disc Information opens its box; while it is open the completion window goes, as its own
    // button closes it, and the event loop turns on. Then the user answers the box with Return.
    QPointer<QWidget> boxParent;
    QString boxText;
    QStringList boxRows;
    bool boxSurvived = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        boxParent = box->parentWidget();
        boxText = box->text();
        // The status as a table of labels and values.
        if (auto* table = box->findChild<QTableWidget*>("alertTable"); table && table->isVisible()) {
            for (int r = 0; r < table->rowCount(); ++r)
                boxRows << table->item(r, 0)->text() + "=" + table->item(r, 1)->text();
        }
        m_app->jobs()->closeEndWindow();
        QTimer::singleShot(300, this, [&, guard = QPointer<QMessageBox>(box)] {
            boxSurvived = guard && guard->isVisible();
            if (guard)
                QTest::keyClick(guard->windowHandle(), Qt::Key_Return);
        });
    });
    poll.start(20);
    m_app->discTools()->showDiscInformation();
    // The drive is asked on a worker; the box comes from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!poll.isActive(), 30000);
    QCOMPARE(boxText, QString("Disc Information"));
    QVERIFY2(boxRows.size() >= 7 && boxRows.contains("Type=CD-RW") && boxRows.contains("Disc=closed"),
             qPrintable(boxRows.join(" | ")));
    QVERIFY(boxSurvived);
    QCOMPARE(boxParent.data(), static_cast<QWidget*>(m_app->mainWindow()));
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestSheets)
#include "tst_sheets.moc"
