// The preview player on Qt Multimedia's real backend, offscreen, with files made by ffmpeg's
// lavfi. The Play commands run the window application-modally; those tests drive it from a
// timer while its modal run goes on. The window's own behaviour is tested on a window shown
// without blocking (show()), which is all the modal run adds to it.

#include "gui/dialogs/ColorsDialog.h"
#include "support/WholeApplication.h"
#include "gui/dialogs/NewDiscDialog.h"
#include "gui/controller/ThemeController.h"
#include "core/tools/ResourcePaths.h"
#include "gui/player/PreviewPlayer.h"
#include "gui/dialogs/Alert.h"

#include "support/TabQuestion.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMessageBox>
#include <QTabBar>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtTest>

#include <functional>

using namespace testsupport;

namespace {
const QStringList kVideo2s{"-f", "lavfi",    "-i",       "testsrc=d=2:s=320x240:r=25", "-f", "lavfi",
                           "-i", "sine=d=2", "-shortest"};
const QStringList kVideo20s{"-f", "lavfi",     "-i",       "testsrc=d=20:s=320x240:r=25", "-f", "lavfi",
                            "-i", "sine=d=20", "-shortest"};

MediaFile record(const QString& path)
{
    MediaFile f;
    f.fileUrl = QUrl::fromLocalFile(path);
    f.filePath = path;
    f.folderPath = QFileInfo(path).absolutePath();
    f.fileName = QFileInfo(path).fileName();
    f.fileExtension = QFileInfo(path).suffix();
    return f;
}

bool isShown(const QWidget* w) { return w && w->isVisible(); }

// Clicks a widget of the main window as the window system delivers a click: to its window, where
// a modal window still up would stop it.
void clickThroughWindow(QWidget* w)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}
}  // namespace

class TestPreviewPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void noFileSelectedGivesTheBox_data();
    void noFileSelectedGivesTheBox();
    void playsTheLastSelectedRow_data();
    void playsTheLastSelectedRow();
    void opensEveryKindThatIsListed_data();
    void opensEveryKindThatIsListed();
    void filesThatCannotBePlayed_data();
    void filesThatCannotBePlayed();
    void ratesOfTheButtonsOnTheBackend();
    void playWhileFastForwardingPlaysAtOne();
    void rewindingStopsAtTheStart();
    void rewindingFromTheEndStartsThere();
    void playAtTheEndStartsAgainAtZero_data();
    void playAtTheEndStartsAgainAtZero();
    void timeSliderFollowsAndSeeks();
    void volumeControl();
    void closingWhilePlayingStopsThePlayer();
    void everyWindowOpensAfterEscapeOnThePlayer();

private:
    std::unique_ptr<Application> m_app;
    QList<AlertRequest> m_alerts;
    QString m_tone20s;
    QString m_video2s;
    QString m_video20s;

    std::unique_ptr<PreviewPlayer> open(const QString& path)
    {
        auto doc = std::make_unique<PreviewPlayer>();
        doc->setFileUrl(QUrl::fromLocalFile(path));
        doc->loadWindow();
        doc->show();
        return doc;
    }
    static bool waitReady(const PreviewPlayer& doc)
    {
        return QTest::qWaitFor([&] { return doc.playPauseButton->isEnabled(); }, 15000);
    }
    void list(const QStringList& paths, bool videoTab)
    {
        if (videoTab)
            m_app->mainWindow()->tabAction(MainTab::Video)->trigger();
        else
            m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
        QList<MediaFile> files;
        for (const QString& p : paths)
            files << record(p);
        m_app->mediaList().setFiles(files);
    }
    // Runs a Play command; body gets the player window while its modal run goes on, and the
    // window is closed after it. Returns the file the window played, empty if none opened.
    QUrl runPlayCommand(bool videoTab, const std::function<void(PreviewPlayer*)>& body = {})
    {
        QUrl played;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* doc = qobject_cast<PreviewPlayer*>(QApplication::activeModalWidget());
            if (!doc)
                return;
            poll.stop();
            QPointer<PreviewPlayer> guard(doc);
            played = doc->fileUrl();
            if (body)
                body(doc);
            if (guard && guard->isVisible())
                guard->close();
        });
        poll.start();
        if (videoTab)
            m_app->lists()->playSelected(MainTab::Video);
        else
            m_app->lists()->playSelected(MainTab::Audio);
        return played;
    }
};

