// The Tools tab: erasing, the tray, what the drive reports about the disc.

#include "gui/controller/AppDelegate.h"

#include "core/drives/MediumStatus.h"
#include "core/tools/CommandLines.h"
#include "gui/dialogs/Alert.h"
#include "core/jobs/ImageJobs.h"

#include <QCursor>

namespace {

// Both erases ask the same questions first and end like any other job. A disc that holds
// data is erased only once the user has said so; a blank one at once.
void eraseMedium(AppDelegate& d, Caller caller, bool full)
{
    if (d.isBurnInProgress() || d.isJobRunning())
        return;
    d.withDriveStatusWaiting(caller, [&d, caller, full] {
        if (d.isBurnInProgress() || d.isJobRunning() || !d.passesMediumChecks(caller))
            return;
        const DriveStatus status = d.mediumStatus();
        const DiscContents contents = discContents(status);
        if (contents.holdsData()) {
            const QString question = eraseQuestion(status.type, d.s_Current_Drive_Number(), contents);
            const int answer = showAlert(question, eraseNote(status.type, full),
                                         {QStringLiteral("Cancel"), QStringLiteral("Erase")}, AlertStyle::Warning);
            if (answer != 1)
                return;
        }
        d.runDiscJob(new EraseJob(d.currentJobDrive(), full), caller);
    });
}

}  // namespace

void AppDelegate::OnToolsFormatRWMedia()
{
    // The disc is looked at before Full and Quick are offered: with no disc, or one that
    // cannot be erased (write-once, pressed), the refusal comes at once and no menu opens.
    // Both erases test the same; each item tests again when chosen.
    withDriveStatusWaiting(Caller::OnToolsFormatFull, [this] {
        if (!passesMediumChecks(Caller::OnToolsFormatFull))
            return;
        if (st.popupmenuErase)
            st.popupmenuErase->popup(QCursor::pos());
    });
}

void AppDelegate::OnToolsFormatFull() { eraseMedium(*this, Caller::OnToolsFormatFull, true); }

void AppDelegate::OnToolsFormatQuick()
{
    eraseMedium(*this, Caller::OnToolsFormatQuick, false);
}

// The tray commands test nothing and say nothing: the drive's own tray shows what happened.
void AppDelegate::OnToolsEjectDisc() { runQuery(DriveUtility::tray(DriveUtility::TrayAction::Eject, st.s_Current_Drive_Number)); }

void AppDelegate::OnToolsLoadDisc() { runQuery(DriveUtility::tray(DriveUtility::TrayAction::Close, st.s_Current_Drive_Number)); }

void AppDelegate::OnToolsDiscInfo()
{
    withDriveStatusWaiting(Caller::OnToolsDiscInfo, [this] {
        if (!passesMediumChecks(Caller::OnToolsDiscInfo))
            return;
        // The checks read the utility's keys; the box shows the status as the utility words it
        // for people, label and value in two columns, the values as it prints them.
        const QString status = runQuery(DriveUtility::mediumStatus(st.s_Current_Drive_Number));
        AlertRequest box{QStringLiteral("Disc Information"), QString(), {QStringLiteral("OK")}};
        box.rows = statusRows(status);
        runAlert(box);
    });
}
