// ISO images: making one of a folder; the chosen image, its sum, and its burn.

#include "gui/controller/ImagesController.h"

#include "gui/controller/OneShot.h"
#include "gui/controller/TabsController.h"

#include "core/compilation/ImageFiles.h"
#include "core/drives/DriveStatus.h"
#include "core/jobs/ImageHasher.h"
#include "core/jobs/ImageJobs.h"
#include "core/jobs/ProgressText.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/Panel.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/ImagePanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace {

// An empty string stands for a cancelled panel, an empty selection and a URL that is not a local
// file alike, so the callers need only one isEmpty() test to stop.
QString firstLocalPath(const PanelResult& result)
{
    if (!result.ok || result.urls.isEmpty())
        return {};
    return result.urls.first().toLocalFile();
}

// Both steps of making an image build their panel here and differ only in the message, the
// settings key and the place the panel starts. With a single selection allowed, firstLocalPath
// loses nothing by reading just the first URL.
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

// The audio tracks' first pregap (two seconds) is on the disc too.
constexpr quint64 audioPregapSectors = 150;

}  // namespace

// The hasher is a child of this controller and is deleted with it. Its signals are the only way a
// sum or a failure reaches the members below.
ImagesController::ImagesController(MainWindow* window, TabsController& tabs, CommandHost host, QObject* parent)
    : QObject(parent), m_window(window), m_tabs(tabs), m_host(std::move(host)), m_hasher(new ImageHasher(this))
{
    ImagePanel* panel = m_window->imagePanel();
    connect(panel, &ImagePanel::expectedSumEdited, this, &ImagesController::expectedSumEdited);
    connect(m_hasher, &ImageHasher::progressed, panel, &ImagePanel::showSumProgress);
    // A result counts only while its path is still the one being hashed. If a.iso is chosen and
    // then b.iso, a late answer for a.iso is dropped here instead of being shown as the sum of
    // b.iso.
    connect(m_hasher, &ImageHasher::finished, this, [this](const QString& path, const QString& sum) {
        if (path != m_hashed)
            return;
        m_sum = sum;
        m_window->imagePanel()->showSumText(sum);
        showVerdict();
    });
    // A failure leaves m_sum empty, so sumMatches() still gives nothing; m_sumFailure is what lets
    // showVerdict tell a failed sum from one still being worked out.
    connect(m_hasher, &ImageHasher::failed, this, [this](const QString& path, const QString& why) {
        if (path != m_hashed)
            return;
        m_sumFailure = why;
        m_window->imagePanel()->showSumText(tr("Not worked out: %1").arg(why));
        showVerdict();
    });
}

ImagesController::~ImagesController() = default;

// Each step runs from its own timer, so that the panel before it has closed first.
void ImagesController::createImage()
{
    // All three are cleared before the first panel, so that a cancelled run does not leave the
    // folders of an earlier one behind the accessors.
    m_source.clear();
    m_destination.clear();
    m_image.clear();
    const QString source = firstLocalPath(
        runOpenPanel(folderPanel(tr("Select a folder to export to ISO format."), SettingsKeys::panelISOSource)));
    if (source.isEmpty())
        return;
    m_source = source;
    armNextTurn(this, m_destinationTimer, [this] { askDestination(); });
}

void ImagesController::askDestination()
{
    const QString destination = firstLocalPath(runOpenPanel(folderPanel(
        tr("Select a folder to save the Image.iso file."), SettingsKeys::panelISODestination, PanelStart::Documents)));
    // Cancelling here starts no job, but m_source keeps the folder already chosen until the next
    // createImage or makeImage.
    if (destination.isEmpty())
        return;
    m_destination = destination;
    m_image = m_destination + QStringLiteral("/image.iso");
    // An image already there is left alone: the image utility puts the new one in its place
    // only once it is complete, so a failed image costs the user nothing.
    armNextTurn(this, m_jobTimer, [this] { startImageJob(); });
}

// The folders are read from the members when the timer fires, not when it was armed.
void ImagesController::startImageJob() { makeImage(m_source, m_destination); }