void TestPreviewPlayer::initTestCase()
{
    setResourceFolder(buildResources());
    qputenv("TARNOVIX_VIRTUAL_DRIVES", makeDir("drives/none").toUtf8());
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    m_app = std::make_unique<Application>();
    m_app->startUp();

    if (QMediaDevices::audioOutputs().isEmpty())
        qInfo("This platform has no audio output: the backend plays to its own clock without a "
              "device, so what is heard is not checked; the player's state, rate and position are.");

    m_tone20s = makeTone("media/tone20.wav", 20);
    m_video2s = makeMedia("media/clip2.mp4", kVideo2s + QStringList{"-c:v", "mpeg4", "-c:a", "aac"});
    m_video20s = makeMedia("media/clip20.mp4", kVideo20s + QStringList{"-c:v", "mpeg4", "-c:a", "aac"});
}

void TestPreviewPlayer::init() { m_alerts.clear(); }

void TestPreviewPlayer::cleanupTestCase() { m_app.reset(); }

void TestPreviewPlayer::noFileSelectedGivesTheBox_data()
{
    QTest::addColumn<bool>("videoTab");
    QTest::addColumn<int>("files");
    QTest::newRow("audio, empty list") << false << 0;
    QTest::newRow("audio, rows but none selected") << false << 2;
    QTest::newRow("video, empty list") << true << 0;
    QTest::newRow("video, rows but none selected") << true << 2;
}

void TestPreviewPlayer::noFileSelectedGivesTheBox()
{
    QFETCH(bool, videoTab);
    QFETCH(int, files);
    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths << m_tone20s;
    list(paths, videoTab);
    QTableView* table = videoTab ? m_app->mainWindow()->videoTable() : m_app->mainWindow()->audioTable();
    table->clearSelection();

    QVERIFY(runPlayCommand(videoTab).isEmpty());
    QCOMPARE(m_alerts.size(), 1);
    QCOMPARE(m_alerts[0].message, QString("There is no file selected."));
    QCOMPARE(m_alerts[0].informative, QString("There is no file selected."));
    QCOMPARE(m_alerts[0].buttons, QStringList{"Close"});
}

void TestPreviewPlayer::playsTheLastSelectedRow_data()
{
    QTest::addColumn<bool>("videoTab");
    QTest::addColumn<QList<int>>("selectedInOrder");
    QTest::addColumn<int>("current");  // -1: the last one selected
    QTest::addColumn<int>("played");
    QTest::newRow("one row") << false << QList<int>{1} << -1 << 1;
    QTest::newRow("0 then 2") << false << QList<int>{0, 2} << -1 << 2;
    QTest::newRow("2 then 0: the last selected, not the highest") << false << QList<int>{2, 0} << -1 << 0;
    QTest::newRow("current row taken out of the selection") << false << QList<int>{2, 0} << 1 << 0;
    QTest::newRow("video tab, 1 then 0") << true << QList<int>{1, 0} << -1 << 0;
}

void TestPreviewPlayer::playsTheLastSelectedRow()
{
    QFETCH(bool, videoTab);
    QFETCH(QList<int>, selectedInOrder);
    QFETCH(int, current);
    QFETCH(int, played);
    const QStringList files{makeTone("rows/zero.wav", 1), makeTone("rows/one.wav", 1), makeTone("rows/two.wav", 1)};
    list(files, videoTab);
    QTableView* table = videoTab ? m_app->mainWindow()->videoTable() : m_app->mainWindow()->audioTable();
    QItemSelectionModel* selection = table->selectionModel();
    selection->clearSelection();
    for (int row : selectedInOrder)
        selection->setCurrentIndex(table->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current >= 0)
        selection->setCurrentIndex(table->model()->index(current, 0), QItemSelectionModel::NoUpdate);

    bool modal = false;
    bool onTheMainWindow = false;
    const QUrl url = runPlayCommand(videoTab, [&](PreviewPlayer* doc) {
        modal = doc->windowModality() == Qt::ApplicationModal;
        onTheMainWindow = doc->parentWidget() == m_app->mainWindow();
    });
    QCOMPARE(url, QUrl::fromLocalFile(files[played]));
    QVERIFY(modal);
    QVERIFY(onTheMainWindow);
    QVERIFY(m_alerts.isEmpty());
    // The modal run is over and the window gone: the main window has its input back.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_app->mainWindow()->findChildren<PreviewPlayer*>().isEmpty());
}

