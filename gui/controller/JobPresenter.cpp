// How a job is presented: the windows that follow its reports, the question before a write is
// cancelled or the program quits, the blank asked for between copies, and the job's end.

#include "gui/controller/JobPresenter.h"

#include "gui/controller/DrivesController.h"
#include "gui/controller/Termination.h"
#include "gui/desktop/DesktopNotification.h"
#include "gui/desktop/TaskbarProgress.h"
#include "gui/dialogs/Alert.h"
#include "gui/dialogs/OperationWindows.h"
#include "gui/mainwindow/MainWindow.h"
#include "core/drives/MediumStatus.h"
#include "core/jobs/ConvertingJob.h"
#include "core/jobs/ImageJobs.h"
#include "core/jobs/JobNotice.h"
#include "core/settings/WorkingFolders.h"
#include "core/tools/CommandLines.h"
#include "core/tools/ToolRunner.h"

#include <QCoreApplication>
#include <QApplication>
#include <QTimer>
#include <QtDebug>

void JobPresenter::askForBlank(const QPointer<DiscJob>& job, const BlankRequest& r, bool first)
{
    if (!job || job != m_job || !job->isWaitingForBlank())
        return;
    if (first) {
        // The prompt comes on the main window, not over a busy window; the next step's first
        // report brings the busy window back.
        closeBusyWindow();
        // The tray opens for the blank. One that does not is said before the prompt comes, so
        // that the prompt is never left waiting for a disc that cannot be taken out.
        if (!r.trayAnswer.contains(QStringLiteral("Opened the tray")))
            showAlert(tr("The tray did not open."),
                      r.trayAnswer.isEmpty() ? tr("The drive utility gave no answer.") : r.trayAnswer,
                      {QStringLiteral("OK")}, AlertStyle::Warning);
    }
    const QString prompt =
        r.copies > 1 ? tr("Insert a blank disc for copy %1 of %2 and click OK, or click Cancel to stop.")
                           .arg(r.copy)
                           .arg(r.copies)
                     : tr("Insert a writable media and click OK or click Cancel to stop the media duplication.");
    const int answer =
        showAlert(prompt, QString(), {QStringLiteral("OK"), QStringLiteral("Cancel")}, AlertStyle::Warning);
    if (!job || job != m_job)
        return;
    if (answer != 0) {
        job->blankAnswered(false);
        return;
    }
    // OK says the disc is in: the tray goes back in, as the user would push it, and the drive is
    // looked at, both on the drives' worker. The prompt comes back after every refusal, until a
    // writable medium is in or the user gives up.
    m_drives.closeTrayAndAsk([this, job, r](bool answered) {
        if (!job || job != m_job || !job->isWaitingForBlank()) {
            m_drives.endCommand();
            return;
        }
        bool blankIsIn = answered && m_drives.passesMediumChecks(m_caller);
        // The copy of an Audio CD is an Audio CD.
        if (blankIsIn && r.audioCD && m_drives.mediumKind() != QLatin1String(mediumKindCD)) {
            showAlert(QCoreApplication::translate("Refusals", refusal_text::notCD),
                      withWhatTheDriveHolds(QCoreApplication::translate("Refusals", refusal_text::notCDInfo),
                                            m_drives.whatTheDriveHolds()),
                      {QStringLiteral("Close")}, AlertStyle::Warning);
            blankIsIn = false;
        }
        m_drives.endCommand();
        if (!job || job != m_job)
            return;
        if (blankIsIn)
            job->blankAnswered(true);
        else
            askForBlank(job, r, false);
    });
}

