/*
 * Builds fixtures under the test's HOME and runs outside programs. The path helpers take an
 * absolute path as it is and put a relative one under HOME. makeTone passes its arguments to
 * makeMedia, which runs ffmpeg through run. A fixture that cannot be made ends the test program
 * through qFatal, while run reports a failed start in its ToolResult.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace testsupport {

QString home() { return QDir::homePath(); }

// A folder that exists already is kept with its contents, so a case that needs an empty one must
// choose a name of its own.
QString makeDir(const QString& relative)
{
    const QString path = QFileInfo(relative).isAbsolute() ? relative : home() + "/" + relative;
    QDir().mkpath(path);
    return QFileInfo(path).absoluteFilePath();
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    const QString full = QFileInfo(path).isAbsolute() ? path : home() + "/" + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(full));
    f.write(bytes);
    return QFileInfo(full).absoluteFilePath();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString buildResources() { return qEnvironmentVariable("TARNOVIX_BUILD_RESOURCES"); }

ToolResult run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs)
{
    ToolResult r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    if (!p.waitForStarted(-1))
        return r;
    r.started = true;
    p.waitForFinished(timeoutMs);
    r.output = QString::fromUtf8(p.readAll());
    // A crashed program gives -1, whatever code it left behind.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QString makeMedia(const QString& path, const QStringList& inputAndCodecArgs)
{
    QString full = QFileInfo(path).isAbsolute() ? path : home() + "/" + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    // Standard input is closed, so -y has to settle the overwrite question beforehand.
    QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
    args << inputAndCodecArgs << full;
    const ToolResult r = run("ffmpeg", args);
    if (r.exitCode != 0 || !QFileInfo::exists(full))
        qFatal("ffmpeg could not make %s: %s", qPrintable(full), qPrintable(r.output));
    return full;
}

QString makeTone(const QString& path, double seconds, int rate, int channels, const QStringList& extra)
{
    // A rate of 44100 and 3 seconds give sine=frequency=440:sample_rate=44100:duration=3. The
    // options in extra follow the input, so ffmpeg applies them to the output file.
    QStringList args{"-f", "lavfi", "-i",
                     QString("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds)};
    args << "-ac" << QString::number(channels) << extra;
    return makeMedia(path, args);
}

}  // namespace testsupport
