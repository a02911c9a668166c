// The progress lines of drutil and hdiutil on standard error, read by the application's own
// parser, for every long operation: burns of about 100 MB onto a folder drive, a stdio:
// pseudo-drive and a CD-R of audio, an image burn, erases, a read, an image build. Standard
// output keeps its human lines.

#include "PlatformTest.h"
#include "tools/ProgressLines.h"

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
        QCOMPARE(f.write(chunk.constData(), std::min<qint64>(left, chunk.size())), std::min<qint64>(left, chunk.size()));
    }
}

struct Step {
    QString program;  // drutil or hdiutil
    QStringList args;
    QString phase;    // the measured phase
    QString action;   // its human lines' first words on standard output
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
        if (!p->measured() || (step.inBytes ? p->done < 0 || p->total <= 0 || p->done > p->total
                                            : p->done >= 0 || p->total >= 0))
            return "no sound measure: " + line;
        if (!measured.isEmpty()) {
            const ProgressLine& before = measured.last();
            if (*p->percent < *before.percent || p->done < before.done || p->total != before.total)
                return "the figures went back or the total changed: " + line;
        }
        if (p->speedX.has_value() != (step.onMedium && p->bytesPerSecond.has_value()))
            return QString(step.onMedium ? "a rate without a speed: " : "a speed without a medium: ") + line;
        if (p->bufferFill && (*p->bufferFill < 0 || *p->bufferFill > 100))
            return "no buffer fill: " + line;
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
        {hdiutil(), {"makehybrid", "-o", out + "/made.iso", data, "-iso", "-joliet"}, "building", "Writing made.iso",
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
