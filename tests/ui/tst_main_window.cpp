// The main window through its real widgets, offscreen: tabs, menu items, disc kinds, the burn
// button, the tables and the New Disc window.

#include "support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/NewDiscDialog.h"
#include "gui/dialogs/ManualWindow.h"
#include "gui/controller/ThemeController.h"
#include "core/settings/Settings.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/compilation/TableSorting.h"
#include "core/tools/ResourcePaths.h"
#include "gui/player/PreviewPlayer.h"
#include "gui/dialogs/Alert.h"
#include "gui/mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QHeaderView>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace {
// Gives the selected rows in ascending order. selectedRows() counts a row only when all its
// columns are selected and promises no order, so the numbers are sorted before a test compares
// them with a fixed list such as {0, 2}.
QList<int> selectedRowsOf(const QTableView* table)
{
    QList<int> rows;
    for (const QModelIndex& i : table->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A click on a row as the user makes it, with Ctrl held to add the row to the selection.
void clickRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = {})
{
    // visualRect() answers in the viewport's coordinates, so the click has to go to
    // table->viewport() and not to the table itself. Column 0 stands for the row, whose other
    // cells must be picked up by the table's own selection behaviour.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Builds a list record from a name, a length and a size text without touching the disk: no such
// file exists, so a test may list it but not expect it to play. The byte count and the shown
// duration are derived here so that they agree with the arguments.
MediaFile media(const QString& name, qint64 seconds, const QString& size, const QString& folder = "/music")
{
    MediaFile f;
    f.filePath = folder + "/" + name;
    f.fileUrl = QUrl::fromLocalFile(f.filePath);
    f.folderPath = folder;
    f.fileName = name;
    // suffix() works on the text alone and leaves out the dot: "b.mp3" gives "mp3".
    f.fileExtension = QFileInfo(name).suffix();
    f.shownSize = size;
    // The bytes the text stands for ("3.25 MB"), the size column's sort key.
    static const QStringList units{"bytes", "KB", "MB", "GB"};
    const QStringList figure = size.split(' ');
    // The unit's place in the list is the power of 1000: "3.25 MB" is 3.25 * 1000^2 = 3250000 and
    // "980.00 KB" is 980000. Rounding keeps a product such as 1.20 * 1000000 from losing a byte to
    // floating point. A size without a unit, such as "1", splits into one part and leaves
    // sizeInBytes as MediaFile sets it up.
    if (figure.size() == 2 && units.contains(figure[1]))
        f.sizeInBytes =
            quint64(std::llround(figure[0].toDouble() * std::pow(1000.0, double(units.indexOf(figure[1])))));
    f.durationSeconds = seconds;
    f.durationMilliseconds = seconds * 1000;
    // 200 seconds become " 00:03:20.0": 0 hours, 200 / 60 % 60 = 3 minutes and 200 % 60 = 20
    // seconds, with a leading space and a fixed tenth.
    f.shownDuration = QString::asprintf(" %02lld:%02lld:%02lld.0", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return f;
}
}  // namespace

// QDesktopServices calls its handler through a slot looked up by name, so this has to be a QObject
// with a slot open(QUrl). Tests read the collected addresses in the order they were opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// One Application serves all the tests, so kinds, settings and sort flags set by one are still
// there in the next. Qt Test runs initTestCase() once, then init() before every test and every
// data row, in the order declared here. A slot ending in _data supplies the rows of the test it is
// named after. Tests that change something init() does not put back have to restore it themselves.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void changingToACompilationTabEmptiesTheLists();
    void listsAreEmptiedOnTheWayBackFromISO();
    void tabQuestionAnsweredBothWays_data();
    void tabQuestionAnsweredBothWays();
    void tabQuestionNamesWhatIsLost_data();
    void tabQuestionNamesWhatIsLost();
    void discKindSurvivesATripToAnotherTab();
    void discKindButtonKeepsTheRecords();
    void menuTabItemOfTheShownTabStillEmptiesTheLists();
    void containersAndCheckMarksFollowTheTab();
    void burnButtonStartsTheBurnOfTheChosenKind();
    void sortingByColumnHeaders();
    void naturalComparison_data();
    void naturalComparison();
    void deletingSelectedRowsInOneStep();
    void selectionSurvivesTheKindButtons_data();
    void selectionSurvivesTheKindButtons();
    void selectionFollowsTheRecords();
    void clearOnAudioEmptiesWhatVideoShows();
    void cellsShowTheFieldsAndTheTextColour();
    void newDiscWindow();
    void newDiscCancelKeepsEverything();
    void newDiscRadiosAreOneGroup();
    void busyIndicatorTurnsFromTheFirstDrawing();
    void helpPagesOpenUnderTheConfiguredHost();
    void f1ShowsTheManualBesideTheWindow();
    void isoTabSpeaksOfIsoAndImg();
    void screenshotsOfEveryTab();
    void cleanupTestCase();

private:
    std::unique_ptr<Application> m_app;
    // Alerts other than the tab question, answered with 0. Tests that count them clear the list
    // between steps.
    QList<AlertRequest> m_alerts;
    QList<AlertRequest> m_tabQuestions;  // answered with tabAnswer
    // The place of the pressed button in the question: 0 is Cancel, 1 empties the lists and
    // changes the tab.
    int m_tabAnswer = 1;
    // Presses a Play button; returns the file the player window opened (empty if none), and
    // closes that window.
    QUrl pressPlay(QAbstractButton* play)
    {
        // The timer can fire only while an event loop runs, and after the click nothing here runs
        // one. So it has to be started before the click, and it finds the player from inside the
        // modal loop that the click opens. If no player appears, the URL stays empty, which is how
        // a test sees that Play was refused.
        QUrl played;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* doc = qobject_cast<PreviewPlayer*>(QApplication::activeModalWidget())) {
                // Stopped first, so that the timer cannot fire again on the same window while it
                // closes. The URL is read before close(), while the player is sure to exist.
                poll.stop();
                played = doc->fileUrl();
                doc->close();
            }
        });
        poll.start();
        QTest::mouseClick(play, Qt::LeftButton);
        return played;
    }
    void fillAudio()
    {
        // Durations of 30, 200 and 100 seconds, 330 in all. The order b, a, c is sorted neither by
        // name nor by duration nor by size, so every sort from here visibly moves something.
        m_app->mediaList().setFiles(
            {media("b.mp3", 30, "3.25 MB"), media("a.wav", 200, "980.00 KB"), media("c.m4a", 100, "1.20 MB")});
    }
};

