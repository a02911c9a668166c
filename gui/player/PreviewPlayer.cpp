#include "gui/player/PreviewPlayer.h"

#include "gui/dialogs/Alert.h"
#include "ui_PreviewPlayer.h"

#include <QAudioOutput>
#include <QPalette>
#include <QSignalBlocker>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The slider follows playback at this pace, like a periodic observer of 0.1 second.
constexpr int kTimeObserverIntervalMs = 100;
}  // namespace

PreviewPlayer::PreviewPlayer(QWidget* parent) : QDialog(parent), m_ui(new Ui::PreviewPlayer)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);

    loadingSpinner = m_ui->loadingSpinner;
    unplayableLabel = m_ui->unplayableLabel;
    noVideoLabel = m_ui->noVideoLabel;
    playerView = m_ui->playerView;
    playPauseButton = m_ui->playPauseButton;
    fastForwardButton = m_ui->fastForwardButton;
    rewindButton = m_ui->rewindButton;
    timeSlider = m_ui->timeSlider;
    volumeSlider = m_ui->volumeSlider;

    // Each label belongs to one outcome of the opening; none is shown before it is known.
    unplayableLabel->hide();
    noVideoLabel->hide();
    timeSlider->setRange(0, 0);

    connect(playPauseButton, &QPushButton::clicked, this, &PreviewPlayer::playPauseToggle);
    connect(fastForwardButton, &QPushButton::clicked, this, &PreviewPlayer::fastForward);
    connect(rewindButton, &QPushButton::clicked, this, &PreviewPlayer::rewind);
    // The periodic update moves the slider with its signals blocked, so only the user seeks.
    connect(timeSlider, &QSlider::valueChanged, this, [this](int ms) { setCurrentTime(ms / 1000.0); });
    connect(volumeSlider, &QSlider::valueChanged, this, [this](int percent) { setVolume(float(percent) / 100.0f); });

    m_stepBackTimer.setInterval(PlaybackRate::stepIntervalMs);
    connect(&m_stepBackTimer, &QTimer::timeout, this, &PreviewPlayer::stepBackOnce);
}

PreviewPlayer::~PreviewPlayer()
{
    windowWillClose();
    // The player goes before its audio output and before the picture it draws into.
    player.reset();
    m_audioOutput.reset();
    delete m_ui;
}

void PreviewPlayer::loadWindow()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setUpContents();
}

void PreviewPlayer::setUpContents()
{
    QPalette palette = playerView->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    playerView->setPalette(palette);
    playerView->setAutoFillBackground(true);

    loadingSpinner->setRange(0, 0);
    loadingSpinner->show();

    m_audioOutput = std::make_unique<QAudioOutput>();
    player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(m_audioOutput.get());
    setVolume(m_audioOutput->volume());

    QMediaPlayer* p = player.get();
    m_rateObservations << connect(p, &QMediaPlayer::playbackStateChanged, this, &PreviewPlayer::followBackendState);
    auto itemStatusChanged = [this] {
        playerStateChanged(Observation::PlayerItemStatus, QVariant::fromValue(player->mediaStatus()));
    };
    m_itemStatusObservations << connect(p, &QMediaPlayer::mediaStatusChanged, this, itemStatusChanged);
    m_itemStatusObservations << connect(p, &QMediaPlayer::errorOccurred, this, itemStatusChanged);
    m_itemStatusObservations << connect(p, &QMediaPlayer::durationChanged, this, &PreviewPlayer::updateTimeSlider);

    if (m_fileUrl.isEmpty() || !m_fileUrl.isValid()) {
        // Nothing to open: the same answer as a file that fails, once the window is up.
        QMetaObject::invokeMethod(this, &PreviewPlayer::setUpPlaybackOfAsset, Qt::QueuedConnection);
        return;
    }
    player->setSource(m_fileUrl);
}

