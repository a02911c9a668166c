// The Tools tab: erasing, the tray, what the drive reports about the disc.

#include "gui/controller/DiscToolsController.h"

#include "core/drives/MediumStatus.h"
#include "core/jobs/ImageJobs.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "gui/dialogs/Alert.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

DiscToolsController::DiscToolsController(QWidget* window, CommandHost host, QObject* parent)
    : QObject(parent), m_host(std::move(host))
{
    // Popped up at the mouse pointer by the Tools tab's Erase button.
    m_eraseMenu = new QMenu(window);
    m_eraseMenu->setObjectName("popupmenuErase");
    connect(m_eraseMenu->addAction(tr("Full Erase")), &QAction::triggered, this, &DiscToolsController::eraseFull);
    connect(m_eraseMenu->addAction(tr("Quick Erase")), &QAction::triggered, this, &DiscToolsController::eraseQuick);
}

void DiscToolsController::offerErase()
{
    // The disc is looked at before Full and Quick are offered: with no disc, or one that
    // cannot be erased (write-once, pressed), the refusal comes at once and no menu opens.
    // Both erases test the same; each item tests again when chosen.
    m_host.withDriveStatus(Command::EraseFull, [this] {
        if (!m_host.passesMediumChecks(Command::EraseFull))
            return;
        if (m_eraseMenu)
            m_eraseMenu->popup(QCursor::pos());
    });
}

void DiscToolsController::eraseFull() { erase(Command::EraseFull, true); }

void DiscToolsController::eraseQuick() { erase(Command::EraseQuick, false); }

// Both erases ask the same questions first and end like any other job. A disc that holds
// data is erased only once the user has said so; a blank one at once.
void DiscToolsController::erase(Command caller, bool full)
{
    if (m_host.burnInProgress() || m_host.jobRunning())
        return;
    m_host.withDriveStatus(caller, [this, caller, full] {
        if (m_host.burnInProgress() || m_host.jobRunning() || !m_host.passesMediumChecks(caller))
            return;
        const QString drive = m_host.currentDrive();
        const DriveStatus status = m_host.mediumStatus();
        const DiscContents contents = discContents(status);
        if (contents.holdsData()) {
            const QString question = eraseQuestion(status.type, drive, contents);
            const int answer = showAlert(question, eraseNote(status.type, full),
                                         {QStringLiteral("Cancel"), QStringLiteral("Erase")}, AlertStyle::Warning);
            if (answer != 1)
                return;
        }
        m_host.runJob(new EraseJob(m_host.jobDrive(), full), caller);
    });
}

void DiscToolsController::ejectTray() { m_host.moveTray(DriveUtility::TrayAction::Eject); }

void DiscToolsController::closeTray() { m_host.moveTray(DriveUtility::TrayAction::Close); }

void DiscToolsController::showDiscInformation()
{
    m_host.withDriveStatus(Command::DiscInformation, [this] {
        if (!m_host.passesMediumChecks(Command::DiscInformation))
            return;
        // The checks read the utility's keys; the box shows the status as the utility words it
        // for people, label and value in two columns, the values as it prints them.
        m_host.query(DriveUtility::mediumStatus(m_host.currentDrive()), [](const QString& status) {
            AlertRequest box{tr("Disc Information"), QString(), {QStringLiteral("OK")}};
            box.rows = statusRows(status);
            runAlert(box);
        });
    });
}