void JobPresenter::run(DiscJob* job, Command caller, const QString& folderToEmpty)
{
    // The job has taken the drive as the command saw it; later questions ask the drive again.
    m_drives.endCommand();
    job->setParent(this);
    // The job waits for its blank without blocking: the prompt comes from the event loop, once
    // the step that asked has returned, and its answer goes back to the job.
    connect(job, &DiscJob::blankNeeded, this, [this, job](const BlankRequest& r) {
        QTimer::singleShot(0, this, [this, job = QPointer<DiscJob>(job), r] { askForBlank(job, r, true); });
    });
    m_job = job;
    m_caller = caller;
    m_folder = folderToEmpty;
    m_filePercent = 0;
    m_taskbar = std::make_unique<TaskbarProgress>();
    connect(job, &DiscJob::phaseChanged, this, [this, job](const QString& phase) {
        if (job == m_job)
            showPhase(phase);
    });
    connect(job, &DiscJob::progressed, this, [this, job](const JobProgress& p) {
        if (job != m_job)
            return;
        showProgress(p);
        if (p.measured && m_taskbar)
            m_taskbar->show(p.percent);
    });
    connect(job, &DiscJob::fileProgressed, this, [this, job](double percent) {
        if (job == m_job)
            m_filePercent = percent;
    });
    connect(job, &DiscJob::logLine, this, [](const QString& line) { qInfo().noquote() << line; });
    connect(job, &DiscJob::finished, this, [this, job](const JobResult& r) { finished(job, r); });
    job->start();
    // A converting job opens with its converting sheet at its first report; any other with
    // the busy window at once.
    if (!qobject_cast<ConvertingJob*>(job))
        showPhase(QString());
}

void JobPresenter::showPhase(const QString& phase)
{
    if (DiscJob::isConversionPhase(phase)) {
        if (!m_convertingWindow) {
            closeBusyWindow();
            m_convertingWindow.reset(new ConvertingDialog(m_window));
            connect(m_convertingWindow.get(), &ConvertingDialog::cancelRequested, this, &JobPresenter::cancel);
            m_convertingWindow->open();
        }
        return;
    }
    if (!m_busyWindow) {
        closeConvertingWindow();
        showBusyWindow();
    }
}

void JobPresenter::showProgress(const JobProgress& p)
{
    showPhase(p.phase);
    if (DiscJob::isConversionPhase(p.phase)) {
        if (m_convertingWindow)
            m_convertingWindow->showProgress(p, m_filePercent);
    } else if (m_busyWindow) {
        m_busyWindow->showProgress(p);
    }
}

void JobPresenter::cancel()
{
    QPointer<DiscJob> job = m_job.data();
    if (!job || !job->isRunning())
        return;
    // The question says what the cancel costs as the write stands; should the write begin
    // while it is up, it is asked again with what the cancel costs then.
    for (QString shown; job && job->isWritingTheDisc() && job->cancelWarning() != shown;) {
        shown = job->cancelWarning();
        const int answer = showAlert(tr("Stop writing the disc?"), shown, {QStringLiteral("No"), QStringLiteral("Yes")},
                                     AlertStyle::Warning);
        if (answer != 1 || !job || !job->isRunning())
            return;
    }
    if (!job || !job->isRunning())
        return;
    if (m_busyWindow)
        m_busyWindow->setCancelEnabled(false);
    job->cancel();
}

void JobPresenter::requestQuit()
{
    QPointer<DiscJob> job = m_job.data();
    if (!job || !job->isWritingTheDisc())
        terminateProgram();
    // A second request while the question is up, or while the write is being stopped, adds
    // nothing.
    if (m_quitQuestionUp || m_quitWhenJobEnds)
        return;
    m_quitQuestionUp = true;
    // An erase is asked about the same way, in its own words.
    const bool erasing = qobject_cast<EraseJob*>(job.data()) != nullptr;
    AlertRequest question;
    question.message = erasing ? tr("A disc is being erased. Stop erasing and quit?")
                               : tr("A disc is being written. Stop writing and quit?");
    question.informative = job->cancelWarning() + QStringLiteral("\n\n") +
                           (erasing ? tr("Keep Erasing lets the erase finish; Tarnovix can be quit once it has ended.")
                                    : tr("Keep Writing lets the burn finish; Tarnovix can be quit once it has ended."));
    question.buttons = {erasing ? QStringLiteral("Keep Erasing") : QStringLiteral("Keep Writing"),
                        QStringLiteral("Stop and Quit")};
    question.style = AlertStyle::Warning;
    question.escapeButton = 0;
    const int answer = runAlert(question);
    m_quitQuestionUp = false;
    if (answer != 1)
        return;
    // The write ended while the question was up: nothing is left to stop.
    if (!job || !job->isRunning())
        terminateProgram();
    m_quitWhenJobEnds = true;
    if (m_busyWindow)
        m_busyWindow->setCancelEnabled(false);
    job->cancel();
}

