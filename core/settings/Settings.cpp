#include "core/settings/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
// The one shared per-user store.
struct Store : QSettings {
    Store() : QSettings(Settings::filePath(), QSettings::IniFormat) {}
};
}  // namespace

namespace Settings {

std::optional<QString> readText(const QString& key)
{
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
    Store s;
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toByteArray();
}

void storeText(const QString& key, const QString& value)
{
    Store s;
    s.setValue(key, value);
    s.sync();
}

void storeBlob(const QString& key, const QByteArray& value)
{
    Store s;
    s.setValue(key, value);
    s.sync();
}

QString filePath()
{
    // ~/.config/Quillanbrook/Tarnovix.conf, or under $XDG_CONFIG_HOME when that is set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quillanbrook/Tarnovix.conf";
}

}  // namespace Settings
