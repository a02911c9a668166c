// The progress lines of drutil and hdiutil on standard error, read by the application's own
// parser, for every long operation: burns of about 100 MB onto a folder drive, a stdio:
// pseudo-drive and a CD-R of audio, an image burn, erases, a read, an image build. Standard
// output keeps its human lines. And the rate the lines tell, fed bursts as a drive takes them.

#include "common/Output.h"
#include "PlatformTest.h"
#include "core/tools/ProgressLines.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace platformtest;
using testsupport::makeDir;

class TestProgressLines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rateOverBursts_data();
    void rateOverBursts();
    void everyLongOperationReportsItsProgress();
};

namespace {

struct SeparateRun {
    int exitCode = -1;
    QString out;
    QString err;
};

SeparateRun runSeparately(const QString& program, const QStringList& args, const QStringList& drives)
{
    QProcess p;
    p.setProcessEnvironment(cLocaleEnv(drives));
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    SeparateRun r;
    if (!p.waitForStarted(-1))
        return r;
    p.waitForFinished(600000);
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void writeRandomFile(const QString& path, qint64 bytes, quint32 seed)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QRandomGenerator random(seed);
    QByteArray chunk(1 << 20, '\0');
    for (qint64 left = bytes; left > 0; left -= chunk.size()) {
        random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        QCOMPARE(f.write(chunk.constData(), std::min<qint64>(left, chunk.size())),
                 std::min<qint64>(left, chunk.size()));
    }
}

struct Step {
    QString program;  // drutil or hdiutil
    QStringList args;
    QString phase;         // the measured phase
    QString action;        // its human lines' first words on standard output
    bool onMedium = true;  // with a 1x speed to compare with
    bool inBytes = true;   // done= and total= (else only the percent the drive tells)
};

// What is wrong with one run's lines; empty when nothing is.
QString problemsWith(const Step& step, const SeparateRun& r)
{
    if (r.exitCode != 0)
        return "the run failed: " + r.out + r.err;

    // Standard error: progress lines only, in the format, and rising.
    QList<ProgressLine> measured;
    const QStringList errLines = r.err.split('\n', Qt::SkipEmptyParts);
    for (const QString& line : errLines) {
        const std::optional<ProgressLine> p = parseProgressLine(line);
        if (!p)
            return "not a progress line on standard error: " + line;
        if (!QRegularExpression("^progress phase=[a-z]+( [a-z]+=[0-9.]+)*$").match(line).hasMatch())
            return "not in the format: " + line;
        if (p->phase == "starting" || p->phase == "closing") {
            if (p->measured() || p->done >= 0 || p->total >= 0)
                return "figures in a phase without a measure: " + line;
            continue;
        }
        if (p->phase != step.phase)
            return "phase " + p->phase + " where " + step.phase + " was expected: " + line;
        if (measured.isEmpty() && !p->measured() && p->done < 0 && p->total < 0)
            continue;  // before its measure is known (an image's folders being walked)
        if (!p->measured() ||
            (step.inBytes ? p->done < 0 || p->total <= 0 || p->done > p->total : p->done >= 0 || p->total >= 0))
            return "no sound measure: " + line;
        if (!measured.isEmpty()) {
            const ProgressLine& before = measured.last();
            if (*p->percent < *before.percent || p->done < before.done || p->total != before.total)
                return "the figures went back or the total changed: " + line;
        }
        if (p->speedX.has_value() != (step.onMedium && p->bytesPerSecond.has_value()))
            return QString(step.onMedium ? "a rate without a speed: " : "a speed without a medium: ") + line;
        // Every drive here writes to a file, whose buffer means nothing to the burn.
        if (p->bufferFill)
            return "a buffer figure from a drive that writes to a file: " + line;
        if (p->bytesPerSecond && *p->bytesPerSecond == 0 && !measured.isEmpty() && p->done > measured.last().done)
            return "a rate of 0 while the bytes grew: " + line;
        measured << *p;
    }
    if (measured.isEmpty())
        return "no " + step.phase + " line: " + r.err;
    if (*measured.last().percent != 100.0 || measured.last().done != measured.last().total)
        return "the " + step.phase + " phase did not end at 100 %: " + r.err;

    // Standard output: the human lines as they were, ending at 100 %.
    const QRegularExpression human("^" + QRegularExpression::escape(step.action) +
                                   ": (\\d+)%( \\(([0-9.]+ (bytes?|KB|MB|GB)) of ([0-9.]+ (bytes?|KB|MB|GB))\\))?"
                                   "(, [0-9.]+ (bytes?|KB|MB|GB)/s( \\([0-9.]+x\\))?)?$");
    QStringList humanLines;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("progress"))
            return "a progress line on standard output: " + line;
        if (line.startsWith(step.action + ":")) {
            if (!human.match(line).hasMatch())
                return "a human line that changed: " + line;
            humanLines << line;
        }
    }
    if (humanLines.isEmpty())
        return "no human line: " + r.out;
    const QRegularExpressionMatch last = human.match(humanLines.last());
    if (last.captured(1) != "100" || last.captured(3) != last.captured(5))
        return "the human lines did not end at 100 %: " + humanLines.last();
    return {};
}

}  // namespace

void TestProgressLines::initTestCase()
{
    QVERIFY(QFile::exists(drutil()));
    QVERIFY(QFile::exists(hdiutil()));
}

