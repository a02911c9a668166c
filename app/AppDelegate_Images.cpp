// ISO images: making one of a folder, burning one.

#include "app/AppDelegate.h"

#include "app/WorkingFolders.h"
#include "tools/CommandLines.h"
#include "ui/Panel.h"

namespace {

QString firstLocalPath(const PanelResult& result)
{
    if (!result.ok || result.urls.isEmpty())
        return {};
    return result.urls.first().toLocalFile();
}

PanelRequest folderPanel(const QString& message, const QString& directory = QString())
{
    PanelRequest request;
    request.canChooseFiles = false;
    request.canChooseDirectories = true;
    request.allowsMultipleSelection = false;
    request.message = message;
    request.directory = directory;
    return request;
}

}  // namespace

// Each step runs from its own timer, so that the panel before it has closed first.
void AppDelegate::OnActionISOCreate()
{
    st.SourcePath = QString();
    st.DestPath = QString();
    st.DestPathISO = QString();
    const QString source = firstLocalPath(runOpenPanel(folderPanel(QStringLiteral("Select a folder to export to ISO format."))));
    if (source.isEmpty())
        return;
    st.SourcePath = source;
    armTimer(st.timerCreateISOStep1, &AppDelegate::TimerCreateISOStep1Routine);
}

void AppDelegate::TimerCreateISOStep1Routine()
{
    const QString destination = firstLocalPath(
        runOpenPanel(folderPanel(QStringLiteral("Select a folder to save the Image.iso file."), documentsFolder())));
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
    startJob(ImageUtility::makeHybrid(st.DestPathISO, st.SourcePath), &AppDelegate::taskTerminated,
             JobOptions{.withOutputHandlers = false,
                        .showBusyWindow = false,
                        .failureMessage = QStringLiteral("The image was not made.")});
    armTimer(st.timerCreateISOStep3, &AppDelegate::TimerCreateISOStep3Routine);
}

// The busy window of image creation comes 0.1 second after the tool's start; it does not
// open at all for a tool that has already ended.
void AppDelegate::TimerCreateISOStep3Routine() { Show_Window_Performing_Operation(); }

void AppDelegate::OnActionISOBurn()
{
    PanelRequest request;
    request.canChooseFiles = true;
    request.canChooseDirectories = false;
    request.allowsMultipleSelection = false;
    request.allowedFileTypes = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("dmg")};
    request.message = QStringLiteral("Select a ISO image to burn to media.");
    const QString image = firstLocalPath(runOpenPanel(request));
    if (image.isEmpty())
        return;
    if (!passesMediumChecks(Caller::OnActionISOBurn))
        return;
    // The drive whose medium was just checked is the one that gets the image.
    startJob(ImageUtility::burnImage(image, st.s_Current_Drive_Number), &AppDelegate::taskTerminated,
             JobOptions{.withOutputHandlers = false,
                        .showBusyWindow = true,
                        .failureMessage = QStringLiteral("The image was not burnt.")});
}
