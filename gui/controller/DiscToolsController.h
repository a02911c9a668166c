#pragma once
// The Tools tab: erasing a rewritable disc (the menu of Full and Quick, and the question
// before a disc holding data is erased), the tray, and what the drive reports about the disc.

#include "gui/controller/CommandHost.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

class DiscToolsController : public QObject {
    Q_OBJECT
public:
    // The erase menu is made a child of window.
    DiscToolsController(QWidget* window, CommandHost host, QObject* parent = nullptr);

    // The Erase button: the disc is looked at first, then Full and Quick are offered at the
    // mouse pointer.
    void offerErase();
    void eraseFull();
    void eraseQuick();
    // The tray commands test nothing and say nothing: the drive's own tray shows what happened.
    void ejectTray();
    void closeTray();
    // The Disc Information box.
    void showDiscInformation();

    QMenu* eraseMenu() const { return m_eraseMenu; }

private:
    void erase(Command caller, bool full);

    CommandHost m_host;
    QPointer<QMenu> m_eraseMenu;
};
