// A job's child process, with real programs: whole lines out of any pieces, stopping with a
// grace period, the whole group gone afterwards; and several at once in the pool.

#include "core/tools/ChildProcess.h"
#include "core/tools/ProcessPool.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

ToolCommand sh(const QString& script) { return {"/bin/sh", {"-c", script}}; }

// Gone, or only a zombie that nobody here may reap (it was left to init).
bool processIsGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) == "Z";
}

struct Heard {
    QStringList output;
    QStringList errors;
    QList<ProgressLine> progress;
    QList<ToolOutcome> ends;

    void follow(ChildProcess& child)
    {
        QObject::connect(&child, &ChildProcess::outputLine, [this](const QString& l) { output << l; });
        QObject::connect(&child, &ChildProcess::errorLine, [this](const QString& l) { errors << l; });
        QObject::connect(&child, &ChildProcess::progressed, [this](const ProgressLine& l) { progress << l; });
        QObject::connect(&child, &ChildProcess::ended, [this](const ToolOutcome& o) { ends << o; });
    }
};

}  // namespace

class TestChildProcess : public QObject {
    Q_OBJECT
private slots:
    void linesArriveWhole();
    void stoppingEndsTheWholeGroup_data();
    void stoppingEndsTheWholeGroup();
    void aProgramThatCannotStartEndsFromTheEventLoop();
    void poolKeepsOrderAndStopsTheRest();
};

void TestChildProcess::linesArriveWhole()
{
    ChildProcess child;
    Heard heard;
    heard.follow(child);
    // Every line is cut between two writes, a while apart, so that each half is read alone.
    child.start(sh("printf 'first ha'; sleep 0.3; printf 'lf\\rsecond\\n\\n'; "
                   "printf 'progress phase=wri' >&2; sleep 0.3; printf 'ting percent=50\\nan err' >&2; sleep 0.3; "
                   "printf 'or line\\nno end of line' >&2; printf 'last'"));
    QTRY_COMPARE_WITH_TIMEOUT(heard.ends.size(), 1, 30000);
    QVERIFY(heard.ends.first().succeeded());
    QCOMPARE(heard.output, QStringList({"first half", "second", "last"}));
    QCOMPARE(heard.errors, QStringList({"an error line", "no end of line"}));
    QCOMPARE(heard.progress.size(), 1);
    QCOMPARE(heard.progress.first().phase, QString("writing"));
    QCOMPARE(heard.progress.first().percent.value_or(-1), 50.0);
    QCOMPARE(heard.ends.first().output, QByteArray("first half\rsecond\n\nlast"));
}

void TestChildProcess::stoppingEndsTheWholeGroup_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("wholeGroup");
    QTest::addColumn<QString>("trap");  // how the child takes the signal
    QTest::addColumn<bool>("killed");
    QTest::addColumn<int>("exitCode");
    // The grandchild, a background job of the shell, ignores SIGINT in any case.
    QTest::newRow("ignores SIGINT: killed after the grace") << SIGINT << true << "trap '' INT" << true << -1;
    QTest::newRow("ends on SIGINT itself") << SIGINT << true << "trap 'echo stopping; exit 3' INT" << false << 3;
    // A utility is asked alone and ends what it started itself; what it leaves is killed.
    QTest::newRow("the child alone, SIGTERM") << SIGTERM << false << "trap 'echo stopping; exit 4' TERM" << false << 4;
    QTest::newRow("the child alone, ignores it") << SIGTERM << false << "trap '' TERM" << true << -1;
}

void TestChildProcess::stoppingEndsTheWholeGroup()
{
    QFETCH(int, signal);
    QFETCH(bool, wholeGroup);
    QFETCH(QString, trap);
    QFETCH(bool, killed);
    QFETCH(int, exitCode);
    ChildProcess child({signal, wholeGroup, std::chrono::milliseconds(500)});
    Heard heard;
    heard.follow(child);
    child.start(sh(trap + "; sleep 1000 & echo $!; while :; do wait; done"));
    QTRY_VERIFY_WITH_TIMEOUT(!heard.output.isEmpty(), 30000);
    bool ok = false;
    const qint64 grandchild = heard.output.first().toLongLong(&ok);
    QVERIFY(ok && grandchild > 0);
    QVERIFY(!processIsGone(grandchild));
    QVERIFY(child.isRunning());
    child.stop();
    QTRY_COMPARE_WITH_TIMEOUT(heard.ends.size(), 1, 30000);
    const ToolOutcome& o = heard.ends.first();
    QVERIFY(o.started);
    QCOMPARE(o.crashed, killed);
    if (!killed) {
        QCOMPARE(o.exitCode, exitCode);
        QVERIFY(heard.output.contains("stopping"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(processIsGone(grandchild), 30000);
    QVERIFY(!child.isRunning());
}

void TestChildProcess::aProgramThatCannotStartEndsFromTheEventLoop()
{
    ChildProcess child;
    Heard heard;
    heard.follow(child);
    child.start({"/nonexistent/program", {}});
    QVERIFY(heard.ends.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(heard.ends.size(), 1, 30000);
    QVERIFY(!heard.ends.first().started);
    QVERIFY(!heard.ends.first().failureSummary().isEmpty());
    QTest::qWait(50);
    QCOMPARE(heard.ends.size(), 1);
}

void TestChildProcess::poolKeepsOrderAndStopsTheRest()
{
    // Two at a time; the third fails while the second still runs: the second is stopped, the
    // fourth never starts, and the pool finishes once.
    ProcessPool pool(2, ChildProcess::transcoderStopping());
    QList<qsizetype> started;
    QList<std::pair<qsizetype, ToolOutcome>> ended;
    QStringList lines;
    int finished = 0;
    connect(&pool, &ProcessPool::starting, [&](qsizetype i) { started << i; });
    connect(&pool, &ProcessPool::errorLine,
            [&](qsizetype i, const QString& l) { lines << QString("%1:%2").arg(i).arg(l); });
    connect(&pool, &ProcessPool::ended, [&](qsizetype i, const ToolOutcome& o) {
        ended.append({i, o});
        if (!o.succeeded())
            pool.stop();
    });
    connect(&pool, &ProcessPool::finished, [&] { ++finished; });
    pool.start({sh("echo zero >&2"), sh("echo one >&2; exec sleep 1000"), sh("sleep 0.5; echo two >&2; exit 1"),
                sh("echo three >&2")});
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 30000);
    QCOMPARE(started, QList<qsizetype>({0, 1, 2}));
    QCOMPARE(ended.size(), 3);
    QCOMPARE(ended[0].first, 0);
    QVERIFY(ended[0].second.succeeded());
    QCOMPARE(ended[1].first, 2);
    QCOMPARE(ended[1].second.exitCode, 1);
    QCOMPARE(ended[2].first, 1);
    QVERIFY(ended[2].second.crashed);
    QVERIFY(lines.contains("0:zero") && lines.contains("1:one") && lines.contains("2:two"));
    QTest::qWait(50);
    QCOMPARE(finished, 1);
}

QTEST_GUILESS_MAIN(TestChildProcess)
#include "tst_child_process.moc"
