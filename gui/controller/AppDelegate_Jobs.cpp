// How the controller runs a job: the options sheet before a burn, the windows that follow the
// job's reports, the question before a write is cancelled, the blank asked for between copies,
// and the job's end.

#include "gui/controller/AppDelegate.h"

#include "core/drives/MediumStatus.h"
#include "core/tools/CommandLines.h"
#include "gui/dialogs/Alert.h"
#include "gui/desktop/DesktopNotification.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/desktop/TaskbarProgress.h"
#include "gui/dialogs/BurnOptionsDialog.h"
#include "core/jobs/AudioCdJob.h"
#include "core/jobs/Mp3DiscJob.h"
#include "core/jobs/VideoDiscJob.h"
#include "core/jobs/DiscJob.h"
#include "core/jobs/ImageJobs.h"
#include "core/jobs/JobNotice.h"

#include <QApplication>
#include <QTimer>
#include <QtDebug>

#include <string>

#include "utilities/sessions/VolumeId.h"

namespace {

AppDelegate::BurnOptionsHandler& burnOptionsHandler()
{
    static AppDelegate::BurnOptionsHandler handler;
    return handler;
}

}  // namespace

void AppDelegate::setBurnOptionsHandler(BurnOptionsHandler handler) { burnOptionsHandler() = std::move(handler); }

QString AppDelegate::defaultDiscName(const QString& folder)
{
    const QString name = folder.mid(folder.lastIndexOf('/') + 1);
    return QString::fromStdString(tarnovix::platform::isoVolumeId(name.toStdString()));
}

JobDrive AppDelegate::currentJobDrive()
{
    JobDrive drive;
    drive.number = st.selectedDrive;
    QString name;
    for (const DriveInfo& d : std::as_const(st.arrayOpticalMediaDrives))
        if (d.number == drive.number)
            name = d.model.isEmpty() ? d.vendor : (d.vendor + " " + d.model).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("the drive");
    drive.title = QStringLiteral("%1 (drive %2)").arg(name, drive.number);
    const DriveStatus status = mediumStatus();
    drive.mediumKind = status.type;
    drive.writeOnce = isWriteOnceType(drive.mediumKind);
    drive.blank = status.state == QLatin1String("blank");
    return drive;
}

void AppDelegate::askBurnOptions(const BurnOptionsAsk& ask, std::function<void(const BurnChoices&)> then)
{
    const DriveStatus status = mediumStatus();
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
            m_burnInProgress = false;
            m_commandStatus.reset();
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
    if (burnOptionsHandler()) {
        answer(burnOptionsHandler()(request));
        return;
    }
    auto* sheet = new BurnOptionsDialog(st.window, request);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_burnOptionsSheet = sheet;
    connect(sheet, &BurnOptionsDialog::started, this, [answer](const BurnChoices& c) { answer(c); });
    connect(sheet, &BurnOptionsDialog::cancelled, this, [answer] { answer(std::nullopt); });
    sheet->open();
}

class AppDelegate::JobAnswers final {
public:
    explicit JobAnswers(AppDelegate& delegate) : d(delegate) {}
    // True once a blank disc for the request is in the drive and has passed the checks.
    bool nextBlankIsIn(const BlankRequest& r)
    {
        // The prompt comes on the main window, not over a busy window; the next step's first
        // report brings the busy window back.
        d.Close_Window_Performing_Operation();
        // The tray opens for the blank. One that does not is said before the prompt comes, so
        // that the prompt is never left waiting for a disc that cannot be taken out.
        if (!r.trayAnswer.contains(QStringLiteral("Opened the tray")))
            showAlert(QStringLiteral("The tray did not open."),
                      r.trayAnswer.isEmpty() ? QStringLiteral("The drive utility gave no answer.") : r.trayAnswer,
                      {QStringLiteral("OK")}, AlertStyle::Warning);
        const QString prompt =
            r.copies > 1 ? QStringLiteral("Insert a blank disc for copy %1 of %2 and click OK, or click Cancel to stop.")
                               .arg(r.copy)
                               .arg(r.copies)
                         : QStringLiteral("Insert a writable media and click OK or click Cancel to stop the media duplication.");
        // The prompt comes back after every refusal, until a writable medium is in or the
        // user gives up.
        for (;;) {
            const int answer =
                showAlert(prompt, QString(), {QStringLiteral("OK"), QStringLiteral("Cancel")}, AlertStyle::Warning);
            if (answer != 0)
                return false;
            // OK says the disc is in: the tray goes back in, as the user would push it, before
            // the drive is looked at.
            d.runQuery(DriveUtility::tray(DriveUtility::TrayAction::Close, d.st.selectedDrive));
            if (!d.passesMediumChecks(d.m_jobCaller))
                continue;
            // The copy of an Audio CD is an Audio CD.
            if (r.audioCD && d.TypeOfMediaInTheDrive() != QLatin1String(mediumKindCD)) {
                showAlert(QString::fromLatin1(refusal_text::notCD),
                          withWhatTheDriveHolds(QString::fromLatin1(refusal_text::notCDInfo), d.whatTheDriveHolds()),
                          {QStringLiteral("Close")}, AlertStyle::Warning);
                continue;
            }
            return true;
        }
    }

private:
    AppDelegate& d;
};

