// A start of the application in a process of its own, in the HOME the test prepared: prints
// the theme's look (ThemeLook.h) and the stored theme settings after start-up, one
// "key=value" a line.

#include "ThemeLook.h"

#include "core/settings/Settings.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

static void print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setResourceFolder(qEnvironmentVariable("TARNOVIX_BUILD_RESOURCES"));
    setAlertHandler([](const AlertRequest& r) {
        print("ALERT=" + r.message + " / " + r.informative);
        return 0;
    });

    Application d;
    d.startUp();
    // The two follow-up timers of the theme fire once; wait until both have.
    QElapsedTimer waited;
    waited.start();
    while (d.theme()->followUpsPending() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    print("STARTED");
    const QMap<QString, QString> look = themelook::look(d);
    for (auto it = look.begin(); it != look.end(); ++it)
        print(it.key() + "=" + it.value());

    for (const char* key :
         {SettingsKeys::colorTableBackground, SettingsKeys::colorTableForeground, SettingsKeys::colorToolbar,
          SettingsKeys::colorBottomBar, SettingsKeys::colorSpaceOccupiedBar}) {
        const QString k = QString::fromLatin1(key);
        const std::optional<QByteArray> blob = Settings::readBlob(k);
        const std::optional<ColorRGBA> colour = blob ? decodeColor(*blob) : std::nullopt;
        print("stored." + k + "=" + (colour ? themelook::colourText(*colour) : QStringLiteral("<none>")));
        print("stored." + k + SettingsKeys::markerSuffix + "=" +
              Settings::readText(k + SettingsKeys::markerSuffix).value_or("<none>"));
    }
    print(QStringLiteral("stored.") + SettingsKeys::alternatingRows + "=" +
          Settings::readText(SettingsKeys::alternatingRows).value_or("<none>"));
    return 0;
}
