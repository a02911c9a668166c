// The burn jobs end to end: the real window offscreen, the real ffmpeg, the project's own
// drive utility on virtual drives; what lands on the "disc" is read back with xorriso and
// ffprobe.

#include "support/WholeApplication.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/dialogs/VideoSettingsDialog.h"
#include "core/settings/Settings.h"
#include "core/compilation/FolderSize.h"
#include "core/compilation/MediaFiles.h"
#include "core/compilation/SizeText.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"
#include "gui/models/CompilationTableModels.h"

#include "support/DvdReading.h"
#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTableView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

// Runs burn jobs through one application instance that lives from the first case to the last. A
// typical case puts a medium into a drive folder, picks a tab and a disc kind, fills the list
// directly and presses the burn button. It then waits for either the completion window or a
// recorded alert, and compares the disc image, the medium's state and the working folders with
// what the sources demand. Handlers answer the options sheet, the alerts and the file panel, so no
// case waits for a person. Because windows, lists and drive files outlive a case, init() clears
// the leftovers first, and a case that swaps a handler or selects another drive puts the usual one
// back.
class TestBurning : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order they are declared, with initTestCase() once at the
    // start, init() before each case and each data row, and cleanupTestCase() once at the end. A
    // slot ending in _data supplies the rows of the case it is named after.
    void initTestCase();
    void init();
    void audioCD();
    void titlesEditedInTheListGoOntoTheDisc();
    void titlesTooLongForCdTextAreRefused_data();
    void titlesTooLongForCdTextAreRefused();
    void refusalsComeInTheirOrderAndChangeNothing();
    void aFileThatCannotBeConvertedStopsTheJob();
    void audioFormatsBurnAsFfmpegDecodesThem_data();
    void audioFormatsBurnAsFfmpegDecodesThem();
    void mp3CD();
    void videoSettingsWindow();
    void videoDVD_data();
    void videoDVD();
    void videoBlurayRefusesADVD();
    void dataDVD();
    void aListedFolderThatIsGoneStopsTheJob();
    void aBurnThatFailsShowsTheFailureBox();
    void dataDiscsTakeTheListedFoldersAsTheyAre();
    void dataDVDOntoADiscThatHoldsASession();
    void theSheetCountsFoldersAndFiles_data();
    void theSheetCountsFoldersAndFiles();
    void linksAndSpecialFilesInAListedFolder();
    void dataDVDsOntoAPseudoDrive();
    void cleanupTestCase();

private:
    // Selects the drive of that slot and puts the medium into it.
    void insert(int slot, const QString& medium);
    // Presses the burn button with the given title and waits for the job's end.
    void burn(const QString& title);
    MediaFile record(const QString& path);
    QJsonObject probe(const QString& file);
    QString extractDisc(int slot);
    std::unique_ptr<Application> m_app;
    // Folders of the three virtual drives, indexed from 0 while slots and drive numbers count from
    // 1. Each folder holds the text file "medium" and, after a burn, the disc files.
    QStringList m_drives;
    QString m_pseudoImage;
    // Alerts raised since init(), except the tab question. burn() takes a new entry as the end of
    // a job, so a case can tell refusals and failures from success by looking here.
    QList<AlertRequest> m_alerts;
    QString m_media;
    // The range and last value of the overall bar as burn() saw them; -1 means that no converting
    // window was observed or that its bar did not move.
    int m_overallMax = -1, m_overallValue = -1;
    // True when pressing the burn button during a conversion brought up a different converting
    // window.
    bool m_secondJobStarted = false;
};

// The drive list, resource folder and handlers are set before the application is built and
// started, so whatever start-up asks of them meets the test's values.
void TestBurning::initTestCase()
{
    m_drives = {makeDir("drives/cd"), makeDir("drives/dvd"), makeDir("drives/bd")};
    // Drive 4: libburn's pseudo-drive on a file, served by the real-drive code.
    m_pseudoImage = makeDir("drives/pseudo") + "/disc.iso";
    // The pseudo-drive goes last and becomes drive 4. Its own entry contains a colon after
    // "stdio", the same character that separates the entries.
    qputenv("TARNOVIX_VIRTUAL_DRIVES", (m_drives.join(':') + ":stdio:" + m_pseudoImage).toUtf8());
    setResourceFolder(buildResources());
    // Every burn starts with the options its sheet would offer as they stand.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    // The tab question is answered with 1 and left out of the record, since burn() would otherwise
    // take it for the end of the job. Other alerts are recorded and answered with 0.
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();
    // These sources are made once and shared by the cases, so a case that needs to damage or
    // delete one works on a copy. song.wav and song.mp3 share a base name on purpose, to make two
    // results compete for one file name on the MP3 CD.
    m_media = makeDir("media");
    makeTone(m_media + "/three.mp3", 3.0);
    makeTone(m_media + "/five.wav", 5.0);
    makeTone(m_media + "/two.m4a", 2.0);
    makeTone(m_media + "/song.wav", 1.0);
    makeTone(m_media + "/song.mp3", 1.5);
    // A clip with picture and sound, and one with an odd size and rate.
    makeMedia(m_media + "/clip.mp4", {"-f", "lavfi", "-i", "testsrc=d=2:s=320x240:r=30", "-f", "lavfi", "-i",
                                      "sine=d=2", "-shortest", "-c:v", "mpeg4", "-c:a", "aac"});
    // This clip has no sound stream, and it shares its base name with clip.mp4, so the video cases
    // also cover two results that want the same name.
    makeMedia(m_media + "/clip.mov", {"-f", "lavfi", "-i", "testsrc=d=1:s=176x144:r=12", "-c:v", "mpeg4"});
}

// The windows are destroyed here, while the QApplication made by QTEST_MAIN still exists.
void TestBurning::cleanupTestCase() { m_app.reset(); }

// Brings the shared application back to a quiet state. The wait accepts a completion window as
// well as an idle controller, because a finished job may still have that window up; it is closed
// next.
void TestBurning::init()
{
    // Whatever an earlier case left up goes first.
    QVERIFY(QTest::qWaitFor([this] { return !m_app->burning()->isBusy() || m_app->jobs()->endWindow(); }, 300000));
    m_app->jobs()->closeEndWindow();
    m_alerts.clear();
    // Back to -1, so that figures from an earlier burn cannot satisfy a case whose own conversion
    // was not seen.
    m_overallMax = m_overallValue = -1;
    // The action toggles, so it is triggered only when debug mode is on. Cases may therefore fail
    // or return with the mode on without affecting the next one.
    if (m_app->session().debugMode)
        m_app->mainWindow()->debugModeAction()->trigger();
    // Old disc files go, so that a later check for a missing disc.bin or disc.iso speaks of the
    // current case. The medium file stays, since insert() overwrites it, and so does the
    // pseudo-drive's image.
    for (const QString& f : m_drives)
        for (const QString& written : QStringList{"disc.iso", "disc.bin", "disc.cue", "tray"})
            QFile::remove(f + "/" + written);
}