void ImagesController::makeImage(const QString& source, const QString& destinationFolder)
{
    // When startImageJob calls, the two parameters refer to these same members and the assignments
    // change nothing. Clearing the members first would empty the parameters too.
    m_source = source;
    m_destination = destinationFolder;
    m_image = destinationFolder + QStringLiteral("/image.iso");
    m_host.runJob(new ImageCreationJob(m_image, m_source), Command::BurnImage);
}

// Replaces everything known about the previous image, then starts the hash, whose answer comes
// later through the signals connected in the constructor. The path is cleaned because burnImage,
// askToBurn and burnChosenImage compare paths as text: "/a/../b/x.iso" is kept as "/b/x.iso".
void ImagesController::chooseImage(const QString& path)
{
    m_chosen = QDir::cleanPath(path);
    // Without these two resets the verdict at the end would judge the new image by the old one's
    // sum or failure.
    m_sum.clear();
    m_sumFailure.clear();
    // A CUE sheet's image is the file it names; a download's sum is that file's.
    const bool cue = isCueSheet(m_chosen);
    // This has to be set before the hasher starts, as the result handlers compare against it. It
    // is empty when a CUE sheet names no file.
    m_hashed = cue ? fileOfCueSheet(m_chosen) : m_chosen;
    const QFileInfo info(m_chosen);
    const QFileInfo hashed(m_hashed);
    ImagePanel* panel = m_window->imagePanel();
    const QString folder = QDir::toNativeSeparators(info.path());
    // For a CUE sheet the name shown is the sheet's own, while the size is that of the file it
    // names.
    panel->showImage(info.fileName(), cue ? tr("A CUE sheet of %1 (%2), in %3")
                                                .arg(hashed.fileName().isEmpty() ? tr("no file") : hashed.fileName(),
                                                     ProgressText::sizeText(hashed.size()), folder)
                                          : tr("%1, in %2").arg(ProgressText::sizeText(info.size()), folder));
    // A sum from a file beside the image stands in the field until the user types another.
    QString from;
    const std::optional<QString> beside = m_hashed.isEmpty() ? std::nullopt : sha256BesideImage(m_hashed, &from);
    m_expectedText = beside.value_or(QString());
    // The file name is kept only together with a sum found in it, since showVerdict takes an empty
    // name to mean that the user gave the sum.
    m_expectedFrom = beside ? from : QString();
    panel->setExpectedSum(m_expectedText);
    // Nothing is hashed in this case, so no failed signal will come: the failure is recorded by
    // hand, and the hash of an earlier image is cancelled.
    if (m_hashed.isEmpty()) {
        m_hasher->cancel();
        m_sumFailure = tr("the CUE sheet names no file");
        panel->showSumText(tr("Not worked out: %1").arg(m_sumFailure));
    } else {
        panel->showSumProgress(0);
        m_hasher->start(m_hashed);
    }
    showVerdict();
}

// There are three answers: true, false, and nothing while the expected text is no valid sum or the
// image's own is not there yet. The two are compared as exact strings, so parseSha256Text and the
// hasher must write digits in the same letter case.
std::optional<bool> ImagesController::sumMatches() const
{
    const std::optional<QString> expected = parseSha256Text(m_expectedText);
    if (!expected || m_sum.isEmpty())
        return std::nullopt;
    return *expected == m_sum;
}

void ImagesController::expectedSumEdited(const QString& text)
{
    m_expectedText = text;
    // An edited sum no longer comes from the file beside the image, so the verdict must stop
    // naming that file. The image's own sum stays valid and is not worked out again.
    m_expectedFrom.clear();
    showVerdict();
}

