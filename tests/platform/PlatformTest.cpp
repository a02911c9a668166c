/*
 * Runs the two built utilities and xorriso as child processes and turns what they print or leave
 * on disk into values that tests can compare. A virtual drive is a folder holding small text
 * files; the drive folders given to a run reach the utility through one environment variable, set
 * by cLocaleEnv. Images are read back through xorriso, and long runs are watched for a marker in
 * their output, so that a test can step in midway.
 */
#include "PlatformTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <signal.h>

namespace platformtest {

using testsupport::ToolResult;

QString drutil() { return testsupport::buildResources() + "/drutil"; }
QString hdiutil() { return testsupport::buildResources() + "/hdiutil"; }

// With the locale variables gone the child falls back to the C locale, so its texts do not vary
// with the machine. Folders are joined with colons, so a drive's path must not contain one.
QProcessEnvironment cLocaleEnv(const QStringList& virtualDrives)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key == "LANG" || key == "LANGUAGE" || key.startsWith("LC_"))
            env.remove(key);
    env.insert("TARNOVIX_VIRTUAL_DRIVES", virtualDrives.join(':'));
    return env;
}

// A null medium leaves the medium file unwritten, while an empty but non-null one writes a file
// with just a newline. For the tray, null and empty both write nothing.
QString makeVirtualDrive(const QString& name, const QString& medium, const QString& tray)
{
    QString folder = testsupport::makeDir("drives/" + name);
    if (!medium.isNull())
        testsupport::writeFile(folder + "/medium", medium.toUtf8() + "\n");
    if (!tray.isEmpty())
        testsupport::writeFile(folder + "/tray", tray.toUtf8() + "\n");
    return folder;
}

QString readMedium(const QString& driveFolder)
{
    return QString::fromUtf8(testsupport::readFile(driveFolder + "/medium")).trimmed();
}

ToolResult runDrutil(const QStringList& args, const QStringList& drives)
{
    return testsupport::run(drutil(), args, cLocaleEnv(drives));
}

ToolResult runHdiutil(const QStringList& args, const QStringList& drives)
{
    return testsupport::run(hdiutil(), args, cLocaleEnv(drives));
}

AppView appView(const QString& text)
{
    AppView v;
    v.empty = text.contains("No Media Inserted");
    // The Writability line's words, before any note in brackets.
    const QString writability = lineWith(text, "Writability:").section(':', 1).section('(', 0, 0);
    QStringList words;
    // Whole words are compared, so "not writable" does not count as "writable".
    for (const QString& w : writability.split(',', Qt::SkipEmptyParts))
        words << w.trimmed();
    v.oneTimeWritable = words.contains("writable");
    v.reWritable = words.contains("erasable");
    // The whole text is searched, and the first match wins: a text naming both DVD and CD gives
    // "DVD".
    v.kind = text.contains("DVD") ? "DVD" : text.contains("CD") ? "CD" : text.contains("BD") ? "BD" : "Other";
    return v;
}

namespace {

QString xorriso() { return qEnvironmentVariable("TARNOVIX_XORRISO", "xorriso"); }

ToolResult runXorriso(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return testsupport::run(xorriso(), QStringList{"-abort_on", "FAILURE", "-local_charset", "UTF-8"} + args, env);
}

}  // namespace

// xorriso obeys its arguments in order, so "norock" must come before -indev loads the image. It
// makes xorriso ignore the Rock Ridge names, and the Joliet ones show instead. The exit code is
// not looked at: a failed run gives whatever paths it printed.
QStringList isoPaths(const QString& image, bool joliet)
{
    QStringList args;
    if (joliet)
        args << "-read_fs"
             << "norock";
    args << "-indev" << image << "-find"
         << "/";
    const ToolResult r = runXorriso(args);
    QStringList paths;
    for (const QString& line : r.output.split('\n')) {
        // -find prints each path quoted: '/a/b'
        if (line.size() > 3 && line.startsWith("'/") && line.endsWith('\''))
            paths << line.mid(1, line.size() - 2);
    }
    paths.removeAll("/");
    paths.sort();
    return paths;
}

QString isoVolumeId(const QString& image)
{
    const ToolResult r = runXorriso({"-indev", image, "-pvd_info"});
    for (const QString& line : r.output.split('\n'))
        if (line.startsWith("Volume Id"))
            return line.section(':', 1).trimmed();
    return {};
}

bool isoExtract(const QString& image, const QString& destination, bool joliet)
{
    QStringList args;
    if (joliet)
        args << "-read_fs"
             << "norock";
    // xorriso refuses to write into the local file system until -osirrox is on, so this precedes
    // -extract.
    args << "-indev" << image << "-osirrox"
         << "on"
         << "-extract"
         << "/" << destination;
    const ToolResult r = runXorriso(args);
    return r.exitCode == 0;
}

// Only files are keyed, by relative path, so an empty folder leaves no trace in the map.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), testsupport::readFile(path));
    }
    return files;
}

QByteArray cdWavHeader(quint32 dataBytes)
{
    QByteArray h("RIFF");
    auto le32 = [&h](quint32 v) {
        for (int i = 0; i < 4; ++i)
            h.append(char((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [&h](quint16 v) { h.append(char(v & 0xFF)).append(char(v >> 8)); };
    // The size counts what follows these first 8 bytes: 36 more header bytes, then the samples.
    // One second of sound, 176400 bytes, gives 176436.
    le32(36 + dataBytes);
    h.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(2);
    le32(44100);
    // Bytes per second: two channels of 16 bits make 4 bytes a frame.
    le32(44100 * 4);
    le16(4);
    le16(16);
    h.append("data");
    le32(dataBytes);
    return h;
}

// A file that cannot be opened gives an empty array, unlike an empty file, which has a 64-digit
// hash.
QByteArray sha256Of(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

StoppedRun stopOnceUnderWay(const QStringList& args, const QStringList& drives, const QByteArray& marker)
{
    return actOnceUnderWay(drutil(), args, drives, marker, [](qint64 pid) { ::kill(pid_t(pid), SIGTERM); });
}

StoppedRun actOnceUnderWay(const QString& program, const QStringList& args, const QStringList& drives,
                           const QByteArray& marker, const std::function<void(qint64 pid)>& act)
{
    StoppedRun run;
    QProcess p;
    p.setProcessEnvironment(cLocaleEnv(drives));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted())
        return run;
    // Woken by each piece of output, so that act follows the marker at once.
    QElapsedTimer waited;
    waited.start();
    // The marker is sought in all output so far, so one split between two reads is still found.
    // The wait also ends when the program does, or after 60 seconds.
    while (!run.output.contains(marker) && p.state() == QProcess::Running && waited.elapsed() < 60000) {
        p.waitForReadyRead(100);
        run.output += p.readAll();
    }
    // True only if act is about to be called; a program that ended before this point is left
    // alone.
    run.stoppedWhileRunning = p.state() == QProcess::Running && run.output.contains(marker);
    if (run.stoppedWhileRunning)
        act(p.processId());
    p.waitForFinished(120000);
    run.output += p.readAll();
    run.endedInFailure = p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0;
    // Killed by a signal, QProcess gives its number as the exit code.
    if (p.exitStatus() == QProcess::CrashExit)
        run.endedBySignal = p.exitCode();
    else
        run.exitCode = p.exitCode();
    return run;
}

// The first matching line, or a null string, from which appView gets no words.
QString lineWith(const QString& output, const QString& needle)
{
    for (const QString& line : output.split('\n'))
        if (line.contains(needle))
            return line;
    return {};
}

}  // namespace platformtest
