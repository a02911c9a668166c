// The burn commands: each checks the compilation and the medium, asks for the burn's options,
// then builds its job and hands it to the presenter. A converting job converts into the
// working folder first; a data disc takes the listed items themselves.
//
// Copying a disc with one drive: read the disc into an image in the data working folder, open
// the tray, ask for a blank until one is in or the user gives up, burn the image. The disc is
// read sector by sector whenever the drive utility can read it so; only a disc that cannot be
// read so is copied from the files of a volume the user picks, mastered anew.

#include "gui/controller/BurnController.h"

#include "gui/controller/CapacityController.h"
#include "gui/controller/DrivesController.h"
#include "gui/controller/JobPresenter.h"
#include "gui/controller/OneShot.h"
#include "gui/controller/Session.h"
#include "gui/controller/TabsController.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/dialogs/Panel.h"
#include "gui/dialogs/VideoSettingsDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "core/compilation/DataCompilation.h"
#include "core/compilation/MediaCompilation.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/drives/MediumStatus.h"
#include "core/jobs/AudioCdJob.h"
#include "core/jobs/CdTextSheet.h"
#include "core/jobs/DataDiscJob.h"
#include "core/jobs/DiscCopyJob.h"
#include "core/jobs/Mp3DiscJob.h"
#include "core/jobs/ProgressText.h"
#include "core/jobs/VideoDiscJob.h"
#include "core/settings/Settings.h"
#include "core/settings/WorkingFolders.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"
#include "utilities/sessions/VolumeId.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QLabel>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

