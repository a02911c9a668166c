#pragma once
// Helpers for the tests of drutil and hdiutil: virtual drives in the test's HOME, the two
// programs run in a C locale, what the application reads from their output, and the
// peers (xorriso, ffprobe) that check what they wrote.

#include "support/TestHome.h"

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace platformtest {

QString drutil();
QString hdiutil();

// The system environment without LANG and LC_*: every program must cope with the C
// locale, which is what a desktop launcher or cron may give it. Virtual drives as given.
QProcessEnvironment cLocaleEnv(const QStringList& virtualDrives);

// A virtual drive folder under HOME with the given `medium` and (unless empty) `tray`.
QString makeVirtualDrive(const QString& name, const QString& medium, const QString& tray = {});
QString readMedium(const QString& driveFolder);

testsupport::ToolResult runDrutil(const QStringList& args, const QStringList& drives);
testsupport::ToolResult runHdiutil(const QStringList& args, const QStringList& drives = {});

// The application's four medium tests, as it applies them to a status text.
struct AppView {
    bool empty = false;
    bool oneTimeWritable = false;  // Writability: writable
    bool reWritable = false;       // "erasable"
    QString kind;                  // "DVD", "CD", "BD" or "Other"
};
AppView appView(const QString& statusText);

// ISO image inspection through xorriso. `joliet` reads the Joliet tree instead of Rock Ridge.
QStringList isoPaths(const QString& image, bool joliet);
QString isoVolumeId(const QString& image);
// Extracts the whole tree into an empty folder; returns false when xorriso failed.
bool isoExtract(const QString& image, const QString& destination, bool joliet);

// Relative path -> contents of every regular file below folder (following links).
QMap<QString, QByteArray> filesBelow(const QString& folder);

// The 44-byte header of a WAV file of CD audio (44100 Hz, 16-bit stereo PCM) whose samples,
// dataBytes of them, follow it.
QByteArray cdWavHeader(quint32 dataBytes);

// SHA-256 of a file's bytes in hex; empty when it cannot be read (there is none).
QByteArray sha256Of(const QString& file);

// Runs drutil and sends it SIGTERM once its output shows marker (its work is under way).
struct StoppedRun {
    bool stoppedWhileRunning = false;  // the signal came while the work went on
    bool endedInFailure = false;       // by the signal, or with a non-zero status
    int endedBySignal = 0;             // the signal that ended it, 0 when it exited
    int exitCode = -1;                 // when it exited
    QByteArray output;                 // standard output and error, merged
};
StoppedRun stopOnceUnderWay(const QStringList& args, const QStringList& drives, const QByteArray& marker);
// Runs program and, as soon as its output shows marker, hands its process id to act (which may
// signal it, or stop it, change what it reads and let it go on); stoppedWhileRunning then says
// whether it still ran.
StoppedRun actOnceUnderWay(const QString& program, const QStringList& args, const QStringList& drives,
                           const QByteArray& marker, const std::function<void(qint64 pid)>& act);

// The first line of output that contains needle, for failure messages.
QString lineWith(const QString& output, const QString& needle);

}  // namespace platformtest
