// The preview player's rates, titles and readings of the backend's reports, with no backend.

#include "gui/player/PlaybackRates.h"

#include <QtTest>

using Drive = PlaybackRate::Drive;
// Registers the enums with Qt's meta-type system, which addColumn<T>() and QFETCH use to carry a
// column's values from the data tables to the tests. The macro takes a plain type name, hence the
// alias for the nested Drive.
Q_DECLARE_METATYPE(Drive)
Q_DECLARE_METATYPE(AssetCheck)
Q_DECLARE_METATYPE(ItemStatus)

class TestPlaybackRates : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each test slot with the slot of the same name plus _data: it runs the _data
    // slot to build the table, then calls the test once per row. Rename both together, or QFETCH
    // finds no columns.
    void buttonPresses_data();
    void buttonPresses();
    void titles_data();
    void titles();
    void playPauseFromTheEnd_data();
    void playPauseFromTheEnd();
    void drive_data();
    void drive();
    void stepBack_data();
    void stepBack();
    void isAtEnd_data();
    void isAtEnd();
    void checkAsset_data();
    void checkAsset();
    void itemStatus_data();
    void itemStatus();
};

// A press sequence: f fast forward, r rewind, p play/pause (never at the end). After each press,
// the rate and the title of the play/pause button.
void TestPlaybackRates::buttonPresses_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QList<double>>("rates");
    QTest::addColumn<QStringList>("titles");

    // From 0 the first press gives 2 and later ones add 2. The title stays "Play" throughout,
    // because a press of that button would return to normal speed, not pause.
    QTest::newRow("three fast forwards from paused")
        << 0.0 << "fff" << QList<double>{2, 4, 6} << QStringList{"Play", "Play", "Play"};
    QTest::newRow("three rewinds from paused")
        << 0.0 << "rrr" << QList<double>{-2, -4, -6} << QStringList{"Play", "Play", "Play"};
    QTest::newRow("fast forward then play") << 0.0 << "fp" << QList<double>{2, 1} << QStringList{"Play", "Pause"};
    QTest::newRow("play then pause") << 0.0 << "pp" << QList<double>{1, 0} << QStringList{"Pause", "Play"};
    QTest::newRow("fast forward from playing") << 1.0 << "f" << QList<double>{2} << QStringList{"Play"};
    QTest::newRow("rewind from playing") << 1.0 << "r" << QList<double>{-2} << QStringList{"Play"};
    // Changing direction starts over at the first step: from 6 one rewind gives -2, not 4, and
    // only the second gives -4.
    QTest::newRow("rewind from fast forward starts at -2")
        << 6.0 << "rr" << QList<double>{-2, -4} << QStringList{"Play", "Play"};
    QTest::newRow("fast forward from rewind starts at 2")
        << -4.0 << "ff" << QList<double>{2, 4} << QStringList{"Play", "Play"};
    // Play leaves a rewind straight for 1, without a stop at 0 on the way.
    QTest::newRow("play from rewinding") << -6.0 << "p" << QList<double>{1} << QStringList{"Pause"};
    // A rate no button sets still leads to the first step: 0.5 becomes 2, not 2.5.
    QTest::newRow("fast forward from slow play") << 0.5 << "f" << QList<double>{2} << QStringList{"Play"};
    QTest::newRow("rewind from a slow rewind") << -1.0 << "r" << QList<double>{-2} << QStringList{"Play"};
}

void TestPlaybackRates::buttonPresses()
{
    QFETCH(double, start);
    QFETCH(QString, presses);
    QFETCH(QList<double>, rates);
    QFETCH(QStringList, titles);
    // The loop indexes the expected rates by press number, so a row must hold one rate for each
    // press.
    QCOMPARE(rates.size(), presses.size());

    PlaybackRate rate;
    // Sets the rate directly, so that a row can begin at one the buttons never give, such as 0.5
    // or -1.
    rate.set(start);
    for (int i = 0; i < presses.size(); ++i) {
        switch (presses[i].toLatin1()) {
        case 'f': rate.fastForward(); break;
        case 'r': rate.rewind(); break;
        // The toggle returns whether playback must start over from the beginning; away from the
        // end it must return false, whatever the rate was.
        case 'p': QVERIFY(!rate.playPauseToggle(false)); break;
        default: QFAIL("unknown press");
        }
        // Checked after each press, not just at the end, so a wrong step in the middle of a
        // sequence is caught where it happens.
        QCOMPARE(rate.value(), rates[i]);
        QCOMPARE(rate.playPauseTitle(), titles[i]);
    }
}

