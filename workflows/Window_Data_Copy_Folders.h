#pragma once

#include <QDialog>

// The staging sheet of a data disc.
class Window_Data_Copy_Folders : public QDialog {
    Q_OBJECT
public:
    explicit Window_Data_Copy_Folders(QWidget* parent) : QDialog(parent) { setWindowModality(Qt::WindowModal); }
};
