/*
 * Broadcasts a job's percentage over the bus fetched once at construction; without a bus,
 * percentages are still tracked but nothing is sent.
 */
#include "gui/desktop/TaskbarProgress.h"

#include "gui/desktop/SessionBus.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

TaskbarProgress::TaskbarProgress() : m_bus(desktopSessionBus()) {}

TaskbarProgress::~TaskbarProgress()
{
    // Still -1 when show() was not called, so a job that reported nothing sends no clearing
    // signal.
    if (m_shown >= 0)
        send(0, false);
}

void TaskbarProgress::show(double percent)
{
    // Rounding down keeps 99.9 at 99, sent as 0.99.
    const int whole = int(std::floor(std::clamp(percent, 0.0, 100.0)));
    if (whole == m_shown)
        return;
    m_shown = whole;
    send(whole / 100.0, true);
}

void TaskbarProgress::send(double fraction, bool visible)
{
    if (!m_bus)
        return;
    QDBusMessage update =
        QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/tarnovix"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << QStringLiteral("application://tarnovix.desktop")
           << QVariantMap{{QStringLiteral("progress"), fraction}, {QStringLiteral("progress-visible"), visible}};
    m_bus->send(update);
}
