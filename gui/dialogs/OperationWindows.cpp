#include "gui/dialogs/OperationWindows.h"

#include "gui/dialogs/Sheet.h"
#include "ui_Window_Operation_Terminated.h"
#include "ui_Window_Performing_Operation.h"
#include "ui_Window_Progress.h"
#include "ui_Window_Unique_Progress.h"
#include "core/jobs/ProgressText.h"

#include <algorithm>
#include <cmath>

namespace {

// A bar of 0..1000 shows tenths of a percent, so a long write visibly moves.
constexpr int barSteps = 1000;
int barValue(double percent) { return percent > 0 ? int(std::lround(std::min(percent, 100.0) * 10)) : 0; }

}  // namespace

Window_Progress::Window_Progress(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Progress)
{
    ui->setupUi(this);
    makeSheet(this);
    labelDescription = ui->labelDescription;
    labelFile = ui->labelFile;
    progressBar = ui->progressBar;
    progressOverall = ui->progressOverall;
    labelFigures = ui->labelFigures;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &Window_Progress::cancelRequested);
    windowDidLoad();
}
Window_Progress::~Window_Progress() { delete ui; }
void Window_Progress::windowDidLoad() {}

void Window_Progress::showProgress(const JobProgress& whole, double filePercent)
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

void Window_Progress::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

Window_Unique_Progress::Window_Unique_Progress(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Unique_Progress)
{
    ui->setupUi(this);
    makeSheet(this);
    progressBar = ui->progressBar;
    btnCancel = ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &Window_Unique_Progress::cancelRequested);
    windowDidLoad();
}
Window_Unique_Progress::~Window_Unique_Progress() { delete ui; }
void Window_Unique_Progress::windowDidLoad() { setCancellable(false); }
void Window_Unique_Progress::setCancellable(bool cancellable) { btnCancel->setVisible(cancellable); }

Window_Performing_Operation::Window_Performing_Operation(QWidget* parent)
    : QDialog(parent), ui(new Ui::Window_Performing_Operation)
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
    connect(btnCancel, &QPushButton::clicked, this, &Window_Performing_Operation::cancelRequested);
    windowDidLoad();
}
Window_Performing_Operation::~Window_Performing_Operation() { delete ui; }
void Window_Performing_Operation::windowDidLoad()
{
    // A bar with no known end turns by itself; it is busy from its first drawing on.
    pgAnimation->setRange(0, 0);
    pgAnimation->setValue(0);
}

void Window_Performing_Operation::showProgress(const JobProgress& progress)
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

void Window_Performing_Operation::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

Window_Operation_Terminated::Window_Operation_Terminated(QWidget* parent)
    : QDialog(parent), ui(new Ui::Window_Operation_Terminated)
{
    ui->setupUi(this);
    makeSheet(this);
    labelDescription = ui->labelDescription;
    btnOK = ui->btnOK;
    btnEject = ui->btnEject;
    connect(btnOK, &QPushButton::clicked, this, &Window_Operation_Terminated::OnOK);
    connect(btnEject, &QPushButton::clicked, this, &Window_Operation_Terminated::ejectRequested);
    windowDidLoad();
}
Window_Operation_Terminated::~Window_Operation_Terminated() { delete ui; }
void Window_Operation_Terminated::windowDidLoad()
{
    // OK holds the focus as it did alone: Space and Enter both close, neither ejects.
    btnOK->setFocus(Qt::OtherFocusReason);
}
void Window_Operation_Terminated::setSummary(const QString& summary)
{
    if (!summary.isEmpty())
        labelDescription->setText(summary);
}
void Window_Operation_Terminated::setEjectOffered(bool offered) { btnEject->setVisible(offered); }
void Window_Operation_Terminated::OnOK() { emit closeRequested(); }
