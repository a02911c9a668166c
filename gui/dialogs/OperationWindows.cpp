#include "gui/dialogs/OperationWindows.h"

#include "gui/dialogs/Sheet.h"
#include "ui_JobEndDialog.h"
#include "ui_BusyDialog.h"
#include "ui_ConvertingDialog.h"
#include "ui_ProgressDialog.h"
#include "core/jobs/ProgressText.h"

#include <algorithm>
#include <cmath>

namespace {

// A bar of 0..1000 shows tenths of a percent, so a long write visibly moves.
constexpr int barSteps = 1000;
int barValue(double percent) { return percent > 0 ? int(std::lround(std::min(percent, 100.0) * 10)) : 0; }

}  // namespace

ConvertingDialog::ConvertingDialog(QWidget* parent) : QDialog(parent), ui(new Ui::ConvertingDialog)
{
    ui->setupUi(this);
    makeSheet(this);
    labelDescription = ui->labelDescription;
    labelFile = ui->labelFile;
    progressBar = ui->progressBar;
    progressOverall = ui->progressOverall;
    labelFigures = ui->labelFigures;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &ConvertingDialog::cancelRequested);
    setUpContents();
}
ConvertingDialog::~ConvertingDialog() { delete ui; }
void ConvertingDialog::setUpContents() {}

void ConvertingDialog::showProgress(const JobProgress& whole, double filePercent)
{
    if (!whole.phase.isEmpty())
        labelDescription->setText(whole.phase);
    progressOverall->setRange(0, barSteps);
    progressOverall->setFormat(QStringLiteral("%p%"));
    progressOverall->setValue(barValue(whole.percent));
    // A long name is shortened in its middle to the bar's width, so the sheet keeps its size.
    const QString file = whole.file.isEmpty() ? QStringLiteral("Current file")
                                              : QStringLiteral("Current file: %1").arg(whole.file);
    labelFile->setText(labelFile->fontMetrics().elidedText(file, Qt::ElideMiddle, std::max(progressBar->width(), 300)));
    labelFile->setToolTip(whole.file);
    progressBar->setRange(0, 100);
    progressBar->setValue(std::clamp(int(filePercent > 0 ? filePercent : 0), 0, 100));
    QString figures = ProgressText::percentText(whole.percent) + QStringLiteral(" of the whole job");
    const QString left = ProgressText::timeLeftText(whole.secondsLeft);
    if (!left.isEmpty())
        figures += QStringLiteral(", ") + left;
    labelFigures->setText(figures);
}

void ConvertingDialog::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent), ui(new Ui::ProgressDialog)
{
    ui->setupUi(this);
    makeSheet(this);
    progressBar = ui->progressBar;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &ProgressDialog::cancelRequested);
    setUpContents();
}
ProgressDialog::~ProgressDialog() { delete ui; }
void ProgressDialog::setUpContents() { setCancellable(false); }
void ProgressDialog::setCancellable(bool cancellable) { btnCancel->setVisible(cancellable); }

BusyDialog::BusyDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::BusyDialog)
{
    ui->setupUi(this);
    makeSheet(this);
    labelDescription = ui->labelDescription;
    pgAnimation = ui->pgAnimation;
    labelPhase = ui->labelPhase;
    labelAmount = ui->labelAmount;
    labelSpeed = ui->labelSpeed;
    labelTimeLeft = ui->labelTimeLeft;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &BusyDialog::cancelRequested);
    setUpContents();
}
BusyDialog::~BusyDialog() { delete ui; }
void BusyDialog::setUpContents()
{
    // A bar with no known end turns by itself; it is busy from its first drawing on.
    pgAnimation->setRange(0, 0);
    pgAnimation->setValue(0);
}

void BusyDialog::showProgress(const JobProgress& progress)
{
    if (!progress.measured) {
        pgAnimation->setRange(0, 0);
        pgAnimation->setValue(0);
        labelPhase->setText(progress.phase);
        labelAmount->clear();
        labelSpeed->clear();
        labelTimeLeft->clear();
        return;
    }
    pgAnimation->setRange(0, barSteps);
    pgAnimation->setValue(barValue(progress.percent));
    labelPhase->setText(progress.phase + QStringLiteral(": ") + ProgressText::percentText(progress.percent));
    labelAmount->setText(ProgressText::amountText(progress.done, progress.total));
    QString speed = ProgressText::speedText(progress.speedX, progress.bytesPerSecond);
    if (progress.bufferFill >= 0)
        speed += (speed.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("buffer %1%").arg(progress.bufferFill);
    labelSpeed->setText(speed);
    labelTimeLeft->setText(ProgressText::timeLeftText(progress.secondsLeft));
}

void BusyDialog::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

JobEndDialog::JobEndDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::JobEndDialog)
{
    ui->setupUi(this);
    makeSheet(this);
    labelDescription = ui->labelDescription;
    btnOK = ui->btnOK;
    btnEject = ui->btnEject;
    connect(btnOK, &QPushButton::clicked, this, &JobEndDialog::OnOK);
    connect(btnEject, &QPushButton::clicked, this, &JobEndDialog::ejectRequested);
    setUpContents();
}
JobEndDialog::~JobEndDialog() { delete ui; }
void JobEndDialog::setUpContents()
{
    // OK holds the focus as it did alone: Space and Enter both close, neither ejects.
    btnOK->setFocus(Qt::OtherFocusReason);
}
void JobEndDialog::setSummary(const QString& summary)
{
    if (!summary.isEmpty())
        labelDescription->setText(summary);
}
void JobEndDialog::setEjectOffered(bool offered) { btnEject->setVisible(offered); }
void JobEndDialog::OnOK() { emit closeRequested(); }
