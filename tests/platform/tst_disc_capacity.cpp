// Lists just under and just over what a disc holds, per kind: the application's fit check
// (over drutil status and drutil size, as the window reads them) and drutil's own burn must
// give the same answer on the same list. The burn is stopped once it has begun to write: by
// then it has taken the list. Big data is sparse; nothing of it is written.

#include "PlatformTest.h"

#include "core/compilation/DiscKinds.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>

using namespace platformtest;
using testsupport::makeDir;

namespace {

constexpr qint64 kPiece = qint64(2) << 30;  // under 4 GiB: the image stays at level 1

// Shares bytes among the pieces, 2 GiB each until they are spent, making the files first.
void sizePieces(const QString& folder, int count, qint64 bytes)
{
    QVERIFY(bytes <= kPiece * count);
    for (int i = 0; i < count; ++i) {
        QFile f(QString("%1/piece%2.bin").arg(folder).arg(i));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(std::clamp<qint64>(bytes - kPiece * i, 0, kPiece)));
    }
}

// What drutil burn made of the list: taken (it went on to write, and was stopped), or refused.
struct BurnAnswer {
    bool taken = false;
    QString output;
};
BurnAnswer burnAnswer(const QStringList& args, const QStringList& drives)
{
    const StoppedRun run = stopOnceUnderWay(args, drives, "Burning ");
    return {run.stoppedWhileRunning, QString::fromUtf8(run.output)};
}

// The WAV's playing time as ffprobe tells it, in milliseconds.
qint64 probedMilliseconds(const QString& file)
{
    const auto r =
        testsupport::run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file});
    return qint64(std::llround(r.output.trimmed().toDouble() * 1000.0));
}

}  // namespace

class TestDiscCapacity : public QObject {
    Q_OBJECT
private slots:
    void dataListAgainstTheDisc_data();
    void dataListAgainstTheDisc();
    void audioCdAgainstTheDisc_data();
    void audioCdAgainstTheDisc();
};

void TestDiscCapacity::dataListAgainstTheDisc_data()
{
    QTest::addColumn<int>("kindId");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("earlierSession");  // the disc holds an appendable session first
    QTest::addColumn<int>("pieces");
    QTest::addColumn<qint64>("beyondRoom");  // the list's blocks less the disc's room
    for (const qint64 beyond : {qint64(-1), qint64(16)}) {
        const char* side = beyond < 0 ? "a block under" : "16 blocks over";
        QTest::addRow("Data CD on a CD-R, %s", side) << int(DiscKindId::DataCD) << "CD-R blank" << false << 1 << beyond;
        QTest::addRow("Data DVD on a DVD+R, %s", side)
            << int(DiscKindId::DataDVD) << "DVD+R blank" << false << 3 << beyond;
        QTest::addRow("Data Blu-ray on a BD-R, %s", side)
            << int(DiscKindId::DataBluray) << "BD-R blank" << false << 12 << beyond;
        QTest::addRow("Data DVD on an appendable DVD+R, %s", side)
            << int(DiscKindId::DataDVD) << "DVD+R blank" << true << 3 << beyond;
    }
}

