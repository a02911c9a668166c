#pragma once
// One run of an outside program for the benchmarks: to its end, standard input closed, both
// output streams merged, timed by the wall clock.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bench {

struct TimedRun {
    double seconds = 0;
    int exitCode = -1;  // -1 when the program crashed or could not start
    QString output;
};

inline TimedRun timedRun(const QString& program, const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(-1);
    TimedRun r;
    r.output = QString::fromUtf8(p.readAll());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.seconds = double(t.nsecsElapsed()) / 1e9;
    return r;
}

}  // namespace bench
