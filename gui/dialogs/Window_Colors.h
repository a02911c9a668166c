#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

class ColorWell;

namespace Ui {
class Window_Colors;
}

// The colour settings sheet: the lists' background and text, alternating rows, the toolbars,
// the bottom bar and the gauge. Created anew for every showing, window-modal on the main
// window; what it changes takes effect through the controller.
class Window_Colors : public QDialog {
    Q_OBJECT
public:
    explicit Window_Colors(QWidget* parent);
    ~Window_Colors() override;

    QPointer<ColorWell> colorListBackground;
    QPointer<ColorWell> colorListForeground;
    QPointer<QPushButton> btnOK;
    QPointer<QPushButton> btnCancel;
    QPointer<QLabel> labelBG;
    QPointer<QLabel> labelFR;
    QPointer<QPushButton> btnOriginal;
    QPointer<QCheckBox> check_Alternating_Rows;
    QPointer<ColorWell> colorToolbar;
    QPointer<ColorWell> colorBottomBar;
    QPointer<ColorWell> colorSpaceOccupied;

    void OnOK();
    void OnCancel();
    void OnOriginal();
    // Escape and the title bar's close cancel.
    void reject() override { OnCancel(); }

private:
    void windowDidLoad();
    void showThemeInWells();
    Ui::Window_Colors* ui;
};
