// A query whose program never answers: it is ended after the time limit, with everything it
// started, and the caller gets an empty text, as if the program had said nothing.

#include "core/compilation/MediaFiles.h"
#include "core/tools/ToolRunner.h"
#include "core/tools/TranscoderParsing.h"

#include "support/TestHome.h"

#include <QFile>
#include <QtTest>

#include <chrono>

using namespace testsupport;
using namespace std::chrono_literals;

class TestQueryTimeLimit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anUnansweredQueryIsEnded_data();
    void anUnansweredQueryIsEnded();
    void aSlowAnswerWithinTheLimitIsKept();
    void aDurationProbeThatNeverAnswersLeavesTheFileOut();
};

namespace {

// Gone, or dead and only waiting for its parent to notice.
bool processGone(const QString& pid)
{
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype nameEnd = fields.lastIndexOf(')');
    return nameEnd > 0 && fields.mid(nameEnd + 2, 1) == "Z";
}

bool allGone(const QStringList& pids)
{
    for (const QString& pid : pids)
        if (!processGone(pid))
            return false;
    return true;
}

}  // namespace

void TestQueryTimeLimit::initTestCase()
{
    // The application's own limit, longer than the drive utility's wait for a disc to spin up.
    QCOMPARE(ToolRunner::queryTimeLimit(), std::chrono::milliseconds(60s));
    ToolRunner::setQueryTimeLimit(1s);
}

void TestQueryTimeLimit::anUnansweredQueryIsEnded_data()
{
    // Each script writes the ids of all its processes to $1 before it hangs.
    QTest::addColumn<QString>("script");
    QTest::newRow("speaks, then hangs") << "echo 'No Media Inserted'; echo $$ > \"$1\"; exec sleep 600";
    QTest::newRow("its own child holds the output") << "sleep 600 & echo $$ $! > \"$1\"; wait";
    QTest::newRow("ignores the polite signals") << "trap '' TERM INT HUP; echo $$ > \"$1\"; exec sleep 600";
    QTest::newRow("closes its output and stays") << "exec >/dev/null 2>&1; echo $$ > \"$1\"; exec sleep 600";
}

void TestQueryTimeLimit::anUnansweredQueryIsEnded()
{
    QFETCH(QString, script);
    const QString pidFile = home() + "/pids-" + QTest::currentDataTag();
    const QString text = ToolRunner::query({"/bin/sh", {"-c", script, "sh", pidFile}});
    // What was said before the hang is no answer: the caller sees none.
    QCOMPARE(text, QString());
    const QStringList pids = QString::fromUtf8(readFile(pidFile)).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    QVERIFY2(!pids.isEmpty(), "the stand-in never ran");
    QTRY_VERIFY2_WITH_TIMEOUT(allGone(pids), qPrintable("still running: " + pids.join(' ')), 10000);
}

void TestQueryTimeLimit::aSlowAnswerWithinTheLimitIsKept()
{
    ToolRunner::setQueryTimeLimit(20s);
    const QString text = ToolRunner::query({"/bin/sh", {"-c", "sleep 0.5; echo 'Type: DVD+R'"}});
    ToolRunner::setQueryTimeLimit(1s);
    QCOMPARE(text, QString("Type: DVD+R\n"));
}

void TestQueryTimeLimit::aDurationProbeThatNeverAnswersLeavesTheFileOut()
{
    const QString standIn = writeFile("stand-in/ffmpeg", "#!/bin/sh\nsleep 600\n");
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString song = writeFile("song.mp3", QByteArray(4096, 's'));
    QCOMPARE(durationTextFromProbe(probeMediaFile(standIn, song), song), QString());
    LeftOutReason why = LeftOutReason::NoTranscoder;
    QVERIFY(!examineMediaFile(QUrl::fromLocalFile(song), standIn, &why));
    QCOMPARE(why, LeftOutReason::NoDuration);
    // Examined together, both are left out the same way.
    const QList<ExaminedFile> together =
        examineMediaFiles({QUrl::fromLocalFile(song), QUrl::fromLocalFile(song)}, standIn);
    QCOMPARE(together.size(), 2);
    for (const ExaminedFile& f : together) {
        QVERIFY(!f.record);
        QCOMPARE(f.why, LeftOutReason::NoDuration);
    }
}

QTEST_GUILESS_MAIN(TestQueryTimeLimit)
#include "tst_query_time_limit.moc"
