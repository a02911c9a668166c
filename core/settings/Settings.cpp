#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <utility>

namespace {
// The one shared per-user store.
struct Store : QSettings {
    Store() : QSettings(Settings::filePath(), QSettings::IniFormat) {}
};

// What was stored and has not reached the file yet. A burst of stores (a theme's five colours,
// a first start's defaults) becomes one write of the file: QSettings' write takes a lock file,
// rewrites the whole file and syncs it to the disk, which on a busy disk costs a good part of a
// second each time.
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

void writeOut(QMap<QString, QVariant> values)
{
    if (values.isEmpty())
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

void store(const QString& key, QVariant value)
{
    Pending& p = pending();
    QCoreApplication* app = QCoreApplication::instance();
    QMutexLocker lock(&p.mutex);
    p.values.insert(key, std::move(value));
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
    QMap<QString, QVariant> now = std::exchange(p.values, {});
    // Written under the lock, so that a later store cannot overtake this one on the way to the file.
    writeOut(std::move(now));
}

QString filePath()
{
    // ~/.config/Quillanbrook/Tarnovix.conf, or under $XDG_CONFIG_HOME when that is set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quillanbrook/Tarnovix.conf";
}

}  // namespace Settings
