// The Tools tab: erasing, the tray, what the drive reports about the disc.

#include "app/AppDelegate.h"

#include "tools/CommandLines.h"
#include "ui/Alert.h"

#include <QCursor>

namespace {

// Both erases ask the same questions first and end like any other job; no confirmation is
// asked before the disc is erased.
void eraseMedium(AppDelegate& d, Caller caller, DriveUtility::EraseMode mode)
{
    if (!d.passesMediumChecks(caller))
        return;
    d.startJob(DriveUtility::erase(mode, d.s_Current_Drive_Number()), &AppDelegate::taskTerminated,
               AppDelegate::JobOptions{.withOutputHandlers = true,
                                       .showBusyWindow = true,
                                       .failureMessage = QStringLiteral("The disc was not erased.")});
}

}  // namespace

void AppDelegate::OnToolsFormatRWMedia()
{
    if (st.popupmenuErase)
        st.popupmenuErase->popup(QCursor::pos());
}

void AppDelegate::OnToolsFormatFull() { eraseMedium(*this, Caller::OnToolsFormatFull, DriveUtility::EraseMode::Full); }

void AppDelegate::OnToolsFormatQuick()
{
    eraseMedium(*this, Caller::OnToolsFormatQuick, DriveUtility::EraseMode::Quick);
}

// The tray commands test nothing and say nothing: the drive's own tray shows what happened.
void AppDelegate::OnToolsEjectDisc() { runQuery(DriveUtility::tray(DriveUtility::TrayAction::Eject, st.s_Current_Drive_Number)); }

void AppDelegate::OnToolsLoadDisc() { runQuery(DriveUtility::tray(DriveUtility::TrayAction::Close, st.s_Current_Drive_Number)); }

void AppDelegate::OnToolsDiscInfo()
{
    if (!passesMediumChecks(Caller::OnToolsDiscInfo))
        return;
    // Asked again rather than kept from the test above, as every medium test does.
    const QString status = runQuery(DriveUtility::mediumStatus(st.s_Current_Drive_Number));
    showAlert(QStringLiteral("Disc Information"), status, {QStringLiteral("OK")});
}