void TestDiscCapacity::dataListAgainstTheDisc()
{
    QFETCH(int, kindId);
    QFETCH(QString, medium);
    QFETCH(bool, earlierSession);
    QFETCH(int, pieces);
    QFETCH(qint64, beyondRoom);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const QStringList drives{makeVirtualDrive("drive_" + tag, medium)};
    if (earlierSession) {
        const QString first = makeDir("first_" + tag + "/Letters");
        QFile f(first + "/letter.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 << 20, 'l'));
        f.close();
        const auto r = runDrutil({"burn", "-appendable", "-folders", first, "-drive", "1"}, drives);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }
    const QString folder = makeDir("list_" + tag + "/Photos");
    const QStringList size{"size", "-folders", folder, "-drive", "1"};

    // The file system without its files' data, and the room: then the pieces take the rest.
    sizePieces(folder, pieces, 0);
    const auto empty = runDrutil(size, drives);
    const std::optional<DataSize> bare = parseDataSize(empty.output);
    QVERIFY2(bare && bare->freeBlocks, qPrintable(empty.output));
    const qint64 target = qint64(*bare->freeBlocks) + beyondRoom;
    sizePieces(folder, pieces, (target - qint64(bare->blocks)) * 2048);
    const auto measured = runDrutil(size, drives);
    const std::optional<DataSize> full = parseDataSize(measured.output);
    QVERIFY2(full, qPrintable(measured.output));
    QCOMPARE(qint64(full->blocks), target);

    const DiscKind* kind = &discKind(DiscKindId(kindId));
    QVERIFY(kind);
    const QString status = runDrutil({"status", "-drive", "1", "-format", "keys"}, drives).output;
    const std::optional<QString> refusal = dataListRefusal(*kind, parseDriveStatus(status), measured.output);
    const BurnAnswer burn = burnAnswer({"burn", "-folders", folder, "-drive", "1"}, drives);
    const bool fits = beyondRoom <= 0;
    QVERIFY2(refusal.has_value() != fits, qPrintable(refusal.value_or("fits") + "\n" + status));
    QVERIFY2(burn.taken == fits, qPrintable(burn.output));
    if (!fits) {
        QVERIFY2(!lineWith(burn.output, "the data does not fit").isEmpty(), qPrintable(burn.output));
        QVERIFY2(refusal->startsWith("The list holds "), qPrintable(*refusal));
    }
    // The refused or stopped burn left the disc as it was.
    QCOMPARE(readMedium(drives[0]), earlierSession ? QString("DVD+R appendable") : medium);
}

void TestDiscCapacity::audioCdAgainstTheDisc_data()
{
    // The tracks' lengths in sectors of 1/75 s. A blank 80-minute CD-R holds 360000 sectors,
    // the first track's 2-second pregap (150) among them; a track lasts at least 4 s (300).
    // Each row is a second (75 sectors) from the limit, far beyond what a decode's rounding
    // moves, yet on the side that the pregap or the padding alone decides.
    QTest::addColumn<QList<int>>("sectors");
    QTest::addColumn<bool>("fits");
    QTest::newRow("79:59 with the pregap, fits") << QList<int>{360000 - 150 - 75} << true;
    QTest::newRow("79:59 and the pregap is over") << QList<int>{360000 - 75} << false;
    const QList<int> shortOnes(10, 75);  // ten 1-second tracks, 4 s each on the disc
    QTest::newRow("short tracks padded, fits") << QList<int>{360000 - 150 - 3000 - 75} + shortOnes << true;
    QTest::newRow("short tracks padded are over") << QList<int>{360000 - 150 - 3000 + 75} + shortOnes << false;
}

void TestDiscCapacity::audioCdAgainstTheDisc()
{
    QFETCH(QList<int>, sectors);
    QFETCH(bool, fits);
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_').remove(',').remove(':');
    const QStringList drives{makeVirtualDrive("cd_" + tag, "CD-R blank")};
    // Silence, sparse: a header and the samples' length.
    const QString folder = makeDir("tracks_" + tag);
    QList<qint64> milliseconds;
    for (qsizetype i = 0; i < sectors.size(); ++i) {
        const QString file = QString("%1/%2.wav").arg(folder).arg(i + 1, 2, 10, QChar('0'));
        const quint32 bytes = quint32(sectors[i]) * 2352;
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cdWavHeader(bytes));
        QVERIFY(f.resize(44 + qint64(bytes)));
        f.close();
        milliseconds << probedMilliseconds(file);
    }
    const DiscKind* kind = &discKind(DiscKindId::AudioCD);
    QVERIFY(kind);
    const QString status = runDrutil({"status", "-drive", "1", "-format", "keys"}, drives).output;
    const std::optional<QString> refusal =
        overCapacityText(*kind, audioCdSectors(milliseconds), discRoom(*kind, discInDrive(parseDriveStatus(status))));
    const BurnAnswer burn = burnAnswer({"burn", "-audio", folder, "-drive", "1"}, drives);
    QVERIFY2(refusal.has_value() != fits, qPrintable(refusal.value_or("fits") + "\n" + status));
    QVERIFY2(burn.taken == fits, qPrintable(burn.output));
    if (!fits)
        QVERIFY2(!lineWith(burn.output, "the tracks do not fit").isEmpty(), qPrintable(burn.output));
    QCOMPARE(readMedium(drives[0]), QString("CD-R blank"));
}

QTEST_GUILESS_MAIN(TestDiscCapacity)
#include "tst_disc_capacity.moc"