void TestMainWindow::initTestCase()
{
    // The resource folder, the drives folder and both handlers are in place before the Application
    // is built and started, so that start-up already finds them.
    setResourceFolder(buildResources());
    qputenv("TARNOVIX_VIRTUAL_DRIVES", makeDir("drives/none").toUtf8());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    // Takes the place of the message boxes, which would otherwise wait for a user. Requests are
    // kept in two lists, so that a test can tell that a tab change asked its question and raised
    // no other alert.
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r)) {
            m_tabQuestions << r;
            return m_tabAnswer;
        }
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
}

// Takes the windows down at the end of the run, while QApplication is still alive.
void TestMainWindow::cleanupTestCase() { m_app.reset(); }

// Brings the window back to the Audio tab, Audio CD and empty lists. The kinds chosen on the Video
// and Data tabs stay as the last test left them.
void TestMainWindow::init()
{
    // Set before the tab changes: a list left over from the last test brings up the question, and
    // an answer of 0 would keep both the list and the old tab.
    m_tabAnswer = 1;
    m_alerts.clear();
    // This empties the lists even when Audio is already the shown tab.
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    // Cleared last, since the tab change above may itself have asked.
    m_tabQuestions.clear();
}

// Both lists are filled, so that the change to Video has to empty the data list as well as the
// media list, and the table, gauge and button title have to follow.
void TestMainWindow::changingToACompilationTabEmptiesTheLists()
{
    fillAudio();
    m_app->dataList().setFolders({{"/photos", 100, "100.00 KB"}});
    // 30 + 200 + 100 seconds. At 75 sectors a second that is 24750 sectors, and 150 more for the
    // pregap make the 24900 below; 24900 of 360000 is 6.9 %, which the gauge cuts to 6.
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(330));
    // 24900 sectors of the usual CD's 360000: the tracks and the pregap.
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(6));
    m_app->mainWindow()->tabs()->setCurrentIndex(1);
    QVERIFY(m_app->mediaList().files().isEmpty());
    QVERIFY(m_app->dataList().folders().isEmpty());
    QCOMPARE(m_app->mainWindow()->videoTable()->model()->rowCount(), 0);
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(0));
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Video DVD"));
    m_app->mainWindow()->tabs()->setCurrentIndex(0);
    QVERIFY(m_app->mediaList().files().isEmpty());
}

// Going to the Image tab, index 3, leaves the lists and the burn button's title alone. The records
// are lost on arriving at a compilation tab again, even the one they came from.
void TestMainWindow::listsAreEmptiedOnTheWayBackFromISO()
{
    fillAudio();
    m_app->mainWindow()->tabs()->setCurrentIndex(3);
    QCOMPARE(m_app->mediaList().files().size(), 3);
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Audio CD"));
    m_app->mainWindow()->tabs()->setCurrentIndex(0);
    QVERIFY(m_app->mediaList().files().isEmpty());
}

void TestMainWindow::tabQuestionAnsweredBothWays_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Cancel, on the tab bar") << 0 << false;
    QTest::newRow("Cancel, from the menu") << 0 << true;
    QTest::newRow("Empty the List, on the tab bar") << 1 << false;
    QTest::newRow("Empty the List, from the menu") << 1 << true;
}

void TestMainWindow::tabQuestionAnsweredBothWays()
{
    QFETCH(int, answer);
    QFETCH(bool, byMenu);
    // The lists are still empty here, so this change asks nothing and the count of questions below
    // starts from zero.
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    QList<DataItem> folders;
    for (int i = 1; i <= 17; ++i)
        folders.append({QString("/photos/%1").arg(i), 100, "100.00 KB"});
    m_app->dataList().setFolders(folders);
    m_tabAnswer = answer;

    if (byMenu) {
        m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    } else {
        QTabBar* bar = m_app->mainWindow()->tabs()->tabBar();
        // tabRect() is in the tab bar's own coordinates, so the bar gets the click. A real click
        // matters for Cancel: the change has to be held back or undone after the user has already
        // pressed the tab.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    }
    QCOMPARE(m_tabQuestions.size(), 1);
    QCOMPARE(m_tabQuestions[0].message, QString("Empty the list of 17 folders?"));
    // The first button is the one that answer 0 stands for.
    QCOMPARE(m_tabQuestions[0].buttons.first(), QString("Cancel"));
    QVERIFY(m_alerts.isEmpty());
    // Cancel stays on Data, index 2; the other answer arrives at Audio, index 0.
    const int tab = answer == 0 ? 2 : 0;
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), tab);
    // The bar is checked apart from the pages, so that a cancelled click cannot leave Audio
    // highlighted above the Data page.
    QCOMPARE(m_app->mainWindow()->tabs()->tabBar()->currentIndex(), tab);
    // Triggering a checkable menu item moves the check mark by itself. After Cancel the mark has
    // to be back on Data, or the menu would name a tab that is not shown.
    QCOMPARE(m_app->mainWindow()->tabAction(MainTab::Data)->isChecked(), answer == 0);
    QCOMPARE(m_app->mainWindow()->tabAction(MainTab::Audio)->isChecked(), answer == 1);
    QCOMPARE(m_app->dataList().folders().size(), answer == 0 ? 17 : 0);
    QCOMPARE(m_app->mainWindow()->dataTable()->model()->rowCount(), answer == 0 ? 17 : 0);
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString(answer == 0 ? "Burn Data CD" : "Burn Audio CD"));
    // Asked once only, and the list is as the answer left it.
    QCOMPARE(m_tabQuestions.size(), 1);
    // After Cancel the 17 folders are still listed. Clearing them here spares init() the question.
    m_app->dataList().clear();
}

