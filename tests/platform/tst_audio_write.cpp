// How an Audio CD is written on a real drive, where no drive is at hand: the tracks handed to
// libburn, as libburn's own model of the disc counts them, are the tracks of the CUE sheet the
// folder drive writes for the same files (and for the copy of that disc); and the choice of
// session at once, with track at once when that is refused, as libburn's verdicts decide it.
// libburn offers no simulated CD drive whose write-type check could refuse session at once, so
// the choice is tested on the verdicts themselves, worded as libburn words them.

#include "PlatformTest.h"

#include "audio/AudioSession.h"
#include "drives/BurnApi.h"
#include "audio/CueSheet.h"
#include "drives/WriteType.h"

#include <QRegularExpression>
#include <QtTest>

using namespace platformtest;
using namespace tarnovix::platform;
using testsupport::makeDir;
using testsupport::readFile;

class TestAudioWrite : public QObject {
    Q_OBJECT
private slots:
    void libburnTracksAreTheCueSheetsTracks_data();
    void libburnTracksAreTheCueSheetsTracks();
    void sessionAtOnceOrTrackAtOnce_data();
    void sessionAtOnceOrTrackAtOnce();
};

// Track lengths in sectors as a CUE sheet and its raw file give them.
static QList<qint64> cueLengths(const QString& cue, qint64 binBytes)
{
    QList<qint64> starts;
    static const QRegularExpression index("INDEX 01 (\\d+):(\\d+):(\\d+)");
    for (auto it = index.globalMatch(QString::fromUtf8(readFile(cue))); it.hasNext();) {
        const auto m = it.next();
        starts << (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 75 + m.captured(3).toLongLong();
    }
    QList<qint64> lengths;
    for (int i = 0; i < starts.size(); ++i)
        lengths << (i + 1 < starts.size() ? starts[i + 1] : binBytes / 2352) - starts[i];
    return lengths;
}

// Track lengths in sectors as libburn will write them.
static QList<qint64> libburnLengths(const AudioDisc& audio)
{
    QList<qint64> lengths;
    int sessions = 0;
    burn::burn_session** s = burn::burn_disc_get_sessions(audio.disc(), &sessions);
    if (sessions != 1)
        return lengths;
    int tracks = 0;
    burn::burn_track** t = burn::burn_session_get_tracks(s[0], &tracks);
    for (int i = 0; i < tracks; ++i)
        lengths << burn::burn_track_get_sectors(t[i]);
    return lengths;
}

void TestAudioWrite::libburnTracksAreTheCueSheetsTracks_data()
{
    QTest::addColumn<QList<double>>("seconds");
    QTest::newRow("shorter than four seconds") << QList<double>{0.4, 1.0};
    QTest::newRow("not whole sectors") << QList<double>{5.013, 4.0, 7.3};
    QTest::newRow("both") << QList<double>{6.0, 0.2, 4.01};
}

void TestAudioWrite::libburnTracksAreTheCueSheetsTracks()
{
    QFETCH(QList<double>, seconds);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '-');
    const QString wavs = makeDir("tracks/" + tag);
    for (int i = 0; i < seconds.size(); ++i)
        testsupport::makeTone(QString("%1/%2.wav").arg(wavs).arg(i + 1, 2, 10, QChar('0')), seconds[i]);
    const QString drive = makeVirtualDrive("layout-" + tag, "CD-R blank");
    const auto r = runDrutil({"burn", "-audio", wavs}, {drive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    const qint64 binBytes = QFileInfo(drive + "/disc.bin").size();
    const QList<qint64> cue = cueLengths(drive + "/disc.cue", binBytes);
    QCOMPARE(cue.size(), seconds.size());

    // The WAV files of the burn, and the CUE sheet of its copy.
    const AudioDisc fromWavs(collectAudioTracks(wavs.toStdString()));
    QCOMPARE(libburnLengths(fromWavs), cue);
    QCOMPARE(qint64(fromWavs.bytes()), binBytes);
    const AudioDisc fromCue(audioTracksOfCueSheet((drive + "/disc.cue").toStdString()));
    QCOMPARE(libburnLengths(fromCue), cue);
}

void TestAudioWrite::sessionAtOnceOrTrackAtOnce_data()
{
    QTest::addColumn<bool>("saoAccepted");
    QTest::addColumn<QString>("saoReasons");
    QTest::addColumn<bool>("taoAccepted");
    QTest::addColumn<QString>("taoReasons");
    QTest::addColumn<int>("chosen");  // 0 session at once, 1 track at once, -1 neither
    QTest::addColumn<QStringList>("said");

    QTest::newRow("session at once taken") << true << "" << true << "" << 0 << QStringList();
    QTest::newRow("session at once taken, track at once refused")
        << true << "" << false << "TAO: no TAO offered by drive and media, " << 0 << QStringList();
    QTest::newRow("refused by drive and disc")
        << false << "SAO: no SAO offered by drive and media, " << true << "" << 1
        << QStringList{"Writing track at once: ", "refuses session at once (no SAO offered by drive and media)",
                       "two seconds of silence before every track"};
    QTest::newRow("refused for several reasons")
        << false << "SAO: multi track capability lacking, drive dislikes block type, " << true << "" << 1
        << QStringList{"(multi track capability lacking, drive dislikes block type)"};
    QTest::newRow("neither") << false << "SAO: no SAO offered by drive and media, " << false
                             << "TAO: no TAO offered by drive and media, " << -1
                             << QStringList{"cannot be written as an Audio CD",
                                            "session at once is refused (no SAO offered by drive and media)",
                                            "track at once (no TAO offered by drive and media)"};
    QTest::newRow("both groups in one verdict")
        << false << "SAO: track size unpredictable, \nTAO: multi track capability lacking, " << false << "" << -1
        << QStringList{"(track size unpredictable, multi track capability lacking)"};
    QTest::newRow("a closed disc") << false << "MEDIA: closed or not recordable, " << false
                                   << "MEDIA: closed or not recordable, " << -1
                                   << QStringList{"session at once is refused (closed or not recordable)"};
    QTest::newRow("refused without a reason")
        << false << "" << true << "" << 1 << QStringList{"(libburn gave no reason)"};
}

void TestAudioWrite::sessionAtOnceOrTrackAtOnce()
{
    QFETCH(bool, saoAccepted);
    QFETCH(QString, saoReasons);
    QFETCH(bool, taoAccepted);
    QFETCH(QString, taoReasons);
    QFETCH(int, chosen);
    QFETCH(QStringList, said);
    const AudioWriteChoice choice =
        chooseAudioWriteType({saoAccepted, saoReasons.toStdString()}, {taoAccepted, taoReasons.toStdString()});
    QCOMPARE(choice.type.has_value(), chosen >= 0);
    if (choice.type)
        QCOMPARE(*choice.type, chosen == 0 ? AudioWriteType::SessionAtOnce : AudioWriteType::TrackAtOnce);
    const QString line = QString::fromStdString(choice.line);
    QCOMPARE(line.isEmpty(), said.isEmpty());
    for (const QString& part : said)
        QVERIFY2(line.contains(part), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestAudioWrite)
#include "tst_audio_write.moc"
