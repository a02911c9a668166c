/*
 * Decides on plain values and never touches a player. A button press changes a copy of the
 * window's rate, which the window then applies, with drive() choosing between pausing, playing and
 * timed steps back. While a file opens, isOpeningOver() tells when checkAsset() may judge it;
 * itemStatus() reads the reports after that.
 */
#include "gui/player/PlaybackRates.h"

#include <QCoreApplication>

#include <cmath>

// A press while rewinding skips the slower rates: -4 goes straight to 2.
void PlaybackRate::fastForward() { m_rate = m_rate < 2.0 ? 2.0 : m_rate + 2.0; }

void PlaybackRate::rewind() { m_rate = m_rate > -2.0 ? -2.0 : m_rate - 2.0; }

bool PlaybackRate::playPauseToggle(bool atEnd)
{
    if (m_rate == 1.0) {
        m_rate = 0.0;
        return false;
    }
    m_rate = 1.0;
    return atEnd;
}

QString PlaybackRate::playPauseTitle(double rate)
{
    return rate == 1.0 ? QCoreApplication::translate("PreviewPlayer", "Pause")
                       : QCoreApplication::translate("PreviewPlayer", "Play");
}

PlaybackRate::Drive PlaybackRate::drive(double rate)
{
    if (rate > 0.0)
        return Drive::Forward;
    if (rate < 0.0)
        return Drive::SteppingBack;
    return Drive::Paused;
}

qint64 PlaybackRate::stepBack(qint64 positionMs, double rate, int intervalMs)
{
    // At -4 and 100 ms the step is 400 ms, so position 300 gives 0, which ends the rewinding.
    const qint64 step = qint64(std::llround(std::fabs(rate) * intervalMs));
    return positionMs > step ? positionMs - step : 0;
}

bool PlaybackRate::isAtEnd(bool backendAtEnd, qint64 positionMs, qint64 durationMs)
{
    // A duration of 0 is left out, or position 0 would already count as the end.
    return backendAtEnd || (durationMs > 0 && positionMs >= durationMs);
}

AssetCheck checkAsset(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error, bool hasAudio, bool hasVideo)
{
    // A file we may not read is as good as protected: there is nothing wrong to report.
    if (error == QMediaPlayer::AccessDeniedError)
        return AssetCheck::Unplayable;
    // Comes after the access test, since a denied file carries an error too.
    if (error != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia)
        return AssetCheck::Failed;
    if (!hasAudio && !hasVideo)
        return AssetCheck::Unplayable;
    return hasVideo ? AssetCheck::Video : AssetCheck::SoundOnly;
}

bool isOpeningOver(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error)
{
    return error != QMediaPlayer::NoError || (status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia);
}

ItemStatus itemStatus(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error)
{
    if (error != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia)
        return ItemStatus::Failed;
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:  // still ready: play starts again from the start
        return ItemStatus::ReadyToPlay;
    // NoMedia and LoadingMedia land here, which keeps the buttons disabled.
    default: return ItemStatus::Unknown;
    }
}
