#include "gui/theme/Appearance.h"

#include "core/settings/Settings.h"
#include "gui/theme/ThemeOnScreen.h"

#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <utility>

namespace {

QProcess* startAsking()
{
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    if (gsettings.isEmpty())
        return nullptr;
    auto* p = new QProcess;
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(gsettings, {"get", "org.gnome.desktop.interface", "color-scheme"});
    return p;
}

// The question already on its way, if one was started ahead of the first answer.
QProcess* asking = nullptr;
bool answered = false;

// GNOME and the desktops that follow its settings keep the choice in one key; asking costs a
// child process, so it is asked once per run.
std::optional<bool> desktopPrefersDark()
{
    static const std::optional<bool> answer = []() -> std::optional<bool> {
        answered = true;
        const std::unique_ptr<QProcess> p(asking ? std::exchange(asking, nullptr) : startAsking());
        if (!p)
            return std::nullopt;
        if (!p->waitForStarted(2000) || !p->waitForFinished(2000) || p->exitCode() != 0)
            return std::nullopt;
        const QString value = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        if (value.contains("prefer-dark"))
            return true;
        if (value.contains("prefer-light"))
            return false;
        // "default" is no choice at all: KDE, a platform theme or a GTK theme may still be dark,
        // and the palette tells.
        return std::nullopt;
    }();
    return answer;
}

}  // namespace

bool isDarkAppearance()
{
    if (const std::optional<QString> style = Settings::readText(SettingsKeys::interfaceStyle))
        return *style == QLatin1String("Dark");
    if (const std::optional<bool> dark = desktopPrefersDark())
        return *dark;
    return isDarkPalette(QGuiApplication::palette());
}

void askDesktopAppearanceAhead()
{
    // Not when the stored style decides, which leaves the desktop unasked.
    if (answered || asking || Settings::readText(SettingsKeys::interfaceStyle))
        return;
    asking = startAsking();
}
