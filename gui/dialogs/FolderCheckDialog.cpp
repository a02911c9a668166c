/*
 * Shows the progress of a check that its owner performs: a one-shot timer armed during
 * construction emits checkRequested(), and the owner reports back through showItem().
 */
#include "gui/dialogs/FolderCheckDialog.h"

#include "ui_FolderCheckDialog.h"

FolderCheckDialog::FolderCheckDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::FolderCheckDialog)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    pgAnimation = m_ui->pgAnimation;
    progressCopied = m_ui->progressCopied;
    labelFolder = m_ui->labelFolder;
    btnCancel = m_ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &FolderCheckDialog::cancelRequested);
    setUpContents();
}

FolderCheckDialog::~FolderCheckDialog() { delete m_ui; }

void FolderCheckDialog::setUpContents()
{
    // An empty range makes the bar a busy indicator.
    pgAnimation->setRange(0, 0);
    if (timerCloseWindow)
        timerCloseWindow->deleteLater();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The timer fires only from the event loop, so the creator can connect to checkRequested()
    // after construction.
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        // Deletion is deferred, so the handler finishes first; timerCloseWindow then turns null.
        timer->deleteLater();
        onTimerCloseWindow();
    });
    timerCloseWindow = timer;
    timer->start();
}

void FolderCheckDialog::onTimerCloseWindow() { emit checkRequested(); }

void FolderCheckDialog::showItem(const QString& name, int passed, int total)
{
    progressCopied->setRange(0, total);
    progressCopied->setValue(passed);
    labelFolder->setText(name);
}
