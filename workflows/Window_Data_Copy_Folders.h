#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace Ui {
class Window_Data_Copy_Folders;
}

// The staging sheet of a data disc. Loading it arms its timer, whose routine starts the
// staging copy; the sheet stays up, turning and counting, while the copy runs off the main
// thread.
class Window_Data_Copy_Folders : public QDialog {
    Q_OBJECT
public:
    explicit Window_Data_Copy_Folders(QWidget* parent);
    ~Window_Data_Copy_Folders() override;

    QPointer<QTimer> timerCloseWindow;
    QPointer<QProgressBar> pgAnimation;
    QPointer<QProgressBar> progressCopied;
    QPointer<QLabel> labelFolder;
    // Kilobytes copied so far, as last reported by the copy.
    double i_Last_Size = 0.0;

    void TimerCloseWindow();
    void reject() override {}

private:
    void windowDidLoad();
    Ui::Window_Data_Copy_Folders* ui;
};
