// Copying a disc with one drive: read the disc into an image in the data working folder,
// open the tray, ask for a blank until one is in or the user gives up, burn the image.

#include "app/AppDelegate.h"

#include "tools/CommandLines.h"
#include "ui/Alert.h"
#include "ui/Panel.h"

namespace {

const QString readFailure = QStringLiteral("The disc could not be read.");

QString duplicationImage(const AppState& st) { return st.s_Data_Folder + QStringLiteral("/image.iso"); }

}  // namespace

void AppDelegate::DuplicateMedia()
{
    if (!passesMediumChecks(Caller::DuplicateMedia))
        return;
    PanelRequest request;
    request.canChooseFiles = false;
    request.canChooseDirectories = true;
    request.allowsMultipleSelection = false;
    request.message = QStringLiteral("Select a volume to duplicate.");
    const PanelResult chosen = runOpenPanel(request);
    if (!chosen.ok || chosen.urls.isEmpty())
        return;
    // Any folder is accepted: it stands for the mounted disc, which is not compared with the
    // disc in the drive.
    const QString volume = chosen.urls.first().toLocalFile();
    RemoveAllContentInFolder(st.s_Data_Folder);
    startJob(ImageUtility::makeHybrid(duplicationImage(st), volume), &AppDelegate::CreateISOfromDriveTerminated,
             JobOptions{.withOutputHandlers = false, .showBusyWindow = true, .failureMessage = readFailure});
}

void AppDelegate::CreateISOfromDriveTerminated(const ToolOutcome& outcome)
{
    Close_Window_Performing_Operation();
    // A half-read image is never burnt: say why, and leave nothing behind.
    if (!outcome.succeeded()) {
        RemoveAllContentInFolder(st.s_Data_Folder);
        showToolFailure(readFailure, outcome);
        return;
    }
    OnToolsEjectDisc();
    armTimer(st.timerDuplicateMediaCopy, &AppDelegate::TimerDuplicateMediaCopy);
}

void AppDelegate::TimerDuplicateMediaCopy()
{
    const QString prompt =
        QStringLiteral("Insert a writable media and click OK or click Cancel to stop the media duplication.");
    // The prompt comes back after every refusal, until a writable medium is in or the user
    // gives up.
    for (;;) {
        const int answer = showAlert(prompt, prompt, {QStringLiteral("OK"), QStringLiteral("Cancel")}, AlertStyle::Warning);
        if (answer != 0) {
            RemoveAllContentInFolder(st.s_Data_Folder);
            return;
        }
        if (passesMediumChecks(Caller::TimerDuplicateMediaCopy))
            break;
    }
    // The drive whose blank was just checked is the one that gets the copy.
    startJob(ImageUtility::burnImage(duplicationImage(st), st.s_Current_Drive_Number),
             &AppDelegate::MediaDuplicationTerminated,
             JobOptions{.withOutputHandlers = true,
                        .showBusyWindow = true,
                        .failureMessage = QStringLiteral("The copy was not burnt.")});
}

void AppDelegate::MediaDuplicationTerminated(const ToolOutcome& outcome) { finishJob(outcome, st.s_Data_Folder); }
