#pragma once

#include <QDialog>
#include <QPointer>
#include <QRadioButton>

namespace Ui {
class VideoSettingsDialog;
}

// The video standard and the sound format of video discs, as two groups of radios. It
// opens on the choice it is given and answers by its signals.
class VideoSettingsDialog : public QDialog {
    Q_OBJECT
public:
    VideoSettingsDialog(QWidget* parent, bool ntsc, bool dolbyDigital);
    ~VideoSettingsDialog() override;

    QPointer<QRadioButton> radioVideoNTSC, radioVideoPal, radioAudioDolbyDigital, radioAudioMPEG2;

    void onVideoNTSC();
    void onVideoPal();
    void onAudioDolbyDigital();
    void onAudioMPEG2();
    void onOK();
    void onCancel();
    void reject() override { onCancel(); }

signals:
    void chosen(bool ntsc, bool dolbyDigital);
    void cancelled();

private:
    Ui::VideoSettingsDialog* m_ui;
};