void TestPreviewPlayer::opensEveryKindThatIsListed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("ffmpegArgs");
    QTest::addColumn<bool>("video");
    const QStringList tone{"-f", "lavfi", "-i", "sine=d=2"};
    QTest::newRow("mp3") << "kinds/tone.mp3" << tone << false;
    QTest::newRow("m4a") << "kinds/tone.m4a" << tone + QStringList{"-c:a", "aac"} << false;
    QTest::newRow("wav") << "kinds/tone.wav" << tone << false;
    QTest::newRow("mp4") << "kinds/clip.mp4" << kVideo2s + QStringList{"-c:v", "mpeg4", "-c:a", "aac"} << true;
    QTest::newRow("mov") << "kinds/clip.mov" << kVideo2s + QStringList{"-c:v", "mpeg4", "-c:a", "aac"} << true;
    QTest::newRow("avi") << "kinds/clip.avi" << kVideo2s + QStringList{"-c:v", "mpeg4", "-c:a", "libmp3lame"} << true;
    QTest::newRow("mpeg") << "kinds/clip.mpeg" << kVideo2s + QStringList{"-c:v", "mpeg1video", "-c:a", "mp2"} << true;
    QTest::newRow("DVD mpg") << "kinds/dvd.mpg"
                             << kVideo2s + QStringList{"-c:v", "mpeg2video", "-c:a", "ac3", "-f", "dvd"} << true;
}

void TestPreviewPlayer::opensEveryKindThatIsListed()
{
    QFETCH(QString, name);
    QFETCH(QStringList, ffmpegArgs);
    QFETCH(bool, video);
    auto doc = open(makeMedia(name, ffmpegArgs));

    // Opening: the busy indicator turns and the buttons wait for the file.
    QVERIFY(isShown(doc->loadingSpinner));
    QVERIFY(!doc->playPauseButton->isEnabled());
    QVERIFY(!doc->fastForwardButton->isEnabled());
    QVERIFY(!doc->rewindButton->isEnabled());

    QVERIFY2(waitReady(*doc), name.endsWith("mpg") || name.endsWith("mpeg")
                                  ? "MPEG program streams need GStreamer's mpegpsdemux (gstreamer1.0-plugins-bad)"
                                  : "the file never became ready");
    QVERIFY(m_alerts.isEmpty());
    QVERIFY(doc->fastForwardButton->isEnabled());
    QVERIFY(doc->rewindButton->isEnabled());
    QVERIFY(!isShown(doc->unplayableLabel));
    QVERIFY(doc->duration() > 1.5);
    QCOMPARE(doc->timeSlider->maximum(), int(doc->player->duration()));
    // Ready and paused: nothing plays before the user asks.
    QCOMPARE(doc->rate(), 0.0);
    QCOMPARE(doc->playPauseButton->text(), QString("Play"));
    QVERIFY(doc->player->playbackState() != QMediaPlayer::PlayingState);

    if (video) {
        QVERIFY(!isShown(doc->noVideoLabel));
        QVERIFY(doc->playerLayer);
        // The picture shows with its first frame, and the busy indicator stops then.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(doc->playerLayer), 15000);
        QVERIFY(!isShown(doc->loadingSpinner));
        // The offscreen platform draws no video window, so the picture is read where the
        // surface receives it: the test pattern, not a black frame.
        const QImage picture = doc->playerLayer->videoSink()->videoFrame().toImage();
        QCOMPARE(picture.size(), QSize(320, 240));
        int coloured = 0;
        for (int x = 0; x < picture.width(); x += 8)
            coloured += qGray(picture.pixel(x, picture.height() / 4)) > 40 ? 1 : 0;
        QVERIFY2(coloured > picture.width() / 16, "the first frame is black");
    } else {
        // Sound alone: the busy indicator stopped at once, no picture is made.
        QVERIFY(isShown(doc->noVideoLabel));
        QVERIFY(!isShown(doc->loadingSpinner));
        QVERIFY(!doc->playerLayer);
    }
}

