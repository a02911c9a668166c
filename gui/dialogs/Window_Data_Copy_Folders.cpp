/*
 * Shows a turning bar while folders are copied and asks once, shortly after it is built, for the
 * state of the work to be checked. The check is a signal from a single-shot timer, and Cancel is a
 * signal as well, so the window itself neither copies nor closes.
 */
#include "gui/dialogs/Window_Data_Copy_Folders.h"

#include "ui_Window_Data_Copy_Folders.h"

Window_Data_Copy_Folders::Window_Data_Copy_Folders(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Data_Copy_Folders)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    pgAnimation = ui->pgAnimation;
    progressCopied = ui->progressCopied;
    labelFolder = ui->labelFolder;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &Window_Data_Copy_Folders::cancelRequested);
    windowDidLoad();
}

Window_Data_Copy_Folders::~Window_Data_Copy_Folders() { delete ui; }

void Window_Data_Copy_Folders::windowDidLoad()
{
    // An empty range makes the bar turn without an end.
    pgAnimation->setRange(0, 0);
    // Drops a timer left from an earlier call, so that two checks do not follow each other.
    if (timerCloseWindow)
        timerCloseWindow->deleteLater();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(100);
    // The lambda holds its own timer instead of reading the member, which may point to a newer one
    // by then. deleteLater is needed because the timer is still emitting when this runs.
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        TimerCloseWindow();
    });
    timerCloseWindow = timer;
    timer->start();
}

// Despite its name it closes nothing; it only asks for the check, about 100 ms after the timer
// started.
void Window_Data_Copy_Folders::TimerCloseWindow() { emit checkRequested(); }
