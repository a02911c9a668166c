/*
 * Both calls share one helper that swaps the caller's pending timer for a new one holding the
 * latest routine.
 */
#include "gui/controller/OneShot.h"

namespace {
void arm(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine, int intervalMs)
{
    if (timer) {
        // Deletion waits for the event loop; unstopped, the old shot could still fire first.
        timer->stop();
        timer->deleteLater();
    }
    auto* next = new QTimer(owner);
    next->setSingleShot(true);
    next->setInterval(intervalMs);
    QObject::connect(next, &QTimer::timeout, owner, [next, routine = std::move(routine)] {
        // Deferred, so the routine outlives its own call, even if it arms the same timer again.
        next->deleteLater();
        routine();
    });
    timer = next;
    next->start();
}
}  // namespace

void armOneShot(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine)
{
    arm(owner, timer, std::move(routine), 100);
}

void armNextTurn(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine)
{
    arm(owner, timer, std::move(routine), 0);
}
