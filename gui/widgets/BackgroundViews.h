#pragma once
// Background views of the main window. They keep no colour of their own: every paint reads
// the controller's current colour, so a repaint is all a colour change needs.

#include <QWidget>

#include <functional>

class ControllerColorView : public QWidget {
    Q_OBJECT
public:
    using ColorSource = std::function<QColor()>;
    explicit ControllerColorView(QWidget* parent = nullptr);
    // Where the colour comes from; the controller sets it when it loads the window.
    void setColorSource(ColorSource source)
    {
        m_source = std::move(source);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorSource m_source;
};

// Fills with the toolbar colour.
class ToolbarBackground : public ControllerColorView {
    Q_OBJECT
public:
    using ControllerColorView::ControllerColorView;
};

// Fills with the bottom-bar colour.
class BottomBarBackground : public ControllerColorView {
    Q_OBJECT
public:
    using ControllerColorView::ControllerColorView;
};
