#pragma once
// An X server of the test's own (Xvfb), for the cases that need a real window system: close
// requests, key focus and modality as a desktop delivers them. The server picks a free display
// itself, so tests running side by side never meet, and it goes with the object.

#include <QProcess>
#include <QString>

#include <memory>

namespace testsupport {

class VirtualScreen {
public:
    VirtualScreen();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N" once the server is ready; empty when it could not be started (see failure()).
    QString display() const { return m_display; }
    QString failure() const { return m_failure; }

private:
    std::unique_ptr<QProcess> m_server;
    QString m_display;
    QString m_failure;
};

}  // namespace testsupport
