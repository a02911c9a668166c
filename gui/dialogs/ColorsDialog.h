#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/theme/ThemeChoice.h"

class ColorWell;

namespace Ui {
class ColorsDialog;
}

// The colour settings sheet: the lists' background and text, alternating rows, the toolbars,
// the bottom bar and the gauge. Created anew for every showing, window-modal on the main
// window; it shows the choice it is given and answers by its signals.
class ColorsDialog : public QDialog {
    Q_OBJECT
public:
    ColorsDialog(QWidget* parent, const ThemeChoice& shown);
    ~ColorsDialog() override;

    QPointer<ColorWell> colorListBackground;
    QPointer<ColorWell> colorListForeground;
    QPointer<QPushButton> btnOK;
    QPointer<QPushButton> btnCancel;
    QPointer<QLabel> labelBG;
    QPointer<QLabel> labelFR;
    QPointer<QPushButton> btnOriginal;
    QPointer<QCheckBox> checkAlternatingRows;
    QPointer<ColorWell> colorToolbar;
    QPointer<ColorWell> colorBottomBar;
    QPointer<ColorWell> colorSpaceOccupied;

    void onOK();
    void onCancel();
    void onOriginal();
    // Escape and the title bar's close cancel.
    void reject() override { onCancel(); }
    // Shows these colours in the wells and the box (after the defaults were taken).
    void showChoice(const ThemeChoice& choice);

signals:
    void chosen(const ThemeChoice& choice);
    void cancelled();
    // "Original" was pressed: the defaults are to be stored and shown at once.
    void originalRequested();

private:
    Ui::ColorsDialog* m_ui;
};
