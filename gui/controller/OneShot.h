#pragma once
// The controllers' one-shot timers: each step that must wait for the event loop (a panel
// that has to close first, the stripes after a theme change) runs from one.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Arms a single 100 ms shot owned by owner into timer. Arming it again stops the pending shot,
// which then never fires; once it has fired the timer deletes itself and timer becomes null.
void armOneShot(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine);
