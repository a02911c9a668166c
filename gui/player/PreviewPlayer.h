#pragma once
// The preview player: one listed file, played in a small window of its own. The Play commands
// run it application-modally with exec(); the window can as well be shown without blocking
// (show()), which is how the tests drive it.

#include "gui/player/PlaybackRates.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <memory>

class QAudioOutput;
class QVideoWidget;
class QVideoFrame;

namespace Ui {
class PreviewPlayer;
}

class PreviewPlayer : public QDialog {
    Q_OBJECT
public:
    explicit PreviewPlayer(QWidget* parent = nullptr);
    ~PreviewPlayer() override;

    const QUrl& fileUrl() const { return m_fileUrl; }
    void setFileUrl(const QUrl& url) { m_fileUrl = url; }

    // Builds the player for fileUrl and starts opening the file (once; set the URL first).
    void loadWindow();

    std::unique_ptr<QMediaPlayer> player;
    // The picture, over playerView; only for a file with a video track. The widget tree owns it.
    QPointer<QVideoWidget> playerLayer;
    QPointer<QProgressBar> loadingSpinner;
    QPointer<QLabel> unplayableLabel;
    QPointer<QLabel> noVideoLabel;
    QPointer<QWidget> playerView;
    QPointer<QPushButton> playPauseButton;
    QPointer<QPushButton> fastForwardButton;
    QPointer<QPushButton> rewindButton;
    QPointer<QSlider> timeSlider;  // in milliseconds, 0 to the duration
    // The periodic update of the time slider, every 0.1 second while the window is open; held so
    // that closing can remove it.
    std::unique_ptr<QTimer> timeObserverToken;
    QPointer<QSlider> volumeSlider;  // 0 to 100

    // In seconds. Setting the time seeks the player there.
    double currentTime() const;
    void setCurrentTime(double seconds);
    // 0.0 until the file is ready to play.
    double duration() const;
    float volume() const;
    void setVolume(float volume);
    // The rate as the user sees it (see PlaybackRate); the backend only ever plays forwards.
    double rate() const { return m_rate.value(); }

    // Button actions.
    void playPauseToggle();
    void fastForward();
    void rewind();

    // What the window observes; each connection it makes to the player belongs to one of these.
    enum class Observation { PlayerRate, PlayerItemStatus, PlayerSurfaceReady };
    void playerStateChanged(Observation context, const QVariant& newValue);

    // Every way of closing comes through here: the player is torn down first, and the modal run
    // (if any) ends with 1.
    void done(int result) override;

private:
    void setUpContents();
    void setUpPlaybackOfAsset();
    // Stops and hides the busy indicator; with an error, shows the failure box (once per window).
    void stopLoadingAnimationAndHandleError(QMediaPlayer::Error error = QMediaPlayer::NoError);
    void windowWillClose();

    void setRate(double rate);
    void stepBackOnce();
    void updateTimeSlider();
    void followBackendState(QMediaPlayer::PlaybackState state);
    void frameArrived(const QVideoFrame& frame);

    Ui::PreviewPlayer* m_ui;
    QUrl m_fileUrl;
    std::unique_ptr<QAudioOutput> m_audioOutput;
    PlaybackRate m_rate;
    QTimer m_stepBackTimer;
    QList<QMetaObject::Connection> m_rateObservations;
    QList<QMetaObject::Connection> m_itemStatusObservations;
    QMetaObject::Connection m_surfaceObservation;
    bool m_loaded = false;
    bool m_setUpQueued = false;
    bool m_setUpDone = false;
    bool m_itemCurrent = false;  // the file passed the checks: its status drives the buttons
    bool m_failureShown = false;
    bool m_surfaceReady = false;
    bool m_closed = false;
};
