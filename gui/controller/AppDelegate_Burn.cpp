// The burn commands: each checks the compilation and the medium, asks for the burn's options,
// then builds its job (workflows/) and runs it. A converting job converts into the working
// folder first; a data disc takes the listed folders themselves.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/dialogs/FolderCheckDialog.h"
#include "gui/dialogs/VideoSettingsDialog.h"

#include "core/compilation/DiscKinds.h"
#include "core/compilation/PathBytes.h"
#include "core/compilation/SizeText.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/Alert.h"
#include "core/jobs/AudioCdJob.h"
#include "core/jobs/Mp3DiscJob.h"
#include "core/jobs/VideoDiscJob.h"
#include "core/jobs/DataDiscJob.h"
#include "core/jobs/ProgressText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Each kind's burn: the command that checks and burns it, and the caller its checks and its
// job go by.
struct BurnCommand {
    DiscKindId kind;
    Caller caller;
    void (AppDelegate::*run)();
};
constexpr BurnCommand burnCommands[] = {
    {DiscKindId::AudioCD, Caller::Burn_Audio_CD, &AppDelegate::Burn_Audio_CD},
    {DiscKindId::MP3CD, Caller::Burn_Audio_MP3_CD, &AppDelegate::Burn_Audio_MP3_CD},
    {DiscKindId::MP3DVD, Caller::Burn_Audio_MP3_DVD, &AppDelegate::Burn_Audio_MP3_DVD},
    {DiscKindId::VideoDVD, Caller::Burn_Video_DVD, &AppDelegate::Burn_Video_DVD},
    {DiscKindId::VideoBluray, Caller::Burn_Video_Bluray, &AppDelegate::Burn_Video_Bluray},
    {DiscKindId::DataCD, Caller::Burn_Data_CD, &AppDelegate::Burn_Data_CD},
    {DiscKindId::DataDVD, Caller::Burn_Data_DVD, &AppDelegate::Burn_Data_DVD},
    {DiscKindId::DataBluray, Caller::Burn_Data_Bluray, &AppDelegate::Burn_Data_Bluray},
};

const DiscKind* kindOf(Caller caller)
{
    for (const BurnCommand& c : burnCommands)
        if (c.caller == caller)
            return &discKind(c.kind);
    return nullptr;
}