void TestPlaybackRates::titles_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("title");
    QTest::newRow("playing") << 1.0 << "Pause";
    QTest::newRow("paused") << 0.0 << "Play";
    QTest::newRow("fast forward") << 2.0 << "Play";
    QTest::newRow("rewind") << -2.0 << "Play";
    QTest::newRow("half speed") << 0.5 << "Play";
    // Being off by 1e-7 is enough to lose "Pause", so the comparison with 1 must not be a loose
    // one.
    QTest::newRow("nearly 1") << 1.0000001 << "Play";
    // The sign counts as well: comparing |rate| with 1 would wrongly give "Pause" here.
    QTest::newRow("backwards at 1") << -1.0 << "Play";
}

void TestPlaybackRates::titles()
{
    QFETCH(double, rate);
    QFETCH(QString, title);
    QCOMPARE(PlaybackRate::playPauseTitle(rate), title);
}

void TestPlaybackRates::playPauseFromTheEnd_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<double>("newRate");
    QTest::addColumn<bool>("fromStart");
    QTest::newRow("paused at the end") << 0.0 << true << 1.0 << true;
    QTest::newRow("paused mid-way") << 0.0 << false << 1.0 << false;
    // At rate 1 the button pauses even at the end: the rate falls to 0 and no restart is asked
    // for.
    QTest::newRow("playing at the end pauses") << 1.0 << true << 0.0 << false;
    // Any rate but 1 counts as a request to play, so a fast forward that ran out goes to 1 and
    // starts over.
    QTest::newRow("fast forward ended") << 2.0 << true << 1.0 << true;
    QTest::newRow("rewinding") << -2.0 << false << 1.0 << false;
}

void TestPlaybackRates::playPauseFromTheEnd()
{
    QFETCH(double, rate);
    QFETCH(bool, atEnd);
    QFETCH(double, newRate);
    QFETCH(bool, fromStart);
    PlaybackRate r;
    r.set(rate);
    // This call both changes the rate and returns the restart flag, so it has to come before the
    // rate is read.
    QCOMPARE(r.playPauseToggle(atEnd), fromStart);
    QCOMPARE(r.value(), newRate);
}

void TestPlaybackRates::drive_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<Drive>("drive");
    // The sign alone picks the drive: zero pauses, positive runs forward at whatever speed,
    // negative moves back in steps.
    QTest::newRow("0") << 0.0 << Drive::Paused;
    QTest::newRow("1") << 1.0 << Drive::Forward;
    QTest::newRow("6") << 6.0 << Drive::Forward;
    QTest::newRow("-2") << -2.0 << Drive::SteppingBack;
    QTest::newRow("-6") << -6.0 << Drive::SteppingBack;
}

void TestPlaybackRates::drive()
{
    QFETCH(double, rate);
    QFETCH(Drive, drive);
    QCOMPARE(PlaybackRate::drive(rate), drive);
}

void TestPlaybackRates::stepBack_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("next");
    // Steps of 0.1 second: |rate| tenths of a second of the file each.
    QTest::newRow("-2") << qint64(5000) << -2.0 << qint64(4800);
    QTest::newRow("-4") << qint64(5000) << -4.0 << qint64(4600);
    // 6 tenths of a second is 600 ms, so 5000 becomes 4400.
    QTest::newRow("-6") << qint64(5000) << -6.0 << qint64(4400);
    QTest::newRow("lands on the start") << qint64(200) << -2.0 << qint64(0);
    // 150 - 600 would be -450; the result is held at 0.
    QTest::newRow("never before the start") << qint64(150) << -6.0 << qint64(0);
    QTest::newRow("at the start") << qint64(0) << -2.0 << qint64(0);
}

void TestPlaybackRates::stepBack()
{
    QFETCH(qint64, position);
    QFETCH(double, rate);
    QFETCH(qint64, next);
    QCOMPARE(PlaybackRate::stepBack(position, rate), next);
    // The step sizes above fit only this interval: 200 ms back every 100 ms is twice normal speed.
    // Change one and the other must follow.
    QCOMPARE(PlaybackRate::stepIntervalMs, 100);
}

void TestPlaybackRates::isAtEnd_data()
{
    QTest::addColumn<bool>("backendAtEnd");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("atEnd");
    // The backend's word is enough, even 4 ms short of the duration.
    QTest::newRow("backend says so, short of the duration") << true << qint64(1996) << qint64(2000) << true;
    QTest::newRow("at the duration") << false << qint64(2000) << qint64(2000) << true;
    // The position can overshoot the reported duration, so the test has to be "at or past", not
    // equality.
    QTest::newRow("past the duration") << false << qint64(2540) << qint64(1974) << true;
    QTest::newRow("mid-way") << false << qint64(1000) << qint64(2000) << false;
    // With no duration known, 0 has reached 0, yet this is not the end; a zero duration must be
    // ruled out first.
    QTest::newRow("nothing known") << false << qint64(0) << qint64(0) << false;
}

