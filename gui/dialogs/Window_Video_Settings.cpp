/*
 * Offers the video standard and the sound format as two pairs of radios and reports the choice by
 * signal. The two constructor flags decide which radio of each pair starts on, a click turns its
 * partner off, and OK sends the state of the NTSC and Dolby Digital radios. The window stays open
 * after OK or Cancel until its listener closes it.
 */
#include "gui/dialogs/Window_Video_Settings.h"

#include "ui_Window_Video_Settings.h"

Window_Video_Settings::Window_Video_Settings(QWidget* parent, bool ntsc, bool dolbyDigital)
    : QDialog(parent), ui(new Ui::Window_Video_Settings)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    radioVideoNTSC = ui->radioVideoNTSC;
    radioVideoPal = ui->radioVideoPal;
    radioAudioDolbyDigital = ui->radioAudioDolbyDigital;
    radioAudioMPEG2 = ui->radioAudioMPEG2;
    // clicked comes from the user's action and not from setChecked, so the handlers cannot set
    // each other off.
    connect(radioVideoNTSC, &QRadioButton::clicked, this, &Window_Video_Settings::OnVideoNTSC);
    connect(radioVideoPal, &QRadioButton::clicked, this, &Window_Video_Settings::OnVideoPal);
    connect(radioAudioDolbyDigital, &QRadioButton::clicked, this, &Window_Video_Settings::OnAudioDolbyDigital);
    connect(radioAudioMPEG2, &QRadioButton::clicked, this, &Window_Video_Settings::OnAudioMPEG2);
    connect(ui->btnOK, &QPushButton::clicked, this, &Window_Video_Settings::OnOK);
    connect(ui->btnCancel, &QPushButton::clicked, this, &Window_Video_Settings::OnCancel);
    // Each flag sets one radio and its inverse the other: ntsc false turns PAL on and NTSC off,
    // whatever the layout began with.
    radioVideoNTSC->setChecked(ntsc);
    radioVideoPal->setChecked(!ntsc);
    radioAudioDolbyDigital->setChecked(dolbyDigital);
    radioAudioMPEG2->setChecked(!dolbyDigital);
}

Window_Video_Settings::~Window_Video_Settings() { delete ui; }

// Each pair behaves as one radio group (the layout groups them as well).
void Window_Video_Settings::OnVideoNTSC()
{
    // The partner is cleared only if this radio is really on, which leaves one of the two chosen.
    if (radioVideoNTSC->isChecked())
        radioVideoPal->setChecked(false);
}
void Window_Video_Settings::OnVideoPal()
{
    if (radioVideoPal->isChecked())
        radioVideoNTSC->setChecked(false);
}
void Window_Video_Settings::OnAudioDolbyDigital()
{
    if (radioAudioDolbyDigital->isChecked())
        radioAudioMPEG2->setChecked(false);
}
void Window_Video_Settings::OnAudioMPEG2()
{
    if (radioAudioMPEG2->isChecked())
        radioAudioDolbyDigital->setChecked(false);
}

// PAL and MPEG-2 are not sent by name; false stands for them.
void Window_Video_Settings::OnOK() { emit chosen(radioVideoNTSC->isChecked(), radioAudioDolbyDigital->isChecked()); }

// reject also ends here, so Escape counts as Cancel and does not close the window by itself.
void Window_Video_Settings::OnCancel() { emit cancelled(); }