// The cases are tested in order, each return ruling one out: no image or no expected text, text
// that is no sum, the image's own sum missing, and last the comparison. It has to be called after
// each change to the members it reads.
void ImagesController::showVerdict()
{
    ImagePanel* panel = m_window->imagePanel();
    const QString trimmed = m_expectedText.trimmed();
    if (m_chosen.isEmpty() || trimmed.isEmpty()) {
        panel->showVerdict(m_chosen.isEmpty() ? QString()
                                              : tr("Paste the sum the download gives to compare it with the image's."),
                           ImagePanel::Tone::Plain);
        return;
    }
    if (!parseSha256Text(m_expectedText)) {
        panel->showVerdict(tr("That is not a SHA-256 sum: it has 64 hexadecimal digits."), ImagePanel::Tone::Plain);
        return;
    }
    const QString source = m_expectedFrom.isEmpty() ? tr("the sum given") : tr("the sum in %1").arg(m_expectedFrom);
    const std::optional<bool> matches = sumMatches();
    // The expected text has parsed by now, so an empty answer can only mean that the image's own
    // sum is missing.
    if (!matches) {
        panel->showVerdict(m_sumFailure.isEmpty() ? tr("The image's own sum is still being worked out.")
                                                  : tr("The image's own sum could not be worked out."),
                           ImagePanel::Tone::Plain);
        return;
    }
    if (*matches)
        panel->showVerdict(tr("The image matches %1.").arg(source), ImagePanel::Tone::Match);
    else
        panel->showVerdict(tr("The image does NOT match %1: it may be damaged or another download.").arg(source),
                           ImagePanel::Tone::Mismatch);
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
    request.allowedFileTypes = {QStringLiteral("iso"), QStringLiteral("img"), QStringLiteral("cue"),
                                QStringLiteral("dmg")};
    request.message = tr("Select an .iso or .img image to burn to media.");
    const QString image = firstLocalPath(runOpenPanel(request));
    if (image.isEmpty())
        return;
    // Picking the image already on the tab keeps its finished sum and any sum the user typed;
    // choosing it anew would discard both.
    if (QDir::cleanPath(image) != m_chosen)
        chooseImage(image);
    burnChosenImage(m_chosen);
}

void ImagesController::openImage(const QString& path, const QStringList& alsoGiven, bool withOthers)
{
    // Here the tab is not switched and no burn is offered.
    if (withOthers) {
        chooseImage(path);
        armNextTurn(this, m_questionTimer, [image = QFileInfo(path).fileName(), alsoGiven] {
            QString informative = tr("Burn it from the image tab once the other items are on their list.");
            if (!alsoGiven.isEmpty())
                informative += QStringLiteral("\n\n") + tr("Only one image is taken at a time; these were not: %1.")
                                                            .arg(alsoGiven.join(QStringLiteral(", ")));
            showAlert(tr("“%1” is on the image tab.").arg(image), informative, {QStringLiteral("Close")});
        });
        return;
    }
    m_tabs.selectTab(MainTab::Image);
    // The question carries m_chosen, not path, because askToBurn compares it with m_chosen and an
    // uncleaned path could fail that test.
    chooseImage(path);
    // Asked from the event loop, so that whoever opened it (a drop, the start) has returned.
    armNextTurn(this, m_questionTimer, [this, image = m_chosen, alsoGiven] { askToBurn(image, alsoGiven); });
}

void ImagesController::askToBurn(const QString& path, const QStringList& alsoGiven)
{
    // The question was put off to a later turn of the event loop. If another image has been chosen
    // or a burn or job has started since, it is dropped without a word.
    if (path != m_chosen || m_host.burnInProgress() || m_host.jobRunning())
        return;
    const QString name = QFileInfo(path).fileName();
    QString informative = tr("The image is on the image tab; Cancel leaves it there to burn later.");
    if (!alsoGiven.isEmpty())
        informative += QStringLiteral("\n\n") + tr("Only one image is burnt at a time; these were not taken: %1.")
                                                    .arg(alsoGiven.join(QStringLiteral(", ")));
    const int answer = showAlert(tr("Burn “%1” to the disc in %2?").arg(name, m_host.jobDrive().title), informative,
                                 {QStringLiteral("Burn"), QStringLiteral("Cancel")});
    // The answer is the button's index: 0 is Burn, 1 is Cancel. The path is compared again because
    // the choice may have changed while the box was up.
    if (answer == 0 && path == m_chosen)
        burnChosenImage(path);
}

// An empty result means the user has already been told why, so the caller just returns.
std::optional<CueSheetCheck> ImagesController::checkedCueSheet(const QString& cue)
{
    CueSheetCheck check = checkCueSheet(cue);
    if (!check.problem.isEmpty()) {
        showAlert(tr("The CUE sheet cannot be burnt."), check.problem, {QStringLiteral("Close")}, AlertStyle::Warning);
        return std::nullopt;
    }
    return check;
}

