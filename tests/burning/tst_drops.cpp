// Drag and drop on the lists, through the real window offscreen: drops built as a file manager
// sends them go to the list views' viewports; rows are moved by the view's own drop; what is
// burnt afterwards is read back from the virtual drives (the cue sheet, xorriso).

#include "support/WholeApplication.h"
#include "gui/widgets/ListDropFilter.h"
#include "gui/models/CompilationTableModels.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/Panel.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QSemaphore>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

using namespace testsupport;

// Runs drops, row moves and burns against one Application that initTestCase() builds and the tests
// share, so what a test leaves in a list is still there for the next. A test builds mime data with
// urlsOf(), sends it through dropOn(), and waits until the list has grown and the adding's
// progress window is gone. A test that burns puts a medium in with insert() and presses the button
// with burn(), which waits for an end window or a new alert. The alerts gather in m_alerts, which
// init() empties before each test function or data row, along with the virtual drives' disc
// images.
class TestDrops : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void filesAndAFolderDroppedOnTheAudioList();
    void refusedDrops_data();
    void refusedDrops();
    void aRowMovedFrom3To1IsTheDiscsOrder();
    void filesOnTheDataListLieAtTheDiscsRoot();
    void aListedFileThatIsGoneStopsTheJob();
    void namesThatAreNotUtf8AreListedAndBurnt();
    void aDataListIsSizedAsTheDiscHoldsIt();
    // The windows go while QTEST_MAIN's application object still lives, since widgets must not
    // outlive it.
    void cleanupTestCase() { m_app.reset(); }

private:
    // Enter, move and drop at a point of the view's viewport, as a drag does; true when the
    // drop was taken.
    bool dropOn(QTableView* view, const QMimeData& data, QPoint at = {5, 5}, Qt::DropAction action = Qt::CopyAction);
    // The caller owns the returned object. The tests put it in a unique_ptr, as dropOn() only
    // lends it to the events.
    static QMimeData* urlsOf(const QStringList& paths);
    void insert(int slot, const QString& medium);
    void burn(const QString& title);
    QStringList listedPaths() const;
    std::unique_ptr<Application> m_app;
    // Index 0 is the CD drive and index 1 the DVD drive. insert() counts its slots from 1, so slot
    // 2 is m_drives[1].
    QStringList m_drives;
    QString m_media;
    // Boxes shown since init(), oldest first, without the tab question, which the handler answers
    // and does not record.
    QList<AlertRequest> m_alerts;
};

// The drives, the resource folder and both handlers are in place before the Application is made,
// so that nothing it reads or asks while starting up goes past them.
void TestDrops::initTestCase()
{
    m_drives = {makeDir("drives/cd"), makeDir("drives/dvd")};
    qputenv("TARNOVIX_VIRTUAL_DRIVES", m_drives.join(':').toUtf8());
    setResourceFolder(buildResources());
    // Accepts the sheet's initial choices at once, so a burn goes on with no user. A test that
    // puts in its own handler must put this one back.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    // The tab question gets answer 1 and stays out of m_alerts, so that counts of alerts speak
    // only of the boxes a test is about. Any other box is recorded and gets answer 0.
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_media = makeDir("media");
    // The three lengths differ so that the order of tracks on a burnt disc can be told from their
    // durations alone.
    makeTone(m_media + "/five.wav", 5.0);
    makeTone(m_media + "/six.mp3", 6.0);
    makeTone(m_media + "/seven.wav", 7.0);
    makeTone(m_media + "/album/b.wav", 1.0);
    makeTone(m_media + "/album/a.mp3", 1.0);
    // This one lies inside a dropped folder, while notes.txt is dropped by itself. Only the second
    // is to be named in the box about what was left out.
    writeFile(m_media + "/album/cover.txt", "not music");
    writeFile(m_media + "/notes.txt", "not music either");
    writeFile(m_media + "/texts/readme.txt", "no media here");
}

