#include "gui/desktop/SessionBus.h"

namespace {
const QString connectionName = QStringLiteral("tarnovix-desktop");
}

std::optional<QDBusConnection> desktopSessionBus()
{
    QDBusConnection bus(connectionName);
    if (bus.isConnected())
        return bus;
    // A connection that failed or was lost is dropped, so that the next one reads the
    // session's address again.
    QDBusConnection::disconnectFromBus(connectionName);
    // The address is read here each time: the bus library reads the environment only once.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    bus = address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)
                            : QDBusConnection::connectToBus(address, connectionName);
    if (bus.isConnected())
        return bus;
    QDBusConnection::disconnectFromBus(connectionName);
    return std::nullopt;
}