// Returns true once a refusal has been shown. It runs after passesMediumChecks, so it adds only
// what a CUE sheet's image demands beyond those checks.
bool ImagesController::refusesCueMedium(const CueSheetCheck& check)
{
    const DriveStatus status = m_host.mediumStatus();
    QString why;
    // Anything but a blank CD is refused, then the size is compared. An audio sheet of 359,900
    // sectors needs 360,050 with the pregap and is refused when 360,000 blocks are free; a data
    // sheet of that size passes, as does an exact fit.
    if (status.kind != QLatin1String(mediumKindCD) || status.state != QLatin1String("blank"))
        why = tr("A CUE sheet's image is burnt to a blank CD-R or CD-RW; the drive holds %1.")
                  .arg(status.type.isEmpty() ? tr("no disc") : status.type + QLatin1Char(' ') + status.state);
    else if (check.sectors + (check.data ? 0 : audioPregapSectors) > status.freeBlocks)
        why = tr("The image takes %1 sectors; the %2 has room for %3.")
                  .arg(check.sectors)
                  .arg(status.type)
                  .arg(status.freeBlocks);
    if (why.isEmpty())
        return false;
    showAlert(tr("The CUE sheet cannot be burnt to this disc."), why, {QStringLiteral("Close")}, AlertStyle::Warning);
    return true;
}

// Runs the checks from the cheapest on: burn in progress, sum, CUE sheet, and only then the drive.
// A sum that is not known yet does not hold the burn up, because an empty optional is not equal to
// false. In the mismatch box only index 1, Burn Anyway, goes on.
void ImagesController::burnChosenImage(const QString& image)
{
    if (m_host.burnInProgress() || image.isEmpty())
        return;
    // The burn of an image known to differ from its download's sum is asked about once more.
    if (image == m_chosen && sumMatches() == false &&
        showAlert(tr("The image does not match the sum given for it."),
                  tr("“%1” may be damaged or another download than the one meant. Burn it anyway?")
                      .arg(QFileInfo(image).fileName()),
                  {QStringLiteral("Cancel"), QStringLiteral("Burn Anyway")}, AlertStyle::Warning) != 1)
        return;
    const bool cue = isCueSheet(image);
    // Stays empty for a plain image, which makes data false and skips the CUE medium check further
    // down.
    std::optional<CueSheetCheck> sheet;
    if (cue && !(sheet = checkedCueSheet(image)))
        return;
    const bool data = sheet && sheet->data;
    // What is burnt: the image, or the file a CUE sheet names.
    const QFileInfo burnt(cue ? fileOfCueSheet(image) : image);
    // Asked again because a box may have been up since the first test.
    if (m_host.burnInProgress())
        return;
    // The captures are copies, as the callback may run after this function has returned, once the
    // drive has answered.
    m_host.withDriveStatus(Command::BurnImage, [this, image, cue, data, burnt, sheet] {
        if (m_host.burnInProgress() || !m_host.passesMediumChecks(Command::BurnImage))
            return;
        if (sheet && refusesCueMedium(*sheet))
            return;
        // Comes after the last refusal, so a medium that is turned down leaves no burn begun.
        m_host.beginBurn();
        const JobDrive drive = m_host.jobDrive();
        const QString summary =
            tr("Image %1, %2, on %3")
                .arg(QFileInfo(image).fileName(), ProgressText::sizeText(burnt.size()), drive.title);
        // The job is created only when the choices arrive, so nothing is built for a sheet that
        // never gives them.
        m_host.askBurnOptions(summary, [this, image, cue, data](const BurnChoices& choices) {
            // The drive whose medium was just checked is the one that gets the image.
            if (cue)
                m_host.runJob(new CueImageBurnJob(m_host.jobDrive(), choices, image, data), Command::BurnImage);
            else
                m_host.runJob(new ImageBurnJob(m_host.jobDrive(), choices, image), Command::BurnImage);
        });
    });
}
