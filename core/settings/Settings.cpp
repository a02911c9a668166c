#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
// The one shared per-user store.
struct Store : QSettings {
    Store() : QSettings(Settings::filePath(), QSettings::IniFormat) {}
};

// What was stored and has not reached the file yet. A burst of stores (a theme's five colours,
// a first start's defaults) becomes one write of the file.
struct Pending {
    QMutex mutex;
    QMap<QString, QVariant> values;
    bool writeQueued = false;
    bool flushRegistered = false;
};

Pending& pending()
{
    static Pending p;
    return p;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Puts bytes in the file's place: a file of their own beside it, renamed over it. The rename
// hands them to the kernel, so that a program killed the moment after finds them; the sync to
// the disk follows on a thread of its own, and nothing waits for it.
bool replaceFile(const QString& file, const QByteArray& bytes)
{
    // A file that is a link (kept with the user's other settings, say) stays one: what it
    // leads to is replaced.
    const QFileInfo info(file);
    const QString path = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : file;
    QDir().mkpath(QFileInfo(path).absolutePath());
    struct stat was {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &was) == 0;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        temporary = QFile::encodeName(path) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file gets what the user's umask leaves of rw for all, as QSettings gave it.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool written = (!existed || ::fchmod(fd, was.st_mode & 07777) == 0) && writeAll(fd, bytes);
    // QSettings takes a file of the same size and the same modification time, to the
    // millisecond, as the one it read before, and the kernel's clock ticks more coarsely than
    // that: the new file is made to look later than the one it replaces.
    struct stat now {};
    if (written && existed && ::fstat(fd, &now) == 0) {
        const auto ms = [](const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; };
        if (ms(now.st_mtim) <= ms(was.st_mtim)) {
            const qint64 later = ms(was.st_mtim) + 1;
            const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000), long(later % 1000) * 1000000}};
            written = ::futimens(fd, times) == 0;
        }
    }
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::close(fd);
        ::unlink(temporary.constData());
        return false;
    }
    std::thread([fd] {
        ::fdatasync(fd);
        ::close(fd);
    }).detach();
    return true;
}

// Qt lays the file out, in its INI format with its key order and escapes as every earlier
// version wrote it, in a copy held in memory (its own write takes a lock file and syncs both
// that and the file to the disk, which on a busy disk costs a good part of a second). Nothing
// when there is no memory-backed folder for the copy. The copy is gone before the bytes are
// put in place, so that a program killed once they are leaves nothing behind.
std::optional<QByteArray> laidOut(const QMap<QString, QVariant>& values)
{
    QTemporaryDir scratch(QStringLiteral("/dev/shm/tarnovix-settings-XXXXXX"));
    if (!scratch.isValid())
        return std::nullopt;
    const QString copy = scratch.filePath(QStringLiteral("settings.conf"));
    QFile current(Settings::filePath());
    if (current.exists()) {
        QFile laid(copy);
        if (!current.open(QIODevice::ReadOnly) || !laid.open(QIODevice::WriteOnly) ||
            laid.write(current.readAll()) < 0 || !laid.flush())
            return std::nullopt;
    }
    {
        QSettings s(copy, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
        if (s.status() != QSettings::NoError)
            return std::nullopt;
    }
    QFile laid(copy);
    if (!laid.open(QIODevice::ReadOnly))
        return std::nullopt;
    return laid.readAll();
}

void writeOut(const QMap<QString, QVariant>& values)
{
    if (values.isEmpty())
        return;
    if (const std::optional<QByteArray> bytes = laidOut(values); bytes && replaceFile(Settings::filePath(), *bytes))
        return;
    Store s;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
}

// Run as the application goes; a later application registers it again.
void flushAtExit()
{
    {
        QMutexLocker lock(&pending().mutex);
        pending().flushRegistered = false;
    }
    Settings::flush();
}

void store(const QString& key, const QVariant& value)
{
    Pending& p = pending();
    QCoreApplication* app = QCoreApplication::instance();
    QMutexLocker lock(&p.mutex);
    p.values.insert(key, value);
    if (!app) {
        // No event loop to wait for: written at once.
        writeOut(std::exchange(p.values, {}));
        return;
    }
    if (!p.flushRegistered) {
        // A program that ends by leaving main still writes what it stored last.
        p.flushRegistered = true;
        qAddPostRoutine(&flushAtExit);
    }
    if (p.writeQueued)
        return;
    p.writeQueued = true;
    // Written once the change that stores it has been handled, at the next turn of the event loop.
    QMetaObject::invokeMethod(app, &Settings::flush, Qt::QueuedConnection);
}

std::optional<QVariant> pendingValue(const QString& key)
{
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    const auto it = p.values.constFind(key);
    if (it == p.values.cend())
        return std::nullopt;
    return *it;
}

}  // namespace

namespace Settings {

std::optional<QString> readText(const QString& key)
{
    if (const std::optional<QVariant> v = pendingValue(key))
        return v->toString();
    Store s;
    if (!s.contains(key))
        return std::nullopt;
    const QVariant v = s.value(key);
    // A hand-edited value with a comma reads back as a list; take it as the text it was.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(", ");
    return v.toString();
}

std::optional<QByteArray> readBlob(const QString& key)
{
    if (const std::optional<QVariant> v = pendingValue(key))
        return v->toByteArray();
    Store s;
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toByteArray();
}

void storeText(const QString& key, const QString& value) { store(key, value); }

void storeBlob(const QString& key, const QByteArray& value) { store(key, value); }

void flush()
{
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    p.writeQueued = false;
    const QMap<QString, QVariant> now = std::exchange(p.values, {});
    // Written under the lock, so that a later store cannot overtake this one on the way to the file.
    writeOut(now);
}

QString filePath()
{
    // ~/.config/Quillanbrook/Tarnovix.conf, or under $XDG_CONFIG_HOME when that is set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quillanbrook/Tarnovix.conf";
}

}  // namespace Settings
