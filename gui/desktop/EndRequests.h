#pragma once
// The two requests that end the program at any time, also while a sheet is up. Qt drops both
// while a modal window blocks the main window: a close request of the window system addressed
// to a blocked window never becomes a close event, and the main window's menu, Quit shortcut
// included, takes no input. So they are caught before that:
// - the window system's close of the main window (WM_DELETE_WINDOW on X11; Qt runs on xcb, also
//   under XWayland), seen as the native event it arrives as. A close request addressed to any
//   other window is left to Qt: a sheet decides itself what a close means to it.
// - the Quit keys (QKeySequence::Quit) pressed in any window but the main window, whose own
//   menu item answers them there.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class EndRequests : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs itself on the application; `onClose` runs for a close of `mainWindow`, `onQuit`
    // for the Quit keys.
    EndRequests(QWidget* mainWindow, std::function<void()> onClose, std::function<void()> onQuit);
    ~EndRequests() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
    std::function<void()> m_onClose;
    std::function<void()> m_onQuit;
    // The X11 atoms of the close request; 0 when the platform is not X11.
    std::uint32_t m_wmProtocols = 0;
    std::uint32_t m_wmDeleteWindow = 0;
};
