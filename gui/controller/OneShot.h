#pragma once
// The controllers' one-shot timers: a step that must wait for the event loop (a panel that has
// to close first, whoever opened an image to return first) runs from the next turn of it; the
// stripes and the repaint after a theme change run from a 100 ms shot, so that a burst of
// changes is followed up once.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Arms a single 100 ms shot owned by owner into timer. Arming it again stops the pending shot,
// which then never fires; once it has fired the timer deletes itself and timer becomes null.
void armOneShot(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine);
// The same, run at the next turn of the event loop rather than after a wait.
void armNextTurn(QObject* owner, QPointer<QTimer>& timer, std::function<void()> routine);