void TestProgressLines::rateOverBursts_data()
{
    QTest::addColumn<double>("burstBytes");
    QTest::addColumn<double>("burstEvery");  // seconds
    QTest::addColumn<double>("pollEvery");   // seconds, as the utility polls libburn
    QTest::addColumn<double>("flowsFor");    // seconds; then nothing more comes for 4 s

    constexpr double oneMiB = 1 << 20;
    QTest::newRow("1 MiB every 0.4 s, polled every 0.1 s") << oneMiB << 0.4 << 0.1 << 10.0;
    // At 0.65 MB/s a line every 0.4 s saw a burst one time in four: 2.6 MB/s, then 0, 0, 0.
    QTest::newRow("1 MiB every 1.6 s") << oneMiB << 1.6 << 0.1 << 12.0;
    QTest::newRow("1 MiB every 0.19 s (4x DVD), polled every 0.4 s") << oneMiB << 0.19 << 0.4 << 10.0;
    QTest::newRow("64 KiB every 0.1 s") << oneMiB / 16 << 0.1 << 0.1 << 6.0;
    QTest::newRow("16 MiB every 2.5 s, a reader's extents") << 16 * oneMiB << 2.5 << 0.1 << 15.0;
}

// The rate read at every poll: near the true one once two bursts came, never 0 while the data
// flows; once it stops the rate only falls, and is 0 when nothing came for the whole span.
void TestProgressLines::rateOverBursts()
{
    QFETCH(double, burstBytes);
    QFETCH(double, burstEvery);
    QFETCH(double, pollEvery);
    QFETCH(double, flowsFor);
    using tarnovix::platform::SlidingRate;
    const double span = 3.0;
    SlidingRate rate(span);
    const double truth = burstBytes / burstEvery;
    double lastBurst = 0;
    std::optional<double> before;
    for (int poll = 0;; ++poll) {
        const double now = poll * pollEvery;
        if (now > flowsFor + 4)
            break;
        const double flowing = std::min(now, flowsFor);
        const int bursts = int(std::floor(flowing / burstEvery + 1e-9));
        lastBurst = bursts * burstEvery;
        rate.add(now, std::uint64_t(bursts * burstBytes));
        const std::optional<double> r = rate.rate(now);
        const QString at = QString("at %1 s: %2").arg(now).arg(r ? QString::number(*r) : QString("none"));
        if (now <= flowsFor) {
            if (now >= 2 * burstEvery + pollEvery) {
                QVERIFY2(r && *r > 0, qPrintable(at));
                QVERIFY2(std::abs(*r - truth) <= 0.2 * truth, qPrintable(at + QString(", not near %1").arg(truth)));
            }
        } else {
            QVERIFY2(r && (!before || *r <= *before + 1e-6), qPrintable(at + ": it rose after the data stopped"));
            if (now - lastBurst >= span)
                QVERIFY2(*r == 0, qPrintable(at));
        }
        before = r;
    }
    // One count only: no rate yet.
    SlidingRate fresh(span);
    fresh.add(0.0, 1000);
    QVERIFY(!fresh.rate(1.0));
}

void TestProgressLines::everyLongOperationReportsItsProgress()
{
    const QString data = makeDir("data");
    writeRandomFile(data + "/first.bin", 60'000'000, 1);
    writeRandomFile(data + "/second.bin", 40'000'000, 2);
    const QString tones = makeDir("tones");
    testsupport::makeTone(tones + "/tone.wav", 30.0);
    const QString out = makeDir("out");
    const QString stdioFile = out + "/stdio.img";
    QVERIFY(QFile(stdioFile).open(QIODevice::WriteOnly));
    const QStringList drives{makeVirtualDrive("dvdrw", "DVD-RW blank"), "stdio:" + stdioFile,
                             makeVirtualDrive("dvdr", "DVD+R blank"), makeVirtualDrive("cdr", "CD-R blank")};

    // In order: each step works on what the ones before it left.
    const QList<Step> steps{
        {drutil(), {"burn", "-folders", data, "-drive", "1"}, "writing", "Writing"},
        {drutil(), {"burn", "-folders", data, "-drive", "2"}, "writing", "Writing"},
        {drutil(), {"read", out + "/copy.iso", "-drive", "2"}, "reading", "Reading"},
        {drutil(), {"erase", "full", "-drive", "2"}, "erasing", "Erasing (full)"},
        // Blanked by libburn, which tells how far it got, if at all, only as it goes.
        {drutil(), {"erase", "quick", "-drive", "1"}, "erasing", "Erasing (quick)", true, false},
        {hdiutil(),
         {"makehybrid", "-o", out + "/made.iso", data, "-iso", "-joliet"},
         "building",
         "Writing made.iso",
         false},
        {hdiutil(), {"burn", out + "/made.iso", "-drive", "3"}, "writing", "Writing"},
        {drutil(), {"burn", "-audio", tones, "-drive", "4"}, "writing", "Writing audio"},
    };
    for (const Step& step : steps) {
        const SeparateRun r = runSeparately(step.program, step.args, drives);
        const QString problem = problemsWith(step, r);
        QVERIFY2(problem.isEmpty(), qPrintable(step.args.join(' ') + ": " + problem));
    }
}

QTEST_GUILESS_MAIN(TestProgressLines)
#include "tst_progress_lines.moc"
