#include "gui/controller/OneShot.h"

void armOneShot(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    auto* next = new QTimer(owner);
    next->setSingleShot(true);
    next->setInterval(100);
    QObject::connect(next, &QTimer::timeout, owner, [next, routine = std::move(routine)] {
        next->deleteLater();
        routine();
    });
    timer = next;
    next->start();
}
