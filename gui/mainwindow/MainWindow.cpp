#include "gui/mainwindow/MainWindow.h"

#include "ui_MainWindow.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_ui(new Ui::MainWindow)
{
    m_ui->setupUi(this);
}

MainWindow::~MainWindow() { delete m_ui; }

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The controller ends the program from here; when it returns, the close was declined
    // (a disc is being written and the user keeps writing).
    if (onClose) {
        onClose();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window keeps no palette of its own, so a new application palette reaches it as a
    // palette change; its children's own palettes (the theme's) do not.
    if (event->type() == QEvent::PaletteChange && onPaletteChange)
        onPaletteChange();
}