void AppDelegate::runDiscJob(DiscJob* job, Caller caller, const QString& folderToEmpty)
{
    if (!m_jobAnswers)
        m_jobAnswers = std::make_shared<JobAnswers>(*this);
    // The job has taken the drive as the command saw it; later questions ask the drive again.
    m_commandStatus.reset();
    job->setParent(this);
    // The job waits for its blank without blocking: the prompt comes from the event loop, once
    // the step that asked has returned, and its answer goes back to the job.
    connect(job, &DiscJob::blankNeeded, this, [this, job](const BlankRequest& r) {
        QTimer::singleShot(0, this, [this, job = QPointer<DiscJob>(job), r] {
            if (!job || job != m_job || !job->isWaitingForBlank())
                return;
            const bool blankIsIn = m_jobAnswers->nextBlankIsIn(r);
            if (job)
                job->blankAnswered(blankIsIn);
        });
    });
    m_job = job;
    m_jobCaller = caller;
    m_jobFolder = folderToEmpty;
    m_filePercent = 0;
    m_taskbar = std::make_unique<TaskbarProgress>();
    connect(job, &DiscJob::phaseChanged, this, [this, job](const QString& phase) {
        if (job == m_job)
            showJobPhase(phase);
    });
    connect(job, &DiscJob::progressed, this, [this, job](const JobProgress& p) {
        if (job != m_job)
            return;
        showJobProgress(p);
        if (p.measured && m_taskbar)
            m_taskbar->show(p.percent);
    });
    connect(job, &DiscJob::fileProgressed, this, [this, job](double percent) {
        if (job == m_job)
            m_filePercent = percent;
    });
    connect(job, &DiscJob::logLine, this, [](const QString& line) { qInfo().noquote() << line; });
    connect(job, &DiscJob::finished, this, [this, job](const JobResult& r) { jobFinished(job, r); });
    job->start();
    // A converting job opens with its converting sheet at its first report; any other with
    // the busy window at once.
    if (!qobject_cast<ConvertingJob*>(job))
        showJobPhase(QString());
}

void AppDelegate::showJobPhase(const QString& phase)
{
    if (phase.startsWith(QLatin1String("Converting"))) {
        if (!st.windowProgress) {
            Close_Window_Performing_Operation();
            st.windowProgress.reset(new ConvertingDialog(st.window));
            connect(st.windowProgress.get(), &ConvertingDialog::cancelRequested, this, &AppDelegate::cancelRunningJob);
            st.windowProgress->open();
        }
        return;
    }
    if (!st.windowPerformingOperation) {
        closeProgressSheet();
        Show_Window_Performing_Operation();
    }
}

void AppDelegate::showJobProgress(const JobProgress& p)
{
    showJobPhase(p.phase);
    if (p.phase.startsWith(QLatin1String("Converting"))) {
        if (st.windowProgress)
            st.windowProgress->showProgress(p, m_filePercent);
    } else if (st.windowPerformingOperation) {
        st.windowPerformingOperation->showProgress(p);
    }
}

