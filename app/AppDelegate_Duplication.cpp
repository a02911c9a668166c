// Copying a disc with one drive: read the disc into an image in the data working folder,
// open the tray, ask for a blank until one is in or the user gives up, burn the image.
//
// The disc itself is read, sector by sector, whenever the drive utility can read it so: a data
// disc into image.iso (boot records, UDF, every session and the volume name come along), an
// Audio CD into image.cue and image.bin (its tracks as they lie on the disc). Only a disc that
// cannot be read so is copied from the files of a volume the user picks, mastered anew.

#include "app/AppDelegate.h"

#include "tools/CommandLines.h"
#include "ui/Alert.h"
#include "ui/Panel.h"

#include <QFileInfo>
#include <QtDebug>

namespace {

const QString readFailure = QStringLiteral("The disc could not be read.");
const QString readableSectorBySector = QStringLiteral("Readable sector by sector:");

QString duplicationImage(const AppState& st) { return st.s_Data_Folder + QStringLiteral("/image.iso"); }
// Where the read puts an Audio CD: the sheet, beside the samples in image.bin.
QString audioCopySheet(const AppState& st) { return st.s_Data_Folder + QStringLiteral("/image.cue"); }

// The drive utility's answer to whether the disc can be read sector by sector.
bool readsSectorBySector(const QString& answer)
{
    for (const QString& line : answer.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(readableSectorBySector))
            return true;
    return false;
}

}  // namespace

void AppDelegate::DuplicateMedia()
{
    if (!passesMediumChecks(Caller::DuplicateMedia))
        return;
    const QString answer = runQuery(DriveUtility::checkDiscRead(st.s_Current_Drive_Number)).trimmed();
    if (readsSectorBySector(answer)) {
        qInfo().noquote() << "Duplication: the disc is read sector by sector." << answer;
        RemoveAllContentInFolder(st.s_Data_Folder);
        startJob(DriveUtility::readDisc(duplicationImage(st), st.s_Current_Drive_Number),
                 &AppDelegate::CreateISOfromDriveTerminated,
                 JobOptions{.withOutputHandlers = true, .showBusyWindow = true, .failureMessage = readFailure});
        return;
    }
    qInfo().noquote() << "Duplication: the disc cannot be read sector by sector; the files of a volume are copied"
                         " instead."
                      << answer;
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
    // The tray opens for the blank. One that does not is said before the prompt comes, so that
    // the prompt is never left waiting for a disc that cannot be taken out.
    const QString tray = runQuery(DriveUtility::tray(DriveUtility::TrayAction::Eject, st.s_Current_Drive_Number)).trimmed();
    if (!tray.contains(QStringLiteral("Opened the tray")))
        showAlert(QStringLiteral("The tray did not open."),
                  tray.isEmpty() ? QStringLiteral("The drive utility gave no answer.") : tray,
                  {QStringLiteral("OK")}, AlertStyle::Warning);
    armTimer(st.timerDuplicateMediaCopy, &AppDelegate::TimerDuplicateMediaCopy);
}

void AppDelegate::TimerDuplicateMediaCopy()
{
    const QString prompt =
        QStringLiteral("Insert a writable media and click OK or click Cancel to stop the media duplication.");
    const bool audioCD = QFileInfo::exists(audioCopySheet(st));
    // The prompt comes back after every refusal, until a writable medium is in or the user
    // gives up.
    for (;;) {
        const int answer = showAlert(prompt, prompt, {QStringLiteral("OK"), QStringLiteral("Cancel")}, AlertStyle::Warning);
        if (answer != 0) {
            RemoveAllContentInFolder(st.s_Data_Folder);
            return;
        }
        if (!passesMediumChecks(Caller::TimerDuplicateMediaCopy))
            continue;
        // The copy of an Audio CD is an Audio CD.
        if (audioCD && TypeOfMediaInTheDrive() != QLatin1String(mediumKindCD)) {
            showAlert(QString::fromLatin1(refusal_text::notCD), QString::fromLatin1(refusal_text::notCDInfo));
            continue;
        }
        break;
    }
    // The drive whose blank was just checked is the one that gets the copy.
    const ToolCommand burn = audioCD ? DriveUtility::burnCueSheet(audioCopySheet(st), st.s_Current_Drive_Number)
                                     : ImageUtility::burnImage(duplicationImage(st), st.s_Current_Drive_Number);
    startJob(burn, &AppDelegate::MediaDuplicationTerminated,
             JobOptions{.withOutputHandlers = true,
                        .showBusyWindow = true,
                        .failureMessage = QStringLiteral("The copy was not burnt.")});
}

void AppDelegate::MediaDuplicationTerminated(const ToolOutcome& outcome) { finishJob(outcome, st.s_Data_Folder); }