// The three counts fill the lists, and an empty question means that none may be asked. The last
// two rows differ in where the files are: folders and files of the data list are joined by "and",
// while a second list makes it "lists" and gets a part of its own after a comma.
void TestMainWindow::tabQuestionNamesWhatIsLost_data()
{
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("dataFiles");
    QTest::addColumn<int>("mediaFiles");
    QTest::addColumn<QString>("question");
    QTest::newRow("empty lists: no question") << 0 << 0 << 0 << "";
    QTest::newRow("one folder") << 1 << 0 << 0 << "Empty the list of 1 folder?";
    QTest::newRow("audio files") << 0 << 0 << 3 << "Empty the list of 3 files?";
    QTest::newRow("one audio file") << 0 << 0 << 1 << "Empty the list of 1 file?";
    QTest::newRow("folders and single files") << 2 << 1 << 0 << "Empty the list of 2 folders and 1 file?";
    QTest::newRow("both lists") << 0 << 2 << 3 << "Empty the lists of 2 files, and of 3 files?";
}

void TestMainWindow::tabQuestionNamesWhatIsLost()
{
    QFETCH(int, folders);
    QFETCH(int, dataFiles);
    QFETCH(int, mediaFiles);
    QFETCH(QString, question);
    QList<DataItem> listed;
    for (int i = 0; i < folders; ++i)
        listed.append({QString("/photos/%1").arg(i), 100, "100.00 KB"});
    // The fourth field marks the item as a single file; the folders above leave it out. That is
    // what the question's wording goes by.
    for (int i = 0; i < dataFiles; ++i)
        listed.append({QString("/photos/%1.jpg").arg(i), 100, "100.00 KB", true});
    m_app->dataList().setFolders(listed);
    fillAudio();
    QList<MediaFile> files = m_app->mediaList().files();
    // The rows ask for 0, 1 or 3 media files, so this only shortens the list of three.
    files.resize(mediaFiles);
    m_app->mediaList().setFiles(files);
    m_app->mainWindow()->tabs()->setCurrentIndex(1);
    // With nothing to lose the tab changes unasked; otherwise init() has set the answer that
    // empties the lists. Both ways end on Video, index 1, with empty lists.
    QCOMPARE(m_tabQuestions.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty())
        QCOMPARE(m_tabQuestions[0].message, question);
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), 1);
    QVERIFY(m_app->dataList().folders().isEmpty());
    QVERIFY(m_app->mediaList().files().isEmpty());
}

// Each tab keeps a kind of its own: the Data tab shows its Data CD in between, and coming back to
// Audio finds MP3 DVD still chosen.
void TestMainWindow::discKindSurvivesATripToAnotherTab()
{
    m_app->mainWindow()->kindButton(DiscKindId::MP3DVD)->click();
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn MP3 DVD"));
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Data CD"));
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn MP3 DVD"));
    // The chosen kind is the one button drawn raised, the others are flat. All three are checked,
    // so that two cannot look chosen at once.
    QVERIFY(!m_app->mainWindow()->kindButton(DiscKindId::MP3DVD)->isFlat());
    QVERIFY(m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->isFlat());
    QVERIFY(m_app->mainWindow()->kindButton(DiscKindId::MP3CD)->isFlat());
}

void TestMainWindow::discKindButtonKeepsTheRecords()
{
    // 4318 s and the pregap: 324000 sectors, 90 % of the usual CD.
    m_app->mediaList().setFiles({media("long.wav", 4318, "1 MB")});
    // 4318 * 75 = 323850 sectors and 150 for the pregap make 324000, exactly 90 % of 360000.
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(90));
    m_app->mainWindow()->kindButton(DiscKindId::MP3DVD)->click();
    QCOMPARE(m_app->mediaList().files().size(), 1);
    QCOMPARE(m_app->tabs()->kindOf(DiscTypeField::Audio).typeValue, qint64(2));
    // The record is the same; the gauge is worked out anew for the disc now chosen, so a change of
    // kind has to refresh it even though the list did not change.
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(3));
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn MP3 DVD"));
}

// QTabWidget announces no change when the index stays the same. The menu item therefore has to
// empty the lists on its own account, and its check mark must stay on.
void TestMainWindow::menuTabItemOfTheShownTabStillEmptiesTheLists()
{
    fillAudio();
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    QVERIFY(m_app->mediaList().files().isEmpty());
    QVERIFY(m_app->mainWindow()->tabAction(MainTab::Audio)->isChecked());
}

