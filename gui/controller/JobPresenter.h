#pragma once
// The presenter of a running job: it owns the job, follows its reports with the converting
// sheet or the busy window, asks before a write is cancelled or the program quits while one
// runs, asks for the blank between copies, and shows the job's end once.

#include "core/drives/Refusals.h"
#include "core/jobs/DiscJob.h"
#include "core/jobs/JobProgress.h"
#include "gui/controller/Owned.h"

#include <QObject>
#include <QPointer>

#include <memory>

class BusyDialog;
class ConvertingDialog;
class DrivesController;
class JobEndDialog;
class MainWindow;
class TaskbarProgress;

class JobPresenter : public QObject {
    Q_OBJECT
public:
    JobPresenter(MainWindow* window, DrivesController& drives, QObject* parent = nullptr);
    ~JobPresenter() override;

    // Runs the job, which the presenter then owns; folderToEmpty is emptied at its end.
    void run(DiscJob* job, Command caller, const QString& folderToEmpty = QString());
    // True from a job's start until its end has been delivered.
    bool isRunning() const { return m_job != nullptr; }
    DiscJob* currentJob() const { return m_job; }
    // The Cancel buttons of the busy window and the converting sheet: a write is cancelled only
    // after the user has said yes to what it costs the disc.
    void cancel();
    // Quit and the main window's close: at once, but while a disc is being written the user is
    // asked first; Stop and Quit stops the write as Cancel does and ends the program once the
    // utility has gone.
    void requestQuit();

    // The windows while they are up.
    ConvertingDialog* convertingWindow() const { return m_convertingWindow.get(); }
    BusyDialog* busyWindow() const { return m_busyWindow.get(); }
    JobEndDialog* endWindow() const { return m_endWindow.get(); }
    // The end window's Close; the drive is read again once it has gone.
    void closeEndWindow();

signals:
    // Every job's end, before its end window comes up (tests and benchmarks read it).
    void jobEnded(const JobResult& result);

private:
    void showPhase(const QString& phase);
    void showProgress(const JobProgress& progress);
    void finished(DiscJob* job, const JobResult& result);
    void showBusyWindow();
    void closeBusyWindow();
    void closeConvertingWindow();
    void showEndWindow();
    void ejectAfterJob();
    bool mainWindowIsActive() const;
    // The prompt for the next blank, answered to the job once a writable disc is in or the
    // user gives up; first: the tray has just opened for it.
    void askForBlank(const QPointer<DiscJob>& job, const BlankRequest& request, bool first);

    MainWindow* m_window;
    DrivesController& m_drives;
    QPointer<DiscJob> m_job;
    Command m_caller = Command::BurnAudioCd;
    QString m_folder;
    double m_filePercent = 0;
    bool m_quitQuestionUp = false;
    bool m_quitWhenJobEnds = false;              // the write is being stopped for Quit
    std::unique_ptr<TaskbarProgress> m_taskbar;  // the running job's percent on the taskbar entry
    Owned<ConvertingDialog> m_convertingWindow;
    Owned<BusyDialog> m_busyWindow;
    Owned<JobEndDialog> m_endWindow;
};
