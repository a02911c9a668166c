// Filling the lists through the real window: the panels answered by the test, the files
// examined by the real ffmpeg on the worker, the sheet counting them.

#include "support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/LeftOutFiles.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/SizeText.h"
#include "gui/widgets/CapacityGauge.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

// Presses the real toolbar buttons of a running application and checks what reaches the lists, the
// progress sheet and the message boxes. File panels and boxes are replaced by handlers that record
// each request and return a prepared answer, so a test sets the answer, clicks, lets the event
// loop turn until the sheet is gone, and then compares. One Application serves the tests that use
// the window, and the folder a panel remembers outlives the test that chose it. Qt Test runs the
// slots in the order they are declared here, and some tests depend on that order.
class TestAdding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // First, while every panel is used for the first time.
    void panelsStartInTheUsersFolders_data();
    void panelsStartInTheUsersFolders();
    void panelOpensWhereItWasLeft();
    void threeChosenFiles();
    void theSameFileTwiceIsListedTwice();
    void folderScanTakesTheListedExtensionsInBothCases();
    void folderIsListedInNaturalNameOrder();
    void everyListedExtensionInBothCases();
    void videoTabUsesTheVideoExtensions();
    void cancelledPanelOrNoMatchChangesNothing();
    void jobOfTwoHundredFilesShowsEachStep();
    void lengthIsTheInputsOwn();
    void lengthsAddUpBeforeTheyAreRounded();
    void filesLeftOutAreNamedInOneBox_data();
    void filesLeftOutAreNamedInOneBox();
    void missingConverterIsNamed_data();
    void missingConverterIsNamed();
    void leftOutNoticeTexts_data();
    void leftOutNoticeTexts();
    void extensionOfName_data();
    void extensionOfName();
    void dataFolders();
    void folderSizeOfATree();
    void cleanupTestCase();

private:
    // Answers the next panel and runs the command; returns the bar values the sheet showed.
    // Presses the toolbar button of that name with the panel answered so.
    QList<int> runAdding(const char* button, const PanelResult& answer);
    std::unique_ptr<Application> m_app;
    // Panel requests in the order they were made. init() empties the list, so a test that opens
    // one panel finds exactly one entry.
    QList<PanelRequest> m_panels;
    // Not used up by a panel: the same answer is returned to each panel that opens until a test
    // stores another one.
    PanelResult m_nextAnswer;
    // Starts with tones of 3, 5 and 2 seconds. Later tests write broken and soundless files here
    // too, so the folder scans work on folders of their own with known contents.
    QString m_media;
    // Every box, with what the window showed when it came up.
    struct ShownAlert {
        AlertRequest request;
        // True when the progress sheet still existed as the box came up. It has to be noted inside
        // the handler, because by the time a test looks, the sheet is closed in either case.
        bool sheetUp;
        // A copy of the listed names at the moment of the box, which shows whether the readable
        // files were added before or after the user was told about the others.
        QStringList listed;
    };
    QList<ShownAlert> m_alerts;
    QStringList listedNames() const;
};

void TestAdding::initTestCase()
{
    setResourceFolder(buildResources());
    qputenv("TARNOVIX_VIRTUAL_DRIVES", makeDir("drives/none").toUtf8());
    setAlertHandler([this](const AlertRequest& r) {
        // The tab question is answered with 1 and not recorded, so m_alerts holds only the other
        // boxes and a test can expect a size of exactly 1 after an addition that left files out.
        if (isTabQuestion(r))
            return 1;
        m_alerts << ShownAlert{r, m_app->adding()->progressWindow() != nullptr, listedNames()};
        return 0;
    });
    setPanelHandler([this](const PanelRequest& r) {
        m_panels << r;
        return m_nextAnswer;
    });
    // The pointer is assigned before startUp() runs, because the alert handler reads m_app for
    // every box it records. Constructing and starting in a single step would let a box come up
    // while the pointer is still null.
    m_app = std::make_unique<Application>();
    m_app->startUp();
    m_media = makeDir("media");
    // Three different lengths and three different formats: a mix-up in the order of the results
    // shows in the durations as well as in the names, and the sum is a plain 10 seconds.
    makeTone(m_media + "/three.mp3", 3.0);
    makeTone(m_media + "/five.wav", 5.0);
    makeTone(m_media + "/two.m4a", 2.0);
}

// Destroys the application while the test object and the Qt application object still exist; the
// handlers capture this test object and use m_app.
void TestAdding::cleanupTestCase() { m_app.reset(); }

QStringList TestAdding::listedNames() const
{
    QStringList names;
    for (const MediaFile& m : m_app->mediaList().files())
        names << m.fileName;
    return names;
}

// Qt Test calls this before each test function and also before each data row, so a row finds no
// panel or box of the row before it. m_nextAnswer is left as it was.
void TestAdding::init()
{
    m_panels.clear();
    m_alerts.clear();
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
}