// Takes slots 1 to 3, the drives that have a folder; the pseudo-drive is selected directly in its
// own case. The medium is written before the drive is selected, so that a drive examined on
// selection shows the new disc.
void TestBurning::insert(int slot, const QString& medium)
{
    writeFile(m_drives[slot - 1] + "/medium", medium.toUtf8());
    // The window counts its drive slots from 0, hence the shift by one below: slot 2 triggers
    // driveSlot(1).
    QAction* items[] = {m_app->mainWindow()->driveSlot(0), m_app->mainWindow()->driveSlot(1),
                        m_app->mainWindow()->driveSlot(2)};
    items[slot - 1]->trigger();
}

// Returns when the job has ended in either way, so callers still have to check for the completion
// window or the alerts. A failed check in here leaves only this function and the calling case goes
// on, which is another reason for callers to check the outcome themselves.
void TestBurning::burn(const QString& title)
{
    // The button's text depends on the tab and disc kind, so this catches a case that selected the
    // wrong ones before anything is written.
    QCOMPARE(m_app->mainWindow()->burnButton()->text(), title);
    // Watch the overall bar while the files are converted.
    QTimer watch;
    // A QPointer turns null when its window is deleted. A later window therefore counts as new
    // even if it is allocated at the same address.
    QPointer<ConvertingDialog> watched;
    connect(&watch, &QTimer::timeout, [&] {
        // Each converting window is hooked once, on the first tick that finds it; later ticks see
        // the same pointer and do nothing.
        if (m_app->jobs()->convertingWindow() && m_app->jobs()->convertingWindow() != watched) {
            // Remembered before the button is pressed below, so a tick arriving during that press
            // does not press it again.
            watched = m_app->jobs()->convertingWindow();
            QProgressBar* overall = watched->progressOverall;
            m_overallMax = overall->maximum();
            // The connection's context is the test object and the lambda uses members only, so it
            // stays valid after burn() has returned and its locals are gone.
            connect(overall, &QProgressBar::valueChanged, this, [this](int v) { m_overallValue = v; });
            // The window still takes commands from the event loop meanwhile; a second press
            // of the burn button must not start a second job.
            m_app->mainWindow()->burnButton()->click();
            // A second job would have put up its own converting window in place of the watched
            // one.
            m_secondJobStarted = m_app->jobs()->convertingWindow() != watched;
        }
    });
    // One millisecond, because the sources last a few seconds at most and their conversion can be
    // over quickly.
    watch.start(1);
    // Alerts already recorded do not count as the end of this job; only one added after the press
    // does.
    const qsizetype before = m_alerts.size();
    m_app->mainWindow()->burnButton()->click();
    // Waits up to five minutes while the event loop runs, which the timer above and the job's
    // windows both need.
    QVERIFY(QTest::qWaitFor([&] { return m_app->jobs()->endWindow() || m_alerts.size() > before; }, 300000));
}

// Examines a real file the way a list entry needs it. QVERIFY cannot be used in a function that
// returns a value, so a file that is not media ends the whole run through qFatal, with its path.
MediaFile TestBurning::record(const QString& path)
{
    const std::optional<MediaFile> r = examineMediaFile(QUrl::fromLocalFile(path), buildResources() + "/ffmpeg");
    if (!r)
        qFatal("not media: %s", qPrintable(path));
    return *r;
}

// Returns ffprobe's report as JSON. If ffprobe fails or prints something else, the object is
// empty; its fields then read as empty strings and zeros, and the caller's comparisons fail.
QJsonObject TestBurning::probe(const QString& file)
{
    const ToolResult r = run(qEnvironmentVariable("TARNOVIX_FFPROBE"),
                             {"-v", "error", "-show_streams", "-show_format", "-of", "json", file});
    return QJsonDocument::fromJson(r.output.toUtf8()).object();
}

// Unpacks the whole image of a numbered drive and returns the folder. A failed extraction only
// prints xorriso's output; the case then fails on the files it does not find.
QString TestBurning::extractDisc(int slot)
{
    // The time in the name gives a disc read later its own folder, so files from an earlier
    // extraction cannot stand in for missing ones.
    QString out = makeDir(QString("extracted/%1-%2").arg(slot).arg(QDateTime::currentMSecsSinceEpoch()));
    // xorriso refuses to copy out of an image until -osirrox is switched on, so that option
    // precedes -extract.
    const ToolResult r = run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                             {"-osirrox", "on", "-indev", m_drives[slot - 1] + "/disc.iso", "-extract", "/", out});
    if (r.exitCode != 0)
        qWarning("%s", qPrintable(r.output));
    return out;
}

// INDEX 01 positions of a CUE sheet, in frames of 1/75 s.
static QList<qint64> cueStarts(const QString& cue)
{
    QList<qint64> starts;
    static const QRegularExpression index("INDEX 01 (\\d+):(\\d+):(\\d+)");
    // Matches come in the order of the sheet, so the list index is the track number less one.
    for (auto it = index.globalMatch(cue); it.hasNext();) {
        const auto m = it.next();
        // Minutes, seconds and frames become one count: 01:02:03 gives (1 * 60 + 2) * 75 + 3 =
        // 4653 frames. A frame is also one sector of disc.bin, so the count can be used as a
        // position in that file.
        starts << (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 75 + m.captured(3).toLongLong();
    }
    return starts;
}

void TestBurning::audioCD()
{
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    // The files go straight into the list, without the panel or the search of a folder;
    // audioFormatsBurnAsFfmpegDecodesThem() covers those ways.
    m_app->mediaList().setFiles(
        {record(m_media + "/three.mp3"), record(m_media + "/five.wav"), record(m_media + "/two.m4a")});
    burn("Burn Audio CD");
    QVERIFY2(m_alerts.isEmpty(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + " " + m_alerts[0].informative));
    QVERIFY(m_app->jobs()->endWindow());
    // The watcher is a timer: it ran while the files were converted. The overall bar is the
    // whole job's share, in tenths of a percent, and it came to its end.
    QCOMPARE(m_overallMax, 1000);
    QCOMPARE(m_overallValue, 1000);
    // burn() pressed the button again in the middle of the conversion, and that press must have
    // had no effect.
    QVERIFY(!m_secondJobStarted);
    // The audio folder is empty once the completion window is up.
    QVERIFY(QDir(m_app->session().audioFolder).isEmpty());
    m_app->jobs()->closeEndWindow();

    const QString cue = QString::fromUtf8(readFile(m_drives[0] + "/disc.cue"));
    const QList<qint64> starts = cueStarts(cue);
    QCOMPARE(starts.size(), 3);
    QCOMPARE(cue.count("TRACK"), 3);
    // An audio sector has 2352 bytes. The last track has no following index, so the file's length
    // in sectors serves as its end.
    const qint64 binFrames = QFileInfo(m_drives[0] + "/disc.bin").size() / 2352;
    // A track runs from its own INDEX 01 to the next one.
    const QList<qint64> lengths{starts[1] - starts[0], starts[2] - starts[1], binFrames - starts[2]};
    // In the list's order: 3 s, 5 s, 2 s, each within a frame of its source, and at least the
    // four seconds of the shortest track a drive writes (shorter ones are padded with silence).
    // ffmpeg decodes the AAC of an M4A with its 1024 samples of encoder priming (23 ms), so that
    // track may be one frame longer still.
    const QList<double> sources{3.0, 5.0, 2.0};
    const QList<double> tolerance{1.0, 1.0, 2.0};
    // The 3 s and 2 s tones make 225 and 150 frames, so both must be padded to exactly 300 and get
    // no tolerance. The 5 s tone makes 375 frames and may be off by one.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(static_cast<double>(lengths[i]) - std::max(sources[i] * 75, 300.0)) <=
                     (sources[i] < 4 ? 0 : tolerance[i]),
                 qPrintable(QString("track %1: %2 frames").arg(i + 1).arg(lengths[i])));
    // The drive rewrites its medium file after a burn, and a closed disc shows that the burn was
    // carried through to the end.
    QVERIFY(readFile(m_drives[0] + "/medium").startsWith("CD-R closed"));
}

