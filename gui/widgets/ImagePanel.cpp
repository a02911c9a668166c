/*
 * Lays out the image's details as a form and changes them as the owner calls the show methods; the
 * sum and the verdict are handed in, not worked out here. The sum's label and the progress bar
 * share one row, and showSumProgress and showSumText swap one for the other. What the user types
 * in the field goes out as expectedSumEdited. The verdict's tone is remembered, so that its
 * colour, weight and icon can be derived again when the palette or style changes.
 */
#include "gui/widgets/ImagePanel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

ImagePanel::ImagePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imagePanel"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("imageName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details = new QLabel(this);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setWordWrap(true);

    m_sum = new QLabel(this);
    m_sum->setObjectName(QStringLiteral("imageSum"));
    m_sum->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_sum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("imageSumProgress"));
    m_progress->setRange(0, 100);
    m_progress->setFormat(tr("Working out the SHA-256: %p%"));
    m_progress->setTextVisible(true);
    auto* sumRow = new QVBoxLayout;
    sumRow->setContentsMargins(0, 0, 0, 0);
    sumRow->addWidget(m_sum);
    sumRow->addWidget(m_progress);

    m_expected = new QLineEdit(this);
    m_expected->setObjectName(QStringLiteral("expectedSum"));
    m_expected->setPlaceholderText(tr("Paste the SHA-256 the download gives"));
    connect(m_expected, &QLineEdit::textEdited, this, &ImagePanel::expectedSumEdited);

    m_verdictIcon = new QLabel(this);
    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("sumVerdict"));
    m_verdict->setWordWrap(true);
    auto* verdictRow = new QHBoxLayout;
    verdictRow->setContentsMargins(0, 0, 0, 0);
    verdictRow->addWidget(m_verdictIcon);
    verdictRow->addWidget(m_verdict, 1);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(16, 12, 16, 12);
    form->addRow(tr("Image:"), m_name);
    form->addRow(QString(), m_details);
    form->addRow(tr("SHA-256:"), sumRow);
    form->addRow(tr("Expected:"), m_expected);
    form->addRow(QString(), verdictRow);
    // Last, because it writes to the labels, the bar and the field, whose pointers are set only
    // above.
    showNoImage();
}

void ImagePanel::showNoImage()
{
    m_name->setText(tr("None chosen"));
    m_details->setText(tr("Burn Image, a drop onto the window or opening an .iso, .img or .cue file with Tarnovix "
                          "chooses one."));
    m_sum->clear();
    m_progress->hide();
    setExpectedSum(QString());
    showVerdict(QString(), Tone::Plain);
}

// Changes the name and details alone: the sum, the expected sum and the verdict stay as they are
// until their own methods are called.
void ImagePanel::showImage(const QString& name, const QString& details)
{
    m_name->setText(name);
    m_details->setText(details);
}

void ImagePanel::showSumProgress(int percent)
{
    m_sum->hide();
    // The bar ignores a value outside its range of 0 to 100 and keeps the one before.
    m_progress->setValue(percent);
    m_progress->show();
}

void ImagePanel::showSumText(const QString& text)
{
    m_progress->hide();
    m_sum->setText(text);
    m_sum->show();
}

void ImagePanel::setExpectedSum(const QString& text)
{
    // setText would emit textChanged; the blocker keeps the field silent until this method
    // returns.
    const QSignalBlocker quiet(m_expected);
    m_expected->setText(text);
}

void ImagePanel::showVerdict(const QString& text, Tone tone)
{
    m_verdict->setText(text);
    // The tone must be stored before painting, since paintVerdict reads it from the member.
    m_tone = tone;
    paintVerdict();
}

void ImagePanel::showEvent(QShowEvent* event)
{
    // The clear button's icon is looked up in the desktop's theme: not before the panel is
    // first seen (the window starts on another tab).
    if (!m_expected->isClearButtonEnabled())
        m_expected->setClearButtonEnabled(true);
    QWidget::showEvent(event);
}

void ImagePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Colour and icon were derived from the old palette and style. paintVerdict sets the palette
    // of the child label, not of the panel, so it does not lead back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        paintVerdict();
}

void ImagePanel::paintVerdict()
{
    // The style's own icons, and a colour chosen against the window's background, so that the
    // verdict reads in dark themes as in light ones.
    const QPalette shown = palette();
    // Lightness runs from 0 to 255: a window grey of 32 counts as dark, one of 240 as light.
    const bool dark = shown.color(QPalette::Window).lightness() < 128;
    QColor colour = shown.color(QPalette::WindowText);
    // Serves here as the mark for no icon; Plain leaves it so, and the icon label is then emptied
    // and hidden.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (m_tone) {
    case Tone::Plain: break;
    case Tone::Match:
        colour = dark ? QColor(0x7f, 0xd8, 0x8f) : QColor(0x1b, 0x7a, 0x2f);
        icon = QStyle::SP_DialogApplyButton;
        break;
    case Tone::Mismatch:
        colour = dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x00, 0x20);
        icon = QStyle::SP_MessageBoxWarning;
        break;
    }
    // Starting from the panel's palette each time means that no colour of an earlier tone lingers.
    QPalette verdict = shown;
    verdict.setColor(QPalette::WindowText, colour);
    m_verdict->setPalette(verdict);
    QFont font = m_verdict->font();
    // Set in both directions, so that going back to Plain takes the bold away.
    font.setBold(m_tone != Tone::Plain);
    m_verdict->setFont(font);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_verdictIcon->setPixmap(icon == QStyle::SP_CustomBase ? QPixmap()
                                                           : style()->standardIcon(icon).pixmap(side, side));
    m_verdictIcon->setVisible(icon != QStyle::SP_CustomBase);
}