// Returns an empty list when no sheet came up, which is how a cancelled panel shows. Otherwise the
// first number is the bar's upper bound and the rest are the values it went through: three files
// give 3, 1, 2, 3, while a bar without a known end gives a single 0. The button is looked up by
// object name and has to exist, since the result is used without a check.
QList<int> TestAdding::runAdding(const char* button, const PanelResult& answer)
{
    m_nextAnswer = answer;
    m_app->mainWindow()->findChild<QToolButton*>(QLatin1String(button))->click();
    QList<int> values;
    if (!m_app->adding()->progressWindow())
        return values;
    QProgressBar* bar = m_app->adding()->progressWindow()->progressBar;
    values << bar->maximum();
    // Connected only after click() has returned. The steps arrive while qWaitFor turns the event
    // loop below, so the first one is still caught.
    connect(bar, &QProgressBar::valueChanged, this, [&values](int v) { values << v; });
    // Waits up to two minutes. A timeout can only warn, because QVERIFY returns without a value
    // and so cannot be used in a function that returns a list; the caller still gets the values
    // seen so far.
    if (!QTest::qWaitFor([this] { return !m_app->adding()->progressWindow(); }, 120000))
        qWarning("the sheet did not close");
    return values;
}

// Builds the answer of a panel that was confirmed, as opposed to PanelResult{false, {}}, which
// stands for Cancel. The order of the paths is kept, and the tests expect the list to follow it.
static PanelResult files(const QStringList& paths)
{
    PanelResult r{true, {}};
    for (const QString& p : paths)
        r.urls << QUrl::fromLocalFile(p);
    return r;
}

void TestAdding::threeChosenFiles()
{
    // An entry put in by hand, to show that new files go behind what is already listed. Both
    // duration fields are set because the total is worked out from the milliseconds; with seconds
    // alone these 10 seconds would be missing from it.
    MediaFile earlier;
    earlier.fileName = "earlier.wav";
    earlier.durationSeconds = 10;
    earlier.durationMilliseconds = 10000;
    m_app->mediaList().setFiles({earlier});
    const QList<int> bar = runAdding("toolbar_btn_Audio_Add_Files",
                                     files({m_media + "/three.mp3", m_media + "/five.wav", m_media + "/two.m4a"}));
    QCOMPARE(bar, (QList<int>{3, 1, 2, 3}));  // upper bound 3, then one step per file
    QCOMPARE(m_panels.size(), 1);
    QVERIFY(m_panels[0].canChooseFiles && !m_panels[0].canChooseDirectories && m_panels[0].allowsMultipleSelection);
    QCOMPARE(m_panels[0].allowedFileTypes, audioExtensions);
    QCOMPARE(audioExtensions, (QStringList{"wma",  "wav", "cda", "mp3",  "mp2", "mpga", "m4a", "flac", "ogg", "oga",
                                           "opus", "aac", "aif", "aiff", "ape", "wv",   "ac3", "dts",  "mka", "webm"}));

    const QList<MediaFile>& list = m_app->mediaList().files();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list[1].fileName, QString("three.mp3"));
    QCOMPARE(list[2].fileName, QString("five.wav"));
    QCOMPARE(list[3].fileName, QString("two.m4a"));
    // The stored text begins with a blank, which belongs to the expected value.
    QCOMPARE(list[2].shownDuration, QString(" 00:00:05.0"));
    QCOMPARE(list[2].durationSeconds, qint64(5));
    QCOMPARE(list[1].durationSeconds, qint64(3));
    QCOMPARE(list[2].filePath, m_media + "/five.wav");
    QCOMPARE(list[2].folderPath, m_media);
    QCOMPARE(list[2].fileExtension, QString("wav"));
    QCOMPARE(list[2].fileUrl, QUrl::fromLocalFile(m_media + "/five.wav"));
    QCOMPARE(list[2].shownSize, sizeText(quint64(QFileInfo(m_media + "/five.wav").size())));
    QVERIFY(list[2].shownSize.endsWith(" KB"));
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(10 + 3 + 5 + 2));
    // Integer division: 20 * 100 / 4440 is 2000 / 4440, so the expected percentage is 0.
    QCOMPARE(m_app->mainWindow()->gauge()->percentage(), qint64(20 * 100 / 4440));
    QCOMPARE(m_app->mainWindow()->audioTable()->model()->rowCount(), 4);
    QVERIFY(m_alerts.isEmpty());
}

void TestAdding::theSameFileTwiceIsListedTwice()
{
    m_app->lists()->clear(MainTab::Audio);
    runAdding("toolbar_btn_Audio_Add_Files", files({m_media + "/five.wav"}));
    runAdding("toolbar_btn_Audio_Add_Files", files({m_media + "/five.wav"}));
    QCOMPARE(m_app->mediaList().files().size(), 2);
    // The two records must compare equal, so nothing in them may tell the second addition from the
    // first. The total counts the file twice, 5 + 5 seconds.
    QCOMPARE(m_app->mediaList().files()[0], m_app->mediaList().files()[1]);
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(10));
}