// The title typed into the Audio list and the album title typed above it are the disc's
// CD-TEXT, in disc.cue; the files keep their tags.
void TestBurning::titlesEditedInTheListGoOntoTheDisc()
{
    // FLAC keeps tags, and both files name the same artist and album. That gives the list an album
    // title to propose and the disc one performer.
    const QString morning =
        makeMedia(m_media + "/morning.flac", {"-f", "lavfi", "-i", "sine=d=1", "-metadata", "title=Morning",
                                              "-metadata", "artist=Ana", "-metadata", "album=Harbour Songs"});
    const QString evening =
        makeMedia(m_media + "/evening.flac", {"-f", "lavfi", "-i", "sine=d=1", "-metadata", "title=Evening",
                                              "-metadata", "artist=Ana", "-metadata", "album=Harbour Songs"});
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    m_app->mediaList().setFiles({record(morning), record(evening)});
    // Key presses reach an editor only in an active window, so this case has to show the window
    // and wait for its activation.
    m_app->mainWindow()->show();
    m_app->mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app->mainWindow()));

    QTableView* table = m_app->mainWindow()->audioTable();
    // The cast gives access to titleColumn(), so the click below finds the title even if the
    // columns are arranged differently.
    const auto* model = static_cast<const MediaFilesModel*>(table->model());
    // The click makes the title cell of the first row current; F2 then opens the editor on that
    // cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(model->index(0, model->titleColumn())).center());
    QTest::keyClick(table, Qt::Key_F2);
    // The editor has taken the focus. Without this check, the letters typed next could go to the
    // table itself.
    QVERIFY(QApplication::focusWidget() != table);
    QTest::keyClicks(QApplication::focusWidget(), "Dawn Chorus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return commits the title and closes the editor, and the focus may come back only after some
    // events, so the check is retried.
    QTRY_COMPARE(QApplication::focusWidget(), table);
    auto* album = m_app->mainWindow()->findChild<QLineEdit*>("editAlbumTitle");
    // Before any typing, the field already shows the album the two files share.
    QCOMPARE(album->text(), QString("Harbour Songs"));
    QTest::mouseClick(album, Qt::LeftButton);
    // Selecting the whole text first makes the typed title replace the old one. No Return follows,
    // so the burn has to take the field as it stands.
    QTest::keyClick(album, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(album, "Harbour Songs, Live");

    burn("Burn Audio CD");
    QVERIFY2(m_alerts.isEmpty(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + " " + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    m_app->mainWindow()->hide();
    const QString cue = QString::fromUtf8(readFile(m_drives[0] + "/disc.cue"));
    // The disc's own title and performer must stand directly before FILE, because in a CUE sheet
    // the same commands placed after TRACK belong to that track.
    QVERIFY2(cue.contains("\nTITLE \"Harbour Songs, Live\"\nPERFORMER \"Ana\"\nFILE"), qPrintable(cue));
    QVERIFY2(cue.contains("TRACK 01 AUDIO\n    TITLE \"Dawn Chorus\"\n    PERFORMER \"Ana\"\n"), qPrintable(cue));
    // The second track was not edited and keeps the title from its tags, which shows that the edit
    // reached one row.
    QVERIFY2(cue.contains("TRACK 02 AUDIO\n    TITLE \"Evening\"\n    PERFORMER \"Ana\"\n"), qPrintable(cue));
    // The file's own tags are as they were.
    const QJsonObject tags = probe(morning)["format"].toObject()["tags"].toObject();
    // The container may report its tag names in upper or lower case; the lower-case name is tried
    // when the other is missing.
    QCOMPARE(tags.value("TITLE").toString(tags.value("title").toString()), QString("Morning"));
    QCOMPARE(tags.value("ALBUM").toString(tags.value("album").toString()), QString("Harbour Songs"));
    // The typed titles leave with the list and do not reach the next case.
    m_app->lists()->clear(MainTab::Audio);
}

void TestBurning::titlesTooLongForCdTextAreRefused_data()
{
    QTest::addColumn<int>("secondTitle");
    QTest::addColumn<bool>("burns");
    // A block holds 255 packs, three of them its sizes: 252 of 12 bytes take the album's title
    // "X" and its zero (2 bytes) and two titles of 1510 letters and their zeros.
    QTest::newRow("at the limit") << 1510 << true;
    // One more letter makes 3025 bytes, one above the 252 * 12 = 3024 that fit. That takes a 253rd
    // text pack and, with the three size packs, the 256 that the alert reports.
    QTest::newRow("a letter over") << 1511 << false;
}

// Titles longer than CD-TEXT holds are said to be before the burn, not dropped by it; what
// fits is burnt in full.
void TestBurning::titlesTooLongForCdTextAreRefused()
{
    QFETCH(int, secondTitle);
    QFETCH(bool, burns);
    const QString one = makeTone(m_media + "/long-one.wav", 1.0);
    const QString two = makeTone(m_media + "/long-two.wav", 1.0);
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    MediaCompilation& list = m_app->mediaList();
    // The list is filled first, since the titles set below are addressed by row.
    list.setFiles({record(one), record(two)});
    list.setTrackTitle(0, QString(1510, 'a'));
    list.setTrackTitle(1, QString(secondTitle, 'b'));
    list.setAlbumTitle("X");
    burn("Burn Audio CD");
    if (burns) {
        QVERIFY2(m_alerts.isEmpty(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
        m_app->jobs()->closeEndWindow();
        // A stored pack has 18 bytes, 12 of them text, so a full block of 255 packs makes a file
        // of 4590 bytes.
        QCOMPARE(QFileInfo(m_drives[0] + "/disc.cdt").size(), 255 * 18);
        // The long title must be complete in the sheet, not cut to some shorter length.
        QVERIFY(readFile(m_drives[0] + "/disc.cue").contains(QString(secondTitle, 'b').toUtf8()));
    } else {
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].message, QString("The titles do not fit into the disc's CD-TEXT."));
        QVERIFY2(m_alerts[0].informative.startsWith("The titles and performers take 256 packs of CD-TEXT, 1 more"),
                 qPrintable(m_alerts[0].informative));
        // The refusal came before any writing, so the same disc can still be used once the titles
        // are shortened.
        QCOMPARE(readFile(m_drives[0] + "/medium").trimmed(), QByteArray("CD-R blank"));
    }
    list.clear();
}

void TestBurning::refusalsComeInTheirOrderAndChangeNothing()
{
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    // A file the job did not make. A refused job must leave the working folder alone, and this one
    // would vanish if the folder were emptied too early.
    const QString marker = writeFile(m_app->session().audioFolder + "/left-by-someone", "x");
    struct Case {
        QString medium;
        bool emptyList;
        QString refusal;
    };
    // The first row breaks two rules at once, an empty list and no disc, and so shows which is
    // tested first. The other rows have a file on the list and one thing wrong with the disc.
    const Case cases[] = {
        {"none", true, "No audio files on the list"},  // the list is tested before the drive
        {"none", false, "No disc"},
        {"CD-R closed", false, "Media not writable"},
        {"DVD+R blank", false, "Media not CD"},
    };
    for (const Case& c : cases) {
        insert(1, c.medium);
        m_app->mediaList().clear();
        if (!c.emptyList)
            m_app->mediaList().setFiles({record(m_media + "/two.m4a")});
        // Cleared in each round, so that the count of one below belongs to this medium.
        m_alerts.clear();
        m_app->mainWindow()->burnButton()->click();
        // The drive is asked off the window's thread; the refusal follows its answer.
        QTRY_COMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].message, c.refusal);
        QCOMPARE(m_alerts[0].buttons, QStringList{"Close"});
        // A refused job must stop before conversion starts, leaving neither a window nor a disc
        // file.
        QVERIFY(!m_app->jobs()->convertingWindow());
        QVERIFY(QFileInfo::exists(marker));
        QVERIFY(!QFileInfo::exists(m_drives[0] + "/disc.bin"));
    }
    // In debug mode a wrong kind is followed by the kind found and the job's warning code.
    m_app->mainWindow()->debugModeAction()->trigger();
    m_alerts.clear();
    // The last round left a DVD+R in the drive and a file on the list, so the same press now meets
    // the wrong kind of disc in debug mode.
    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE(m_alerts.size(), 2);
    QCOMPARE(m_alerts[1].message, QString("DVD"));
    QCOMPARE(m_alerts[1].informative, QString("Warning 0060."));
    m_app->mainWindow()->debugModeAction()->trigger();
    // Other cases require this folder to be empty after their jobs, so the marker must not stay.
    QFile::remove(marker);
}

// The bad file comes second, after a good one, so the job may already have converted audio to
// clear away when it stops.
void TestBurning::aFileThatCannotBeConvertedStopsTheJob()
{
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    const QString doomed = m_media + "/doomed.wav";
    // A copy is sacrificed, since five.wav is used by other cases.
    QFile::copy(m_media + "/five.wav", doomed);
    // The file is examined while it exists and deleted afterwards; a missing file could not have
    // been recorded at all.
    m_app->mediaList().setFiles({record(m_media + "/two.m4a"), record(doomed)});
    QFile::remove(doomed);
    burn("Burn Audio CD");
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(m_alerts.size(), 1);
    // The message names the file and the details give its full path, so that it can be found in a
    // long list.
    QVERIFY(m_alerts[0].message.contains("doomed.wav"));
    QVERIFY(m_alerts[0].informative.contains(doomed));
    // ffmpeg's own words on what went wrong, without its banner.
    QVERIFY2(m_alerts[0].informative.contains(doomed + ": No such file or directory"),
             qPrintable(m_alerts[0].informative));
    for (const char* banner : {"ffmpeg version", "configuration:", "libavutil"})
        QVERIFY2(!m_alerts[0].informative.contains(banner), qPrintable(m_alerts[0].informative));
    QVERIFY(!m_app->jobs()->convertingWindow());
    // Tracks converted before the failure must not stay behind for a later disc.
    QVERIFY(QDir(m_app->session().audioFolder).isEmpty());
    QVERIFY(!QFileInfo::exists(m_drives[0] + "/disc.bin"));
    // The controller is free again, so another burn can be started without restarting the
    // application.
    QVERIFY(!m_app->burning()->isBusy());
}

// Both ways into the list must end in the same disc: choosing the files one by one, and choosing
// the folder that holds them.
void TestBurning::audioFormatsBurnAsFfmpegDecodesThem_data()
{
    QTest::addColumn<bool>("throughFolder");
    QTest::newRow("through the panel") << false;
    QTest::newRow("through Add Folder") << true;
}

void TestBurning::audioFormatsBurnAsFfmpegDecodesThem()
{
    QFETCH(bool, throughFolder);
    struct Format {
        QString name;
        QStringList encoding;
    };
    // In natural name order, as Add Folder lists them; one extension in upper case.
    const QList<Format> formats{
        {"1 flac.flac", {"-c:a", "flac"}},     {"2 vorbis.ogg", {"-c:a", "libvorbis"}},
        {"3 opus.opus", {"-c:a", "libopus"}},  {"4 aiff.AIFF", {"-f", "aiff"}},
        {"5 wavpack.wv", {"-c:a", "wavpack"}},
    };
    // Each row has its own folder, so Add Folder finds exactly the five files made for it.
    const QString folder = makeDir(throughFolder ? "formats/folder" : "formats/panel");
    QList<QUrl> urls;
    // The tones run from 300 Hz and 4.0 s for the first file to 740 Hz and 5.48 s for the fifth.
    // None is shorter than the four-second minimum, so no track gets padding beyond its last
    // sector.
    for (qsizetype i = 0; i < formats.size(); ++i) {
        // Each of its own pitch and length, so that a track in another's place cannot match.
        const QString source =
            QString("sine=frequency=%1:sample_rate=44100:duration=%2").arg(300 + 110 * i).arg(4.0 + 0.37 * double(i));
        urls << QUrl::fromLocalFile(
            makeMedia(folder + "/" + formats[i].name,
                      QStringList{"-f", "lavfi", "-i", source, "-ac", "2"} + formats[i].encoding));
    }
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::AudioCD)->click();
    // The files are added to whatever the list holds, so it has to start empty.
    m_app->lists()->clear(MainTab::Audio);
    // Stands in for the file panel and returns the folder or the five files, depending on the row.
    setPanelHandler([&](const PanelRequest&) {
        return PanelResult{true, throughFolder ? QList<QUrl>{QUrl::fromLocalFile(folder)} : urls};
    });
    // The handler refers to locals of this function, and a failed check returns early. The guard
    // replaces it on each way out, before those locals are gone.
    const auto noMorePanels = qScopeGuard([] { setPanelHandler([](const PanelRequest&) { return PanelResult{}; }); });
    throughFolder ? m_app->adding()->addFolder(MainTab::Audio) : m_app->adding()->addFiles(MainTab::Audio);
    // Files are added in the background behind a progress window; the list is read once that
    // window is gone.
    QVERIFY(QTest::qWaitFor([this] { return !m_app->adding()->progressWindow(); }, 120000));
    QStringList listed;
    for (const MediaFile& f : m_app->mediaList().files())
        listed << f.fileName;
    QStringList names;
    for (const Format& f : formats)
        names << f.name;
    // Compares names and order together, so a skipped format, such as the one with the upper-case
    // extension, shows up as well as a wrong order.
    QCOMPARE(listed, names);
    QVERIFY(m_alerts.isEmpty());

    burn("Burn Audio CD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QByteArray bin = readFile(m_drives[0] + "/disc.bin");
    const QList<qint64> starts = cueStarts(QString::fromUtf8(readFile(m_drives[0] + "/disc.cue")));
    QCOMPARE(starts.size(), formats.size());
    for (qsizetype i = 0; i < formats.size(); ++i) {
        // ffmpeg's own decode of the source, in the samples of a CD.
        const QString decoded = home() + QString("/decoded-%1.raw").arg(i);
        // This decode uses the same ffmpeg program as the application and the format of CD audio:
        // 44100 samples a second, 16 bits, two channels.
        const ToolResult r =
            run(buildResources() + "/ffmpeg", {"-v", "error", "-y", "-i", urls[i].toLocalFile(), "-f", "s16le",
                                               "-acodec", "pcm_s16le", "-ar", "44100", "-ac", "2", decoded});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        const QByteArray expected = readFile(decoded);
        // More than three seconds of audio at 4 bytes per stereo sample. This keeps an empty or
        // broken decode from matching the track below by accident.
        QVERIFY(expected.size() > qint64(3) * 44100 * 4);
        // The CUE position is a sector number; times 2352 it is the byte where the track begins.
        const qint64 begin = starts[i] * 2352;
        const qint64 end = i + 1 < starts.size() ? starts[i + 1] * 2352 : bin.size();
        // The expected length is the decode rounded up to whole sectors. A decode of 4.37 s,
        // 770868 bytes, needs 328 sectors or 771456 bytes, so the track would end in 588 zero
        // bytes. A decode that fills its last sector exactly gets no silence.
        const QByteArray track = bin.mid(begin, end - begin);
        // The track holds the decode, then silence to the end of its last sector.
        QCOMPARE(track.size(), (expected.size() + 2351) / 2352 * 2352);
        QVERIFY2(track.left(expected.size()) == expected, qPrintable(formats[i].name));
        QVERIFY2(track.mid(expected.size()) == QByteArray(track.size() - expected.size(), '\0'),
                 qPrintable(formats[i].name));
    }
    QVERIFY(QDir(m_app->session().audioFolder).isEmpty());
}

// Covers three kinds of source at once: sound that must be encoded, an MP3 already, and a clip
// with a picture.
void TestBurning::mp3CD()
{
    insert(1, "CD-RW blank");
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::MP3CD)->click();
    m_app->mediaList().setFiles(
        {record(m_media + "/song.wav"), record(m_media + "/song.mp3"), record(m_media + "/clip.mp4")});
    burn("Burn MP3 CD");
    QVERIFY(m_app->jobs()->endWindow());
    m_app->jobs()->closeEndWindow();
    const QString disc = extractDisc(1);
    QStringList names = QDir(disc).entryList(QDir::Files);
    // A plain sort by character code puts "song 1.mp3" before "song.mp3", because a space comes
    // before a full stop. The expected list relies on that order.
    names.sort();
    // Two sources named "song" both arrive.
    QCOMPARE(names, (QStringList{"clip.mp3", "song 1.mp3", "song.mp3"}));
    // All three files must have the same form, including the one that was an MP3 before. ffprobe
    // reports sample rate and bit rate as text but channels as a number, hence the mixed
    // comparisons.
    for (const QString& n : names) {
        const QJsonObject info = probe(disc + "/" + n);
        const QJsonArray streams = info["streams"].toArray();
        QCOMPARE(streams.size(), 1);  // sound only, whatever the source held
        const QJsonObject a = streams[0].toObject();
        QCOMPARE(a["codec_name"].toString(), QString("mp3"));
        QCOMPARE(a["sample_rate"].toString(), QString("44100"));
        QCOMPARE(a["channels"].toInt(), 2);
        QCOMPARE(a["bit_rate"].toString(), QString("192000"));
    }
    QVERIFY(QDir(m_app->session().audioFolder).isEmpty());
}