QString count(qsizetype n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

void AppDelegate::burnKind(DiscKindId kind)
{
    for (const BurnCommand& c : burnCommands)
        if (c.kind == kind) {
            (this->*c.run)();
            return;
        }
}

bool AppDelegate::listFitsOnDisc(Caller caller)
{
    const DiscKind* kind = kindOf(caller);
    if (!kind)
        return true;
    // The medium checks have just asked the drive; its answer is the disc the list must fit.
    const DriveStatus status = mediumStatus();
    const ListTotals totals = listTotals();
    return refuseUnlessFits(overCapacityText(*kind, totalOf(*kind, totals), discRoom(*kind, discInDrive(status))));
}

bool AppDelegate::refuseUnlessFits(const std::optional<QString>& why)
{
    if (!why)
        return true;
    showAlert(QStringLiteral("The list does not fit on the disc."),
              *why + QStringLiteral("\n\nRemove some of it, or choose a larger disc. Nothing was burnt."),
              {QStringLiteral("Close")}, AlertStyle::Warning);
    return false;
}

QString AppDelegate::burnSummary(Caller caller)
{
    const DiscKind* kind = kindOf(caller);
    const QString name = kind ? QString::fromLatin1(kind->name) : QStringLiteral("Disc");
    QString what;
    if (kind && kind->typeField == DiscTypeField::Data) {
        // The list holds folders and files, each counted as what it is: "1 folder", "3 files",
        // "2 folders and 1 file".
        const qsizetype files = std::count_if(m_dataList.folders().begin(), m_dataList.folders().end(),
                                              [](const DataItem& f) { return f.isFile; });
        const qsizetype folders = m_dataList.size() - files;
        const QString items = files == 0     ? count(folders, "folder", "folders")
                              : folders == 0 ? count(files, "file", "files")
                                             : count(folders, "folder", "folders") + QStringLiteral(" and ") +
                                                   count(files, "file", "files");
        what = items + ", " + sizeText(m_dataList.totalBytes());
    } else {
        const bool audioCD = caller == Caller::Burn_Audio_CD;
        const quint64 seconds = m_mediaList.totalSeconds();
        what = (audioCD ? count(m_mediaList.size(), "track", "tracks")
                        : count(m_mediaList.size(), "file", "files")) +
               ", " + ProgressText::durationText(double(seconds));
    }
    return QStringLiteral("%1, %2, on %3").arg(name, what, currentJobDrive().title);
}

void AppDelegate::transcodeAndBurn(const TranscodeKind& kind)
{
    if (m_burnInProgress)
        return;
    // The drive is asked once, off the window's thread; the checks, the fit and the sheet
    // read that answer.
    withDriveStatus(kind.caller, [this, kind] { checkAndAskTranscodeBurn(kind); });
}

void AppDelegate::checkAndAskTranscodeBurn(const TranscodeKind& kind)
{
    if (!passesMediumChecks(kind.caller) || !listFitsOnDisc(kind.caller))
        return;
    m_burnInProgress = true;
    const QString folder = st.*kind.folder;
    BurnOptionsAsk ask;
    ask.summary = burnSummary(kind.caller);
    // MP3 and video discs are data discs of the converted files; they take a name.
    if (kind.conversion != Conversion::Wav)
        ask.defaultDiscName = defaultDiscName(folder);
    askBurnOptions(ask, [this, kind, folder](const BurnChoices& choices) {
        RemoveAllContentInFolder(folder);
        const DiscKind* disc = kindOf(kind.caller);
        const QString what = disc ? QString::fromLatin1(disc->name) : QStringLiteral("disc");
        // The list as it is now: the job keeps its own copy.
        const QList<MediaFile> files = m_mediaList.files();
        DiscJob* job = nullptr;
        switch (kind.conversion) {
        case Conversion::Wav:
            job = new AudioCdJob(what, currentJobDrive(), choices, files, folder, st.sffmpegPath);
            break;
        case Conversion::Mp3:
            job = new Mp3DiscJob(what, currentJobDrive(), choices, files, folder, st.sffmpegPath);
            break;
        case Conversion::Mpeg2:
            job = new VideoDiscJob(what, currentJobDrive(), choices, files, folder, st.sffmpegPath,
                                   st.videoOutputFormat, st.audioOutputFormat,
                                   kind.caller == Caller::Burn_Video_DVD ? VideoDiscJob::Layout::DvdVideo
                                                                         : VideoDiscJob::Layout::DataDisc);
            break;
        }
        runDiscJob(job, kind.caller, folder);
    });
}

void AppDelegate::closeProgressSheet()
{
    if (!st.windowProgress)
        return;
    st.windowProgress->hide();
    st.windowProgress.reset();
}

void AppDelegate::Burn_Audio_CD() { transcodeAndBurn({Caller::Burn_Audio_CD, &AppState::audioWorkingFolder, Conversion::Wav}); }

void AppDelegate::Burn_Audio_MP3_CD()
{
    transcodeAndBurn({Caller::Burn_Audio_MP3_CD, &AppState::audioWorkingFolder, Conversion::Mp3});
}

void AppDelegate::Burn_Audio_MP3_DVD()
{
    transcodeAndBurn({Caller::Burn_Audio_MP3_DVD, &AppState::audioWorkingFolder, Conversion::Mp3});
}

void AppDelegate::Burn_Video_DVD() { transcodeAndBurn({Caller::Burn_Video_DVD, &AppState::videoWorkingFolder, Conversion::Mpeg2}); }

void AppDelegate::Burn_Video_Bluray()
{
    transcodeAndBurn({Caller::Burn_Video_Bluray, &AppState::videoWorkingFolder, Conversion::Mpeg2});
}

// Video settings.

void AppDelegate::OnActionVideoSettings() { Show_Window_Video_Settings(); }

void AppDelegate::Show_Window_Video_Settings()
{
    st.windowVideoSettings.reset(new VideoSettingsDialog(st.window, st.videoOutputFormat == QLatin1String("0"),
                                                           st.audioOutputFormat == QLatin1String("0")));
    connect(st.windowVideoSettings.get(), &VideoSettingsDialog::chosen, this, [this](bool ntsc, bool dolbyDigital) {
        st.videoOutputFormat = ntsc ? QStringLiteral("0") : QStringLiteral("1");
        st.audioOutputFormat = dolbyDigital ? QStringLiteral("0") : QStringLiteral("1");
        Settings::storeText(SettingsKeys::videoFormat, st.videoOutputFormat);
        Settings::storeText(SettingsKeys::audioFormat, st.audioOutputFormat);
        Close_Window_Video_Settings();
    });
    connect(st.windowVideoSettings.get(), &VideoSettingsDialog::cancelled, this,
            &AppDelegate::Close_Window_Video_Settings);
    st.windowVideoSettings->open();
}

void AppDelegate::Close_Window_Video_Settings()
{
    if (!st.windowVideoSettings)
        return;
    st.windowVideoSettings->hide();
    st.windowVideoSettings.reset();
}

// Data discs.

void AppDelegate::burnDataFolders(Caller caller)
{
    if (m_burnInProgress)
        return;
    withDriveStatus(caller, [this, caller] { checkAndMeasureDataBurn(caller); });
}

void AppDelegate::checkAndMeasureDataBurn(Caller caller)
{
    if (!passesMediumChecks(caller))
        return;
    // The list is measured on the disc as the burn will build it (drutil size), on a worker;
    // the options come once it is known to fit. Meanwhile no other burn starts.
    m_burnInProgress = true;
    if (m_dataMeasurementTimer)
        m_dataMeasurementTimer->stop();
    const DriveStatus status = mediumStatus();
    const QList<DataItem> measured = m_dataList.folders();
    measureDataList([this, caller, status, measured](const QString& output) {
        // The list changed while it was measured: the burn starts over with the list as it is.
        if (measured != m_dataList.folders()) {
            m_burnInProgress = false;
            checkAndMeasureDataBurn(caller);
            if (!m_burnInProgress)
                m_commandStatus.reset();
            return;
        }
        const DiscKind* kind = kindOf(caller);
        std::optional<QString> why;
        if (kind)
            why = parseDataSize(output) ? dataListRefusal(*kind, status, output)
                                        : overCapacityText(*kind, blocksOfBytes(m_dataList.totalBytes()),
                                                           discRoom(*kind, discInDrive(status)));
        if (!refuseUnlessFits(why)) {
            m_burnInProgress = false;
            m_commandStatus.reset();
            return;
        }
        askDataBurnOptions(caller);
    });
}

void AppDelegate::askDataBurnOptions(Caller caller)
{
    BurnOptionsAsk ask;
    ask.summary = burnSummary(caller);
    ask.dataDisc = true;
    ask.defaultDiscName = m_dataList.isEmpty() ? QString() : defaultDiscName(m_dataList.at(0).path);
    askBurnOptions(ask, [this, caller](const BurnChoices& choices) {
        m_choices = choices;
        m_jobCaller = caller;
        RemoveAllContentInFolder(st.dataWorkingFolder);
        // Loading the sheet arms its timer, which looks at the listed folders; the burn is
        // armed only once every one of them can be read.
        Show_Window_Data_Copy_Folders();
    });
}

void AppDelegate::Burn_Data_CD() { burnDataFolders(Caller::Burn_Data_CD); }
void AppDelegate::Burn_Data_DVD() { burnDataFolders(Caller::Burn_Data_DVD); }
void AppDelegate::Burn_Data_Bluray() { burnDataFolders(Caller::Burn_Data_Bluray); }

void AppDelegate::Show_Window_Data_Copy_Folders()
{
    st.windowDataCopyFolders.reset(new FolderCheckDialog(st.window));
    connect(st.windowDataCopyFolders.get(), &FolderCheckDialog::cancelRequested, this,
            &AppDelegate::cancelListedFolderCheck);
    FolderCheckDialog* sheet = st.windowDataCopyFolders.get();
    connect(sheet, &FolderCheckDialog::checkRequested, this, [this, sheet] { checkListedFolders(sheet); });
    st.windowDataCopyFolders->open();
}

void AppDelegate::cancelListedFolderCheck()
{
    // Before the burn has begun: the list stays as it is, nothing is written.
    if (!st.windowDataCopyFolders)
        return;
    if (st.timerBurnDataFolder) {
        st.timerBurnDataFolder->stop();
        st.timerBurnDataFolder->deleteLater();
    }
    Close_Window_Data_Copy_Folders();
    RemoveAllContentInFolder(st.dataWorkingFolder);
    m_burnInProgress = false;
    m_commandStatus.reset();
}

void AppDelegate::Close_Window_Data_Copy_Folders()
{
    if (!st.windowDataCopyFolders)
        return;
    st.windowDataCopyFolders->hide();
    st.windowDataCopyFolders.reset();
}

void AppDelegate::checkListedFolders(FolderCheckDialog* sheet)
{
    if (sheet != st.windowDataCopyFolders.get())
        return;
    // The burner reads the listed folders themselves; nothing is copied. A folder that has
    // gone or cannot be read since it was listed stops the job here, before a disc is touched.
    // One item a turn of the event loop, so that the sheet's Cancel is taken between any two.
    const QList<DataItem>& folders = m_dataList.folders();
    sheet->progressCopied->setRange(0, int(folders.size()));
    if (const qsizetype i = sheet->itemsChecked; i < folders.size()) {
        const QString path = folders[i].path;
        sheet->labelFolder->setText(path.mid(path.lastIndexOf('/') + 1));
        const PathState info = pathState(path);  // by its bytes, whatever they are
        const bool isFile = folders[i].isFile;
        QString why;
        if (isFile && !info.exists)
            why = QStringLiteral("The file %1 no longer exists.").arg(path);
        else if (isFile && !info.isFile)
            why = QStringLiteral("%1 is not a file.").arg(path);
        else if (isFile && !info.readable)
            why = QStringLiteral("The file %1 cannot be read.").arg(path);
        else if (!isFile && !info.exists)
            why = QStringLiteral("The folder %1 no longer exists.").arg(path);
        else if (!isFile && !info.isFolder)
            why = QStringLiteral("%1 is not a folder.").arg(path);
        else if (!isFile && !info.readable)
            why = QStringLiteral("The folder %1 cannot be read.").arg(path);
        if (!why.isEmpty()) {
            listedFolderUnusable(path, why, isFile);
            return;
        }
        sheet->itemsChecked = i + 1;
        sheet->progressCopied->setValue(int(i + 1));
        QTimer::singleShot(0, sheet, [this, sheet] { checkListedFolders(sheet); });
        return;
    }
    armTimer(st.timerBurnDataFolder, &AppDelegate::TimerBurnDataFolder);
}

void AppDelegate::listedFolderUnusable(const QString& folder, const QString& why, bool isFile)
{
    Close_Window_Data_Copy_Folders();
    RemoveAllContentInFolder(st.dataWorkingFolder);
    m_burnInProgress = false;
    m_commandStatus.reset();
    const QString name = folder.mid(folder.lastIndexOf('/') + 1);
    showAlert((isFile ? QStringLiteral("The file %1 could not be read for the disc.")
                      : QStringLiteral("The folder %1 could not be read for the disc."))
                  .arg(name),
              why + "\n\nNothing was burnt.", {QStringLiteral("Close")}, AlertStyle::Critical);
}

void AppDelegate::TimerBurnDataFolder()
{
    // The listed folders go to the burner as they are; it names each as the staging folder
    // would have (Photos, Photos 1/Photos, ...) and streams the image onto the disc.
    QStringList folders;
    for (const DataItem& f : m_dataList.folders())
        folders << pathForPrograms(f.path);  // named on the disc by what it leads to
    const DiscKind* disc = kindOf(m_jobCaller);
    Close_Window_Data_Copy_Folders();
    runDiscJob(new DataDiscJob(disc ? QString::fromLatin1(disc->name) : QStringLiteral("Data disc"), currentJobDrive(),
                               m_choices, folders),
               m_jobCaller, st.dataWorkingFolder);
}