void TestAdding::folderScanTakesTheListedExtensionsInBothCases()
{
    // Each name tries one rule of the scan. Extensions count in all lower or all upper case, so
    // c.Mp3 is passed over; mp3 has no extension at all; x.tar.mp3 goes by its last part;
    // sub/c.mp3 lies one level down and is not reached. The scan goes by names only, so fake.mp3
    // and ._a.mp3 are taken although neither holds sound.
    const QString f = makeDir("scan");
    QFile::copy(m_media + "/three.mp3", f + "/a.mp3");
    QFile::copy(m_media + "/three.mp3", f + "/b.MP3");
    QFile::copy(m_media + "/three.mp3", f + "/c.Mp3");
    QFile::copy(m_media + "/three.mp3", f + "/x.tar.mp3");
    QFile::copy(m_media + "/three.mp3", f + "/mp3");
    writeFile(f + "/notes.txt", "notes");
    writeFile(f + "/fake.mp3", "this is text, not sound");
    writeFile(f + "/._a.mp3", QByteArray(4096, '\0'));  // a companion file another system left
    makeDir(f + "/folder.mp3");
    QFile::copy(m_media + "/three.mp3", makeDir(f + "/sub") + "/c.mp3");

    QStringList scanned = scanFolderForExtensions(f, audioExtensions);
    // Sorted here so that the comparison does not depend on the order in which the scan returns
    // the names.
    scanned.sort();
    // A folder named like a media file is not one.
    QCOMPARE(scanned, (QStringList{"._a.mp3", "a.mp3", "b.MP3", "fake.mp3", "x.tar.mp3"}));

    m_app->lists()->clear(MainTab::Audio);
    const QList<int> bar = runAdding("toolbar_btn_Audio_Add_Folder", files({f}));
    QVERIFY(m_panels.last().canChooseDirectories && !m_panels.last().canChooseFiles &&
            !m_panels.last().allowsMultipleSelection);
    QVERIFY(m_panels.last().allowedFileTypes.isEmpty());
    // Every name that was taken is counted, also those the transcoder cannot read.
    QCOMPARE(bar.first(), 5);
    QCOMPARE(bar.last(), 5);
    QStringList listed = listedNames();
    listed.sort();
    QCOMPARE(listed, (QStringList{"a.mp3", "b.MP3", "x.tar.mp3"}));
    // The names the transcoder could not read are named afterwards, once.
    QCOMPARE(m_alerts.size(), 1);
    // Five names were taken and three ended up in the list, so the box has to speak of two. With
    // more than one file the message gives the number, and the names move to the informative text,
    // each on a line of its own.
    QCOMPARE(m_alerts[0].request.message, QString("2 files were not added."));
    for (const char* name : {"fake.mp3", "._a.mp3"})
        QVERIFY2(m_alerts[0].request.informative.contains(QString("\n") + name), name);
    QVERIFY(!m_alerts[0].request.informative.contains("folder.mp3"));
}