// Opens the window twice: once to cancel changes and once to accept them. In between it looks at
// the session and at the stored settings, since the two must agree.
void TestBurning::videoSettingsWindow()
{
    m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    m_app->setVideoSettings({VideoStandard::Ntsc, VideoSound::Ac3});
    m_app->burning()->showVideoSettings();
    VideoSettingsDialog* w = m_app->burning()->videoSettingsWindow();
    QVERIFY(w && w->isVisible());
    // The window opens with the session's choices, and within each pair of buttons exactly one is
    // checked.
    QVERIFY(w->radioVideoNTSC->isChecked() && !w->radioVideoPal->isChecked());
    QVERIFY(w->radioAudioDolbyDigital->isChecked() && !w->radioAudioMPEG2->isChecked());
    w->radioVideoPal->click();
    w->radioAudioMPEG2->click();
    QVERIFY(!w->radioVideoNTSC->isChecked());
    // Both choices were changed in the window, and Cancel has to drop them: session and stored
    // value stay at NTSC, which is stored as "0".
    w->onCancel();
    QVERIFY(!m_app->burning()->videoSettingsWindow());
    QCOMPARE(m_app->session().video.standard, VideoStandard::Ntsc);
    QCOMPARE(Settings::readText(SettingsKeys::videoFormat), std::optional<QString>("0"));

    // Any stored value but "0" opens with PAL and MP2.
    m_app->setVideoSettings({videoStandardOf(QString()), videoSoundOf(QString("abc"))});
    m_app->burning()->showVideoSettings();
    // The window is fetched again, because the earlier pointer belongs to the one that was closed.
    w = m_app->burning()->videoSettingsWindow();
    QVERIFY(w->radioVideoPal->isChecked() && w->radioAudioMPEG2->isChecked());
    // Only the picture standard is changed, so OK has to store the new standard beside the sound
    // the window opened with.
    w->radioVideoNTSC->click();
    w->onOK();
    QVERIFY(!m_app->burning()->videoSettingsWindow());
    QCOMPARE(m_app->session().video.standard, VideoStandard::Ntsc);
    QCOMPARE(m_app->session().video.sound, VideoSound::Mpeg2Audio);
    QCOMPARE(Settings::readText(SettingsKeys::videoFormat), std::optional<QString>("0"));
    QCOMPARE(Settings::readText(SettingsKeys::audioFormat), std::optional<QString>("1"));
}

