#pragma once

#include <QDialog>

// New disc window: the eight disc kinds as radios.
class Window_New_Disc : public QDialog {
    Q_OBJECT
public:
    explicit Window_New_Disc(QWidget* parent) : QDialog(parent) { setWindowModality(Qt::WindowModal); }
};