void TestPlaybackRates::isAtEnd()
{
    QFETCH(bool, backendAtEnd);
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(bool, atEnd);
    QCOMPARE(PlaybackRate::isAtEnd(backendAtEnd, position, duration), atEnd);
}

void TestPlaybackRates::checkAsset_data()
{
    QTest::addColumn<QMediaPlayer::MediaStatus>("status");
    QTest::addColumn<QMediaPlayer::Error>("error");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<AssetCheck>("check");
    using P = QMediaPlayer;
    QTest::newRow("not a media file") << P::InvalidMedia << P::ResourceError << false << false << AssetCheck::Failed;
    // Either sign of failure suffices: invalid media without an error here, an error on loaded
    // media in the next row.
    QTest::newRow("invalid without an error") << P::InvalidMedia << P::NoError << false << false << AssetCheck::Failed;
    QTest::newRow("bad format") << P::LoadedMedia << P::FormatError << true << false << AssetCheck::Failed;
    // Denied access must be looked at before the invalid status, which alone would give Failed as
    // in the row above.
    QTest::newRow("not ours to read") << P::InvalidMedia << P::AccessDeniedError << false << false
                                      << AssetCheck::Unplayable;
    QTest::newRow("neither sound nor picture")
        << P::LoadedMedia << P::NoError << false << false << AssetCheck::Unplayable;
    QTest::newRow("picture and sound") << P::LoadedMedia << P::NoError << true << true << AssetCheck::Video;
    // Picture decides for Video, with or without sound; sound matters only when there is no
    // picture.
    QTest::newRow("picture only") << P::BufferedMedia << P::NoError << false << true << AssetCheck::Video;
    QTest::newRow("sound only") << P::LoadedMedia << P::NoError << true << false << AssetCheck::SoundOnly;
}

void TestPlaybackRates::checkAsset()
{
    QFETCH(QMediaPlayer::MediaStatus, status);
    QFETCH(QMediaPlayer::Error, error);
    QFETCH(bool, hasAudio);
    QFETCH(bool, hasVideo);
    QFETCH(AssetCheck, check);
    // The :: is needed because the test slot of the same name hides the free function inside this
    // class.
    QCOMPARE(::checkAsset(status, error, hasAudio, hasVideo), check);
}

void TestPlaybackRates::itemStatus_data()
{
    QTest::addColumn<QMediaPlayer::MediaStatus>("status");
    QTest::addColumn<QMediaPlayer::Error>("error");
    QTest::addColumn<ItemStatus>("item");
    QTest::addColumn<bool>("openingOver");
    using P = QMediaPlayer;
    QTest::newRow("no media") << P::NoMedia << P::NoError << ItemStatus::Unknown << false;
    QTest::newRow("loading") << P::LoadingMedia << P::NoError << ItemStatus::Unknown << false;
    // An error outranks the status: loading alone is still Unknown, but loading with an error has
    // failed and ends the opening.
    QTest::newRow("loading failed") << P::LoadingMedia << P::ResourceError << ItemStatus::Failed << true;
    QTest::newRow("loaded") << P::LoadedMedia << P::NoError << ItemStatus::ReadyToPlay << true;
    // A stall comes after the file has opened, so the item still counts as ready.
    QTest::newRow("stalled") << P::StalledMedia << P::NoError << ItemStatus::ReadyToPlay << true;
    QTest::newRow("buffering") << P::BufferingMedia << P::NoError << ItemStatus::ReadyToPlay << true;
    QTest::newRow("buffered") << P::BufferedMedia << P::NoError << ItemStatus::ReadyToPlay << true;
    QTest::newRow("at the end") << P::EndOfMedia << P::NoError << ItemStatus::ReadyToPlay << true;
    QTest::newRow("invalid") << P::InvalidMedia << P::NoError << ItemStatus::Failed << true;
    // A late error turns an item that was ready into a failed one.
    QTest::newRow("error while playing") << P::BufferedMedia << P::FormatError << ItemStatus::Failed << true;
}

void TestPlaybackRates::itemStatus()
{
    QFETCH(QMediaPlayer::MediaStatus, status);
    QFETCH(QMediaPlayer::Error, error);
    QFETCH(ItemStatus, item);
    QFETCH(bool, openingOver);
    QCOMPARE(::itemStatus(status, error), item);
    // In the table, opening is over exactly when the item is no longer Unknown, whether it
    // succeeded or failed.
    QCOMPARE(isOpeningOver(status, error), openingOver);
}

// No GUI application is needed: QMediaPlayer serves here only for its enums, and no player is
// created.
QTEST_GUILESS_MAIN(TestPlaybackRates)
#include "tst_playback_rates.moc"