// The "format" column is the stored digit for both settings: "0" means NTSC with AC-3, "1" means
// PAL with MP2. Size, rate and audio are what ffprobe must report for the first clip.
void TestBurning::videoDVD_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("bluray");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("audio");
    QTest::newRow("NTSC with AC-3 on a DVD") << 2 << "DVD-R blank" << false << "0"
                                             << "720x480"
                                             << "30000/1001"
                                             << "ac3";
    QTest::newRow("PAL with MP2 on a DVD") << 2 << "DVD+RW blank" << false << "1"
                                           << "720x576"
                                           << "25/1"
                                           << "mp2";
    // A Blu-ray's file keeps its own size; 30 fps becomes the nearest Blu-ray rate.
    QTest::newRow("PAL with MP2 on a Blu-ray") << 3 << "BD-R blank" << true << "1"
                                               << "320x240"
                                               << "30000/1001"
                                               << "mp2";
}

// A Video DVD is DVD-Video, its titles the listed files in order, the busy window saying
// "Authoring" on the way; a Video Blu-ray holds the MPEG-2 files themselves.
void TestBurning::videoDVD()
{
    QFETCH(int, slot);
    QFETCH(QString, medium);
    QFETCH(bool, bluray);
    QFETCH(QString, format);
    QFETCH(QString, size);
    QFETCH(QString, rate);
    QFETCH(QString, audio);
    insert(slot, medium);
    m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    bluray ? m_app->mainWindow()->kindButton(DiscKindId::VideoBluray)->click()
           : m_app->mainWindow()->kindButton(DiscKindId::VideoDVD)->click();
    // One digit is read for the standard and for the sound, which is why the rows pair NTSC with
    // AC-3 and PAL with MP2.
    m_app->setVideoSettings({videoStandardOf(format), videoSoundOf(format)});
    m_app->mediaList().setFiles({record(m_media + "/clip.mp4"), record(m_media + "/clip.mov")});
    // Collects the phases shown by the busy window, adding a text when it differs from the last
    // one, so a phase that lasts many ticks appears once.
    QStringList shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        const BusyDialog* w = m_app->jobs()->busyWindow();
        if (w && (shown.isEmpty() || shown.last() != w->labelPhase->text()))
            shown << w->labelPhase->text();
    });
    watch.start(1);
    burn(bluray ? "Burn Video Blu-ray" : "Burn Video DVD");
    watch.stop();
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QString disc = extractDisc(slot);
    // clip.mp4 is first in the list and gets the plain name, so this file must have its 320x240
    // picture; clip.mov becomes "clip 1.mpg".
    QString stream = disc + "/clip.mpg";
    if (bluray) {
        QStringList names = QDir(disc).entryList(QDir::Files);
        names.sort();
        QCOMPARE(names, (QStringList{"clip 1.mpg", "clip.mpg"}));
    } else {
        QVERIFY2(shown.contains("Authoring"), qPrintable(shown.join(", ")));
        QCOMPARE(QDir(disc).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"AUDIO_TS", "VIDEO_TS"}));
        const DvdReading dvd = readDvd(m_drives[slot - 1] + "/disc.iso");
        QVERIFY2(dvd.read, qPrintable(dvd.output));
        QCOMPARE(dvd.titles.size(), 2);
        const QList<MediaFile>& files = m_app->mediaList().files();
        // Title i must last about as long as file i, which checks the order as well. The clips
        // last two seconds and one, and the tolerance is below one second, so swapped titles would
        // not pass.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(qAbs(dvd.titles[i].seconds - double(files[i].durationSeconds)) < 1.0,
                     qPrintable(QString("title %1 lasts %2 s").arg(i + 1).arg(dvd.titles[i].seconds)));
        QCOMPARE(dvd.titles[0].standard, QString(format == "0" ? "NTSC" : "PAL"));
        // The reader of the DVD structure calls this sound "mpeg1", while ffprobe calls the same
        // stream "mp2", so the expected name is translated.
        QCOMPARE(dvd.titles[0].audio, QStringList{audio == "mp2" ? "mpeg1" : audio});
        // The first VOB with content in the first title set, which holds the first listed clip.
        stream = disc + "/VIDEO_TS/VTS_01_1.VOB";
    }
    const QJsonObject info = probe(stream);
    QCOMPARE(info["format"].toObject()["format_name"].toString(), QString("mpeg"));  // a program stream
    // These flags keep the loop from passing when a stream is missing, because its checks apply
    // only to streams that are there.
    bool sawVideo = false, sawAudio = false;
    for (const auto& v : info["streams"].toArray()) {
        const QJsonObject s = v.toObject();
        // Streams of other types, such as the navigation data in a VOB, are passed over.
        if (s["codec_type"].toString() == "video") {
            sawVideo = true;
            QCOMPARE(s["codec_name"].toString(), QString("mpeg2video"));
            QCOMPARE(QString("%1x%2").arg(s["width"].toInt()).arg(s["height"].toInt()), size);
            QCOMPARE(s["r_frame_rate"].toString(), rate);
        } else if (s["codec_type"].toString() == "audio") {
            sawAudio = true;
            QCOMPARE(s["codec_name"].toString(), audio);
            QCOMPARE(s["sample_rate"].toString(), QString("48000"));
            QCOMPARE(s["channels"].toInt(), 2);
        }
    }
    QVERIFY(sawVideo && sawAudio);
    QVERIFY(QDir(m_app->session().videoFolder).isEmpty());
}