void TestMainWindow::containersAndCheckMarksFollowTheTab()
{
    // The order here is the order of the tabs, as the loop uses one number both as a place in this
    // list and as a tab index.
    const QList<QAction*> items{
        m_app->mainWindow()->tabAction(MainTab::Audio), m_app->mainWindow()->tabAction(MainTab::Video),
        m_app->mainWindow()->tabAction(MainTab::Data), m_app->mainWindow()->tabAction(MainTab::Image),
        m_app->mainWindow()->tabAction(MainTab::Tools)};
    for (int tab = 0; tab < 5; ++tab) {
        items[tab]->trigger();
        QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), tab);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(items[i]->isChecked(), i == tab);
        // The two bands belong to the compilation tabs 0 to 2 and are hidden on Image and Tools.
        QCOMPARE(m_app->mainWindow()->bottomBands()[0]->isVisible(), tab < 3);
        QCOMPARE(m_app->mainWindow()->bottomBands()[1]->isVisible(), tab < 3);
    }
}

// With empty lists every burn stops at its first check, so the message tells which kind of burn
// was started without any disc being needed. The alerts are cleared after each step so that the
// next count starts from zero.
void TestMainWindow::burnButtonStartsTheBurnOfTheChosenKind()
{
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataBluray)->click();
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Data Blu-ray"));
    m_app->mainWindow()->burnButton()->click();
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("No folders on the list"));
    m_alerts.clear();
    m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    m_app->mainWindow()->burnButton()->click();
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("No video files on the list"));
    m_alerts.clear();
    // The title only shows the kind: another one changes nothing of what is burnt.
    m_app->mainWindow()->burnButton()->setText("Burn Something Else");
    m_app->mainWindow()->burnButton()->click();
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("No video files on the list"));
    m_alerts.clear();
    // A tab without a compilation burns nothing.
    m_app->mainWindow()->tabAction(MainTab::Tools)->trigger();
    m_app->mainWindow()->burnButton()->click();
    QVERIFY(m_alerts.isEmpty());
}

// A flag of true makes the next click on that column sort ascending, and the sort then turns the
// flag over. The columns count from 0, hence the forms such as 1 - 1 for flag 1.
void TestMainWindow::sortingByColumnHeaders()
{
    // Flags as start-up leaves them.
    m_app->lists()->setSortDirection(1 - 1, true);
    m_app->lists()->setSortDirection(2 - 1, false);
    m_app->lists()->setSortDirection(3 - 1, false);
    m_app->lists()->setSortDirection(4 - 1, false);
    auto names = [this] {
        QStringList n;
        for (const MediaFile& f : m_app->mediaList().files())
            n << f.fileName;
        return n;
    };
    QHeaderView* header = m_app->mainWindow()->audioTable()->horizontalHeader();
    fillAudio();
    // The signal is sent directly, so the result does not depend on where the header is drawn. The
    // first click finds the flag true and sorts ascending, the second sorts descending.
    emit header->sectionClicked(0);
    QCOMPARE(names(), (QStringList{"a.wav", "b.mp3", "c.m4a"}));
    emit header->sectionClicked(0);
    QCOMPARE(names(), (QStringList{"c.m4a", "b.mp3", "a.wav"}));
    // The duration column's first sort is descending.
    emit header->sectionClicked(1);
    // 200, 100 and 30 seconds.
    QCOMPARE(names(), (QStringList{"a.wav", "c.m4a", "b.mp3"}));
    // Sizes sort on their bytes: "980.00 KB" comes before "1.20 MB" and "3.25 MB".
    emit header->sectionClicked(2);  // descending first
    QCOMPARE(names(), (QStringList{"b.mp3", "c.m4a", "a.wav"}));
    emit header->sectionClicked(2);
    QCOMPARE(names(), (QStringList{"a.wav", "c.m4a", "b.mp3"}));
    // The path column sorts on the full path although it shows the folder.
    m_app->mediaList().setFiles(
        {media("z.mp3", 1, "1", "/b"), media("y.mp3", 1, "1", "/a"), media("x.mp3", 1, "1", "/b")});
    // The full paths sort as /a/y.mp3, /b/x.mp3, /b/z.mp3. By folder alone x and z would be equal,
    // and their order in the list, z before x, could remain.
    m_app->lists()->setSortDirection(4 - 1, true);
    emit header->sectionClicked(3);
    QCOMPARE(names(), (QStringList{"y.mp3", "x.mp3", "z.mp3"}));
    // The ascending sort has turned the path column's flag to false. The file column's flag was
    // true again after its two clicks above, so finding it false shows that sorting by other
    // columns reset it.
    QVERIFY(!m_app->lists()->sortDirections()[3]);
    QVERIFY(!m_app->lists()->sortDirections()[0]);
    // Sorting another column in between resets the file column's flag: descending again.
    emit header->sectionClicked(0);
    QCOMPARE(names(), (QStringList{"z.mp3", "y.mp3", "x.mp3"}));

    // The data table sorts on the path and the size text and leaves the media flags 3 and 4.
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    // A plain text comparison would put Track10 first, both for its capital T and because 1 comes
    // before 2. Only digits taken by value bring track2 to the top.
    m_app->dataList().setFolders({{"/photos/Track10", 1, "1.00 KB"}, {"/photos/track2", 3, "3.00 KB"}});
    m_app->lists()->setSortDirection(1 - 1, true);
    // Flag 3 is set to true so that a data sort that reset it would show in the check below.
    m_app->lists()->setSortDirection(3 - 1, true);
    emit m_app->mainWindow()->dataTable()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(m_app->dataList().folders().first().path, QString("/photos/track2"));
    QVERIFY(m_app->lists()->sortDirections()[2]);
    QCOMPARE(m_app->mainWindow()->dataTable()->model()->index(0, 0).data().toString(), QString("/photos/track2"));
}

