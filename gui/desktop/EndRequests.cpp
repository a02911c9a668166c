/*
 * Two application-wide filters turn a window close and the Quit keys into callbacks. The
 * constructor looks up the atoms that the native filter compares with incoming X11 messages; the
 * other filter sees key events on their way to widgets. Each callback runs inside its filter, and
 * returning true then keeps the event from Qt's further handling.
 */
#include "gui/desktop/EndRequests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Waits for the server's reply and creates the atom if it does not exist yet; a failed lookup
// gives 0.
std::uint32_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}  // namespace

EndRequests::EndRequests(QWidget* mainWindow, std::function<void()> onClose, std::function<void()> onQuit)
    : m_mainWindow(mainWindow), m_onClose(std::move(onClose)), m_onQuit(std::move(onQuit))
{
    // Other platforms (offscreen among them) may offer the X11 interface without an X server.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        m_wmProtocols = internAtom(x11->connection(), "WM_PROTOCOLS");
        m_wmDeleteWindow = internAtom(x11->connection(), "WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    QCoreApplication::instance()->installEventFilter(this);
}

EndRequests::~EndRequests()
{
    // Only the native filter is removed by hand: Qt drops an ordinary event filter when its
    // QObject is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool EndRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_wmDeleteWindow == 0 || !m_mainWindow || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is masked off: 161 & 0x7f gives 33,
    // XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // WM_PROTOCOLS carries other requests too, so the first data word must name the delete
    // request.
    if (request->format != 32 || request->type != m_wmProtocols || request->data.data32[0] != m_wmDeleteWindow)
        return false;
    // Read at every request: Qt may give the main window a new X window.
    const WId mainWindow = m_mainWindow->internalWinId();
    if (mainWindow == 0 || request->window != xcb_window_t(mainWindow))
        return false;
    m_onClose();
    return true;
}

bool EndRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // Key events also pass through the QWindow; skipping non-widgets keeps one press from counting
    // twice.
    if (!watched->isWidgetType() || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Quit))
        return false;
    if (static_cast<QWidget*>(watched)->window() == m_mainWindow)
        return false;
    // The override comes first and is claimed, so that no shortcut takes the keys; the press
    // that follows it is the request, once.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    m_onQuit();
    return true;
}