void AppDelegate::cancelRunningJob()
{
    QPointer<DiscJob> job = m_job.data();
    if (!job || !job->isRunning())
        return;
    // The question says what the cancel costs as the write stands; should the write begin
    // while it is up, it is asked again with what the cancel costs then.
    for (QString shown; job && job->isWritingTheDisc() && job->cancelWarning() != shown;) {
        shown = job->cancelWarning();
        const int answer = showAlert(QStringLiteral("Stop writing the disc?"), shown,
                                     {QStringLiteral("No"), QStringLiteral("Yes")}, AlertStyle::Warning);
        if (answer != 1 || !job || !job->isRunning())
            return;
    }
    if (!job || !job->isRunning())
        return;
    if (st.windowPerformingOperation)
        st.windowPerformingOperation->setCancelEnabled(false);
    job->cancel();
}

void AppDelegate::requestQuit()
{
    QPointer<DiscJob> job = m_job.data();
    if (!job || !job->isWritingTheDisc())
        Terminate_App();
    // A second request while the question is up, or while the write is being stopped, adds
    // nothing.
    if (m_quitQuestionUp || m_quitWhenJobEnds)
        return;
    m_quitQuestionUp = true;
    // An erase is asked about the same way, in its own words.
    const bool erasing = qobject_cast<EraseJob*>(job.data()) != nullptr;
    AlertRequest question;
    question.message = erasing ? QStringLiteral("A disc is being erased. Stop erasing and quit?")
                               : QStringLiteral("A disc is being written. Stop writing and quit?");
    question.informative = job->cancelWarning() +
                           (erasing ? QStringLiteral("\n\nKeep Erasing lets the erase finish; Tarnovix can be quit once it has ended.")
                                    : QStringLiteral("\n\nKeep Writing lets the burn finish; Tarnovix can be quit once it has ended."));
    question.buttons = {erasing ? QStringLiteral("Keep Erasing") : QStringLiteral("Keep Writing"), QStringLiteral("Stop and Quit")};
    question.style = AlertStyle::Warning;
    question.escapeButton = 0;
    const int answer = runAlert(question);
    m_quitQuestionUp = false;
    if (answer != 1)
        return;
    // The write ended while the question was up: nothing is left to stop.
    if (!job || !job->isRunning())
        Terminate_App();
    m_quitWhenJobEnds = true;
    if (st.windowPerformingOperation)
        st.windowPerformingOperation->setCancelEnabled(false);
    job->cancel();
}

bool AppDelegate::mainWindowIsActive() const
{
    // The main window or one of its sheets.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == st.window)
            return true;
    return false;
}

void AppDelegate::jobFinished(DiscJob* job, const JobResult& r)
{
    if (job != m_job)
        return;
    // Stopped for Quit: the utility has ended, so the program may.
    if (m_quitWhenJobEnds)
        Terminate_App();
    // Looked at before the sheets close, which hands the focus back only later.
    const bool seen = mainWindowIsActive();
    m_job = nullptr;
    job->deleteLater();
    m_burnInProgress = false;
    closeProgressSheet();
    Close_Window_Performing_Operation();
    if (!m_jobFolder.isEmpty())
        RemoveAllContentInFolder(m_jobFolder);
    m_jobFolder.clear();
    m_taskbar.reset();
    // The disc is not what it was: the gauge reads its room again, once the end window has
    // gone when there is one, so that no query holds the drive when its Eject is pressed.
    if (r.kind != JobResult::Kind::Done)
        readDiscRoom();
    // Someone working in another window learns of the end from the desktop.
    if (!seen) {
        const JobNotice notice = jobNotice(r);
        notifyDesktop(notice.summary, notice.body, notice.urgent);
    }
    emit jobEnded(r);
    switch (r.kind) {
    case JobResult::Kind::Done:
        Show_Window_Operation_Complete();
        if (st.windowOperationCompleted) {
            st.windowOperationCompleted->setSummary(r.summary);
            st.windowOperationCompleted->setEjectOffered(!job->drive().number.isEmpty());
        }
        break;
    case JobResult::Kind::Cancelled:
        if (!r.message.isEmpty())
            showAlert(r.message, r.informative, {QStringLiteral("OK")}, AlertStyle::Warning);
        break;
    case JobResult::Kind::Failed:
        showAlert(r.message, r.informative, {QStringLiteral("Close")}, AlertStyle::Critical);
        break;
    }
}

void AppDelegate::OnEjectAfterJob()
{
    runQuery(DriveUtility::tray(DriveUtility::TrayAction::Eject, st.selectedDrive));
    Close_Window_Operation_Complete();
}
