#pragma once
// The four small sheets that say work is under way or finished. Each is created anew for
// every showing, window-modal on the main window, opened without blocking the caller. None
// offers a way to cancel the work, so none can be dismissed while it runs: Escape and the
// window manager's close (both reach QDialog::reject) do nothing; the controller closes them.

#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QLabel>

namespace Ui {
class Window_Progress;
class Window_Unique_Progress;
class Window_Performing_Operation;
class Window_Operation_Terminated;
}  // namespace Ui

class Window_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Window_Progress(QWidget* parent);
    ~Window_Progress() override;
    void reject() override {}
    QPointer<QLabel> labelDescription;
    QPointer<QProgressBar> progressBar;     // the current file
    QPointer<QProgressBar> progressOverall; // the whole job
private:
    void windowDidLoad();
    Ui::Window_Progress* ui;
};

class Window_Unique_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Window_Unique_Progress(QWidget* parent);
    ~Window_Unique_Progress() override;
    void reject() override {}
    QPointer<QProgressBar> progressBar;
private:
    void windowDidLoad();
    Ui::Window_Unique_Progress* ui;
};

class Window_Performing_Operation : public QDialog {
    Q_OBJECT
public:
    explicit Window_Performing_Operation(QWidget* parent);
    ~Window_Performing_Operation() override;
    void reject() override {}
    QPointer<QProgressBar> pgAnimation;  // turning from the first drawing on
private:
    void windowDidLoad();
    Ui::Window_Performing_Operation* ui;
};

class Window_Operation_Terminated : public QDialog {
    Q_OBJECT
public:
    explicit Window_Operation_Terminated(QWidget* parent);
    ~Window_Operation_Terminated() override;
    void OnOK();
    // Only the button closes it: Escape and the title bar's close do nothing.
    void reject() override {}
private:
    void windowDidLoad();
    Ui::Window_Operation_Terminated* ui;
};
