#pragma once
// Small helpers shared by the tests: every test program runs in a HOME of its own
// (tests/support/run-in-temp-home.sh), and these build fixtures inside it.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// The HOME the test runs in (a fresh temporary folder).
QString home();
// A new empty folder under HOME, made with its parents; returns its absolute path.
QString makeDir(const QString& relative);
// Writes bytes to a file (parents made); returns its absolute path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The build's resource folder (drutil, hdiutil, ffmpeg), as CTest passes it.
QString buildResources();

struct ToolResult {
    int exitCode = -1;
    bool started = false;
    QString output;  // standard output and standard error, interleaved
};
// Runs a program to its end with both streams merged and standard input closed.
ToolResult run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 600000);

// Generates a media file with ffmpeg's lavfi sources, e.g.
// makeTone("a.mp3", 3.0) or makeMedia("v.mp4", {"-f","lavfi","-i","testsrc=d=2"}).
QString makeTone(const QString& path, double seconds, int rate = 44100, int channels = 2,
                 const QStringList& extra = {});
QString makeMedia(const QString& path, const QStringList& inputAndCodecArgs);

}  // namespace testsupport
