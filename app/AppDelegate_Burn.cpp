// The burn jobs: each checks the compilation and the medium, prepares what the burner takes
// (transcodes into the working folder; a data disc takes the listed folders themselves), then
// burns it as a job.

#include "app/AppDelegate.h"

#include "compilation/FolderSize.h"
#include "compilation/MediaFiles.h"
#include "tools/CommandLines.h"
#include "ui/Alert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

constexpr char discNotWritten[] = "The disc was not written.";

// The output file's name: the source's last component without its extension. A name already
// used in this job gets a number, "Base 1", "Base 2", ..., so that no file overwrites another.
QString uniqueBase(const QString& sourcePath, QSet<QString>& used)
{
    const QString name = sourcePath.mid(sourcePath.lastIndexOf('/') + 1);
    const QString extension = extensionOfName(name);
    const QString base = extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    QString candidate = base;
    for (qint64 k = 1; used.contains(candidate); ++k)
        candidate = QStringLiteral("%1 %2").arg(base).arg(k);
    used.insert(candidate);
    return candidate;
}

// The drive utility writes an audio folder's tracks in the order the files were written. Two
// files finished within one tick of the file system's clock would look simultaneous, so each
// output is given its list position as a time of its own.
void stampListPosition(const QString& path, const struct timespec& jobStart, qsizetype position)
{
    struct timespec t = jobStart;
    t.tv_sec += time_t(position);
    const struct timespec times[2] = {t, t};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

}  // namespace

void AppDelegate::transcodeAndBurn(const TranscodeKind& kind)
{
    if (m_burnInProgress)
        return;
    if (!passesMediumChecks(kind.caller))
        return;
    m_burnInProgress = true;
    const QString folder = st.*kind.folder;
    RemoveAllContentInFolder(folder);

    st.windowProgress.reset(new Window_Progress(st.window));
    QProgressBar* overall = st.windowProgress->progressOverall;
    overall->setRange(0, int(st.arrayMediaFiles.size()));
    overall->setValue(0);
    overall->update();
    st.windowProgress->open();

    QSet<QString> used;
    struct timespec jobStart;
    ::clock_gettime(CLOCK_REALTIME, &jobStart);
    // The list's length is read again after every file.
    for (qsizetype i = 0; i < st.arrayMediaFiles.size(); ++i) {
        const NodeMediaFile record = st.arrayMediaFiles[i];
        st.i_Orig_Duration_in_Seconds = quint64(std::max<qint64>(0, record.i_Duration_in_Seconds));
        QProgressBar* bar = st.windowProgress->progressBar;
        bar->setRange(0, 100);
        const QString out = folder + "/" + uniqueBase(record.s_File_Path, used) + "." + kind.extension;
        const ToolCommand command = (this->*kind.command)(record.s_File_Path, out);
        bar->setValue(0);
        bar->update();
        st.u_Type_Progress = kind.typeProgress;
        m_transcoderErrors.clear();
        ToolOutcome outcome = runTranscoderChild(command);
        if (!outcome.succeeded() || !QFileInfo(out).isFile() || QFileInfo(out).size() == 0) {
            // Nothing is burnt with a track missing.
            outcome.output = m_transcoderErrors;
            closeProgressSheet();
            RemoveAllContentInFolder(folder);
            m_burnInProgress = false;
            QString why = outcome.failureSummary();
            if (why.isEmpty())
                why = QStringLiteral("The converter wrote no file.");
            const QString last = outcome.lastLines(4);
            showAlert(QStringLiteral("The file %1 could not be converted.").arg(record.s_File_Name_With_Extension),
                      record.s_File_Path + "\n\n" + why + (last.isEmpty() ? QString() : "\n\n" + last) +
                          "\n\nNothing was burnt.",
                      {QStringLiteral("Close")}, AlertStyle::Critical);
            return;
        }
        stampListPosition(out, jobStart, i);
        if (st.windowProgress) {
            st.windowProgress->progressOverall->setValue(int(i + 1));
            st.windowProgress->progressOverall->update();
        }
    }
    closeProgressSheet();
    armTimer(st.*kind.timer, kind.routine);
}

void AppDelegate::closeProgressSheet()
{
    if (!st.windowProgress)
        return;
    st.windowProgress->hide();
    st.windowProgress.reset();
}

ToolCommand AppDelegate::wavCommand(const QString& in, const QString& out) { return Transcoder::toWav(st.sffmpegPath, in, out); }
ToolCommand AppDelegate::mp3Command(const QString& in, const QString& out) { return Transcoder::toMp3(st.sffmpegPath, in, out); }
ToolCommand AppDelegate::mpeg2Command(const QString& in, const QString& out)
{
    return Transcoder::toDvdMpeg2(st.sffmpegPath, in, out, st.s_Video_Output_Format, st.s_Audio_Output_Format);
}

void AppDelegate::Burn_Audio_CD()
{
    transcodeAndBurn({Caller::Burn_Audio_CD, &AppState::s_Audio_Folder, "wav", 1, &AppDelegate::wavCommand,
                      &AppState::timerBurnAudioCD, &AppDelegate::TimerBurnAudioCD});
}

void AppDelegate::Burn_Audio_MP3_CD()
{
    transcodeAndBurn({Caller::Burn_Audio_MP3_CD, &AppState::s_Audio_Folder, "mp3", 1, &AppDelegate::mp3Command,
                      &AppState::timerBurnMP3, &AppDelegate::TimerBurnMP3});
}

void AppDelegate::Burn_Audio_MP3_DVD()
{
    transcodeAndBurn({Caller::Burn_Audio_MP3_DVD, &AppState::s_Audio_Folder, "mp3", 1, &AppDelegate::mp3Command,
                      &AppState::timerBurnMP3, &AppDelegate::TimerBurnMP3});
}

