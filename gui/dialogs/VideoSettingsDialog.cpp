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
    connect(radioVideoNTSC, &QRadioButton::clicked, this, &VideoSettingsDialog::OnVideoNTSC);
    connect(radioVideoPal, &QRadioButton::clicked, this, &VideoSettingsDialog::OnVideoPal);
    connect(radioAudioDolbyDigital, &QRadioButton::clicked, this, &VideoSettingsDialog::OnAudioDolbyDigital);
    connect(radioAudioMPEG2, &QRadioButton::clicked, this, &VideoSettingsDialog::OnAudioMPEG2);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &VideoSettingsDialog::OnOK);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &VideoSettingsDialog::OnCancel);
    radioVideoNTSC->setChecked(ntsc);
    radioVideoPal->setChecked(!ntsc);
    radioAudioDolbyDigital->setChecked(dolbyDigital);
    radioAudioMPEG2->setChecked(!dolbyDigital);
}

VideoSettingsDialog::~VideoSettingsDialog() { delete m_ui; }

// Each pair behaves as one radio group (the layout groups them as well).
void VideoSettingsDialog::OnVideoNTSC()
{
    if (radioVideoNTSC->isChecked())
        radioVideoPal->setChecked(false);
}
void VideoSettingsDialog::OnVideoPal()
{
    if (radioVideoPal->isChecked())
        radioVideoNTSC->setChecked(false);
}
void VideoSettingsDialog::OnAudioDolbyDigital()
{
    if (radioAudioDolbyDigital->isChecked())
        radioAudioMPEG2->setChecked(false);
}
void VideoSettingsDialog::OnAudioMPEG2()
{
    if (radioAudioMPEG2->isChecked())
        radioAudioDolbyDigital->setChecked(false);
}

void VideoSettingsDialog::OnOK() { emit chosen(radioVideoNTSC->isChecked(), radioAudioDolbyDigital->isChecked()); }

void VideoSettingsDialog::OnCancel() { emit cancelled(); }