void TestAdding::folderIsListedInNaturalNameOrder()
{
    // Made in an order that neither the names nor the directory's hash order give.
    const QString f = makeDir("album");
    const QString tone = m_media + "/five.wav";
    for (const char* name : {"04_track.wav", "05_track.wav", "01_track.wav", "03_track.wav", "02_track.wav",
                             "10_track.WAV", "track2.wav", "Track10.wav"})
        QVERIFY(QFile::copy(tone, f + "/" + name));
    m_app->lists()->clear(MainTab::Audio);
    const QList<int> bar = runAdding("toolbar_btn_Audio_Add_Folder", files({f}));
    QCOMPARE(bar, (QList<int>{8, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Numbers inside a name compare by value and letter case does not matter, so track2.wav comes
    // before Track10.wav. A plain comparison of characters would turn these two round, because a
    // capital T sorts before a small t.
    QCOMPARE(listedNames(), (QStringList{"01_track.wav", "02_track.wav", "03_track.wav", "04_track.wav", "05_track.wav",
                                         "10_track.WAV", "track2.wav", "Track10.wav"}));
    QVERIFY(m_alerts.isEmpty());
}

void TestAdding::everyListedExtensionInBothCases()
{
    for (const QStringList* table : {&audioExtensions, &videoExtensions})
        for (const QString& extension : *table) {
            // Goes through both tables entry by entry, so an extension added to either one is
            // covered without a change here.
            QVERIFY2(hasListedExtension("Song." + extension, *table), qPrintable(extension));
            QVERIFY2(hasListedExtension("SONG." + extension.toUpper(), *table), qPrintable(extension));
            // The extension has to match as a whole: song.mp3x must not pass just because it
            // begins with mp3.
            QVERIFY2(!hasListedExtension("song." + extension + "x", *table), qPrintable(extension));
        }
    // Mixed case is refused even though flac and FLAC both pass. The next lines refuse a bare name
    // without a point, and an extension that is listed only for video.
    QVERIFY(!hasListedExtension("a.Flac", audioExtensions));
    QVERIFY(!hasListedExtension("flac", audioExtensions));
    QVERIFY(!hasListedExtension("clip.mkv", audioExtensions));
    QVERIFY(hasListedExtension("clip.MKV", videoExtensions));
}

void TestAdding::videoTabUsesTheVideoExtensions()
{
    const QString f = makeDir("videos");
    makeMedia(f + "/clip.mp4", {"-f", "lavfi", "-i", "testsrc=d=2:s=160x120:r=10", "-c:v", "mpeg4"});
    QFile::copy(m_media + "/three.mp3", f + "/song.mp3");
    m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    runAdding("toolbar_btn_Video_Add_Folder", files({f}));
    // song.mp3 lies in the same folder but has no video extension, so it is not even examined.
    // Nothing here calls clear(), so a count of one also needs the list to have been emptied by
    // the tab actions, whose question the alert handler answers with 1.
    QCOMPARE(m_app->mediaList().files().size(), 1);
    QCOMPARE(m_app->mediaList().files()[0].fileName, QString("clip.mp4"));
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(2));
    QCOMPARE(m_app->mainWindow()->videoTable()->model()->rowCount(), 1);
    // Both tabs show the one list.
    QCOMPARE(m_app->mainWindow()->audioTable()->model()->rowCount(), 1);
    runAdding("toolbar_btn_Video_Add_Files", files({f + "/clip.mp4"}));
    QCOMPARE(m_panels.last().allowedFileTypes, videoExtensions);
    QCOMPARE(videoExtensions,
             (QStringList{"wmv", "mov", "mpg", "mpeg", "mpe", "avi",  "asf", "asx", "qt",   "mp4",  "mpeg-4", "flv",
                          "ts",  "3gp", "fli", "m1v",  "m2v", "mjpg", "m4v", "mkv", "webm", "m2ts", "mts",    "vob"}));
}

void TestAdding::panelsStartInTheUsersFolders_data()
{
    // An index into the commands array of the test function; the numbers here and the order there
    // have to be changed together.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("folder");  // under HOME; empty: HOME itself
    QTest::newRow("Audio Add Files") << 0 << "Music";
    QTest::newRow("Audio Add Folder") << 1 << "Music";
    QTest::newRow("Video Add Files") << 2 << "Videos";
    QTest::newRow("Video Add Folder") << 3 << "Videos";
    QTest::newRow("Data Add Folder") << 4 << "";
    QTest::newRow("Data Add Files") << 5 << "";
}

void TestAdding::panelsStartInTheUsersFolders()
{
    QFETCH(int, command);
    QFETCH(QString, folder);
    const char* const commands[] = {"toolbar_btn_Audio_Add_Files", "toolbar_btn_Audio_Add_Folder",
                                    "toolbar_btn_Video_Add_Files", "toolbar_btn_Video_Add_Folder",
                                    "toolbar_btn_Data_Add_Folder", "toolbar_btn_Data_Add_Files"};
    makeDir("Music");
    makeDir("Videos");
    // The working folder is somewhere else entirely, and never where a panel opens.
    const QString working = makeDir("elsewhere");
    const QString before = QDir::currentPath();
    QDir::setCurrent(working);
    // A failing QCOMPARE returns from the function at once. The guard still puts the old working
    // folder back, which the tests after this one would otherwise run in.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    const qsizetype asked = m_panels.size();

    // The panel is cancelled, since only the folder it opens in matters. Each row uses a different
    // command, so every row meets a panel that has not been answered with a folder yet.
    runAdding(commands[command], PanelResult{false, {}});
    QCOMPARE(m_panels.size(), asked + 1);
    QCOMPARE(m_panels.last().directory, folder.isEmpty() ? home() : home() + "/" + folder);
}

// Needs to run before any test that adds files: it expects an empty media list without clearing
// it, and the test before it only cancels its panels.
void TestAdding::panelOpensWhereItWasLeft()
{
    // A folder with nothing to add: the panel still remembers where the user was.
    const QString albums = makeDir("albums");
    makeDir("albums/empty");
    runAdding("toolbar_btn_Audio_Add_Folder", files({albums + "/empty"}));
    QVERIFY(m_app->mediaList().files().isEmpty());
    runAdding("toolbar_btn_Audio_Add_Folder", PanelResult{false, {}});
    // The panel reopens in the folder that contains the chosen one: albums/empty was picked, so
    // albums is expected. There the user sees the neighbours of the last choice.
    QCOMPARE(m_panels.last().directory, albums);
    // Each panel keeps its own folder: Add Files still opens in Music.
    runAdding("toolbar_btn_Audio_Add_Files", PanelResult{false, {}});
    QCOMPARE(m_panels.last().directory, home() + "/Music");
    // A folder that is gone sends the panel back to where it first opened.
    QVERIFY(QDir(albums).removeRecursively());
    runAdding("toolbar_btn_Audio_Add_Folder", PanelResult{false, {}});
    QCOMPARE(m_panels.last().directory, home() + "/Music");
}

void TestAdding::cancelledPanelOrNoMatchChangesNothing()
{
    m_app->lists()->clear(MainTab::Audio);
    runAdding("toolbar_btn_Audio_Add_Files", files({m_media + "/five.wav"}));
    const quint64 total = m_app->mediaList().totalSeconds();
    // An empty result means that no sheet came up at all. The same holds for a panel confirmed
    // without a file and for a folder in which nothing matches.
    QCOMPARE(runAdding("toolbar_btn_Audio_Add_Files", PanelResult{false, {}}), QList<int>{});
    QCOMPARE(runAdding("toolbar_btn_Audio_Add_Folder", PanelResult{false, {}}), QList<int>{});
    QCOMPARE(runAdding("toolbar_btn_Audio_Add_Files", PanelResult{true, {}}), QList<int>{});
    QCOMPARE(runAdding("toolbar_btn_Audio_Add_Folder", files({makeDir("nothing-here")})), QList<int>{});
    QCOMPARE(runAdding("toolbar_btn_Data_Add_Folder", PanelResult{false, {}}), QList<int>{});
    QCOMPARE(m_app->mediaList().files().size(), 1);
    QCOMPARE(m_app->mediaList().totalSeconds(), total);
    // Holds because dataFolders(), the test that fills this list, is declared later.
    QVERIFY(m_app->dataList().folders().isEmpty());
}

void TestAdding::jobOfTwoHundredFilesShowsEachStep()
{
    // Examined several at once, counted one by one and listed in the panel's order, with one
    // file in the middle that ffmpeg cannot read. The panel's order is not the names' order.
    const QString f = makeDir("two-hundred");
    const QString one = makeTone(f + "/000.wav", 0.2);
    const QString longer = makeTone(f + "/long.wav", 30.0);
    QStringList paths;
    QStringList expectedNames;
    // Counts down from 199.wav to 000.wav, so the chosen order is the reverse of the names' order
    // and a list sorted by name would fail the comparison.
    for (int i = 199; i >= 0; --i) {
        const QString name = QString("%1.wav").arg(i, 3, 10, QChar('0'));
        const QString p = f + "/" + name;
        if (i == 100)
            writeFile(p, "this is text, not sound");
        else if (i != 0)
            QVERIFY(QFile::copy(i % 7 == 0 ? longer : one, p));
        paths << p;
        if (i != 100)
            expectedNames << name;
    }
    m_app->lists()->clear(MainTab::Audio);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    const QList<int> bar = runAdding("toolbar_btn_Audio_Add_Files", files(paths));
    // The upper bound 200 and then 1 to 200. The unreadable file counts as a step like the others,
    // although only 199 names are listed.
    QList<int> expected{200};
    for (int i = 1; i <= 200; ++i)
        expected << i;
    QCOMPARE(bar, expected);
    QCOMPARE(listedNames(), expectedNames);
    // The list begins 199, 198, 197, 196, so index 3 is 196.wav; 196 is 7 * 28, which makes it a
    // copy of the 30 second tone.
    QCOMPARE(m_app->mediaList().files()[3].durationSeconds, qint64(30));  // 196.wav, a longer one
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].request.message, QString("The file 100.wav was not added."));
    // The files are examined off the window's thread, which stays free: the ticker gets its turns.
    QVERIFY2(ticks > 0, "the event loop must keep turning while the files are examined");
}