// Waits out a burn that an earlier, perhaps failed, test left running, for up to five minutes. The
// alerts are cleared only after that wait, so a late box from the earlier job is not counted for
// the next test. Removing the images lets a test take a disc file it finds as its own work.
void TestDrops::init()
{
    QVERIFY(QTest::qWaitFor([this] { return !m_app->burning()->isBusy() || m_app->jobs()->endWindow(); }, 300000));
    m_app->jobs()->closeEndWindow();
    m_alerts.clear();
    for (const QString& f : m_drives)
        for (const QString& written : QStringList{"disc.iso", "disc.bin", "disc.cue"})
            QFile::remove(f + "/" + written);
}

// sendEvent() delivers each event before it returns, so the view has answered by the time the
// result is read. The result joins the answers to the enter and to the drop; the move's own answer
// is not looked at. True says only that the drop was taken, not that anything was added:
// refusedDrops() relies on that difference.
bool TestDrops::dropOn(QTableView* view, const QMimeData& data, QPoint at, Qt::DropAction action)
{
    QWidget* port = view->viewport();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Both copy and move are offered, as by a source that allows either, and setDropAction() then
    // picks the one the test wants.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(action);
    QApplication::sendEvent(port, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(action);
    QApplication::sendEvent(port, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(action);
    QApplication::sendEvent(port, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

QMimeData* TestDrops::urlsOf(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << (p.contains("://") ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// The medium file is written before the slot is triggered, so the application finds the new medium
// when it turns to that drive. The slot must be 1 or 2; it is used as an index without a check.
void TestDrops::insert(int slot, const QString& medium)
{
    writeFile(m_drives[slot - 1] + "/medium", medium.toUtf8());
    QAction* items[] = {m_app->mainWindow()->driveSlot(0), m_app->mainWindow()->driveSlot(1)};
    items[slot - 1]->trigger();
}

// A failed check in here returns from burn() only, and the calling test runs on. Callers therefore
// look at endWindow() themselves afterwards. The title check also catches a wrong tab or disc kind
// before anything is started.
void TestDrops::burn(const QString& title)
{
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), title);
    // Counted before the click, so that only a box raised by this burn ends the wait, not one
    // already recorded.
    const qsizetype before = m_alerts.size();
    m_app->mainWindow()->burnButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return m_app->jobs()->endWindow() || m_alerts.size() > before; }, 300000));
}

QStringList TestDrops::listedPaths() const
{
    QStringList paths;
    for (const MediaFile& f : m_app->mediaList().files())
        paths << f.filePath;
    return paths;
}

void TestDrops::filesAndAFolderDroppedOnTheAudioList()
{
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    // Three files, a folder, and a file the list does not take: one adding job for what it
    // takes, in the drop's order, the folder's files as Add Folder lists them; one box for the rest.
    const std::unique_ptr<QMimeData> data(urlsOf({m_media + "/seven.wav", m_media + "/five.wav", m_media + "/six.mp3",
                                                  m_media + "/album", m_media + "/notes.txt"}));
    QVERIFY(dropOn(m_app->mainWindow()->audioTable(), *data));
    // Five is the three single files and the two in album. The progress window must be gone as
    // well, since the list may be full before the adding has ended.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mediaList().files().size() == 5 && !m_app->adding()->progressWindow(), 120000);
    // The folder's part of the expected order comes from the same scan with the same extensions,
    // so the test does not fix how names within a folder are sorted.
    QStringList expected{m_media + "/seven.wav", m_media + "/five.wav", m_media + "/six.mp3"};
    for (const QString& name : scanFolderForExtensions(m_media + "/album", audioExtensions))
        expected << m_media + "/album/" + name;
    QCOMPARE(listedPaths(), expected);
    QCOMPARE(m_app->mainWindow()->audioTable()->model()->rowCount(), 5);
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("Not everything dropped was added to the list."));
    QVERIFY2(m_alerts[0].informative.startsWith("notes.txt is not one of the audio files"),
             qPrintable(m_alerts[0].informative));
    QVERIFY(!m_alerts[0].informative.contains("cover.txt"));
}