// The DVD is blank and writable, so its kind is the one thing wrong. Debug mode adds the second
// alert and stays on here; init() switches it off before the next case.
void TestBurning::videoBlurayRefusesADVD()
{
    insert(2, "DVD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::VideoBluray)->click();
    m_app->mediaList().setFiles({record(m_media + "/clip.mov")});
    m_app->mainWindow()->debugModeAction()->trigger();
    m_app->mainWindow()->burnButton()->click();
    QTRY_COMPARE(m_alerts.size(), 2);
    QCOMPARE(m_alerts[0].message, QString("Media not Blu-ray"));
    QCOMPARE(m_alerts[1].message, QString("DVD"));
    QCOMPARE(m_alerts[1].informative, QString("Warning 0090."));
}

// Makes a Data list entry from a folder as it is now. The folder must exist at this point, and a
// later change on disk does not alter the size in the entry.
static DataItem folderRecord(const QString& path)
{
    const quint64 bytes = folderSize(path);
    return {path, kilobytesOf(bytes), sizeText(bytes)};
}

void TestBurning::dataDVD()
{
    // Two different folders are both named "Photos", so a disc that merged them or kept one would
    // fail the comparisons below.
    const QString a = makeDir("sources/a/Photos"), b = makeDir("sources/b/Photos"), other = makeDir("sources/Other");
    writeFile(a + "/one.jpg", QByteArray(70000, 'a'));
    writeFile(a + "/deeper/two.jpg", QByteArray(1234, 'b'));
    writeFile(b + "/three.jpg", QByteArray(5000, 'c'));
    writeFile(other + "/notes ünïcode.txt", "notes");
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(a), folderRecord(b), folderRecord(other)});
    burn("Burn Data DVD");
    QVERIFY2(m_app->jobs()->endWindow(),
             m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].message + m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    QVERIFY(QDir(m_app->session().dataFolder).isEmpty());
    const QString disc = extractDisc(2);
    QCOMPARE(readFile(disc + "/Photos/one.jpg"), readFile(a + "/one.jpg"));
    QCOMPARE(readFile(disc + "/Photos/deeper/two.jpg"), readFile(a + "/deeper/two.jpg"));
    // The second "Photos" is placed inside a new folder "Photos 1" and keeps its own name there;
    // its contents are not mixed with the first.
    QCOMPARE(readFile(disc + "/Photos 1/Photos/three.jpg"), readFile(b + "/three.jpg"));
    QCOMPARE(readFile(disc + "/Other/notes ünïcode.txt"), QByteArray("notes"));
    // The listed folders themselves are untouched.
    QVERIFY(QFileInfo::exists(a + "/one.jpg"));
}