BurnController::BurnController(MainWindow* window, Session& session, const MediaCompilation& media,
                               const DataCompilation& data, DrivesController& drives, const TabsController& tabs,
                               CapacityController& capacity, JobPresenter& jobs, QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_media(media), m_data(data), m_drives(drives),
      m_tabs(tabs), m_capacity(capacity), m_jobs(jobs)
{
    connect(window, &MainWindow::burnRequested, this, &BurnController::burnOnView);
    connect(window, &MainWindow::copyDiscRequested, this, &BurnController::copyDisc);
    connect(window, &MainWindow::videoSettingsRequested, this, &BurnController::showVideoSettings);
    // A command that goes on to its sheet keeps the drive's answer until its job starts.
    drives.setCommandGoesOn([this] { return m_busy; });
    // Whatever ended, another burn may start.
    connect(&jobs, &JobPresenter::jobEnded, this, [this] { m_busy = false; });
}

BurnController::~BurnController()
{
    m_folderCheckWindow.reset();
    m_videoSettingsWindow.reset();
}

namespace {
BurnController::OptionsHandler& optionsHandler()
{
    static BurnController::OptionsHandler handler;
    return handler;
}
}  // namespace

BurnOptionsDialog* BurnController::optionsSheet() const { return m_optionsSheet.data(); }

bool BurnController::isBusy() const { return m_busy || m_drives.isAsking(); }

void BurnController::endCommand()
{
    m_busy = false;
    m_drives.endCommand();
}

namespace {

// Each kind's burn: the command that checks and burns it, and the caller its checks and its
// job go by.
struct BurnCommand {
    DiscKindId kind;
    Command caller;
};
constexpr BurnCommand burnCommands[] = {
    {DiscKindId::AudioCD, Command::BurnAudioCd},         {DiscKindId::MP3CD, Command::BurnMp3Cd},
    {DiscKindId::MP3DVD, Command::BurnMp3Dvd},           {DiscKindId::VideoDVD, Command::BurnVideoDvd},
    {DiscKindId::VideoBluray, Command::BurnVideoBluray}, {DiscKindId::DataCD, Command::BurnDataCd},
    {DiscKindId::DataDVD, Command::BurnDataDvd},         {DiscKindId::DataBluray, Command::BurnDataBluray},
};

const DiscKind* kindOf(Command caller)
{
    for (const BurnCommand& c : burnCommands)
        if (c.caller == caller)
            return &discKind(c.kind);
    return nullptr;
}

// one: "1 folder"; many: "%1 folders", both marked for translation.
QString count(qsizetype n, const char* one, const char* many)
{
    return n == 1 ? QCoreApplication::translate("BurnController", one)
                  : QCoreApplication::translate("BurnController", many).arg(n);
}

// The name of a disc kind as the window shows it.
QString kindName(const DiscKind* kind, const char* otherwise)
{
    return QCoreApplication::translate(kind ? "DiscKinds" : "BurnController", kind ? kind->name : otherwise);
}

}  // namespace

void BurnController::burnOnView()
{
    if (m_busy)
        return;
    // The kind chosen on the tab on view: the button's title only shows it.
    if (const DiscKind* kind = m_tabs.kindOnView())
        burnKind(kind->id);
}

void BurnController::burnKind(DiscKindId kind)
{
    Command caller = Command::BurnAudioCd;
    for (const BurnCommand& c : burnCommands)
        if (c.kind == kind)
            caller = c.caller;
    switch (kind) {
    case DiscKindId::AudioCD: transcodeAndBurn({caller, &Session::audioFolder, Conversion::Wav}); break;
    case DiscKindId::MP3CD:
    case DiscKindId::MP3DVD: transcodeAndBurn({caller, &Session::audioFolder, Conversion::Mp3}); break;
    case DiscKindId::VideoDVD:
    case DiscKindId::VideoBluray: transcodeAndBurn({caller, &Session::videoFolder, Conversion::Mpeg2}); break;
    case DiscKindId::DataCD:
    case DiscKindId::DataDVD:
    case DiscKindId::DataBluray: burnDataItems(caller); break;
    }
}

bool BurnController::listFitsOnDisc(Command caller)
{
    const DiscKind* kind = kindOf(caller);
    if (!kind)
        return true;
    // The medium checks have just asked the drive; its answer is the disc the list must fit.
    const DriveStatus status = m_drives.mediumStatus();
    const ListTotals totals = m_capacity.listTotals();
    return refuseUnlessFits(overCapacityText(*kind, totalOf(*kind, totals), discRoom(*kind, discInDrive(status))));
}

bool BurnController::refuseUnlessFits(const std::optional<QString>& why)
{
    if (!why)
        return true;
    showAlert(tr("The list does not fit on the disc."),
              *why + "\n\n" + tr("Remove some of it, or choose a larger disc. Nothing was burnt."),
              {QStringLiteral("Close")}, AlertStyle::Warning);
    return false;
}

bool BurnController::titlesFitIntoCdText()
{
    // The disc would go without any of its text: the user shortens it instead.
    const int needed = cdTextPacksNeeded(m_media.files(), m_media.albumTitle(), m_media.albumPerformer());
    const int available = cdTextPacksAvailable();
    if (needed <= available)
        return true;
    showAlert(tr("The titles do not fit into the disc's CD-TEXT."),
              tr("The titles and performers take %1 packs of CD-TEXT, %2 more than a disc holds (%3, of 12 "
                 "bytes each, a few of them for the disc's own use). Shorten some of them in the Audio list. "
                 "Nothing was burnt.")
                  .arg(needed)
                  .arg(needed - available)
                  .arg(available),
              {QStringLiteral("Close")}, AlertStyle::Warning);
    return false;
}

QString BurnController::burnSummary(Command caller)
{
    const DiscKind* kind = kindOf(caller);
    const QString name = kindName(kind, QT_TRANSLATE_NOOP("BurnController", "Disc"));
    QString what;
    if (kind && kind->typeField == DiscTypeField::Data) {
        // The list holds folders and files, each counted as what it is: "1 folder", "3 files",
        // "2 folders and 1 file".
        const qsizetype files =
            std::count_if(m_data.folders().begin(), m_data.folders().end(), [](const DataItem& f) { return f.isFile; });
        const qsizetype folders = m_data.size() - files;
        const QString folderCount = count(folders, QT_TRANSLATE_NOOP("BurnController", "1 folder"),
                                          QT_TRANSLATE_NOOP("BurnController", "%1 folders"));
        const QString fileCount = count(files, QT_TRANSLATE_NOOP("BurnController", "1 file"),
                                        QT_TRANSLATE_NOOP("BurnController", "%1 files"));
        const QString items = files == 0     ? folderCount
                              : folders == 0 ? fileCount
                                             : tr("%1 and %2", "1 folder and 3 files").arg(folderCount, fileCount);
        what = tr("%1, %2", "what a list holds, and its size").arg(items, sizeText(m_data.totalBytes()));
    } else {
        const bool audioCD = caller == Command::BurnAudioCd;
        const quint64 seconds = m_media.totalSeconds();
        const QString items = audioCD ? count(m_media.size(), QT_TRANSLATE_NOOP("BurnController", "1 track"),
                                              QT_TRANSLATE_NOOP("BurnController", "%1 tracks"))
                                      : count(m_media.size(), QT_TRANSLATE_NOOP("BurnController", "1 file"),
                                              QT_TRANSLATE_NOOP("BurnController", "%1 files"));
        what = tr("%1, %2", "what a list holds, and its size").arg(items, ProgressText::durationText(double(seconds)));
    }
    return tr("%1, %2, on %3", "Data DVD, 3 files, 2.10 MB, on the drive")
        .arg(name, what, m_drives.currentJobDrive().title);
}

void BurnController::transcodeAndBurn(const TranscodeKind& kind)
{
    if (m_busy)
        return;
    // The drive is asked once, off the window's thread; the checks, the fit and the sheet
    // read that answer.
    m_drives.withDriveStatus(kind.caller, [this, kind] { checkAndAskTranscodeBurn(kind); });
}

void BurnController::checkAndAskTranscodeBurn(const TranscodeKind& kind)
{
    if (!m_drives.passesMediumChecks(kind.caller) || !listFitsOnDisc(kind.caller))
        return;
    if (kind.conversion == Conversion::Wav && !titlesFitIntoCdText())
        return;
    m_busy = true;
    const QString folder = m_session.*kind.folder;
    OptionsAsk ask;
    ask.summary = burnSummary(kind.caller);
    // MP3 and video discs are data discs of the converted files; they take a name.
    if (kind.conversion != Conversion::Wav)
        ask.defaultDiscName = defaultDiscName(folder);
    askOptions(ask, [this, kind, folder](const BurnChoices& choices) {
        removeAllContentInFolder(folder);
        const DiscKind* disc = kindOf(kind.caller);
        const QString what = kindName(disc, QT_TRANSLATE_NOOP("BurnController", "disc"));
        // The list as it is now: the job keeps its own copy.
        const QList<MediaFile> files = m_media.files();
        DiscJob* job = nullptr;
        switch (kind.conversion) {
        case Conversion::Wav: {
            auto* audio =
                new AudioCdJob(what, m_drives.currentJobDrive(), choices, files, folder, m_session.ffmpegPath);
            audio->setAlbumText(m_media.albumTitle(), m_media.albumPerformer());
            job = audio;
            break;
        }
        case Conversion::Mp3:
            job = new Mp3DiscJob(what, m_drives.currentJobDrive(), choices, files, folder, m_session.ffmpegPath);
            break;
        case Conversion::Mpeg2:
            job = new VideoDiscJob(
                what, m_drives.currentJobDrive(), choices, files, folder, m_session.ffmpegPath, m_session.video,
                kind.caller == Command::BurnVideoDvd ? VideoDiscJob::Layout::DvdVideo : VideoDiscJob::Layout::DataDisc);
            break;
        }
        m_jobs.run(job, kind.caller, folder);
    });
}

// Video settings.

void BurnController::showVideoSettings()
{
    m_videoSettingsWindow.reset(new VideoSettingsDialog(m_window, m_session.video.ntsc(), m_session.video.ac3()));
    connect(m_videoSettingsWindow.get(), &VideoSettingsDialog::chosen, this, [this](bool ntsc, bool dolbyDigital) {
        m_session.video.standard = ntsc ? VideoStandard::Ntsc : VideoStandard::Pal;
        m_session.video.sound = dolbyDigital ? VideoSound::Ac3 : VideoSound::Mpeg2Audio;
        Settings::storeText(SettingsKeys::videoFormat, storedText(m_session.video.standard));
        Settings::storeText(SettingsKeys::audioFormat, storedText(m_session.video.sound));
        closeVideoSettings();
    });
    connect(m_videoSettingsWindow.get(), &VideoSettingsDialog::cancelled, this, &BurnController::closeVideoSettings);
    m_videoSettingsWindow->open();
}

void BurnController::closeVideoSettings()
{
    if (!m_videoSettingsWindow)
        return;
    m_videoSettingsWindow->hide();
    m_videoSettingsWindow.reset();
}

// Data discs.

void BurnController::burnDataItems(Command caller)
{
    if (m_busy)
        return;
    m_drives.withDriveStatus(caller, [this, caller] { checkAndMeasureDataBurn(caller); });
}

void BurnController::checkAndMeasureDataBurn(Command caller)
{
    if (!m_drives.passesMediumChecks(caller))
        return;
    // The list is measured on the disc as the burn will build it (drutil size), on a worker;
    // the options come once it is known to fit. Meanwhile no other burn starts.
    m_busy = true;
    m_capacity.cancelScheduledMeasurement();
    const DriveStatus status = m_drives.mediumStatus();
    const QList<DataItem> measured = m_data.folders();
    m_capacity.measureDataList([this, caller, status, measured](const QString& output) {
        // The list changed while it was measured: the burn starts over with the list as it is.
        if (measured != m_data.folders()) {
            m_busy = false;
            checkAndMeasureDataBurn(caller);
            if (!m_busy)
                m_drives.endCommand();
            return;
        }
        const DiscKind* kind = kindOf(caller);
        std::optional<QString> why;
        if (kind)
            why = parseDataSize(output) ? dataListRefusal(*kind, status, output)
                                        : overCapacityText(*kind, blocksOfBytes(m_data.totalBytes()),
                                                           discRoom(*kind, discInDrive(status)));
        if (!refuseUnlessFits(why)) {
            m_busy = false;
            m_drives.endCommand();
            return;
        }
        askDataBurnOptions(caller);
    });
}

void BurnController::askDataBurnOptions(Command caller)
{
    OptionsAsk ask;
    ask.summary = burnSummary(caller);
    ask.dataDisc = true;
    ask.defaultDiscName = m_data.isEmpty() ? QString() : defaultDiscName(m_data.at(0).path);
    askOptions(ask, [this, caller](const BurnChoices& choices) {
        m_choices = choices;
        m_dataCaller = caller;
        removeAllContentInFolder(m_session.dataFolder);
        // Loading the sheet arms its timer, which looks at the listed folders; the burn is
        // armed only once every one of them can be read.
        showFolderCheck();
    });
}

void BurnController::showFolderCheck()
{
    m_itemsChecked = 0;
    m_folderCheckWindow.reset(new FolderCheckDialog(m_window));
    connect(m_folderCheckWindow.get(), &FolderCheckDialog::cancelRequested, this, &BurnController::cancelFolderCheck);
    FolderCheckDialog* sheet = m_folderCheckWindow.get();
    connect(sheet, &FolderCheckDialog::checkRequested, this, [this, sheet] { checkListedItems(sheet); });
    m_folderCheckWindow->open();
}

void BurnController::cancelFolderCheck()
{
    // Before the burn has begun: the list stays as it is, nothing is written.
    if (!m_folderCheckWindow)
        return;
    if (m_dataBurnTimer) {
        m_dataBurnTimer->stop();
        m_dataBurnTimer->deleteLater();
    }
    closeFolderCheck();
    removeAllContentInFolder(m_session.dataFolder);
    m_busy = false;
    m_drives.endCommand();
}

void BurnController::closeFolderCheck()
{
    if (!m_folderCheckWindow)
        return;
    m_folderCheckWindow->hide();
    m_folderCheckWindow.reset();
}

void BurnController::checkListedItems(FolderCheckDialog* sheet)
{
    if (sheet != m_folderCheckWindow.get())
        return;
    // The burner reads the listed folders themselves; nothing is copied. A folder that has
    // gone or cannot be read since it was listed stops the job here, before a disc is touched.
    // One item a turn of the event loop, so that the sheet's Cancel is taken between any two.
    const QList<DataItem>& folders = m_data.folders();
    if (const qsizetype i = m_itemsChecked; i < folders.size()) {
        const QString path = folders[i].path;
        sheet->showItem(path.mid(path.lastIndexOf('/') + 1), int(i), int(folders.size()));
        const PathState info = pathState(path);  // by its bytes, whatever they are
        const bool isFile = folders[i].isFile;
        QString why;
        if (isFile && !info.exists)
            why = tr("The file %1 no longer exists.").arg(path);
        else if (isFile && !info.isFile)
            why = tr("%1 is not a file.").arg(path);
        else if (isFile && !info.readable)
            why = tr("The file %1 cannot be read.").arg(path);
        else if (!isFile && !info.exists)
            why = tr("The folder %1 no longer exists.").arg(path);
        else if (!isFile && !info.isFolder)
            why = tr("%1 is not a folder.").arg(path);
        else if (!isFile && !info.readable)
            why = tr("The folder %1 cannot be read.").arg(path);
        if (!why.isEmpty()) {
            listedItemUnusable(path, why, isFile);
            return;
        }
        m_itemsChecked = i + 1;
        sheet->showItem(path.mid(path.lastIndexOf('/') + 1), int(i + 1), int(folders.size()));
        QTimer::singleShot(0, sheet, [this, sheet] { checkListedItems(sheet); });
        return;
    }
    armNextTurn(this, m_dataBurnTimer, [this] { startDataBurn(); });
}

void BurnController::listedItemUnusable(const QString& folder, const QString& why, bool isFile)
{
    closeFolderCheck();
    removeAllContentInFolder(m_session.dataFolder);
    m_busy = false;
    m_drives.endCommand();
    const QString name = folder.mid(folder.lastIndexOf('/') + 1);
    showAlert((isFile ? tr("The file %1 could not be read for the disc.")
                      : tr("The folder %1 could not be read for the disc."))
                  .arg(name),
              why + "\n\n" + tr("Nothing was burnt."), {QStringLiteral("Close")}, AlertStyle::Critical);
}

void BurnController::startDataBurn()
{
    // The listed folders go to the burner as they are; it names each as the staging folder
    // would have (Photos, Photos 1/Photos, ...) and streams the image onto the disc.
    QStringList folders;
    for (const DataItem& f : m_data.folders())
        folders << pathForPrograms(f.path);  // named on the disc by what it leads to
    const DiscKind* disc = kindOf(m_dataCaller);
    closeFolderCheck();
    m_jobs.run(new DataDiscJob(kindName(disc, QT_TRANSLATE_NOOP("BurnController", "Data disc")),
                               m_drives.currentJobDrive(), m_choices, folders),
               m_dataCaller, m_session.dataFolder);
}

void BurnController::setOptionsHandler(OptionsHandler handler) { optionsHandler() = std::move(handler); }

QString BurnController::defaultDiscName(const QString& folder)
{
    const QString name = folder.mid(folder.lastIndexOf('/') + 1);
    return QString::fromStdString(tarnovix::platform::isoVolumeId(name.toStdString()));
}

void BurnController::askOptions(const OptionsAsk& ask, std::function<void(const BurnChoices&)> then)
{
    const DriveStatus status = m_drives.mediumStatus();
    BurnOptionsRequest request;
    request.summary = ask.summary;
    request.speeds = status.speeds;
    request.canSimulate = status.testWrite;
    request.canLeaveOpen = ask.dataDisc && isWriteOnceType(status.type);
    request.hasDiscName = !ask.defaultDiscName.isEmpty();
    request.defaultDiscName = ask.defaultDiscName;
    request.initial = loadBurnChoices();

    auto answer = [this, then = std::move(then), request](std::optional<BurnChoices> choices) {
        if (!choices) {
            endCommand();
            return;
        }
        BurnChoices c = *choices;
        if (!request.canSimulate)
            c.simulate = false;
        if (!request.canLeaveOpen)
            c.leaveOpen = false;
        // The name the sheet showed is the name the disc gets, also when it was left as
        // proposed: without one the burner would keep an appended session's earlier name.
        if (!request.hasDiscName)
            c.discName.clear();
        else if (c.discName.isEmpty())
            c.discName = request.defaultDiscName;
        storeBurnChoices(c);
        then(c);
    };
    if (optionsHandler()) {
        answer(optionsHandler()(request));
        return;
    }
    auto* sheet = new BurnOptionsDialog(m_window, request);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_optionsSheet = sheet;
    connect(sheet, &BurnOptionsDialog::started, this, [answer](const BurnChoices& c) { answer(c); });
    connect(sheet, &BurnOptionsDialog::cancelled, this, [answer] { answer(std::nullopt); });
    sheet->open();
}

void BurnController::copyDisc()
{
    if (m_busy)
        return;
    m_drives.withDriveStatus(Command::CopyDisc, [this] {
        if (m_busy || !m_drives.passesMediumChecks(Command::CopyDisc))
            return;
        // Whether the disc can be read sector by sector is asked on the drives' worker too;
        // meanwhile no other burn starts, and the drive's answer is kept for the sheet.
        m_busy = true;
        m_drives.query(DriveUtility::checkDiscRead(m_drives.currentDrive()),
                       [this](const QString& said) { copyDiscAsRead(said); });
    });
}

void BurnController::copyDiscAsRead(const QString& said)
{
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
        request.message = tr("Select a volume to duplicate.");
        const PanelResult chosen = runOpenPanel(request);
        if (!chosen.ok || chosen.urls.isEmpty()) {
            endCommand();
            return;
        }
        // Any folder is accepted: it stands for the mounted disc, which is not compared with
        // the disc in the drive.
        source = DiscCopyJob::Source::VolumeFiles;
        volume = chosen.urls.first().toLocalFile();
    }
    OptionsAsk ask;
    ask.summary = tr("Copy of the disc in %1").arg(m_drives.currentJobDrive().title);
    askOptions(ask, [this, source, volume](const BurnChoices& choices) {
        removeAllContentInFolder(m_session.dataFolder);
        // The drive whose blank is checked at the prompt is the one that gets the copy.
        m_jobs.run(new DiscCopyJob(m_drives.currentJobDrive(), choices, source, m_session.dataFolder, volume),
                   Command::WriteCopy, m_session.dataFolder);
    });
}