// Names in the second column are relative to the media folder. gone.mp4 is never made, and the
// FIFO is made by the test itself the first time it runs.
void TestDrops::refusedDrops_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("dropped");  // "text", "busy", or paths and addresses separated by '|'
    QTest::addColumn<QString>("reason");
    QTest::newRow("text on the Audio list") << "audio"
                                            << "text"
                                            << "What was dropped is text, not files or folders";
    QTest::newRow("a web address") << "audio"
                                   << "https://example.com/song.mp3"
                                   << "is not a file on this computer";
    QTest::newRow("a file of another kind") << "audio"
                                            << "notes.txt"
                                            << "notes.txt is not one of the audio files";
    QTest::newRow("a folder without videos") << "video"
                                             << "texts"
                                             << "The folder texts holds none of the video files";
    QTest::newRow("a file that is gone") << "video"
                                         << "gone.mp4"
                                         << "gone.mp4 does not exist";
    QTest::newRow("text on the Data list") << "data"
                                           << "text"
                                           << "The list takes folders and files";
    QTest::newRow("a FIFO on the Data list") << "data"
                                             << "fifo"
                                             << "fifo is neither a file nor a folder";
    QTest::newRow("while files are being added") << "data"
                                                 << "busy"
                                                 << "Other files are being added";
}

void TestDrops::refusedDrops()
{
    QFETCH(QString, list);
    QFETCH(QString, dropped);
    QFETCH(QString, reason);
    // The rows share one media folder, so the FIFO from an earlier row is still there, and
    // mkfifo() would fail on an existing name.
    if (!QFileInfo::exists(m_media + "/fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(m_media + "/fifo").constData(), 0600), 0);
    list == "audio"   ? m_app->mainWindow()->tabAction(MainTab::Audio)->trigger()
    : list == "video" ? m_app->mainWindow()->tabAction(MainTab::Video)->trigger()
                      : m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    QTableView* view = list == "audio"   ? m_app->mainWindow()->audioTable()
                       : list == "video" ? m_app->mainWindow()->videoTable()
                                         : m_app->mainWindow()->dataTable();
    std::unique_ptr<QMimeData> data;
    // Holds the adding's one worker, so that a measurement started meanwhile waits behind it.
    QSemaphore workerFree;
    // Let go on every way out of the test, a failed check included (a spare permit is harmless).
    const auto releaseWorker = qScopeGuard([&workerFree] { workerFree.release(); });
    if (dropped == "text") {
        data.reset(new QMimeData);
        data->setText("some words");
    } else if (dropped == "busy") {
        data.reset(urlsOf({m_media + "/texts"}));
        // A folder being measured for the Data list: its sheet stays up while the worker is held.
        m_app->adding()->workers().start([&workerFree] { workerFree.acquire(); });
        // The first folder goes straight to the adding object, not through the view, so the drop
        // under test is the only one the view gets.
        DropContents first;
        first.urls = {QUrl::fromLocalFile(m_media + "/texts")};
        m_app->adding()->dropOn(MainTab::Data, first);
        // Without the progress window up, the second drop would not meet an adding in progress,
        // and the row would prove nothing.
        QVERIFY(m_app->adding()->progressWindow());
    } else {
        QStringList paths;
        for (const QString& p : dropped.split('|'))
            paths << (p.contains("://") ? p : m_media + "/" + p);
        data.reset(urlsOf(paths));
    }
    // The drop is taken, so that it can be answered.
    QVERIFY(dropOn(view, *data));
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.size(), 1, 30000);
    QCOMPARE(m_alerts[0].message, QString("Nothing was added to the list."));
    QVERIFY2(m_alerts[0].informative.contains(reason), qPrintable(m_alerts[0].informative));
    QCOMPARE(m_alerts[0].buttons, QStringList{"Close"});
    // Time for a second box to show up: one drop must be answered once, however many reasons there
    // are.
    QTest::qWait(50);
    QCOMPARE(m_alerts.size(), 1);
    if (dropped == "busy") {
        // The order matters: the held worker is let go, the window closes, the workers finish, and
        // only then is the list cleared. Clearing sooner could let the measured folder arrive in
        // the list afterwards.
        workerFree.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->adding()->progressWindow(), 30000);
        m_app->adding()->waitForWorkers();
        m_app->dataList().clear();
    }
    QVERIFY(m_app->mediaList().files().isEmpty() && m_app->dataList().folders().isEmpty());
}