// The last row shows why sizes are not sorted with this comparison: it sees 3.25 before 980 and
// takes no account of the units, although 3.25 MB is the larger size. The media list sorts on the
// byte counts instead.
void TestMainWindow::naturalComparison_data()
{
    QTest::addColumn<QString>("smaller");
    QTest::addColumn<QString>("larger");
    QTest::newRow("digits by value") << "track2"
                                     << "Track10";
    QTest::newRow("case ignored") << "apple.mp3"
                                  << "Banana.mp3";
    QTest::newRow("text") << " 00:00:59.9"
                          << " 00:01:00.0";
    QTest::newRow("figures by value") << "3.25 MB"
                                      << "980.00 KB";
}

void TestMainWindow::naturalComparison()
{
    QFETCH(QString, smaller);
    QFETCH(QString, larger);
    // Both directions are asked for, as a sort needs a comparison that turns its sign when the
    // arguments are swapped.
    QVERIFY(standardCompare(smaller, larger) < 0);
    QVERIFY(standardCompare(larger, smaller) > 0);
}

// Rows 0 and 2 go at once. Deleting them one after the other from the top would go wrong: once
// 0.mp3 is gone, row 2 holds 3.mp3. The durations of 1 to 4 seconds differ, so the total of 2 + 4
// = 6 also shows which records are left.
void TestMainWindow::deletingSelectedRowsInOneStep()
{
    m_app->mediaList().setFiles(
        {media("0.mp3", 1, "1"), media("1.mp3", 2, "1"), media("2.mp3", 3, "1"), media("3.mp3", 4, "1")});
    QTableView* t = m_app->mainWindow()->audioTable();
    // The Rows flag widens the one index to its whole row, as a user's click would.
    t->selectionModel()->select(t->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t->selectionModel()->select(t->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_app->lists()->deleteSelected(MainTab::Audio);
    QCOMPARE(m_app->mediaList().files().size(), 2);
    QCOMPARE(m_app->mediaList().files()[0].fileName, QString("1.mp3"));
    QCOMPARE(m_app->mediaList().files()[1].fileName, QString("3.mp3"));
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(6));
    // Nothing selected: nothing removed, the total as it was.
    t->clearSelection();
    m_app->lists()->deleteSelected(MainTab::Audio);
    QCOMPARE(m_app->mediaList().files().size(), 2);
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(6));
}

// The button columns hold object names from the window's form, looked up with findChild();
// renaming a button there means changing it here. "Audio CD again" presses the button of the kind
// already in force, which must not disturb the selection either.
void TestMainWindow::selectionSurvivesTheKindButtons_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("kindButton");
    QTest::addColumn<QString>("playButton");  // empty: the tab has none
    QTest::addColumn<QString>("deleteButton");
    QTest::newRow("MP3 CD") << 0 << "btnMP3CD"
                            << "toolbar_btn_Audio_Play"
                            << "toolbar_btn_Audio_Delete";
    QTest::newRow("Audio CD again") << 0 << "btnAudioCD"
                                    << "toolbar_btn_Audio_Play"
                                    << "toolbar_btn_Audio_Delete";
    QTest::newRow("Video Blu-ray") << 1 << "btnVideoBluray"
                                   << "toolbar_btn_Video_Play"
                                   << "toolbar_btn_Video_Delete";
    QTest::newRow("Data DVD") << 2 << "btnDataDVD"
                              << ""
                              << "toolbar_btn_Data_Delete";
}

void TestMainWindow::selectionSurvivesTheKindButtons()
{
    QFETCH(int, tab);
    QFETCH(QString, kindButton);
    QFETCH(QString, playButton);
    QFETCH(QString, deleteButton);
    // The tab comes first and the records after it, since changing the tab empties the lists.
    m_app->mainWindow()->tabs()->setCurrentIndex(tab);
    QTableView* table = tab == 0   ? m_app->mainWindow()->audioTable()
                        : tab == 1 ? m_app->mainWindow()->videoTable()
                                   : m_app->mainWindow()->dataTable();
    if (tab == 2) {
        m_app->dataList().setFolders({{"/photos", 1, "1.00 KB"}, {"/music", 2, "2.00 KB"}, {"/films", 3, "3.00 KB"}});
    } else {
        fillAudio();  // b.mp3, a.wav, c.m4a
    }
    clickRow(table, 0);
    clickRow(table, 2, Qt::ControlModifier);
    QCOMPARE(selectedRowsOf(table), (QList<int>{0, 2}));

    // Pressed with the mouse, so that whatever a real click does to focus and tables is part of
    // the test.
    QTest::mouseClick(m_app->mainWindow()->findChild<QPushButton*>(kindButton), Qt::LeftButton);
    QVERIFY(!m_app->mainWindow()->findChild<QPushButton*>(kindButton)->isFlat());
    // The records are the same after a change of kind, so both rows must still be selected for
    // Play and Delete to act on.
    QCOMPARE(selectedRowsOf(table), (QList<int>{0, 2}));

    if (!playButton.isEmpty()) {
        // The row clicked last is the one played.
        QCOMPARE(pressPlay(m_app->mainWindow()->findChild<QToolButton*>(playButton)),
                 QUrl::fromLocalFile("/music/c.m4a"));
        m_alerts.clear();  // the player may say that the made-up file cannot be played
    }
    QTest::mouseClick(m_app->mainWindow()->findChild<QToolButton*>(deleteButton), Qt::LeftButton);
    // Rows 0 and 2 are deleted, so the middle record is the one left on either list.
    if (tab == 2) {
        QCOMPARE(m_app->dataList().folders().size(), 1);
        QCOMPARE(m_app->dataList().folders()[0].path, QString("/music"));
    } else {
        QCOMPARE(m_app->mediaList().files().size(), 1);
        QCOMPARE(m_app->mediaList().files()[0].fileName, QString("a.wav"));
    }
    QCOMPARE(table->model()->rowCount(), 1);
    // The remaining record has moved up to row 0, which was selected before. The selection must
    // not pass to it, or a second press on Delete would remove a file that nobody chose.
    QVERIFY(selectedRowsOf(table).isEmpty());
    if (!playButton.isEmpty()) {
        // Nothing is selected now: Play opens no player, so the URL is empty, and one alert says
        // why.
        QCOMPARE(pressPlay(m_app->mainWindow()->findChild<QToolButton*>(playButton)), QUrl());
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.last().message, QString("There is no file selected."));
    }
}

