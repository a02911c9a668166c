#pragma once

#include <QMainWindow>

#include <functional>

namespace Ui {
class MainWindow;
}

// The one main window, loaded from MainWindow.ui. It holds no logic: the controller owns the
// state and runs every command; closing the window is reported to it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    Ui::MainWindow* ui() const { return m_ui; }
    std::function<void()> onClose;
    std::function<void()> onPaletteChange;
protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
private:
    Ui::MainWindow* m_ui;
};