void TestBurning::aListedFolderThatIsGoneStopsTheJob()
{
    const QString kept = makeDir("sources/kept"), gone = makeDir("sources/gone");
    writeFile(kept + "/k", "k");
    writeFile(gone + "/g", "g");
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    // The entries are made while both folders exist. One is deleted before the burn, as if it had
    // been removed while the list was open.
    m_app->dataList().setFolders({folderRecord(kept), folderRecord(gone)});
    QDir(gone).removeRecursively();
    burn("Burn Data DVD");
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(m_alerts.size(), 1);
    QVERIFY(m_alerts[0].message.contains("gone"));
    // Neither the folder check nor the burn may leave a window open once the alert has been shown.
    QVERIFY(!m_app->burning()->folderCheckWindow());
    QVERIFY(QDir(m_app->session().dataFolder).isEmpty());
    QTest::qWait(300);  // no burn follows
    QVERIFY(!QFileInfo::exists(m_drives[1] + "/disc.iso"));
    QVERIFY(!m_app->jobs()->busyWindow());
}

void TestBurning::aBurnThatFailsShowsTheFailureBox()
{
    // A file that grows past what the CD holds once the list was found to fit, while the
    // options are asked: the burn refuses it. Sparse, it costs no disk space.
    const QString big = makeDir("sources/Big");
    QFile f(big + "/big.bin");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 500 million bytes fit on the blank CD, while the 750 million set later do not.
    QVERIFY(f.resize(500LL * 1000 * 1000));
    f.close();
    insert(1, "CD-R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataCD)->click();
    m_app->dataList().setFolders({folderRecord(big)});
    // The handler runs between the size check and the burn, the moment when the file has to grow.
    // Resizing works on the closed QFile through its name.
    BurnController::setOptionsHandler([&f](const BurnOptionsRequest& r) {
        f.resize(750LL * 1000 * 1000);
        return std::optional<BurnChoices>(r.initial);
    });
    burn("Burn Data CD");
    // The previous handler refers to the local file object, so the usual one returns before any
    // check below can leave the function.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    QVERIFY(!m_app->jobs()->endWindow());
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("The disc was not written."));
    QVERIFY(!m_alerts[0].informative.isEmpty());
    QVERIFY(!m_app->jobs()->busyWindow());
    QVERIFY(QDir(m_app->session().dataFolder).isEmpty());
    // A burn refused for its size must not spoil the disc, so the medium still counts as blank.
    QVERIFY(readFile(m_drives[0] + "/medium").startsWith("CD-R blank"));
}