void PreviewPlayer::setUpPlaybackOfAsset()
{
    if (m_setUpDone || m_closed)
        return;
    m_setUpDone = true;

    const QMediaPlayer::Error error =
        m_fileUrl.isEmpty() || !m_fileUrl.isValid() ? QMediaPlayer::ResourceError : player->error();
    switch (checkAsset(player->mediaStatus(), error, player->hasAudio(), player->hasVideo())) {
    case AssetCheck::Failed:
        // No item was made: the buttons stay as the layout left them.
        stopLoadingAnimationAndHandleError(error != QMediaPlayer::NoError ? error : QMediaPlayer::FormatError);
        return;
    case AssetCheck::Unplayable:
        stopLoadingAnimationAndHandleError();
        unplayableLabel->show();
        return;
    case AssetCheck::Video: {
        // The picture fills playerView and follows its size; it stays hidden, with the busy
        // indicator turning, until its first frame has arrived.
        playerLayer = new QVideoWidget(playerView);
        m_ui->playerViewLayout->addWidget(playerLayer, 0, 0);
        playerLayer->hide();
        player->setVideoOutput(playerLayer.data());
        m_surfaceObservation =
            connect(playerLayer->videoSink(), &QVideoSink::videoFrameChanged, this, &PreviewPlayer::frameArrived);
        playerStateChanged(Observation::PlayerSurfaceReady, m_surfaceReady);
        // A loaded backend hands over its first picture only once it is asked to pause.
        player->pause();
        break;
    }
    case AssetCheck::SoundOnly:
        stopLoadingAnimationAndHandleError();
        noVideoLabel->show();
        break;
    }

    // From here on the item's status counts: the state the file is already in, then every change.
    m_itemCurrent = true;
    playerStateChanged(Observation::PlayerItemStatus, QVariant::fromValue(player->mediaStatus()));

    timeObserverToken = std::make_unique<QTimer>();
    timeObserverToken->setInterval(kTimeObserverIntervalMs);
    QPointer<PreviewPlayer> weakSelf(this);
    connect(timeObserverToken.get(), &QTimer::timeout, timeObserverToken.get(), [weakSelf] {
        if (weakSelf)
            weakSelf->updateTimeSlider();
    });
    timeObserverToken->start();
    updateTimeSlider();
}

void PreviewPlayer::stopLoadingAnimationAndHandleError(QMediaPlayer::Error error)
{
    loadingSpinner->setRange(0, 1);
    loadingSpinner->hide();
    if (error == QMediaPlayer::NoError || m_failureShown)
        return;
    // The backend reports one failure in several signals; the user hears of it once.
    m_failureShown = true;
    showAlert(tr("Video could not be played."), tr("Video could not be played."), {QStringLiteral("Close")},
              AlertStyle::Critical);
}

void PreviewPlayer::playerStateChanged(Observation context, const QVariant& newValue)
{
    switch (context) {
    case Observation::PlayerItemStatus: {
        const auto status = newValue.value<QMediaPlayer::MediaStatus>();
        if (!m_setUpDone) {
            // The opening has been answered: set up on the next turn, as a loader's completion
            // would be delivered.
            if (isOpeningOver(status, player->error()) && !m_setUpQueued) {
                m_setUpQueued = true;
                QMetaObject::invokeMethod(this, &PreviewPlayer::setUpPlaybackOfAsset, Qt::QueuedConnection);
            }
            return;
        }
        if (!m_itemCurrent)
            return;
        const ItemStatus item = itemStatus(status, player->error());
        if (item == ItemStatus::Failed)
            stopLoadingAnimationAndHandleError(player->error() != QMediaPlayer::NoError ? player->error()
                                                                                        : QMediaPlayer::FormatError);
        const bool ready = item == ItemStatus::ReadyToPlay;
        playPauseButton->setEnabled(ready);
        fastForwardButton->setEnabled(ready);
        rewindButton->setEnabled(ready);
        if (item == ItemStatus::Failed && m_rate.value() != 0.0)
            setRate(0.0);
        break;
    }
    case Observation::PlayerRate: playPauseButton->setText(PlaybackRate::playPauseTitle(newValue.toDouble())); break;
    case Observation::PlayerSurfaceReady:
        if (newValue.toBool() && playerLayer) {
            stopLoadingAnimationAndHandleError();
            playerLayer->show();
        }
        break;
    }
}

void PreviewPlayer::frameArrived(const QVideoFrame& frame)
{
    // Readiness is told when it changes, not at every frame.
    const bool ready = frame.isValid();
    if (ready == m_surfaceReady)
        return;
    m_surfaceReady = ready;
    playerStateChanged(Observation::PlayerSurfaceReady, ready);
}

double PreviewPlayer::currentTime() const { return player ? double(player->position()) / 1000.0 : 0.0; }

void PreviewPlayer::setCurrentTime(double seconds)
{
    if (!player)
        return;
    // Kept to the millisecond: whole seconds would make a short clip two or three slider steps.
    player->setPosition(qint64(std::llround(std::max(0.0, seconds) * 1000.0)));
    updateTimeSlider();
}

