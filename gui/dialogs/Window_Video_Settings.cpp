#include "gui/dialogs/Window_Video_Settings.h"

#include "gui/controller/AppDelegate.h"
#include "core/settings/Settings.h"
#include "ui_Window_Video_Settings.h"

Window_Video_Settings::Window_Video_Settings(QWidget* parent) : QDialog(parent), ui(new Ui::Window_Video_Settings)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    radioVideoNTSC = ui->radioVideoNTSC;
    radioVideoPal = ui->radioVideoPal;
    radioAudioDolbyDigital = ui->radioAudioDolbyDigital;
    radioAudioMPEG2 = ui->radioAudioMPEG2;
    connect(radioVideoNTSC, &QRadioButton::clicked, this, &Window_Video_Settings::OnVideoNTSC);
    connect(radioVideoPal, &QRadioButton::clicked, this, &Window_Video_Settings::OnVideoPal);
    connect(radioAudioDolbyDigital, &QRadioButton::clicked, this, &Window_Video_Settings::OnAudioDolbyDigital);
    connect(radioAudioMPEG2, &QRadioButton::clicked, this, &Window_Video_Settings::OnAudioMPEG2);
    connect(ui->btnOK, &QPushButton::clicked, this, &Window_Video_Settings::OnOK);
    connect(ui->btnCancel, &QPushButton::clicked, this, &Window_Video_Settings::OnCancel);
    windowDidLoad();
}

Window_Video_Settings::~Window_Video_Settings() { delete ui; }

void Window_Video_Settings::windowDidLoad()
{
    const AppDelegate* d = AppDelegate::instance();
    const bool ntsc = d->s_Video_Output_Format() == QLatin1String("0");
    radioVideoNTSC->setChecked(ntsc);
    radioVideoPal->setChecked(!ntsc);
    const bool ac3 = d->s_Audio_Output_Format() == QLatin1String("0");
    radioAudioDolbyDigital->setChecked(ac3);
    radioAudioMPEG2->setChecked(!ac3);
}

// Each pair behaves as one radio group (the layout groups them as well).
void Window_Video_Settings::OnVideoNTSC()
{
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

void Window_Video_Settings::OnOK()
{
    AppDelegate* d = AppDelegate::instance();
    d->setS_Video_Output_Format(radioVideoNTSC->isChecked() ? "0" : "1");
    d->setS_Audio_Output_Format(radioAudioDolbyDigital->isChecked() ? "0" : "1");
    Settings::storeText(SettingsKeys::VideoFormat, d->s_Video_Output_Format());
    Settings::storeText(SettingsKeys::AudioFormat, d->s_Audio_Output_Format());
    d->Close_Window_Video_Settings();
}

void Window_Video_Settings::OnCancel() { AppDelegate::instance()->Close_Window_Video_Settings(); }
