/*
 * Declares a dialog without content, window-modal to its parent.
 */
#pragma once

#include <QDialog>

// The colour settings sheet.
class Window_Colors : public QDialog {
    Q_OBJECT
public:
    explicit Window_Colors(QWidget* parent) : QDialog(parent) { setWindowModality(Qt::WindowModal); }
};