// Selection belongs to records, not to row numbers. It may last as long as the rows keep showing
// the same records, and has to go when they show others.
void TestMainWindow::selectionFollowsTheRecords()
{
    QTableView* table = m_app->mainWindow()->audioTable();
    fillAudio();  // b.mp3, a.wav, c.m4a
    clickRow(table, 1);

    // Records added at the end, as an adding job does: the row still shows a.wav, selected.
    m_app->mediaList().append({media("d.mp3", 4, "1")});
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(selectedRowsOf(table), QList<int>{1});
    // The current row is checked as well as the selection, as the keyboard moves on from it.
    QCOMPARE(table->currentIndex().row(), 1);

    // Sorting by a header click: the rows show other records, so nothing stays selected.
    m_app->lists()->setSortDirection(1 - 1, true);
    QHeaderView* header = table->horizontalHeader();
    // A real click on the header, 5 pixels inside the first section. sectionViewportPosition()
    // gives the section's left edge in the viewport's coordinates.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(m_app->mediaList().files()[0].fileName, QString("a.wav"));
    QVERIFY(selectedRowsOf(table).isEmpty());

    // The list replaced by as many other records: nothing stays selected either.
    clickRow(table, 1);
    // Four records replace four, so the row count stays the same and cannot serve as the sign that
    // the rows show something else.
    m_app->mediaList().setFiles(
        {media("w.mp3", 1, "1"), media("x.mp3", 1, "1"), media("y.mp3", 1, "1"), media("z.mp3", 1, "1")});
    QVERIFY(selectedRowsOf(table).isEmpty());

    // The same file listed twice: deleting the first leaves the second unselected.
    m_app->mediaList().setFiles({media("twice.mp3", 1, "1"), media("twice.mp3", 1, "1"), media("once.mp3", 1, "1")});
    // After the deletion row 0 again shows twice.mp3, equal in every field to the record that is
    // gone. Neither the row number nor the file name may be taken as proof that it is the one that
    // was selected.
    clickRow(table, 0);
    QTest::mouseClick(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Audio_Delete"), Qt::LeftButton);
    QCOMPARE(m_app->mediaList().files().size(), 2);
    QVERIFY(selectedRowsOf(table).isEmpty());
}

// Audio and Video show the same media list, so clearing it from one tab must reach the other tab's
// table, the total and the gauge.
void TestMainWindow::clearOnAudioEmptiesWhatVideoShows()
{
    // The video table follows the one list without being asked.
    fillAudio();
    QCOMPARE(m_app->mainWindow()->videoTable()->model()->rowCount(), 3);
    m_app->lists()->clear(MainTab::Audio);
    QCOMPARE(m_app->mainWindow()->videoTable()->model()->rowCount(), 0);
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(0));
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(0));
}

void TestMainWindow::cellsShowTheFieldsAndTheTextColour()
{
    fillAudio();
    QAbstractItemModel* m = m_app->mainWindow()->audioTable()->model();
    // Each column carries a key under Qt::UserRole + 1, numbered from 1 while the sections count
    // from 0.
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::UserRole + 1).toString(), QString("key1"));
    QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::UserRole + 1).toString(), QString("key4"));
    QCOMPARE(m->index(0, 0).data().toString(), QString("b.mp3"));
    QCOMPARE(m->index(0, 1).data().toString(), QString("0:30"));  // as the gauge's totals read
    QCOMPARE(m->index(0, 2).data().toString(), QString("3.25 MB"));
    QCOMPARE(m->index(0, 3).data().toString(), QString("/music"));
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    // The colour is looked up when the cell is asked for it, so a changed setting shows in the
    // next call without the table being rebuilt.
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    Settings::storeText(SettingsKeys::interfaceStyle, "Dark");
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    ThemeChoice red;
    red.alternatingRows = false;
    red.tableForeground = {1.0, 0.0, 0.0, 1.0};
    // The style is still Dark here, so red shows that a theme's own colour goes before the black
    // or white of the style.
    m_app->theme()->take(red);
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The default theme and the Light style are put back, because the later tests share this
    // application and its settings.
    m_app->theme()->take(ThemeChoice{});
    Settings::storeText(SettingsKeys::interfaceStyle, "Light");
    QAbstractItemModel* data = m_app->mainWindow()->dataTable()->model();
    QCOMPARE(data->columnCount(), 2);
    QCOMPARE(data->headerData(1, Qt::Horizontal, Qt::UserRole + 1).toString(), QString("key2"));
}

