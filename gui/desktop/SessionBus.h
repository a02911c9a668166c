#pragma once
// The desktop session's bus, for what the program tells the desktop. Nothing here ever fails
// loudly: a session without a bus, or a bus without the service, simply hears nothing.

#include <QDBusConnection>

#include <optional>

// The session bus, connected afresh when it was not there at the last asking (a session may
// start its bus after the program); nothing when there is none.
std::optional<QDBusConnection> desktopSessionBus();