void AppDelegate::Burn_Video_DVD()
{
    transcodeAndBurn({Caller::Burn_Video_DVD, &AppState::s_Video_Folder, "mpg", 0, &AppDelegate::mpeg2Command,
                      &AppState::timerBurnVideo, &AppDelegate::TimerBurnVideoRoutine});
}

void AppDelegate::Burn_Video_Bluray()
{
    transcodeAndBurn({Caller::Burn_Video_Bluray, &AppState::s_Video_Folder, "mpg", 0, &AppDelegate::mpeg2Command,
                      &AppState::timerBurnVideo, &AppDelegate::TimerBurnVideoRoutine});
}

void AppDelegate::TimerBurnAudioCD()
{
    startJob(DriveUtility::burnAudio(st.s_Audio_Folder, st.s_Current_Drive_Number), &AppDelegate::AudioBurnTerminated,
             {.failureMessage = discNotWritten});
}

void AppDelegate::TimerBurnMP3()
{
    startJob(DriveUtility::burnFolder(st.s_Audio_Folder, st.s_Current_Drive_Number), &AppDelegate::AudioBurnTerminated,
             {.failureMessage = discNotWritten});
}

void AppDelegate::TimerBurnVideoRoutine()
{
    startJob(DriveUtility::burnFolder(st.s_Video_Folder, st.s_Current_Drive_Number), &AppDelegate::VideoBurnTerminated,
             {.failureMessage = discNotWritten});
}

void AppDelegate::AudioBurnTerminated(const ToolOutcome& outcome)
{
    m_burnInProgress = false;
    finishJob(outcome, st.s_Audio_Folder);
}

void AppDelegate::VideoBurnTerminated(const ToolOutcome& outcome)
{
    m_burnInProgress = false;
    finishJob(outcome, st.s_Video_Folder);
}

// Video settings.

void AppDelegate::OnActionVideoSettings() { Show_Window_Video_Settings(); }

void AppDelegate::Show_Window_Video_Settings()
{
    st.windowVideoSettings.reset(new Window_Video_Settings(st.window));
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
    if (!passesMediumChecks(caller))
        return;
    m_burnInProgress = true;
    RemoveAllContentInFolder(st.s_Data_Folder);
    // Loading the sheet arms its timer, which looks at the listed folders; the burn is armed
    // only once every one of them can be read.
    Show_Window_Data_Copy_Folders();
}

void AppDelegate::Burn_Data_CD() { burnDataFolders(Caller::Burn_Data_CD); }
void AppDelegate::Burn_Data_DVD() { burnDataFolders(Caller::Burn_Data_DVD); }
void AppDelegate::Burn_Data_Bluray() { burnDataFolders(Caller::Burn_Data_Bluray); }

void AppDelegate::Show_Window_Data_Copy_Folders()
{
    st.windowDataCopyFolders.reset(new Window_Data_Copy_Folders(st.window));
    st.windowDataCopyFolders->open();
}

void AppDelegate::Close_Window_Data_Copy_Folders()
{
    if (!st.windowDataCopyFolders)
        return;
    st.windowDataCopyFolders->hide();
    st.windowDataCopyFolders.reset();
}

void AppDelegate::checkListedFolders(Window_Data_Copy_Folders* sheet)
{
    if (sheet != st.windowDataCopyFolders.get())
        return;
    // The burner reads the listed folders themselves; nothing is copied. A folder that has
    // gone or cannot be read since it was listed stops the job here, before a disc is touched.
    const QList<NodeDataFolder> folders = st.arrayDataFolders;
    sheet->progressCopied->setRange(0, int(folders.size()));
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& path = folders[i].s_Path;
        sheet->labelFolder->setText(path.mid(path.lastIndexOf('/') + 1));
        const QFileInfo info(path);
        QString why;
        if (!info.exists())
            why = QStringLiteral("The folder %1 no longer exists.").arg(path);
        else if (!info.isDir())
            why = QStringLiteral("%1 is not a folder.").arg(path);
        else if (!info.isReadable() || !info.isExecutable())
            why = QStringLiteral("The folder %1 cannot be read.").arg(path);
        if (!why.isEmpty()) {
            listedFolderUnusable(path, why);
            return;
        }
        sheet->progressCopied->setValue(int(i + 1));
    }
    armTimer(st.timerBurnDataFolder, &AppDelegate::TimerBurnDataFolder);
}

void AppDelegate::listedFolderUnusable(const QString& folder, const QString& why)
{
    Close_Window_Data_Copy_Folders();
    RemoveAllContentInFolder(st.s_Data_Folder);
    m_burnInProgress = false;
    const QString name = folder.mid(folder.lastIndexOf('/') + 1);
    showAlert(QStringLiteral("The folder %1 could not be read for the disc.").arg(name),
              why + "\n\nNothing was burnt.", {QStringLiteral("Close")}, AlertStyle::Critical);
}

void AppDelegate::TimerBurnDataFolder()
{
    // The listed folders go to the burner as they are; it names each as the staging folder
    // would have (Photos, Photos 1/Photos, ...) and streams the image onto the disc.
    QStringList folders;
    for (const NodeDataFolder& f : st.arrayDataFolders)
        folders << f.s_Path;
    startJob(DriveUtility::burnFolders(folders, st.s_Current_Drive_Number), &AppDelegate::dataBurnTerminated,
             {.showBusyWindow = false, .failureMessage = discNotWritten});
    Close_Window_Data_Copy_Folders();
    Show_Window_Performing_Operation();
}

void AppDelegate::dataBurnTerminated(const ToolOutcome& outcome)
{
    m_burnInProgress = false;
    finishJob(outcome, st.s_Data_Folder);
}
