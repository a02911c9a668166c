/*
 * Starts an Xvfb server in the constructor, blocks until it has written its display number, and
 * stops it in the destructor. When the constructor returns, either the display or the failure text
 * is set, so a test looks at one of them first.
 */
#include "VirtualScreen.h"

namespace testsupport {

VirtualScreen::VirtualScreen() : m_server(std::make_unique<QProcess>())
{
    // -displayfd: the server chooses the display and writes its number once it accepts clients.
    m_server->setStandardInputFile(QProcess::nullDevice());
    m_server->start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
    if (!m_server->waitForStarted(10000)) {
        m_failure = "Xvfb could not be started (scripts/install-deps.sh installs it): " + m_server->errorString();
        return;
    }
    QByteArray number;
    // The number may come in pieces, so reading goes on to the newline; "99" and a newline become
    // ":99".
    while (!number.contains('\n') && m_server->waitForReadyRead(20000))
        number += m_server->readAllStandardOutput();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok) {
        m_failure = "Xvfb named no display: " + QString::fromLocal8Bit(m_server->readAllStandardError());
        return;
    }
    m_display = ":" + QString::number(n);
}

VirtualScreen::~VirtualScreen()
{
    if (m_server->state() == QProcess::NotRunning)
        return;
    m_server->terminate();
    if (!m_server->waitForFinished(5000)) {
        m_server->kill();
        m_server->waitForFinished(5000);
    }
}

}  // namespace testsupport
