#pragma once
// The preview player's decisions, apart from any backend: how the rate moves with the buttons,
// what the play/pause button reads, how a rate is carried out by a backend that plays forwards
// only, and what the backend's load and status reports mean for the window.

#include <QMediaPlayer>
#include <QString>
#include <QtGlobal>

// The rate as the user sees it: 0 paused, 1 playing, 2, 4, 6 ... fast forward, -2, -4, -6 ...
// rewind. The backend has no negative rates; drive() says how a rate is carried out.
class PlaybackRate {
public:
    double value() const { return m_rate; }
    void set(double rate) { m_rate = rate; }

    // Fast forward: from below 2 to 2, then 2 more at every press.
    void fastForward();
    // Rewind: from above -2 to -2, then 2 less at every press.
    void rewind();
    // Play/pause: pause when playing at 1, otherwise play at 1. Returns true when playback must
    // first go back to the start, because the end had been reached.
    bool playPauseToggle(bool atEnd);

    // "Pause" exactly while playing at 1, "Play" at every other rate.
    static QString playPauseTitle(double rate);
    QString playPauseTitle() const { return playPauseTitle(m_rate); }

    enum class Drive {
        Paused,       // the backend is paused
        Forward,      // the backend plays at the rate
        SteppingBack  // the backend is paused and the position is moved back at the rate's pace
    };
    static Drive drive(double rate);
    Drive drive() const { return drive(m_rate); }

    // Rewinding: every stepIntervalMs the position moves back by |rate| x stepIntervalMs, so
    // that -2 covers two seconds of the file in a second, as playing backwards would.
    static constexpr int stepIntervalMs = 100;
    // The next position, never before the start.
    static qint64 stepBack(qint64 positionMs, double rate, int intervalMs = stepIntervalMs);

    // The end has been reached when the backend says so, or when the position is at or past the
    // duration (a backend may stop a few milliseconds short of it, or report past it).
    static bool isAtEnd(bool backendAtEnd, qint64 positionMs, qint64 durationMs);

private:
    double m_rate = 0.0;
};

// What the opening of a file found, in the order the window checks it.
enum class AssetCheck {
    Failed,      // the file could not be opened: the failure box
    Unplayable,  // opened, but nothing to play in it (or not ours to play): the unplayable label
    Video,       // a picture to show
    SoundOnly    // sound without picture: the no-video label
};
AssetCheck checkAsset(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error, bool hasAudio, bool hasVideo);
// True once the backend has answered the opening one way or the other.
bool isOpeningOver(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error);

// The item's status: whether the buttons can work.
enum class ItemStatus { Unknown, ReadyToPlay, Failed };
ItemStatus itemStatus(QMediaPlayer::MediaStatus status, QMediaPlayer::Error error);
