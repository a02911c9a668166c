// ISO images: making one of a folder, burning one.

#include "gui/controller/ImagesController.h"

#include "gui/controller/OneShot.h"

#include "core/jobs/ImageJobs.h"
#include "core/jobs/ProgressText.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/Panel.h"

#include <QFileInfo>
#include <QTimer>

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

ImagesController::ImagesController(CommandHost host, QObject* parent) : QObject(parent), m_host(std::move(host)) {}

// Each step runs from its own timer, so that the panel before it has closed first.
void ImagesController::createImage()
{
    m_source.clear();
    m_destination.clear();
    m_image.clear();
    const QString source = firstLocalPath(
        runOpenPanel(folderPanel(tr("Select a folder to export to ISO format."), SettingsKeys::panelISOSource)));
    if (source.isEmpty())
        return;
    m_source = source;
    armOneShot(this, m_destinationTimer, [this] { askDestination(); });
}

void ImagesController::askDestination()
{
    const QString destination = firstLocalPath(runOpenPanel(folderPanel(
        tr("Select a folder to save the Image.iso file."), SettingsKeys::panelISODestination, PanelStart::Documents)));
    if (destination.isEmpty())
        return;
    m_destination = destination;
    m_image = m_destination + QStringLiteral("/image.iso");
    // An image already there is left alone: the image utility puts the new one in its place
    // only once it is complete, so a failed image costs the user nothing.
    armOneShot(this, m_jobTimer, [this] { startImageJob(); });
}

void ImagesController::startImageJob() { makeImage(m_source, m_destination); }

void ImagesController::makeImage(const QString& source, const QString& destinationFolder)
{
    m_source = source;
    m_destination = destinationFolder;
    m_image = destinationFolder + QStringLiteral("/image.iso");
    m_host.runJob(new ImageCreationJob(m_image, m_source), Command::BurnImage);
}

void ImagesController::burnImage()
{
    if (m_host.burnInProgress())
        return;
    PanelRequest request;
    request.remembers = SettingsKeys::panelISOImage;
    request.canChooseFiles = true;
    request.canChooseDirectories = false;
    request.allowsMultipleSelection = false;
    // A .dmg that holds a plain image burns as well; the image utility refuses a compressed one.
    request.allowedFileTypes = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("dmg")};
    request.message = tr("Select an .iso or .img image to burn to media.");
    const QString image = firstLocalPath(runOpenPanel(request));
    if (image.isEmpty())
        return;
    if (m_host.burnInProgress())
        return;
    m_host.withDriveStatus(Command::BurnImage, [this, image] {
        if (m_host.burnInProgress() || !m_host.passesMediumChecks(Command::BurnImage))
            return;
        m_host.beginBurn();
        const JobDrive drive = m_host.jobDrive();
        const QString summary =
            tr("Image %1, %2, on %3")
                .arg(QFileInfo(image).fileName(), ProgressText::sizeText(QFileInfo(image).size()), drive.title);
        m_host.askBurnOptions(summary, [this, image](const BurnChoices& choices) {
            // The drive whose medium was just checked is the one that gets the image.
            m_host.runJob(new ImageBurnJob(m_host.jobDrive(), choices, image), Command::BurnImage);
        });
    });
}