// INDEX 01 positions of a CUE sheet, in frames of 1/75 s.
static QList<qint64> cueStarts(const QString& cue)
{
    QList<qint64> starts;
    static const QRegularExpression index("INDEX 01 (\\d+):(\\d+):(\\d+)");
    for (auto it = index.globalMatch(cue); it.hasNext();) {
        const auto m = it.next();
        // Minutes and seconds become frames before the frame part is added: "INDEX 01 00:07:10"
        // gives (0 * 60 + 7) * 75 + 10 = 535.
        starts << (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 75 + m.captured(3).toLongLong();
    }
    return starts;
}

void TestDrops::aRowMovedFrom3To1IsTheDiscsOrder()
{
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    const std::unique_ptr<QMimeData> files(
        urlsOf({m_media + "/five.wav", m_media + "/six.mp3", m_media + "/seven.wav"}));
    QVERIFY(dropOn(m_app->mainWindow()->audioTable(), *files));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mediaList().files().size() == 3 && !m_app->adding()->progressWindow(), 120000);

    // The third row dragged above the first: the drag carries the model's own data for the
    // selected row, dropped at the first row's upper edge, as the view's drag would.
    QTableView* view = m_app->mainWindow()->audioTable();
    // Rows count from 0, so this is seven.wav, the third file dropped.
    view->selectRow(2);
    QAbstractItemModel* model = view->model();
    const std::unique_ptr<QMimeData> rows(model->mimeData(view->selectionModel()->selectedIndexes()));
    const QRect first = view->visualRect(model->index(0, 0));
    // An empty rectangle would mean the row is not laid out, and the drop point worked out from it
    // would lie on no row.
    QVERIFY(!first.isEmpty());
    QVERIFY(dropOn(view, *rows, QPoint(first.center().x(), first.top() + 1), Qt::MoveAction));
    QCOMPARE(listedPaths(), (QStringList{m_media + "/seven.wav", m_media + "/five.wav", m_media + "/six.mp3"}));
    QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QString("seven.wav"));
    // The selection has to go along with the moved row, from row 2 to row 0.
    QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{model->index(0, 0)});
    QTest::qWait(50);
    QVERIFY(m_alerts.isEmpty());  // a move is no drop from outside

    burn("Burn Audio CD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QList<qint64> starts = cueStarts(QString::fromUtf8(readFile(m_drives[0] + "/disc.cue")));
    QCOMPARE(starts.size(), 3);
    // A frame of CD audio is 2352 bytes. The sheet gives only where tracks start, so the last
    // track's end has to come from the size of the image.
    const qint64 binFrames = QFileInfo(m_drives[0] + "/disc.bin").size() / 2352;
    const QList<qint64> lengths{starts[1] - starts[0], starts[2] - starts[1], binFrames - starts[2]};
    const QList<qint64> seconds{7, 5, 6};
    // Seven seconds are 525 frames, five are 375 and six are 450; a track may be off by one frame,
    // 1/75 s.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(lengths[i] - seconds[i] * 75) <= 1,
                 qPrintable(QString("track %1: %2 frames").arg(i + 1).arg(lengths[i])));
    m_app->lists()->clear(MainTab::Audio);
}