void TestBurning::dataDiscsTakeTheListedFoldersAsTheyAre()
{
    // Nothing is copied into the working folder: the burner reads the listed folder itself,
    // and the window goes on meanwhile.
    const QString large = makeDir("sources/Large");
    {
        // The braces close the file before it is measured and listed; otherwise part of its data
        // could still be in Qt's buffer.
        QFile f(large + "/data.bin");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 300; ++i)
            f.write(chunk);
    }
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(large)});
    // Holds the highest number of entries seen at any tick, so a copy that was made and removed
    // again during the job can still be noticed.
    qint64 mostInWorkingFolder = 0;
    int ticksWhileBurning = 0;
    QTimer ticker;
    // The timer fires on the window's own thread. Its ticks show that this thread was not blocked,
    // and they also take the samples of the working folder.
    connect(&ticker, &QTimer::timeout, [&] {
        if (m_app->jobs()->busyWindow() || m_app->burning()->folderCheckWindow()) {
            ++ticksWhileBurning;
            mostInWorkingFolder = std::max<qint64>(
                mostInWorkingFolder, QDir(m_app->session().dataFolder)
                                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                         .size());
        }
    });
    ticker.start(10);
    burn("Burn Data DVD");
    QVERIFY2(m_app->jobs()->endWindow(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    QCOMPARE(mostInWorkingFolder, qint64(0));
    // Ticks are counted only while the check or busy window is up. The 300 MiB source gives the
    // job enough work for several intervals of 10 ms.
    QVERIFY2(ticksWhileBurning > 3, "the event loop must go on while the disc is written");
    // 300 blocks of 1 MiB are 314572800 bytes, and the file must arrive at that length.
    QCOMPARE(QFileInfo(extractDisc(2) + "/Large/data.bin").size(), 300LL << 20);
}

void TestBurning::dataDVDOntoADiscThatHoldsASession()
{
    // A DVD+R that another burn left open: the Data DVD adds a session, and the disc holds the
    // earlier session's files beside the new ones.
    const QString earlier = makeDir("sessions/first/Alpha");
    writeFile(earlier + "/a.txt", "from the first session");
    writeFile(m_drives[1] + "/medium", "DVD+R blank\n");
    // The first session is written by calling the drive utility directly, with the option that
    // leaves the disc open.
    const ToolResult first =
        run(buildResources() + "/drutil", {"burn", "-appendable", "-folders", earlier, "-drive", "2"});
    QVERIFY2(first.exitCode == 0, qPrintable(first.output));
    // insert() writes back the text the utility left and selects the drive again, so the
    // application sees the open disc.
    insert(2, QString::fromUtf8(readFile(m_drives[1] + "/medium")).trimmed());
    QCOMPARE(QString::fromUtf8(readFile(m_drives[1] + "/medium")).trimmed(), QString("DVD+R appendable"));

    // Beta is listed first and supplies the proposed disc name. The second folder has the same
    // name as the one already on the disc, so the new session must avoid that name too.
    const QString beta = makeDir("sessions/second/Beta"), alpha = makeDir("sessions/second/Alpha");
    writeFile(beta + "/b.txt", "from the second session");
    writeFile(alpha + "/a.txt", "another Alpha");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({folderRecord(beta), folderRecord(alpha)});
    // The sheet's proposed name, left as it is.
    QString shownName;
    // Keeps the proposed name for comparison and accepts the options unchanged.
    BurnController::setOptionsHandler([&shownName](const BurnOptionsRequest& r) {
        shownName = r.defaultDiscName;
        return std::optional<BurnChoices>(r.initial);
    });
    burn("Burn Data DVD");
    // shownName is a local, so the handler that writes to it is replaced before a failed check can
    // leave the function.
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    QVERIFY2(m_app->jobs()->endWindow(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    // The new session carries the name shown, not the first session's.
    QCOMPARE(shownName, QString("BETA"));
    // Reads the volume name from the image itself. The pattern allows for either spelling of "Id"
    // and for optional quotes around the name.
    const ToolResult pvd =
        run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", m_drives[1] + "/disc.iso", "-pvd_info"});
    QVERIFY2(QRegularExpression("Volume [Ii]d\\s*:\\s*'?BETA'?\\n").match(pvd.output).hasMatch(),
             qPrintable(pvd.output));

    const ToolResult toc = run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", m_drives[1] + "/disc.iso", "-toc"});
    // Two sessions show that the disc was extended; a single one would mean that it had been
    // written anew.
    QCOMPARE(toc.output.count(QRegularExpression("ISO session\\s*:")), 2);
    const QString disc = extractDisc(2);
    // The first Alpha must keep its own text, while the new one sits under "Alpha 1", the same
    // rule as for two equal names in one list.
    QCOMPARE(readFile(disc + "/Alpha/a.txt"), QByteArray("from the first session"));
    QCOMPARE(readFile(disc + "/Beta/b.txt"), QByteArray("from the second session"));
    QCOMPARE(readFile(disc + "/Alpha 1/Alpha/a.txt"), QByteArray("another Alpha"));
    // The second burn used the sheet's initial choices and closed the disc, unlike the first.
    QCOMPARE(QString::fromUtf8(readFile(m_drives[1] + "/medium")).trimmed(), QString("DVD+R closed"));
}

// Followed blindly, the link to the root would pull in the whole system, the link to the folder
// itself would have no end, and reading a FIFO without a writer would block.
void TestBurning::linksAndSpecialFilesInAListedFolder()
{
    // A link to the root, one to the folder itself and a FIFO: the size shown counts none of
    // them, the burn ends, and nothing of the system is on the disc.
    const QString listed = makeDir("sources/Odd");
    writeFile(listed + "/real.txt", QByteArray(1500, 'r'));
    QVERIFY(QFile::link("/", listed + "/root"));
    QVERIFY(QFile::link(listed, listed + "/itself"));
    QCOMPARE(::mkfifo(QFile::encodeName(listed + "/fifo").constData(), 0600), 0);
    const DataItem record = folderRecord(listed);
    // The 1500 bytes of real.txt alone come to 1 in whole kilobytes; anything counted through a
    // link would raise the figure.
    QCOMPARE(record.sizeInKilobytes, quint64(1));
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    m_app->dataList().setFolders({record});
    burn("Burn Data DVD");
    QVERIFY2(m_app->jobs()->endWindow(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
    m_app->jobs()->closeEndWindow();
    const QString disc = extractDisc(2);
    // Hidden entries are included, so a link stored as a dot file would be noticed too.
    QCOMPARE(QDir(disc + "/Odd").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"real.txt"}));
    QVERIFY(!QFileInfo::exists(disc + "/Odd/root/etc"));
}

void TestBurning::dataDVDsOntoAPseudoDrive()
{
    // The pseudo-drive shows as a DVD-RAM: the medium tests take it for a writable DVD, and two
    // Data DVDs in a row make two sessions of one image.
    m_app->mainWindow()->driveSlot(3)->trigger();
    QCOMPARE(m_app->drives()->currentDrive(), QString("4"));
    QVERIFY(!m_app->drives()->driveIsEmpty());
    QVERIFY(m_app->drives()->mediumIsWritable() && m_app->drives()->mediumIsRewritable());
    QCOMPARE(m_app->drives()->mediumKind(), QString("DVD"));
    const QString first = makeDir("pseudo/first/Letters"), second = makeDir("pseudo/second/Songs");
    writeFile(first + "/letter.txt", "dear");
    writeFile(second + "/song.txt", "la");
    // The same steps run twice on one image. The second round must add to it, so nothing removes
    // the image in between.
    for (const QString& folder : {first, second}) {
        m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
        m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
        m_app->dataList().setFolders({folderRecord(folder)});
        burn("Burn Data DVD");
        QVERIFY2(m_app->jobs()->endWindow(), m_alerts.isEmpty() ? "" : qPrintable(m_alerts[0].informative));
        m_app->jobs()->closeEndWindow();
    }
    const ToolResult toc = run(qEnvironmentVariable("TARNOVIX_XORRISO"), {"-indev", m_pseudoImage, "-toc"});
    QCOMPARE(toc.output.count(QRegularExpression("ISO session\\s*:")), 2);
    // extractDisc() knows only the drives with folders, so this image is unpacked here with the
    // same xorriso options.
    const QString out = makeDir("pseudo/extracted");
    const ToolResult x = run(qEnvironmentVariable("TARNOVIX_XORRISO"),
                             {"-osirrox", "on", "-indev", m_pseudoImage, "-extract", "/", out});
    QCOMPARE(x.exitCode, 0);
    // The first round's folder must still be readable beside the second's, which shows that the
    // later session carries the earlier tree on.
    QCOMPARE(readFile(out + "/Letters/letter.txt"), QByteArray("dear"));
    QCOMPARE(readFile(out + "/Songs/song.txt"), QByteArray("la"));
    // Goes back to drive 2, so that the pseudo-drive is not left selected for the cases that
    // follow.
    m_app->mainWindow()->driveSlot(1)->trigger();
}

// The rows cover singular and plural for folders and files, and the joining "and", which appears
// only when both are present.
void TestBurning::theSheetCountsFoldersAndFiles_data()
{
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("counted");
    QTest::newRow("one folder") << 1 << 0 << "1 folder";
    QTest::newRow("files alone") << 0 << 3 << "3 files";
    QTest::newRow("folders and a file") << 2 << 1 << "2 folders and 1 file";
    QTest::newRow("a folder and files") << 1 << 2 << "1 folder and 2 files";
}

// The options sheet's summary names what the Data list holds, each item as what it is.
void TestBurning::theSheetCountsFoldersAndFiles()
{
    QFETCH(int, folders);
    QFETCH(int, files);
    QFETCH(QString, counted);
    insert(2, "DVD+R blank");
    m_app->mainWindow()->tabAction(MainTab::Data)->trigger();
    m_app->mainWindow()->kindButton(DiscKindId::DataDVD)->click();
    // The row's name is part of the path, so folders and files from one row are not found in
    // another.
    const QString root = makeDir(QString("counted/") + QTest::currentDataTag());
    QList<DataItem> list;
    for (int i = 0; i < folders; ++i) {
        const QString folder = makeDir(QString("%1/Folder%2").arg(root).arg(i));
        writeFile(folder + "/inside.txt", "x");
        list << folderRecord(folder);
    }
    for (int i = 0; i < files; ++i) {
        const QString file = writeFile(QString("%1/file%2.txt").arg(root).arg(i), "y");
        // The last value marks the entry as a file; folderRecord() leaves it at its default for
        // folders. One byte is less than a kilobyte, hence the 0.
        list << DataItem{file, 0, sizeText(1), true};
    }
    m_app->dataList().setFolders(list);
    QString summary;
    // Returning no choices cancels the sheet. The case needs only its summary and writes no disc.
    BurnController::setOptionsHandler([&summary](const BurnOptionsRequest& r) {
        summary = r.summary;
        return std::optional<BurnChoices>();
    });
    // Starts the job without the button, and without burn(), which would wait for an end window or
    // an alert that a cancelled sheet need not bring.
    m_app->burning()->burnKind(DiscKindId::DataDVD);
    // The list is measured on a worker before the sheet comes.
    QTRY_VERIFY_WITH_TIMEOUT(!summary.isEmpty(), 20000);
    BurnController::setOptionsHandler(
        [](const BurnOptionsRequest& r) { return std::optional<BurnChoices>(r.initial); });
    // For two folders and one file the summary starts "Data DVD, 2 folders and 1 file, ". The
    // comma after the count makes sure that nothing else was added to it.
    QVERIFY2(summary.startsWith("Data DVD, " + counted + ", "), qPrintable(summary));
    // A cancelled job must release the controller, or the next burn could not start.
    QTRY_VERIFY(!m_app->burning()->isBusy());
}

// Creates the QApplication that the widgets need and runs the cases. The moc output is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBurning)
#include "tst_burning.moc"
