#include "gui/dialogs/FolderCheckDialog.h"

#include "ui_FolderCheckDialog.h"

FolderCheckDialog::FolderCheckDialog(QWidget* parent) : QDialog(parent), ui(new Ui::FolderCheckDialog)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    pgAnimation = ui->pgAnimation;
    progressCopied = ui->progressCopied;
    labelFolder = ui->labelFolder;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &FolderCheckDialog::cancelRequested);
    setUpContents();
}

FolderCheckDialog::~FolderCheckDialog() { delete ui; }

void FolderCheckDialog::setUpContents()
{
    pgAnimation->setRange(0, 0);
    if (timerCloseWindow)
        timerCloseWindow->deleteLater();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        TimerCloseWindow();
    });
    timerCloseWindow = timer;
    timer->start();
}

void FolderCheckDialog::TimerCloseWindow() { emit checkRequested(); }