void TestAdding::lengthIsTheInputsOwn()
{
    // Names and a title that read like ten hours; each tone plays one second.
    const QStringList title{"-metadata", "title=Duration: 09:59:59.9"};
    const QString named = makeTone(m_media + "/Duration: 09:59:59.9.mp3", 1.0, 44100, 2, title);
    // The line break puts the imitation at the start of a line, in the very shape of ffmpeg's own.
    // The slash in kb/s splits the path, so the imitation sits in the folder's name and the file
    // itself is called s, line break, b.mp3.
    const QString lined = makeTone(m_media + "/a\n  Duration: 09:59:59.90, start: 0.000000, bitrate: 64 kb/s\nb.mp3",
                                   1.0, 44100, 2, title);
    m_app->lists()->clear(MainTab::Audio);
    runAdding("toolbar_btn_Audio_Add_Files", files({named, lined}));
    QVERIFY(m_alerts.isEmpty());
    QCOMPARE(m_app->mediaList().files().size(), 2);
    for (const MediaFile& f : m_app->mediaList().files()) {
        QCOMPARE(f.shownDuration, QString(" 00:00:01.0"));
        QCOMPARE(f.durationSeconds, qint64(1));
    }
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(2));
    QCOMPARE(m_app->mainWindow()->audioTable()->model()->index(0, 1).data().toString(), QString("0:01"));
}

// Four tracks of 3.1, 4.2, 3.5 and 5.3 seconds play 16.1 s: the list says 0:16, not the 0:15
// of their whole seconds added up.
void TestAdding::lengthsAddUpBeforeTheyAreRounded()
{
    const QString f = makeDir("fractions");
    QStringList paths;
    QList<qint64> lengths{3100, 4200, 3500, 5300};
    for (qint64 ms : lengths)
        paths << makeTone(QString("%1/%2ms.wav").arg(f).arg(ms), double(ms) / 1000.0);
    m_app->lists()->clear(MainTab::Audio);
    runAdding("toolbar_btn_Audio_Add_Files", files(paths));
    QCOMPARE(m_app->mediaList().files().size(), 4);
    for (qsizetype k = 0; k < lengths.size(); ++k) {
        QCOMPARE(m_app->mediaList().files()[k].durationMilliseconds, lengths[k]);
        // Whole seconds are cut off, not rounded: 3500 ms gives 3 and 5300 ms gives 5. That is why
        // the total must come from the milliseconds.
        QCOMPARE(m_app->mediaList().files()[k].durationSeconds, lengths[k] / 1000);
    }
    QCOMPARE(m_app->mediaList().totalMilliseconds(), quint64(16100));
    QCOMPARE(m_app->mediaList().totalSeconds(), quint64(16));
    QVERIFY2(m_app->mainWindow()->capacityLabel()->text().startsWith("0:16 of "),
             qPrintable(m_app->mainWindow()->capacityLabel()->text()));
    // Emptying the list has to bring the millisecond total back to 0 too, or the next files would
    // be added on top of 16100.
    m_app->lists()->clear(MainTab::Audio);
    QCOMPARE(m_app->mediaList().totalMilliseconds(), quint64(0));
}

