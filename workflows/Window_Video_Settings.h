#pragma once

#include <QDialog>

// Video settings: the video standard and the audio codec of video discs.
class Window_Video_Settings : public QDialog {
    Q_OBJECT
public:
    explicit Window_Video_Settings(QWidget* parent) : QDialog(parent) { setWindowModality(Qt::WindowModal); }
};