void TestPreviewPlayer::filesThatCannotBePlayed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("failureBox");
    QTest::newRow("text file named .mp3") << writeFile(home() + "/bad/notes.mp3", "These are not sounds.\n") << true;
    QTest::newRow("file gone since it was listed") << home() + "/bad/gone.wav" << true;
    // A container with subtitles alone opens fine, but holds nothing to play.
    makeDir("bad");
    writeFile(home() + "/bad/lines.srt", "1\n00:00:00,000 --> 00:00:01,500\nHello\n\n");
    QTest::newRow("neither sound nor picture")
        << makeMedia("bad/subtitles.mkv", {"-i", home() + "/bad/lines.srt"}) << false;
}

void TestPreviewPlayer::filesThatCannotBePlayed()
{
    QFETCH(QString, path);
    QFETCH(bool, failureBox);
    auto doc = open(path);
    QTRY_VERIFY_WITH_TIMEOUT(!isShown(doc->loadingSpinner), 15000);
    // The backend reports a failure in more than one signal; let them all arrive.
    QTest::qWait(300);

    if (failureBox) {
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts[0].message, QString("Video could not be played."));
        QCOMPARE(m_alerts[0].informative, QString("Video could not be played."));
        QCOMPARE(m_alerts[0].buttons, QStringList{"Close"});
        QVERIFY(!isShown(doc->unplayableLabel));
    } else {
        QVERIFY(m_alerts.isEmpty());
        QVERIFY(isShown(doc->unplayableLabel));
    }
    QVERIFY(!isShown(doc->noVideoLabel));
    QVERIFY(!doc->playerLayer);
    QVERIFY(!doc->playPauseButton->isEnabled());
    QVERIFY(!doc->fastForwardButton->isEnabled());
    QVERIFY(!doc->rewindButton->isEnabled());
    // The window stays open until the user closes it.
    QVERIFY(doc->isVisible());
    doc->close();
    QVERIFY(!doc->isVisible());
}

void TestPreviewPlayer::ratesOfTheButtonsOnTheBackend()
{
    auto doc = open(m_video20s);
    QVERIFY(waitReady(*doc));

    for (double expected : {2.0, 4.0, 6.0}) {
        doc->fastForwardButton->click();
        QCOMPARE(doc->rate(), expected);
        QCOMPARE(doc->player->playbackRate(), expected);
        QCOMPARE(doc->playPauseButton->text(), QString("Play"));
    }
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(doc->rate(), 6.0);

    // Far from the start, so that rewinding has room for all three presses.
    doc->setCurrentTime(15.0);
    for (double expected : {-2.0, -4.0, -6.0}) {
        doc->rewindButton->click();
        QCOMPARE(doc->rate(), expected);
        QCOMPARE(doc->playPauseButton->text(), QString("Play"));
        // The backend plays forwards only: it is paused, and the position moves back by steps.
        QVERIFY(doc->player->playbackState() != QMediaPlayer::PlayingState);
    }
    const qint64 from = doc->player->position();
    QTRY_VERIFY(doc->player->position() < from);
    QVERIFY(doc->player->playbackState() != QMediaPlayer::PlayingState);
    QCOMPARE(doc->rate(), -6.0);

    doc->playPauseButton->click();
    QCOMPARE(doc->rate(), 1.0);
    QCOMPARE(doc->player->playbackRate(), 1.0);
    QCOMPARE(doc->playPauseButton->text(), QString("Pause"));
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);
    // No stepping goes on under plain playback.
    const qint64 playingFrom = doc->player->position();
    QTRY_VERIFY(doc->player->position() > playingFrom);
}

void TestPreviewPlayer::playWhileFastForwardingPlaysAtOne()
{
    auto doc = open(m_tone20s);
    QVERIFY(waitReady(*doc));
    doc->fastForwardButton->click();
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(doc->playPauseButton->text(), QString("Play"));

    doc->playPauseButton->click();
    QCOMPARE(doc->rate(), 1.0);
    QCOMPARE(doc->player->playbackRate(), 1.0);
    QCOMPARE(doc->playPauseButton->text(), QString("Pause"));
    QCOMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);

    doc->playPauseButton->click();
    QCOMPARE(doc->rate(), 0.0);
    QCOMPARE(doc->playPauseButton->text(), QString("Play"));
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PausedState);
}

