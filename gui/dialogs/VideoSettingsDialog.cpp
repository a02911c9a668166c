/*
 * Lets the user pick one of two video standards and one of two sound formats, each pair held as
 * two radios. The constructor sets the radios from its two flags, the click handlers keep each
 * pair exclusive, and OK reads the flags back from the first radio of each pair. Neither OK nor
 * Cancel closes the window; they only emit, and whoever listens has to close it.
 */
#include "gui/dialogs/VideoSettingsDialog.h"

#include "ui_VideoSettingsDialog.h"

VideoSettingsDialog::VideoSettingsDialog(QWidget* parent, bool ntsc, bool dolbyDigital)
    : QDialog(parent), m_ui(new Ui::VideoSettingsDialog)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    radioVideoNTSC = m_ui->radioVideoNTSC;
    radioVideoPal = m_ui->radioVideoPal;
    radioAudioDolbyDigital = m_ui->radioAudioDolbyDigital;
    radioAudioMPEG2 = m_ui->radioAudioMPEG2;
    connect(radioVideoNTSC, &QRadioButton::clicked, this, &VideoSettingsDialog::onVideoNTSC);
    connect(radioVideoPal, &QRadioButton::clicked, this, &VideoSettingsDialog::onVideoPal);
    connect(radioAudioDolbyDigital, &QRadioButton::clicked, this, &VideoSettingsDialog::onAudioDolbyDigital);
    connect(radioAudioMPEG2, &QRadioButton::clicked, this, &VideoSettingsDialog::onAudioMPEG2);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &VideoSettingsDialog::onOK);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &VideoSettingsDialog::onCancel);
    // Both radios of a pair are set, so the result does not depend on what the layout had checked.
    // These calls emit no clicked signal, so the handlers connected above do not run for them.
    radioVideoNTSC->setChecked(ntsc);
    radioVideoPal->setChecked(!ntsc);
    radioAudioDolbyDigital->setChecked(dolbyDigital);
    radioAudioMPEG2->setChecked(!dolbyDigital);
}

VideoSettingsDialog::~VideoSettingsDialog() { delete m_ui; }

// Each pair behaves as one radio group (the layout groups them as well).
void VideoSettingsDialog::onVideoNTSC()
{
    // Acts only when the click left this radio on, so the pair cannot end up with both off.
    if (radioVideoNTSC->isChecked())
        radioVideoPal->setChecked(false);
}
void VideoSettingsDialog::onVideoPal()
{
    if (radioVideoPal->isChecked())
        radioVideoNTSC->setChecked(false);
}
void VideoSettingsDialog::onAudioDolbyDigital()
{
    if (radioAudioDolbyDigital->isChecked())
        radioAudioMPEG2->setChecked(false);
}
void VideoSettingsDialog::onAudioMPEG2()
{
    if (radioAudioMPEG2->isChecked())
        radioAudioDolbyDigital->setChecked(false);
}

// One flag per pair is enough, as the other radio is its opposite: PAL with Dolby Digital is sent
// as (false, true).
void VideoSettingsDialog::onOK() { emit chosen(radioVideoNTSC->isChecked(), radioAudioDolbyDigital->isChecked()); }

// Escape and the window's close button arrive here too, through reject.
void VideoSettingsDialog::onCancel() { emit cancelled(); }