void TestAdding::filesLeftOutAreNamedInOneBox_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("message");
    // Names that must each begin a line of the informative text. Left empty in the rows where a
    // single file is left out, because the message itself names that file.
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("othersAdded");
    const QString fake = writeFile(m_media + "/fake.mp3", "this is text, not sound");
    const QString companion = writeFile(m_media + "/._three.mp3", QByteArray(4096, '\0'));
    // Never written, so this path stands for a file that disappeared between the choice and the
    // examination.
    const QString gone = m_media + "/gone.mp3";
    // An MPEG-2 elementary stream: ffmpeg reads it, but reports its length as "N/A".
    const QString stream = makeMedia(m_media + "/stream.m2v", {"-f", "lavfi", "-i", "testsrc=d=1:s=160x120:r=25",
                                                               "-c:v", "mpeg2video", "-f", "mpeg2video"});
    const QString clip =
        makeMedia(m_media + "/clip.mp4", {"-f", "lavfi", "-i", "testsrc=d=2:s=160x120:r=10", "-c:v", "mpeg4"});
    // Sound only, and sound with a cover picture: a video extension, but nothing to watch.
    const QString sound = makeMedia(m_media + "/sound.mkv", {"-f", "lavfi", "-i", "sine=d=2", "-c:a", "libvorbis"});
    // ffmpeg reports an attached cover as a video stream, so the presence of such a stream is not
    // enough to call the file a video. The attached_pic disposition is what sets the cover apart.
    const QString cover = makeMedia(
        m_media + "/cover.mp4",
        {"-f",        "lavfi", "-i", "sine=d=2", "-f",  "lavfi", "-i",  "testsrc=s=64x64:d=0.04", "-map",
         "0",         "-map",  "1",  "-c:a",     "aac", "-c:v",  "png", "-disposition:v",         "attached_pic",
         "-frames:v", "1"});
    const QString measured = "ffmpeg cannot tell how long";
    QTest::newRow("one among readable files")
        << false << QStringList{m_media + "/three.mp3", fake, m_media + "/two.m4a"}
        << QStringList{"three.mp3", "two.m4a"} << "The file fake.mp3 was not added." << QStringList{} << measured
        << true;
    QTest::newRow("several, one of them gone")
        << false << QStringList{fake, m_media + "/five.wav", companion, gone} << QStringList{"five.wav"}
        << "3 files were not added." << QStringList{"fake.mp3", "._three.mp3", "gone.mp3"} << measured << true;
    QTest::newRow("length not available") << true << QStringList{stream, clip} << QStringList{"clip.mp4"}
                                          << "The file stream.m2v was not added." << QStringList{} << measured << true;
    QTest::newRow("nothing readable") << false << QStringList{fake} << QStringList{}
                                      << "The file fake.mp3 was not added." << QStringList{} << measured << false;
    QTest::newRow("no picture for the Video list")
        << true << QStringList{sound, clip} << QStringList{"clip.mp4"} << "The file sound.mkv was not added."
        << QStringList{} << "It has no picture, so it cannot go on a video disc." << true;
    // Files are grouped by reason and keep the chosen order within a group. cover.mp4 and
    // sound.mkv must therefore stand on neighbouring lines, although stream.m2v, left out for
    // another reason, was chosen between them.
    QTest::newRow("sound and a cover picture, and a length not available")
        << true << QStringList{cover, clip, stream, sound} << QStringList{"clip.mp4"} << "3 files were not added."
        << QStringList{"stream.m2v", "cover.mp4\nsound.mkv"} << "These files have no picture" << true;
}

void TestAdding::filesLeftOutAreNamedInOneBox()
{
    QFETCH(bool, video);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    QFETCH(QStringList, named);
    QFETCH(QString, why);
    QFETCH(bool, othersAdded);
    if (video)
        m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    runAdding(video ? "toolbar_btn_Video_Add_Files" : "toolbar_btn_Audio_Add_Files", files(chosen));
    // The whole list is compared, not just its end, so each row needs a list that is empty when
    // its files are added.
    QCOMPARE(listedNames(), listed);
    QCOMPARE(m_alerts.size(), 1);
    const ShownAlert& box = m_alerts.first();
    QVERIFY2(!box.sheetUp, "the sheet closes before the box comes up");
    QCOMPARE(box.listed, listed);  // the files that could be read are listed already
    QCOMPARE(box.request.message, message);
    QCOMPARE(box.request.style, AlertStyle::Warning);
    QCOMPARE(box.request.buttons, QStringList{"Close"});
    QVERIFY2(box.request.informative.contains(why), qPrintable(box.request.informative));
    for (const QString& name : named)
        QVERIFY2(box.request.informative.contains("\n" + name), qPrintable(name));
    // The sentence about the other files may appear only when some were added; in the row where
    // nothing was readable it has to be absent.
    QCOMPARE(box.request.informative.contains(QRegularExpression("The other files? (was|were) added.")), othersAdded);
    QCOMPARE((video ? m_app->mainWindow()->videoTable() : m_app->mainWindow()->audioTable())->model()->rowCount(),
             listed.size());
}

void TestAdding::missingConverterIsNamed_data()
{
    QTest::addColumn<bool>("goneSinceStartUp");
    QTest::newRow("no ffmpeg at start-up") << false;
    QTest::newRow("ffmpeg gone since start-up") << true;
}

