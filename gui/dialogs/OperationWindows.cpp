/*
 * Puts the state of running work on screen and turns button presses into signals. Each constructor
 * builds the layout, makes the window a sheet, copies the layout's widgets into the public
 * pointers, connects the buttons and calls setUpContents last, since that uses those pointers.
 * Progress comes in as JobProgress reports, which the showProgress methods turn into bar values
 * and, through ProgressText, into words. No window here closes itself: reject is overridden to do
 * nothing, so even QDialog's close() leaves a visible one open, and the owner has to hide, finish
 * or delete it.
 */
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
// Maps a percentage to the bar's steps and keeps it in range: 42.37 becomes 423.7 and rounds to
// 424, 130 is capped to 1000, and zero, a negative number or NaN gives 0 because the comparison
// fails.
int barValue(double percent) { return percent > 0 ? int(std::lround(std::min(percent, 100.0) * 10)) : 0; }

}  // namespace

ConvertingDialog::ConvertingDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::ConvertingDialog)
{
    m_ui->setupUi(this);
    makeSheet(this);
    labelDescription = m_ui->labelDescription;
    labelFile = m_ui->labelFile;
    progressBar = m_ui->progressBar;
    progressOverall = m_ui->progressOverall;
    labelFigures = m_ui->labelFigures;
    btnCancel = m_ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &ConvertingDialog::cancelRequested);
    setUpContents();
}
// Frees only the struct of pointers; the widgets are children of the dialog, and QDialog's
// destructor deletes them.
ConvertingDialog::~ConvertingDialog() { delete m_ui; }
void ConvertingDialog::setUpContents() {}

void ConvertingDialog::showProgress(const JobProgress& whole, double filePercent)
{
    // A report without a phase leaves the last description standing instead of blanking it.
    if (!whole.phase.isEmpty())
        labelDescription->setText(whole.phase);
    // The range is set before the value, because QProgressBar ignores a value outside its range:
    // 424 would be lost on a bar of 0..100.
    progressOverall->setRange(0, barSteps);
    // %p is the share of the range in whole percent, so 424 of 1000 reads as 42%.
    progressOverall->setFormat(QStringLiteral("%p%"));
    progressOverall->setValue(barValue(whole.percent));
    // A long name is shortened in its middle to the bar's width, so the sheet keeps its size.
    const QString file = whole.file.isEmpty() ? tr("Current file") : tr("Current file: %1").arg(whole.file);
    // The floor of 300 pixels keeps the name readable when the bar is still narrow, as it can be
    // before the first layout.
    labelFile->setText(labelFile->fontMetrics().elidedText(file, Qt::ElideMiddle, std::max(progressBar->width(), 300)));
    // The tooltip carries the full name that the label may have shortened; an empty name gives no
    // tooltip.
    labelFile->setToolTip(whole.file);
    progressBar->setRange(0, 100);
    // The file bar counts whole percents and cuts fractions off, so 99.9 shows as 99; negative
    // numbers and NaN become 0 before the conversion to int.
    progressBar->setValue(std::clamp(int(filePercent > 0 ? filePercent : 0), 0, 100));
    // The second text is a hint for translators and is not shown.
    QString figures = tr("%1 of the whole job", "42% of the whole job").arg(ProgressText::percentText(whole.percent));
    const QString left = ProgressText::timeLeftText(whole.secondsLeft);
    if (!left.isEmpty())
        figures += QStringLiteral(", ") + left;
    labelFigures->setText(figures);
}

void ConvertingDialog::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::ProgressDialog)
{
    m_ui->setupUi(this);
    makeSheet(this);
    progressBar = m_ui->progressBar;
    btnCancel = m_ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &ProgressDialog::cancelRequested);
    setUpContents();
}
ProgressDialog::~ProgressDialog() { delete m_ui; }
// Cancel starts hidden, so the owner has to call setCancellable(true) for work that can stop.
void ProgressDialog::setUpContents() { setCancellable(false); }
void ProgressDialog::setCancellable(bool cancellable) { btnCancel->setVisible(cancellable); }

BusyDialog::BusyDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::BusyDialog)
{
    m_ui->setupUi(this);
    makeSheet(this);
    labelDescription = m_ui->labelDescription;
    pgAnimation = m_ui->pgAnimation;
    labelPhase = m_ui->labelPhase;
    labelAmount = m_ui->labelAmount;
    labelSpeed = m_ui->labelSpeed;
    labelTimeLeft = m_ui->labelTimeLeft;
    btnCancel = m_ui->btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, &BusyDialog::cancelRequested);
    setUpContents();
}
BusyDialog::~BusyDialog() { delete m_ui; }
void BusyDialog::setUpContents()
{
    // A bar with no known end turns by itself; it is busy from its first drawing on.
    pgAnimation->setRange(0, 0);
    pgAnimation->setValue(0);
}

void BusyDialog::showProgress(const JobProgress& progress)
{
    // Going back to an unmeasured phase also clears the amount, speed and time, or the figures of
    // the phase before would stay beside the new name.
    if (!progress.measured) {
        pgAnimation->setRange(0, 0);
        pgAnimation->setValue(0);
        labelPhase->setText(progress.phase);
        labelAmount->clear();
        labelSpeed->clear();
        labelTimeLeft->clear();
        return;
    }
    // Leaves the turning state, since a range of 0 to 0 is what makes the bar turn.
    pgAnimation->setRange(0, barSteps);
    pgAnimation->setValue(barValue(progress.percent));
    labelPhase->setText(progress.phase + QStringLiteral(": ") + ProgressText::percentText(progress.percent));
    labelAmount->setText(ProgressText::amountText(progress.done, progress.total));
    QString speed = ProgressText::speedText(progress.speedX, progress.bytesPerSecond);
    // A negative fill means there is no buffer figure, while 0 is a real reading and is shown. The
    // comma is added only after a speed: "16.0x, buffer 97%", or just "buffer 97%".
    if (progress.bufferFill >= 0)
        speed += (speed.isEmpty() ? QString() : QStringLiteral(", ")) + tr("buffer %1%").arg(progress.bufferFill);
    labelSpeed->setText(speed);
    labelTimeLeft->setText(ProgressText::timeLeftText(progress.secondsLeft));
}

void BusyDialog::setCancelEnabled(bool enabled) { btnCancel->setEnabled(enabled); }

JobEndDialog::JobEndDialog(QWidget* parent) : QDialog(parent), m_ui(new Ui::JobEndDialog)
{
    m_ui->setupUi(this);
    makeSheet(this);
    labelDescription = m_ui->labelDescription;
    btnOK = m_ui->btnOK;
    btnEject = m_ui->btnEject;
    connect(btnOK, &QPushButton::clicked, this, &JobEndDialog::onOK);
    // Eject goes straight out as a signal and leaves the window open, so it can be pressed more
    // than once.
    connect(btnEject, &QPushButton::clicked, this, &JobEndDialog::ejectRequested);
    setUpContents();
}
JobEndDialog::~JobEndDialog() { delete m_ui; }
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
// Eject is hidden, not disabled, so OK stands alone when there is no disc to take out.
void JobEndDialog::setEjectOffered(bool offered) { btnEject->setVisible(offered); }
void JobEndDialog::onOK() { emit closeRequested(); }