void TestMainWindow::newDiscWindow()
{
    fillAudio();
    m_app->dataList().setFolders({{"/photos", 100, "100.00 KB"}});
    m_app->tabs()->showNewDiscWindow();
    NewDiscDialog* w = m_app->tabs()->newDiscWindow();
    QVERIFY(w && w->isVisible());
    // The window opens on the first kind, so no earlier test may have confirmed another one.
    QVERIFY(w->radio1->isChecked());
    w->radio7->click();
    QVERIFY(w->radio7->isChecked());
    QVERIFY(!w->radio1->isChecked());
    w->onOK();
    // OK closes the window and newDiscWindow() no longer returns it, so w is not used from here
    // on.
    QVERIFY(!m_app->tabs()->newDiscWindow());
    QVERIFY(m_app->mediaList().files().isEmpty());
    QVERIFY(m_app->dataList().folders().isEmpty());
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), 2);
    QVERIFY(!m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->isFlat());
    QVERIFY(m_app->mainWindow()->kindButton(DiscKindId::DataCD)->isFlat());
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Data DVD"));
    // Two numberings are in use: Data DVD is 7 among the eight kinds of the New Disc window, but 1
    // among the kinds of the Data tab.
    QCOMPARE(m_app->tabs()->newDiscKindCode(), qint64(7));
    QCOMPARE(m_app->tabs()->kindOf(DiscTypeField::Data).typeValue, qint64(1));
    // The next opening offers the kind last confirmed; the kind buttons do not change it.
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
    m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Data_New_Disc")->click();
    QVERIFY(m_app->tabs()->newDiscWindow()->radio7->isChecked());
    // Confirming the kind in force still empties the lists.
    m_app->dataList().setFolders({{"/photos", 100, "100.00 KB"}});
    // radio7 is on although the Data CD button was pressed since, so OK both empties the list and
    // changes the kind back.
    m_app->tabs()->newDiscWindow()->onOK();
    QVERIFY(m_app->dataList().folders().isEmpty());
    // init() puts back the Audio kind only, so the Data kind is restored here.
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
}

void TestMainWindow::newDiscCancelKeepsEverything()
{
    m_app->tabs()->showNewDiscWindow();
    m_app->tabs()->newDiscWindow()->onOK();  // leave a kind other than Audio CD confirmed
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    fillAudio();
    // This sets what the window offers and not the kind in force: radio3 comes up checked, while
    // the burn button still reads "Burn Audio CD" at the end.
    m_app->tabs()->setNewDiscKind(DiscKindId(3));
    m_app->tabs()->showNewDiscWindow();
    QVERIFY(m_app->tabs()->newDiscWindow()->radio3->isChecked());
    m_app->tabs()->newDiscWindow()->radio5->click();
    m_app->tabs()->newDiscWindow()->onCancel();
    QVERIFY(!m_app->tabs()->newDiscWindow());
    QCOMPARE(m_app->mediaList().files().size(), 3);
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), QString("Burn Audio CD"));
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), 0);
    // Cancel brings back neither the 3 set above nor the 5 clicked in the window: the code reads
    // 1, and the next window opens on radio1.
    QCOMPARE(m_app->tabs()->newDiscKindCode(), qint64(1));
    m_app->tabs()->showNewDiscWindow();
    QVERIFY(m_app->tabs()->newDiscWindow()->radio1->isChecked());
    m_app->tabs()->newDiscWindow()->reject();  // Escape cancels
    QVERIFY(!m_app->tabs()->newDiscWindow());
    QCOMPARE(m_app->mediaList().files().size(), 3);
}

// The eight radios sit in three boxes, yet must act as one choice for the mouse, for the keyboard
// and for assistive tools.
void TestMainWindow::newDiscRadiosAreOneGroup()
{
    m_app->tabs()->setNewDiscKind(DiscKindId(1));
    QTest::mouseClick(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Audio_New_Disc"), Qt::LeftButton);
    NewDiscDialog* w = m_app->tabs()->newDiscWindow();
    QVERIFY(w);
    // Focus and key presses need an active window, so the test waits for it before it uses either.
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QList<QRadioButton*> radios{w->radio1, w->radio2, w->radio3, w->radio4,
                                      w->radio5, w->radio6, w->radio7, w->radio8};
    // True when the given radio is on and the other seven are off.
    auto onlyOn = [&radios](QRadioButton* on) {
        for (QRadioButton* r : radios)
            if (r->isChecked() != (r == on))
                return false;
        return true;
    };
    for (QRadioButton* r : radios) {
        // Asks through the accessibility interface, as a screen reader would: each radio has to
        // report itself as a radio button with the right state.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QCOMPARE(a->state().checked, r == w->radio1);
    }
    // The folder is made first, since save() does not create missing folders.
    QDir().mkpath(SCREENSHOT_DIR);
    QVERIFY(w->grab().save(SCREENSHOT_DIR "/new-disc.png"));  // for looking at it without a desktop

    // A click on the radio that is on keeps it on; a click on another moves the choice.
    QTest::mouseClick(w->radio1, Qt::LeftButton);
    QVERIFY(onlyOn(w->radio1));
    QTest::mouseClick(w->radio6, Qt::LeftButton);
    QVERIFY(onlyOn(w->radio6));
    QTest::mouseClick(w->radio1, Qt::LeftButton);
    QVERIFY(onlyOn(w->radio1));

    // The arrow keys go from radio to radio, across the three boxes, and choose as they go.
    w->radio1->setFocus();
    // Every move starts where the one before it ended, so the order matters. Up and Down run
    // through the numbers, also from one box into the next: 6 to 7 to 8, 3 to 2 to 1. Left and
    // Right go to another box at the same height: 2 to 5 to 7, and 1 to 4 to 6. From 8, Left lands
    // on 3 and not on 5. The last move ends on 7, the code expected after Return.
    const std::pair<Qt::Key, QRadioButton*> moves[] = {
        {Qt::Key_Down, w->radio2},  {Qt::Key_Down, w->radio3},  {Qt::Key_Up, w->radio2},    {Qt::Key_Right, w->radio5},
        {Qt::Key_Right, w->radio7}, {Qt::Key_Down, w->radio8},  {Qt::Key_Left, w->radio3},  {Qt::Key_Up, w->radio2},
        {Qt::Key_Up, w->radio1},    {Qt::Key_Right, w->radio4}, {Qt::Key_Right, w->radio6}, {Qt::Key_Down, w->radio7}};
    for (const auto& [key, next] : moves) {
        // The key goes to whatever has the focus, so a move that changed the checked radio without
        // taking the focus along would fail.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(onlyOn(next));
    }
    // Return presses OK: the kind reached with the keys is the one confirmed.
    m_app->mediaList().setFiles({media("kept.mp3", 1, "1")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!m_app->tabs()->newDiscWindow());
    QCOMPARE(m_app->tabs()->newDiscKindCode(), qint64(7));
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), 2);
    QVERIFY(m_app->mediaList().files().isEmpty());
    // The offered kind and the Data kind go back to their first values for the tests that follow.
    m_app->tabs()->setNewDiscKind(DiscKindId(1));
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
}