void TestAdding::missingConverterIsNamed()
{
    QFETCH(bool, goneSinceStartUp);
    // The application is shared, so the working converter must come back even when a check fails,
    // or the tests that follow could not examine a file. The resource folder is set first because
    // ffmpegResourcePath() is worked out from it.
    const auto restore = qScopeGuard([this] {
        setResourceFolder(buildResources());
        m_app->setFfmpegPath(ffmpegResourcePath());
    });
    // The resource folder as an installation without ffmpeg leaves it: the link is there, its
    // target is not (or no longer).
    const QString resources = makeDir(goneSinceStartUp ? "resources-gone" : "resources-none");
    const QString target = writeFile(home() + "/uninstalled-ffmpeg", "#!/bin/sh\n");
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeUser);
    QVERIFY(QFile::link(target, resources + "/ffmpeg"));
    if (!goneSinceStartUp)
        QVERIFY(QFile::remove(target));
    setResourceFolder(resources);
    m_app->setFfmpegPath(ffmpegResourcePath());  // what start-up reads
    if (goneSinceStartUp)
        QVERIFY(QFile::remove(target));
    // Removing the target before the path is read leaves the path empty; removing it afterwards
    // leaves a path that leads nowhere. Both ways of losing the converter have to end in the same
    // box.
    QCOMPARE(m_app->session().ffmpegPath.isEmpty(), !goneSinceStartUp);

    m_app->lists()->clear(MainTab::Audio);
    runAdding("toolbar_btn_Audio_Add_Files", files({m_media + "/three.mp3", m_media + "/five.wav"}));
    QVERIFY(m_app->mediaList().files().isEmpty());
    // One box for the whole job, not one per file, and its message names the converter as the
    // cause instead of the files.
    QCOMPARE(m_alerts.size(), 1);
    const ShownAlert& box = m_alerts.first();
    QVERIFY(!box.sheetUp);
    QCOMPARE(box.request.message, QString("The converter ffmpeg was not found."));
    QCOMPARE(box.request.style, AlertStyle::Critical);
    QVERIFY2(box.request.informative.contains(resources + "/ffmpeg"), qPrintable(box.request.informative));
    QVERIFY(box.request.informative.contains("Not added:\nthree.mp3\nfive.wav"));
    // Nothing was added, so there must be no sentence about other files.
    QVERIFY(!box.request.informative.contains("other"));
}

void TestAdding::leftOutNoticeTexts_data()
{
    QTest::addColumn<QList<LeftOutFile>>("leftOut");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("informativeHolds");
    QTest::addColumn<QStringList>("informativeLacks");
    QList<LeftOutFile> twelve;
    // Gives f00.mp3 to f11.mp3. The first ten are shown, the last of them f09.mp3, and 12 - 10
    // leaves "and 2 more"; f10.mp3 must not appear.
    for (int i = 0; i < 12; ++i)
        twelve << LeftOutFile{QString("f%1.mp3").arg(i, 2, 10, QChar('0')), LeftOutReason::NoDuration};
    // The box stays on the screen: ten names, then a count.
    QTest::newRow("twelve without a length")
        << twelve << 0 << "12 files were not added." << QStringList{"\nf00.mp3\n", "\nf09.mp3\nand 2 more"}
        << QStringList{"f10.mp3", "other"};
    // The missing converter decides the message although another reason comes first in the list.
    // The file without a length still gets its own paragraph, and one added file gives the
    // singular "The other file was added."
    QTest::newRow("converter gone during the job")
        << QList<LeftOutFile>{{"a.mp3", LeftOutReason::NoDuration}, {"b.mp3", LeftOutReason::NoTranscoder}} << 1
        << "The converter ffmpeg was not found."
        << QStringList{"looks for it at /opt/Resources/ffmpeg", "Not added:\nb.mp3",
                       "how long this file plays, so it cannot be measured for the disc:\na.mp3",
                       "The other file was added."}
        << QStringList{};
    // Two files are left out, but each reason has just one, so both paragraphs say "This file";
    // the wording follows the size of the group and not the total.
    QTest::newRow("one without a picture, one without a length")
        << QList<LeftOutFile>{{"a.mkv", LeftOutReason::NoPicture}, {"b.mkv", LeftOutReason::NoDuration}} << 2
        << "2 files were not added."
        << QStringList{"This file has no picture, so it cannot go on a video disc:\na.mkv",
                       "how long this file plays, so it cannot be measured for the disc:\nb.mkv",
                       "The other files were added."}
        << QStringList{"These files"};
}

// Calls the function that composes the texts directly, without a window or a job, which allows
// combinations that are hard to bring about with real files.
void TestAdding::leftOutNoticeTexts()
{
    QFETCH(QList<LeftOutFile>, leftOut);
    QFETCH(int, added);
    QFETCH(QString, message);
    QFETCH(QStringList, informativeHolds);
    QFETCH(QStringList, informativeLacks);
    const LeftOutNotice notice = leftOutNotice(leftOut, added, "/opt/Resources/ffmpeg");
    QCOMPARE(notice.message, message);
    for (const QString& text : informativeHolds)
        QVERIFY2(notice.informative.contains(text), qPrintable(notice.informative));
    for (const QString& text : informativeLacks)
        QVERIFY2(!notice.informative.contains(text), qPrintable(notice.informative));
}

void TestAdding::extensionOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "a.mp3"
                           << "mp3";
    QTest::newRow("two points") << "x.tar.mp3"
                                << "mp3";
    QTest::newRow("upper case kept") << "b.MP3"
                                     << "MP3";
    QTest::newRow("no point") << "mp3"
                              << "";
    // A point at the very start does not begin an extension, so .mp3 has none. The companion name
    // ._a.mp3 also starts with a point, but has a later one that counts.
    QTest::newRow("leading point only") << ".mp3"
                                        << "";
    QTest::newRow("companion") << "._a.mp3"
                               << "mp3";
    QTest::newRow("trailing point") << "a."
                                    << "";
    QTest::newRow("mpeg-4") << "clip.mpeg-4"
                            << "mpeg-4";
}