void TestDrops::filesOnTheDataListLieAtTheDiscsRoot()
{
    const QString docs = makeDir("data/Docs");
    writeFile(docs + "/inside.txt", "inside");
    const QString notes = writeFile(home() + "/data/notes.txt", QByteArray(3000, 'n'));
    const QString otherNotes = writeFile(home() + "/data/other/notes.txt", "the second notes");
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const std::unique_ptr<QMimeData> data(urlsOf({docs, notes}));
    QVERIFY(dropOn(m_app->mainWindow()->dataTable(), *data));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->dataList().folders().size() == 2 && !m_app->adding()->progressWindow(), 60000);
    // Add Files on the Data tab: a second file of the same name.
    setPanelHandler([&](const PanelRequest& r) {
        // Answers only a panel for files alone. A panel that also takes folders gets an empty
        // result, so the third item would never arrive and the wait below would fail.
        return r.canChooseFiles && !r.canChooseDirectories ? PanelResult{true, {QUrl::fromLocalFile(otherNotes)}}
                                                           : PanelResult{};
    });
    m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Data_Add_Files")->click();
    // The handler refers to a local of this test, so it must be gone before the test returns.
    setPanelHandler(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->dataList().folders().size() == 3 && !m_app->adding()->progressWindow(), 60000);
    const QList<DataItem> listed = m_app->dataList().folders();
    QCOMPARE(listed[0].path, docs);
    QVERIFY(!listed[0].isFile);
    QCOMPARE(listed[1].path, notes);
    QVERIFY(listed[1].isFile);
    QCOMPARE(listed[1].shownSize, sizeText(3000));  // the file's own size
    // Kilobytes here are of 1024 bytes and rounded down: 3000 / 1024 gives 2.
    QCOMPARE(listed[1].sizeInKilobytes, quint64(2));
    QVERIFY(listed[2].isFile);
    QVERIFY(m_alerts.isEmpty());

    burn("Burn Data DVD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QString out = makeDir("data/extracted");
    const ToolResult x = run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                             {"-osirrox", "on", "-indev", m_drives[1] + "/disc.iso", "-extract", "/", out});
    QCOMPARE(x.exitCode, 0);
    // The second notes.txt cannot share the root with the first, so it lies under its own name
    // inside a folder called "notes.txt 1".
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Docs", "notes.txt", "notes.txt 1"}));
    QCOMPARE(readFile(out + "/Docs/inside.txt"), QByteArray("inside"));
    QCOMPARE(readFile(out + "/notes.txt"), readFile(notes));
    QCOMPARE(readFile(out + "/notes.txt 1/notes.txt"), QByteArray("the second notes"));
    m_app->lists()->clear(MainTab::Data);
}

void TestDrops::aListedFileThatIsGoneStopsTheJob()
{
    const QString doomed = writeFile(home() + "/data/doomed.txt", "soon gone");
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const std::unique_ptr<QMimeData> data(urlsOf({doomed}));
    QVERIFY(dropOn(m_app->mainWindow()->dataTable(), *data));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->dataList().folders().size() == 1 && !m_app->adding()->progressWindow(), 60000);
    // Removed only once the adding is over, so the item is properly listed and the loss is first
    // met by the burn.
    QFile::remove(doomed);
    burn("Burn Data DVD");
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("The file doomed.txt could not be read for the disc."));
    QVERIFY(m_alerts[0].informative.startsWith("The file " + doomed + " no longer exists."));
    // init() removed any earlier image, so a disc.iso found after this pause could only come from
    // this job.
    QTest::qWait(300);  // no burn follows
    QVERIFY(!QFileInfo::exists(m_drives[1] + "/disc.iso"));
    m_app->lists()->clear(MainTab::Data);
}