void TestPreviewPlayer::rewindingStopsAtTheStart()
{
    auto doc = open(m_video2s);
    QVERIFY(waitReady(*doc));
    doc->setCurrentTime(0.5);
    doc->rewindButton->click();
    QCOMPARE(doc->rate(), -2.0);
    // At the start rewinding ends by itself, paused, as a player that reaches it backwards.
    QTRY_COMPARE(doc->rate(), 0.0);
    QCOMPARE(doc->player->position(), qint64(0));
    QCOMPARE(doc->timeSlider->value(), 0);
    QCOMPARE(doc->playPauseButton->text(), QString("Play"));
    QVERIFY(doc->player->playbackState() != QMediaPlayer::PlayingState);
}

void TestPreviewPlayer::rewindingFromTheEndStartsThere()
{
    auto doc = open(m_video2s);
    QVERIFY(waitReady(*doc));
    doc->setCurrentTime(doc->duration() - 0.3);
    doc->playPauseButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(doc->player->mediaStatus(), QMediaPlayer::EndOfMedia, 15000);

    // Pausing an ended backend would take it to the start; rewinding must begin at the end.
    doc->rewindButton->click();
    QCOMPARE(doc->rate(), -2.0);
    QVERIFY2(doc->player->position() > qint64(doc->duration() * 1000) / 2,
             qPrintable(QString::number(doc->player->position())));
}

void TestPreviewPlayer::playAtTheEndStartsAgainAtZero_data()
{
    QTest::addColumn<bool>("playedThrough");
    // The backend's own end, where it has stopped by itself.
    QTest::newRow("played to the end") << true;
    // Paused with the slider at the very end: the backend has not ended, and playing on would
    // end at once.
    QTest::newRow("slider moved to the end") << false;
}

void TestPreviewPlayer::playAtTheEndStartsAgainAtZero()
{
    QFETCH(bool, playedThrough);
    auto doc = open(m_video2s);
    QVERIFY(waitReady(*doc));
    if (playedThrough) {
        doc->setCurrentTime(doc->duration() - 0.3);
        doc->playPauseButton->click();
        QCOMPARE(doc->playPauseButton->text(), QString("Pause"));
        QTRY_COMPARE_WITH_TIMEOUT(doc->player->mediaStatus(), QMediaPlayer::EndOfMedia, 15000);
        // The end stops playback: the rate falls to 0, the buttons stay usable.
        QCOMPARE(doc->rate(), 0.0);
        QCOMPARE(doc->playPauseButton->text(), QString("Play"));
        QVERIFY(doc->playPauseButton->isEnabled());
    } else {
        doc->timeSlider->setValue(doc->timeSlider->maximum());
        QTRY_COMPARE(doc->player->position(), doc->player->duration());
        QCOMPARE(doc->currentTime(), doc->duration());
    }

    doc->playPauseButton->click();
    QVERIFY2(doc->currentTime() < doc->duration() / 2, qPrintable(QString::number(doc->currentTime())));
    QCOMPARE(doc->rate(), 1.0);
    QCOMPARE(doc->playPauseButton->text(), QString("Pause"));
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY(doc->player->mediaStatus() != QMediaPlayer::EndOfMedia);
}

void TestPreviewPlayer::timeSliderFollowsAndSeeks()
{
    auto doc = open(m_tone20s);
    QVERIFY(waitReady(*doc));
    QCOMPARE(doc->timeSlider->maximum(), int(doc->player->duration()));

    // Moving the slider seeks.
    doc->timeSlider->setValue(5000);
    QTRY_COMPARE(doc->player->position(), qint64(5000));
    QCOMPARE(doc->currentTime(), 5.0);

    // Playing moves the slider with the position.
    doc->playPauseButton->click();
    QTRY_VERIFY(doc->timeSlider->value() > 5000);
    doc->playPauseButton->click();
    QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PausedState);
    QTRY_COMPARE(qint64(doc->timeSlider->value()), doc->player->position());

    // Seeking from code moves the slider too.
    doc->setCurrentTime(2.0);
    QCOMPARE(doc->timeSlider->value(), 2000);
}

void TestPreviewPlayer::volumeControl()
{
    auto doc = open(m_tone20s);
    QVERIFY(waitReady(*doc));
    doc->volumeSlider->setValue(30);
    QCOMPARE(qRound(doc->volume() * 100), 30);
    QCOMPARE(qRound(doc->player->audioOutput()->volume() * 100), 30);
    doc->setVolume(0.8f);
    QCOMPARE(doc->volumeSlider->value(), 80);
    QCOMPARE(qRound(doc->player->audioOutput()->volume() * 100), 80);
}

