#pragma once

#include <QDialog>
#include <QPointer>
#include <QRadioButton>

namespace Ui {
class Window_Video_Settings;
}

// The video standard and the sound format of video discs, as two groups of radios.
class Window_Video_Settings : public QDialog {
    Q_OBJECT
public:
    explicit Window_Video_Settings(QWidget* parent);
    ~Window_Video_Settings() override;

    QPointer<QRadioButton> radioVideoNTSC, radioVideoPal, radioAudioDolbyDigital, radioAudioMPEG2;

    void OnVideoNTSC();
    void OnVideoPal();
    void OnAudioDolbyDigital();
    void OnAudioMPEG2();
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

private:
    void windowDidLoad();
    Ui::Window_Video_Settings* ui;
};