void TestAdding::extensionOfName()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    // The leading colons are needed: inside the class the plain name means this test slot, which
    // hides the function under test.
    QCOMPARE(::extensionOfName(name), extension);
}

void TestAdding::dataFolders()
{
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    const QString small = makeDir("data/small");
    writeFile(small + "/a", QByteArray(1000, 'a'));
    writeFile(small + "/b", QByteArray(536, 'b'));
    const QString tiny = makeDir("data/tiny");
    writeFile(tiny + "/c", QByteArray(1023, 'c'));
    // Each folder is measured off the main thread, the adding sheet up with its bar turning
    // (no known end) until the record is appended.
    QCOMPARE(runAdding("toolbar_btn_Data_Add_Folder", files({small})), QList<int>{0});
    m_nextAnswer = files({tiny});
    // Started directly instead of through runAdding(), which would return only after the sheet had
    // closed. Here the moment in between can be seen: the sheet is up and the list still has just
    // the first folder.
    m_app->adding()->addFolder(MainTab::Data);
    QVERIFY(m_app->adding()->progressWindow());
    QCOMPARE(m_app->dataList().folders().size(), 1);
    QVERIFY(QTest::qWaitFor([this] { return !m_app->adding()->progressWindow(); }, 60000));
    QCOMPARE(runAdding("toolbar_btn_Data_Add_Folder", files({small})), QList<int>{0});
    QVERIFY(m_panels.last().canChooseDirectories && !m_panels.last().canChooseFiles);
    const QList<DataItem>& list = m_app->dataList().folders();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].path, small);
    // The whole number divides by 1024 and drops the rest, while the shown text divides by 1000:
    // 1536 bytes give 1 and "1.54 KB", and 1023 bytes give 0 and "1.02 KB".
    QCOMPARE(list[0].sizeInKilobytes, quint64(1));
    QCOMPARE(list[0].shownSize, QString("1.54 KB"));
    QCOMPARE(list[0].sizeInBytes, quint64(1536));
    QCOMPARE(list[1].sizeInKilobytes, quint64(0));
    QCOMPARE(list[1].shownSize, QString("1.02 KB"));
    // The same folder twice: the disc holds its files once, under both names.
    QCOMPARE(m_app->dataList().totalBytes(), quint64(1536 + 1023));
    // Worked out from the byte total: 1536 + 1023 is 2559, and 2559 / 1024 is 2 with the rest
    // dropped. Adding the whole kilobytes of the two different folders would give only 1 + 0.
    QCOMPARE(m_app->dataList().totalKilobytes(), quint64(2));
    QCOMPARE(m_app->mainWindow()->dataTable()->model()->rowCount(), 3);
    m_app->lists()->clear(MainTab::Data);
    QCOMPARE(m_app->dataList().totalKilobytes(), quint64(0));
}

void TestAdding::folderSizeOfATree()
{
    const QString root = makeDir("tree");
    writeFile(root + "/one", QByteArray(100, 'x'));
    const QString sub = makeDir(root + "/sub");
    writeFile(sub + "/two", QByteArray(200, 'y'));
    // A subfolder counts with the size of its own directory entry as well as its files. That size
    // depends on the file system, so it is read here and not written as a number. The root's own
    // entry is left out, which is why an empty folder gives 0 further down.
    const quint64 subEntry = quint64(QFileInfo(sub).size());
    QCOMPARE(folderSize(root), 100 + subEntry + 200);
    // A link to a file counted already adds nothing: the disc holds the contents once. What
    // the disc leaves out counts nothing: a link to an enclosing folder, to the root, one that
    // leads nowhere, and a FIFO (never opened).
    QVERIFY(QFile::link(root + "/one", sub + "/link-to-one"));
    // A link back to the root would make a walk that follows it go round without end.
    QVERIFY(QFile::link(root, sub + "/back-to-root"));
    QVERIFY(QFile::link("/", sub + "/to-the-root"));
    QVERIFY(QFile::link(home() + "/nowhere", sub + "/dangling"));
    QCOMPARE(::mkfifo(QFile::encodeName(sub + "/fifo").constData(), 0600), 0);
    QCOMPARE(folderSize(root), 100 + subEntry + 200);
    // A linked folder elsewhere is carried like a folder of its own.
    const QString elsewhere = makeDir("elsewhere");
    writeFile(elsewhere + "/three", QByteArray(300, 'z'));
    QVERIFY(QFile::link(elsewhere, root + "/linked"));
    // The linked folder brings its directory entry and its 300 bytes, just as sub brings its entry
    // and 200.
    QCOMPARE(folderSize(root), 100 + subEntry + 200 + quint64(QFileInfo(elsewhere).size()) + 300);
    QCOMPARE(folderSize(makeDir("empty")), quint64(0));
    // A folder that does not exist yields 0, the same as an empty one, so the result alone does
    // not tell the two apart.
    QCOMPARE(folderSize(home() + "/does-not-exist"), quint64(0));
}

// Supplies main(), which creates the Qt application object before the test object and then runs
// the slots. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestAdding)
#include "tst_adding.moc"