double PreviewPlayer::duration() const
{
    if (!player || itemStatus(player->mediaStatus(), player->error()) != ItemStatus::ReadyToPlay)
        return 0.0;
    return double(player->duration()) / 1000.0;
}

float PreviewPlayer::volume() const { return m_audioOutput ? m_audioOutput->volume() : 0.0f; }

void PreviewPlayer::setVolume(float volume)
{
    if (m_audioOutput)
        m_audioOutput->setVolume(std::clamp(volume, 0.0f, 1.0f));
    const QSignalBlocker block(volumeSlider);
    volumeSlider->setValue(int(std::lround(this->volume() * 100.0f)));
}

void PreviewPlayer::playPauseToggle()
{
    if (!player)
        return;
    const bool atEnd = PlaybackRate::isAtEnd(player->mediaStatus() == QMediaPlayer::EndOfMedia, player->position(),
                                             player->duration());
    PlaybackRate next = m_rate;
    if (next.playPauseToggle(atEnd))
        setCurrentTime(0.0);
    setRate(next.value());
}

void PreviewPlayer::fastForward()
{
    PlaybackRate next = m_rate;
    next.fastForward();
    setRate(next.value());
}

void PreviewPlayer::rewind()
{
    PlaybackRate next = m_rate;
    next.rewind();
    setRate(next.value());
}

void PreviewPlayer::setRate(double rate)
{
    if (!player)
        return;
    m_rate.set(rate);
    switch (m_rate.drive()) {
    case PlaybackRate::Drive::Paused:
        m_stepBackTimer.stop();
        player->pause();
        break;
    case PlaybackRate::Drive::Forward:
        m_stepBackTimer.stop();
        player->setPlaybackRate(rate);
        player->play();
        break;
    case PlaybackRate::Drive::SteppingBack: {
        // The backend cannot play backwards: it is paused, silent, and the position moves back
        // at the rate's pace, each step showing its picture.
        const qint64 from = player->position();
        player->pause();
        if (player->position() != from)  // pausing at the end goes back to the start
            player->setPosition(from);
        if (!m_stepBackTimer.isActive())
            m_stepBackTimer.start();
        break;
    }
    }
    playerStateChanged(Observation::PlayerRate, rate);
}

void PreviewPlayer::stepBackOnce()
{
    if (!player || m_rate.drive() != PlaybackRate::Drive::SteppingBack) {
        m_stepBackTimer.stop();
        return;
    }
    const qint64 next = PlaybackRate::stepBack(player->position(), m_rate.value());
    player->setPosition(next);
    updateTimeSlider();
    if (next == 0) {
        // At the start rewinding ends by itself, paused.
        m_stepBackTimer.stop();
        m_rate.set(0.0);
        playerStateChanged(Observation::PlayerRate, 0.0);
    }
}

void PreviewPlayer::followBackendState(QMediaPlayer::PlaybackState state)
{
    // The backend stops by itself at the end of the file: the rate falls to 0 without a seek
    // (pausing it would go back to the start, and play must know that the end was reached).
    const bool playing = state == QMediaPlayer::PlayingState;
    if (playing == (m_rate.drive() == PlaybackRate::Drive::Forward))
        return;
    m_stepBackTimer.stop();
    m_rate.set(playing ? player->playbackRate() : 0.0);
    playerStateChanged(Observation::PlayerRate, m_rate.value());
}

void PreviewPlayer::updateTimeSlider()
{
    if (!player || !timeSlider)
        return;
    const QSignalBlocker block(timeSlider);
    const int maximum = int(std::clamp<qint64>(qint64(duration() * 1000.0), 0, std::numeric_limits<int>::max()));
    if (timeSlider->maximum() != maximum)
        timeSlider->setMaximum(maximum);
    if (!timeSlider->isSliderDown())
        timeSlider->setValue(int(std::clamp<qint64>(player->position(), 0, maximum)));
}

void PreviewPlayer::windowWillClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_stepBackTimer.stop();
    if (player)
        setRate(0.0);
    timeObserverToken.reset();
    for (const QMetaObject::Connection& c : std::as_const(m_rateObservations))
        disconnect(c);
    for (const QMetaObject::Connection& c : std::as_const(m_itemStatusObservations))
        disconnect(c);
    m_rateObservations.clear();
    m_itemStatusObservations.clear();
    if (playerLayer)
        disconnect(m_surfaceObservation);
}

void PreviewPlayer::done(int)
{
    windowWillClose();
    QDialog::done(1);
}
