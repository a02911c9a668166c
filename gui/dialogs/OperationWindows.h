#pragma once
// The four small sheets that say work is under way or finished. Each is created anew for
// every showing, window-modal on the main window, opened without blocking the caller. None
// can be dismissed while its work runs: Escape and the window manager's close (both reach
// QDialog::reject) do nothing; only a Cancel button asks to stop, and the controller decides
// and closes them.

#include "core/jobs/JobProgress.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace Ui {
class ConvertingDialog;
class ProgressDialog;
class BusyDialog;
class JobEndDialog;
}  // namespace Ui

// The converting sheet: the current file, and the whole job.
class ConvertingDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConvertingDialog(QWidget* parent);
    ~ConvertingDialog() override;
    void reject() override {}
    // whole.phase ("Converting 2 of 5") becomes the description; the overall bar shows
    // whole.percent, the file bar filePercent (0..100) of the file whole.file names
    // ("Current file: song.flac").
    void showProgress(const JobProgress& whole, double filePercent);
    void setCancelEnabled(bool enabled);
    QPointer<QLabel> labelDescription;
    QPointer<QLabel> labelFile;
    QPointer<QProgressBar> progressBar;      // the current file
    QPointer<QProgressBar> progressOverall;  // the whole job
    QPointer<QLabel> labelFigures;           // "42% of the whole job, 1:10 left"
    QPointer<QPushButton> btnCancel;
signals:
    void cancelRequested();

private:
    void setUpContents();
    Ui::ConvertingDialog* m_ui;
};

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent);
    ~ProgressDialog() override;
    void reject() override {}
    // Shows the Cancel button, for work that can stop and leave the list as it was.
    void setCancellable(bool cancellable);
    QPointer<QProgressBar> progressBar;
    QPointer<QPushButton> btnCancel;  // hidden unless the work can be cancelled
signals:
    void cancelRequested();

private:
    void setUpContents();
    Ui::ProgressDialog* m_ui;
};

// The busy window of a job's drive or image work.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget* parent);
    ~BusyDialog() override;
    void reject() override {}
    // A measured report fills the bar and the figures; one without a measure turns the bar
    // and shows the phase's name alone.
    void showProgress(const JobProgress& progress);
    void setCancelEnabled(bool enabled);
    QPointer<QLabel> labelDescription;
    QPointer<QProgressBar> pgAnimation;  // turning from the first drawing on, until a measure comes
    QPointer<QLabel> labelPhase;         // "Writing: 42%"
    QPointer<QLabel> labelAmount;        // "1.20 GB of 3.27 GB"
    QPointer<QLabel> labelSpeed;         // "16.0x, 22.10 MB/s, buffer 97%"
    QPointer<QLabel> labelTimeLeft;      // "2:41 left"
    QPointer<QPushButton> btnCancel;
signals:
    void cancelRequested();

private:
    void setUpContents();
    Ui::BusyDialog* m_ui;
};

class JobEndDialog : public QDialog {
    Q_OBJECT
public:
    explicit JobEndDialog(QWidget* parent);
    ~JobEndDialog() override;
    void onOK();
    // What was done ("Data DVD written to Virtual DVD+R (drive 2): 3.27 GB in 2:41, verified."),
    // in place of the plain line; an empty summary keeps the plain line.
    void setSummary(const QString& summary);
    // The end of work that used no disc (an image made of a folder) has nothing to eject.
    void setEjectOffered(bool offered);
    // Only the button closes it: Escape and the title bar's close do nothing.
    void reject() override {}
    QPointer<QLabel> labelDescription;
    QPointer<QPushButton> btnOK;     // the default button; closes the window
    QPointer<QPushButton> btnEject;  // asks for the disc to come out; the window stays
signals:
    void ejectRequested();
    void closeRequested();  // OK
private:
    void setUpContents();
    Ui::JobEndDialog* m_ui;
};