// The dialogs are built but not shown. The widgets named here have to exist as soon as the
// constructor is done, as the code that runs an operation fills them in.
void TestMainWindow::busyIndicatorTurnsFromTheFirstDrawing()
{
    BusyDialog w(m_app->mainWindow());
    QCOMPARE(w.pgAnimation->minimum(), 0);
    QCOMPARE(w.pgAnimation->maximum(), 0);  // a bar with no end turns by itself
    ConvertingDialog p(m_app->mainWindow());
    QVERIFY(p.progressBar && p.progressOverall && p.labelDescription);
    ProgressDialog u(m_app->mainWindow());
    QVERIFY(u.progressBar);
    // Window modal: it blocks the main window it belongs to and not the program's other windows.
    QCOMPARE(w.windowModality(), Qt::WindowModal);
}

void TestMainWindow::helpPagesOpenUnderTheConfiguredHost()
{
    UrlCatcher catcher;
    // From here on every https address the program opens goes to the catcher and not to a browser.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // The stored host ends in a slash, and the expected addresses have exactly one between host
    // and page.
    Settings::storeText(SettingsKeys::helpWebHost, "https://help.example.org/");
    MainWindow* ui = m_app->mainWindow();
    ui->findChild<QAction*>("menuItemHelpCompanyHomePage")->trigger();
    ui->findChild<QAction*>("menuItemHelpSubmitTicket")->trigger();
    ui->findChild<QAction*>("menuItemHelpPrivacyPolicy")->trigger();
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once and
    // the catcher lives on its stack.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.urls,
             (QList<QUrl>{QUrl("https://help.example.org/"), QUrl("https://help.example.org/support/submit-ticket.asp"),
                          QUrl("https://help.example.org/privacypolicy.htm")}));
}

void TestMainWindow::f1ShowsTheManualBesideTheWindow()
{
    // The manual is the program's own: no address is opened for it.
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    // Both schemes are caught, so that opening an online manual would be noticed whichever one it
    // used.
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    MainWindow* window = m_app->mainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Sent to the focused widget as a real key press would be, or to the window when nothing has
    // the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
    ManualWindow* manual = m_app->manual();
    QVERIFY(manual);
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    QVERIFY2(catcher.urls.isEmpty(), qPrintable(catcher.urls.value(0).toString()));
    // Shown as a document, headings and all, not as its Markdown.
    const QString text = manual->browser()->toPlainText();
    // Headings turned into formatted text lose their marks. A "## " left in the plain text would
    // mean that the source was shown as it stands.
    QVERIFY2(text.contains("Making a disc") && !text.contains("## "), qPrintable(text.left(300)));
    // The window speaks English here, and so does its manual.
    QCOMPARE(manual->browser()->document()->firstBlock().text(), QString("Tarnovix Help"));
    QVERIFY(manual->browser()->document()->blockCount() > 10);
    // Beside the main window, not over it: nothing modal, the main window keeps its input.
    QCOMPARE(manual->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
    // The same pointer shows that F1 raised the existing window and did not open a second one.
    QCOMPARE(m_app->manual(), manual);  // the one manual window, back to the front
    QVERIFY(QTest::qWaitForWindowActive(manual));
    // Escape where the focus is puts it away.
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == manual);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Hiding may take a turn of the event loop, so this checks again and again until it holds or
    // the time is up.
    QTRY_VERIFY(!manual->isVisible());
    QVERIFY(window->isVisible());
}

void TestMainWindow::isoTabSpeaksOfIsoAndImg()
{
    // What Linux users burn is named; a plain .dmg is still taken, but not offered by name.
    QStringList texts;
    // findChildren() goes down through all levels, so labels inside boxes on the tab are included.
    for (const QLabel* label : m_app->mainWindow()->findChild<QWidget*>("tabISO")->findChildren<QLabel*>())
        texts << label->text();
    // Joined with line breaks, so ".iso or .img" has to stand within one label and cannot come
    // about where two texts meet.
    const QString all = texts.join('\n');
    QVERIFY2(all.contains(".iso or .img"), qPrintable(all));
    QVERIFY2(!all.contains("dmg", Qt::CaseInsensitive), qPrintable(all));
}

void TestMainWindow::screenshotsOfEveryTab()
{
    // For looking at the window without a desktop: build/screenshots/tab-N.png.
    QDir().mkpath(SCREENSHOT_DIR);
    // A fixed size makes the pictures comparable from run to run.
    m_app->mainWindow()->resize(980, 640);
    for (int tab = 0; tab < 5; ++tab) {
        m_app->mainWindow()->tabs()->setCurrentIndex(tab);
        // Only the Audio picture shows records: the change to Video empties the list, with the
        // question answered by the handler.
        if (tab == 0)
            fillAudio();
        // Gives the event loop time to lay out and paint the new page before it is grabbed.
        QTest::qWait(150);
        const QImage shot = m_app->mainWindow()->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QString(SCREENSHOT_DIR "/tab-%1.png").arg(tab + 1)));
    }
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT classes are declared in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
