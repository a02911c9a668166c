// Copying a disc with one drive: read the disc into an image in the data working folder,
// open the tray, ask for a blank until one is in or the user gives up, burn the image.
//
// The disc itself is read, sector by sector, whenever the drive utility can read it so: a data
// disc into image.iso (boot records, UDF, every session and the volume name come along), an
// Audio CD into image.cue and image.bin (its tracks as they lie on the disc). Only a disc that
// cannot be read so is copied from the files of a volume the user picks, mastered anew.

#include "gui/controller/AppDelegate.h"

#include "core/settings/Settings.h"
#include "core/tools/CommandLines.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"
#include "core/jobs/DiscCopyJob.h"

#include <QFileInfo>
#include <QtDebug>

void AppDelegate::DuplicateMedia()
{
    if (m_burnInProgress)
        return;
    withDriveStatusWaiting(Caller::DuplicateMedia, [this] {
        if (m_burnInProgress)
            return;
        if (!passesMediumChecks(Caller::DuplicateMedia))
            return;
        const QString said = runQuery(DriveUtility::checkDiscRead(st.selectedDrive));
        const DiscReadCheck check = parseDiscReadCheck(said);
        // The log says it as the utility's line for people; an answer that is no check, as it came.
        const QString answer = check.drive.isEmpty() ? said.trimmed() : discReadCheckLine(check);
        DiscCopyJob::Source source = DiscCopyJob::Source::ReadDisc;
        QString volume;
        if (check.readable) {
            qInfo().noquote() << "Duplication: the disc is read sector by sector." << answer;
        } else {
            qInfo().noquote() << "Duplication: the disc cannot be read sector by sector; the files of a volume are copied"
                                 " instead."
                              << answer;
            PanelRequest request;
            request.remembers = SettingsKeys::panelCopyVolume;
            request.canChooseFiles = false;
            request.canChooseDirectories = true;
            request.allowsMultipleSelection = false;
            request.message = QStringLiteral("Select a volume to duplicate.");
            const PanelResult chosen = runOpenPanel(request);
            if (!chosen.ok || chosen.urls.isEmpty())
                return;
            // Any folder is accepted: it stands for the mounted disc, which is not compared with
            // the disc in the drive.
            source = DiscCopyJob::Source::VolumeFiles;
            volume = chosen.urls.first().toLocalFile();
        }
        m_burnInProgress = true;
        BurnOptionsAsk ask;
        ask.summary = QStringLiteral("Copy of the disc in %1").arg(currentJobDrive().title);
        askBurnOptions(ask, [this, source, volume](const BurnChoices& choices) {
            RemoveAllContentInFolder(st.dataWorkingFolder);
            // The drive whose blank is checked at the prompt is the one that gets the copy.
            runDiscJob(new DiscCopyJob(currentJobDrive(), choices, source, st.dataWorkingFolder, volume),
                       Caller::TimerDuplicateMediaCopy, st.dataWorkingFolder);
        });
    });
}