void TestPreviewPlayer::closingWhilePlayingStopsThePlayer()
{
    list({m_tone20s}, false);
    m_app->mainWindow()->audioTable()->selectRow(0);

    QPointer<QMediaPlayer> player;
    bool stoppedAtOnce = false;
    bool callbackRemoved = false;
    bool observationsRemoved = false;
    const QUrl url = runPlayCommand(false, [&](PreviewPlayer* doc) {
        QVERIFY(waitReady(*doc));
        doc->playPauseButton->click();
        QTRY_COMPARE(doc->player->playbackState(), QMediaPlayer::PlayingState);
        player = doc->player.get();

        doc->close();
        stoppedAtOnce = player->playbackState() != QMediaPlayer::PlayingState;
        callbackRemoved = !doc->timeObserverToken;
        // Nothing the player does reaches the closed window any more.
        player->play();
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);
        observationsRemoved = doc->rate() == 0.0 && doc->playPauseButton->text() == "Play";
    });
    QCOMPARE(url, QUrl::fromLocalFile(m_tone20s));
    QVERIFY(stoppedAtOnce);
    QVERIFY(callbackRemoved);
    QVERIFY(observationsRemoved);
    // The window and its player are gone, and the main window has its input back.
    QVERIFY(player.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_app->mainWindow()->isEnabled());
    QVERIFY(m_alerts.isEmpty());
}

void TestPreviewPlayer::everyWindowOpensAfterEscapeOnThePlayer()
{
    list({m_tone20s}, false);
    m_app->mainWindow()->audioTable()->selectRow(0);
    bool closedByEscape = false;
    runPlayCommand(false, [&](PreviewPlayer* doc) {
        QVERIFY(waitReady(*doc));
        doc->playPauseButton->click();
        QTest::keyClick(doc->windowHandle(), Qt::Key_Escape);
        closedByEscape = !doc->isVisible();
    });
    QVERIFY(closedByEscape);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Each window is opened as the user opens it, with a click on the main window, and closed
    // with Escape.
    clickThroughWindow(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Audio_New_Disc"));
    QVERIFY(isShown(m_app->tabs()->newDiscWindow()));
    QVERIFY(QTest::qWaitForWindowExposed(m_app->tabs()->newDiscWindow()));
    QTest::keyClick(m_app->tabs()->newDiscWindow()->windowHandle(), Qt::Key_Escape);
    QVERIFY(!m_app->tabs()->newDiscWindow());

    QTabBar* tabs = m_app->mainWindow()->tabs()->tabBar();
    QTest::mouseClick(m_app->mainWindow()->windowHandle(), Qt::LeftButton, {},
                      tabs->mapTo(m_app->mainWindow(), tabs->tabRect(4).center()));
    QCOMPARE(m_app->mainWindow()->tabs()->currentIndex(), 4);
    clickThroughWindow(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Tools_Colors"));
    QVERIFY(isShown(m_app->theme()->colourSheet()));
    QVERIFY(QTest::qWaitForWindowExposed(m_app->theme()->colourSheet()));
    QTest::keyClick(m_app->theme()->colourSheet()->windowHandle(), Qt::Key_Escape);
    QVERIFY(!m_app->theme()->colourSheet());

    // Disc Information's box, a real one, for a disc in the drive.
    const QString drive = home() + "/drives/none";
    writeFile(drive + "/medium", "CD-RW closed\n");
    setAlertHandler({});
    QString boxText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        poll.stop();
        boxText = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    poll.start(20);
    clickThroughWindow(m_app->mainWindow()->findChild<QToolButton*>("toolbar_btn_Tools_Disc_Info"));
    // The drive is asked on a worker; the box comes from the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(boxText, QString("Disc Information"), 30000);
    poll.stop();
    setAlertHandler([this](const AlertRequest& r) {
        if (isTabQuestion(r))
            return 1;
        m_alerts << r;
        return 0;
    });
    QFile::remove(drive + "/medium");
    QCOMPARE(boxText, QString("Disc Information"));
    m_app->mainWindow()->tabAction(MainTab::Audio)->trigger();
}

QTEST_MAIN(TestPreviewPlayer)
#include "tst_preview_player.moc"