// A WAV whose name holds the byte 0xff, in a folder beside a folder named like a media file:
// the folder dropped on the Audio list lists the WAV under its own bytes and not the folder,
// and the Audio CD holds its track; the file dropped on the Data list is on the disc under
// its own bytes.
void TestDrops::namesThatAreNotUtf8AreListedAndBurnt()
{
    const QString folder = makeDir("foreign");
    // The byte 0xff occurs in no valid UTF-8, so the name is built and compared as bytes. The hex
    // escape ends at the dot, which is no hex digit.
    const QByteArray name = QFile::encodeName(folder) + "/tone\xff.wav";
    QCOMPARE(std::rename(QFile::encodeName(makeTone(folder + "/plain.wav", 2.0)).constData(), name.constData()), 0);
    makeDir("foreign/not a song.mp3");
    const QString path = pathFromBytes(name);

    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    const std::unique_ptr<QMimeData> songs(urlsOf({folder}));
    QVERIFY(dropOn(m_app->mainWindow()->audioTable(), *songs));
    // Waits for any file, not for exactly one, so that a wrongly listed folder shows up in the
    // size check below and not as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->mediaList().files().isEmpty() && !m_app->adding()->progressWindow(), 60000);
    QCOMPARE(m_app->mediaList().files().size(), 1);
    QCOMPARE(bytesOfPath(m_app->mediaList().files()[0].filePath), name);
    QCOMPARE(m_app->mediaList().files()[0].durationMilliseconds, qint64(2000));
    QVERIFY2(m_alerts.isEmpty(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
    burn("Burn Audio CD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    QCOMPARE(QString::fromUtf8(readFile(m_drives[0] + "/disc.cue")).count("TRACK "), 1);
    QVERIFY(QFileInfo(m_drives[0] + "/disc.bin").size() >= qint64(2) * 176400);  // two seconds of CD audio

    // An MP3 CD's files carry their names onto the disc: the converted file keeps the bytes.
    insert(1, "CD-R blank");
    // The list is the one the Audio CD was burnt from; only the disc kind changes.
    m_app->mainWindow()->kindButton(DiscKindId::MP3CD)->click();
    burn("Burn MP3 CD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QString mp3s = makeDir("foreign-mp3");
    QCOMPARE(run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                 {"-osirrox", "on", "-indev", m_drives[0] + "/disc.iso", "-extract", "/", mp3s})
                 .exitCode,
             0);
    // Asked through the system call with raw bytes, so that the check does not depend on how a
    // QString would carry the name.
    QCOMPARE(::access((QFile::encodeName(mp3s) + "/tone\xff.mp3").constData(), R_OK), 0);
    m_app->lists()->clear(MainTab::Audio);

    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    // The percent-encoded address holds "://", so urlsOf() passes it on as a URL and does not take
    // it for a local path.
    const std::unique_ptr<QMimeData> file(urlsOf({urlOfPath(path).toString(QUrl::FullyEncoded)}));
    QVERIFY(dropOn(m_app->mainWindow()->dataTable(), *file));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->dataList().folders().size() == 1 && !m_app->adding()->progressWindow(), 60000);
    QCOMPARE(bytesOfPath(m_app->dataList().folders()[0].path), name);
    QVERIFY(m_app->dataList().folders()[0].isFile);
    burn("Burn Data DVD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QString out = makeDir("foreign-extracted");
    const ToolResult x = run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                             {"-osirrox", "on", "-indev", m_drives[1] + "/disc.iso", "-extract", "/", out});
    QCOMPARE(x.exitCode, 0);
    struct stat st {};
    QCOMPARE(::stat((QFile::encodeName(out) + "/tone\xff.wav").constData(), &st), 0);
    QCOMPARE(qint64(st.st_size), pathState(path).size);
    m_app->lists()->clear(MainTab::Data);
}

// Two folders, the second reaching the first's file three more ways (a link to it, a hard
// link, a link to the first folder): the list counts the file once, as the disc holds it,
// and the list, the options sheet and the end window say their sizes in one decimal unit.
void TestDrops::aDataListIsSizedAsTheDiscHoldsIt()
{
    const QString a = makeDir("sized/A"), b = makeDir("sized/B");
    writeFile(a + "/big.bin", QByteArray(10'000'000, 'a'));
    writeFile(b + "/small.bin", QByteArray(500'000, 'b'));
    QVERIFY(QFile::link(a + "/big.bin", b + "/big link.bin"));
    QVERIFY(QFile::link(a, b + "/to A"));
    QCOMPARE(::link(QFile::encodeName(a + "/big.bin").constData(), QFile::encodeName(b + "/hard.bin").constData()), 0);
    // The folder's size as the file system reports it, read and not assumed, since it differs
    // between file systems.
    const quint64 folderEntry = quint64(QFileInfo(a).size());  // "to A" is a folder on the disc

    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    const std::unique_ptr<QMimeData> data(urlsOf({a, b}));
    QVERIFY(dropOn(m_app->mainWindow()->dataTable(), *data));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->dataList().folders().size() == 2 && !m_app->adding()->progressWindow(), 60000);
    const QList<DataItem> listed = m_app->dataList().folders();
    QCOMPARE(listed[0].shownSize, QString("10.00 MB"));
    // B alone reaches big.bin by three ways and counts it once: 500,000 + 10,000,000 plus the
    // folder entry. Listed with A the total is the same, because A's only file is already in it.
    QCOMPARE(listed[1].sizeInBytes, 500'000 + 10'000'000 + folderEntry);
    QCOMPARE(listed[1].shownSize, sizeText(listed[1].sizeInBytes));
    const quint64 total = 10'000'000 + 500'000 + folderEntry;
    QCOMPARE(m_app->dataList().totalBytes(), total);
    QCOMPARE(m_app->dataList().totalKilobytes(), total / 1024);

    QString summary;
    // Keeps the summary the sheet would show, then accepts as the usual handler does. It refers to
    // a local, so the usual handler is put back right after the burn, before a check can leave the
    // test.
    BurnController::setOptionsHandler([&summary](const BurnOptionsRequest& r) {
        summary = r.summary;
        return std::optional<BurnChoices>(r.initial);
    });
    burn("Burn Data DVD");
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    QVERIFY2(summary.contains("2 folders, " + sizeText(total) + ","), qPrintable(summary));
    QVERIFY2(QRegularExpression("^10\\.\\d\\d MB$").match(sizeText(total)).hasMatch(), qPrintable(sizeText(total)));
    // What the session holds, as xorriso reads it: the list and the file system's own records.
    const ToolResult toc = run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", m_drives[1] + "/disc.iso", "-toc"});
    const QRegularExpressionMatch session =
        QRegularExpression("ISO session\\s*:\\s*1\\s*,\\s*\\d+\\s*,\\s*(\\d+)s").match(toc.output);
    QVERIFY2(session.hasMatch(), qPrintable(toc.output));
    // The table of contents gives the session's length in sectors of 2048 bytes; 5,200 sectors
    // would be 10,649,600 bytes.
    const quint64 held = session.captured(1).toULongLong() * 2048;
    // The numbers are unsigned, so held >= total is tested first; otherwise the subtraction could
    // wrap round. The 200,000 bytes leave room for the file system's own records.
    QVERIFY2(held >= total && held - total < 200'000, qPrintable(QString("%1 held, %2 listed").arg(held).arg(total)));
    // The end window names what the session holds, not the list's total, and its text must be read
    // before the window is closed.
    const QString done = m_app->jobs()->endWindow()->labelDescription->text();
    QVERIFY2(done.contains(": " + sizeText(held) + " in "), qPrintable(done));
    m_app->jobs()->closeEndWindow();
    m_app->lists()->clear(MainTab::Data);
}

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
