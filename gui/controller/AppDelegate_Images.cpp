// ISO images: making one of a folder, burning one.

#include "gui/controller/AppDelegate.h"

#include "core/settings/Settings.h"
#include "core/settings/WorkingFolders.h"
#include "core/tools/CommandLines.h"
#include "gui/dialogs/Panel.h"
#include "core/jobs/ImageJobs.h"
#include "core/jobs/ProgressText.h"

#include <QFileInfo>

namespace {

QString firstLocalPath(const PanelResult& result)
{
    if (!result.ok || result.urls.isEmpty())
        return {};
    return result.urls.first().toLocalFile();
}

PanelRequest folderPanel(const QString& message, const char* remembers, PanelStart start = PanelStart::Home)
{
    PanelRequest request;
    request.remembers = remembers;
    request.start = start;
    request.canChooseFiles = false;
    request.canChooseDirectories = true;
    request.allowsMultipleSelection = false;
    request.message = message;
    return request;
}

}  // namespace

// Each step runs from its own timer, so that the panel before it has closed first.
void AppDelegate::OnActionISOCreate()
{
    st.SourcePath = QString();
    st.DestPath = QString();
    st.DestPathISO = QString();
    const QString source = firstLocalPath(runOpenPanel(folderPanel(QStringLiteral("Select a folder to export to ISO format."),
                                                                        SettingsKeys::PanelISOSource)));
    if (source.isEmpty())
        return;
    st.SourcePath = source;
    armTimer(st.timerCreateISOStep1, &AppDelegate::TimerCreateISOStep1Routine);
}

void AppDelegate::TimerCreateISOStep1Routine()
{
    const QString destination = firstLocalPath(
        runOpenPanel(folderPanel(QStringLiteral("Select a folder to save the Image.iso file."),
                                 SettingsKeys::PanelISODestination, PanelStart::Documents)));
    if (destination.isEmpty())
        return;
    st.DestPath = destination;
    st.DestPathISO = st.DestPath + QStringLiteral("/image.iso");
    // An image already there is left alone: the image utility puts the new one in its place
    // only once it is complete, so a failed image costs the user nothing.
    armTimer(st.timerCreateISOStep2, &AppDelegate::TimerCreateISOStep2Routine);
}

void AppDelegate::TimerCreateISOStep2Routine()
{
    runDiscJob(new ImageCreationJob(st.DestPathISO, st.SourcePath), Caller::OnActionISOBurn);
}

void AppDelegate::OnActionISOBurn()
{
    if (m_burnInProgress)
        return;
    PanelRequest request;
    request.remembers = SettingsKeys::PanelISOImage;
    request.canChooseFiles = true;
    request.canChooseDirectories = false;
    request.allowsMultipleSelection = false;
    // A .dmg that holds a plain image burns as well; the image utility refuses a compressed one.
    request.allowedFileTypes = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("dmg")};
    request.message = QStringLiteral("Select an .iso or .img image to burn to media.");
    const QString image = firstLocalPath(runOpenPanel(request));
    if (image.isEmpty())
        return;
    if (m_burnInProgress)
        return;
    withDriveStatusWaiting(Caller::OnActionISOBurn, [this, image] {
        if (m_burnInProgress || !passesMediumChecks(Caller::OnActionISOBurn))
            return;
        m_burnInProgress = true;
        BurnOptionsAsk ask;
        const JobDrive drive = currentJobDrive();
        ask.summary = QStringLiteral("Image %1, %2, on %3")
                          .arg(QFileInfo(image).fileName(), ProgressText::sizeText(QFileInfo(image).size()),
                               drive.title);
        askBurnOptions(ask, [this, image](const BurnChoices& choices) {
            // The drive whose medium was just checked is the one that gets the image.
            runDiscJob(new ImageBurnJob(currentJobDrive(), choices, image), Caller::OnActionISOBurn);
        });
    });
}