bool JobPresenter::mainWindowIsActive() const
{
    // The main window or one of its sheets.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == m_window)
            return true;
    return false;
}

void JobPresenter::finished(DiscJob* job, const JobResult& r)
{
    if (job != m_job)
        return;
    // Stopped for Quit: the utility has ended, so the program may.
    if (m_quitWhenJobEnds)
        terminateProgram();
    // Looked at before the sheets close, which hands the focus back only later.
    const bool seen = mainWindowIsActive();
    m_job = nullptr;
    job->deleteLater();
    closeConvertingWindow();
    closeBusyWindow();
    if (!m_folder.isEmpty())
        removeAllContentInFolder(m_folder);
    m_folder.clear();
    m_taskbar.reset();
    // The disc is not what it was: the gauge reads its room again, once the end window has
    // gone when there is one, so that no query holds the drive when its Eject is pressed.
    if (r.kind != JobResult::Kind::Done)
        m_drives.readDisc();
    // Someone working in another window learns of the end from the desktop.
    if (!seen) {
        const JobNotice notice = jobNotice(r);
        notifyDesktop(notice.summary, notice.body, notice.urgent);
    }
    emit jobEnded(r);
    switch (r.kind) {
    case JobResult::Kind::Done:
        showEndWindow();
        if (m_endWindow) {
            m_endWindow->setSummary(r.summary);
            m_endWindow->setEjectOffered(!job->drive().number.isEmpty());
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

void JobPresenter::ejectAfterJob()
{
    m_drives.moveTray(DriveUtility::TrayAction::Eject);
    closeEndWindow();
}

JobPresenter::JobPresenter(MainWindow* window, DrivesController& drives, QObject* parent)
    : QObject(parent), m_window(window), m_drives(drives)
{
}

JobPresenter::~JobPresenter()
{
    // The windows are children of the main window: released first.
    m_convertingWindow.reset();
    m_busyWindow.reset();
    m_endWindow.reset();
}

void JobPresenter::showBusyWindow()
{
    // A job that has already ended must not leave a busy window up.
    if (!isRunning())
        return;
    m_busyWindow.reset(new BusyDialog(m_window));
    connect(m_busyWindow.get(), &BusyDialog::cancelRequested, this, &JobPresenter::cancel);
    m_busyWindow->open();
}

void JobPresenter::closeBusyWindow()
{
    if (!m_busyWindow)
        return;
    m_busyWindow->hide();
    m_busyWindow.reset();
}

void JobPresenter::closeConvertingWindow()
{
    if (!m_convertingWindow)
        return;
    m_convertingWindow->hide();
    m_convertingWindow.reset();
}

void JobPresenter::showEndWindow()
{
    m_endWindow.reset(new JobEndDialog(m_window));
    connect(m_endWindow.get(), &JobEndDialog::closeRequested, this, &JobPresenter::closeEndWindow);
    connect(m_endWindow.get(), &JobEndDialog::ejectRequested, this, &JobPresenter::ejectAfterJob);
    m_endWindow->open();
}

void JobPresenter::closeEndWindow()
{
    if (!m_endWindow)
        return;
    m_endWindow->hide();
    m_endWindow.reset();
    m_drives.readDisc();
}
