#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace Ui {
class FolderCheckDialog;
}

// The sheet of a data disc before its burn. Loading it arms its timer, whose routine looks at
// every listed folder (the burner reads them as they are, nothing is copied).
class FolderCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderCheckDialog(QWidget* parent);
    ~FolderCheckDialog() override;

    QPointer<QTimer> timerCloseWindow;
    QPointer<QProgressBar> pgAnimation;
    QPointer<QProgressBar> progressCopied;
    QPointer<QLabel> labelFolder;
    QPointer<QPushButton> btnCancel;

    void onTimerCloseWindow();
    // The item being looked at (its name) and how many of all have passed.
    void showItem(const QString& name, int passed, int total);
    // Only Cancel stops the look at the folders (and the burn after it): Escape and the window
    // manager's close do nothing.
    void reject() override {}

signals:
    void cancelRequested();
    // The timer's turn: the owner looks at the next listed folders.
    void checkRequested();

private:
    void setUpContents();
    Ui::FolderCheckDialog* m_ui;
};
