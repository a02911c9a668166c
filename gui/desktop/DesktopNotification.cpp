#include "gui/desktop/DesktopNotification.h"

#include "gui/desktop/SessionBus.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

void notifyDesktop(const QString& summary, const QString& body, bool urgent)
{
    const std::optional<QDBusConnection> bus = desktopSessionBus();
    if (!bus)
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("tarnovix")},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(urgent ? 2 : 1)}};
    notify << QStringLiteral("Tarnovix") << uint(0) << QStringLiteral("tarnovix") << summary << body << QStringList()
           << hints << int(-1);
    // The answer (the notification's id, or "no such service") changes nothing: it is not
    // waited for, so the window never stalls on a slow or missing service.
    bus->send(notify);
}
