#pragma once
// A colour well: a button that shows the colour it holds and opens the desktop's colour
// chooser when pressed. It holds the four doubles exactly; only a colour the user picks
// changes them.

#include "core/settings/ColorRGBA.h"

#include <QPushButton>

#include <functional>
#include <optional>

class ColorWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);

    const ColorRGBA& color() const { return m_color; }
    void setColor(const ColorRGBA& color);

signals:
    // Only for a colour the user picked.
    void colorPicked(const ColorRGBA& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    void choose();
    ColorRGBA m_color;
};

// Every colour chooser of the program goes through runColorChooser, so that tests can answer
// it. Nothing comes back when the user cancels.
struct ColorChooserRequest {
    ColorRGBA current;
    QString title;
};
std::optional<ColorRGBA> runColorChooser(const ColorChooserRequest& request);

using ColorChooserHandler = std::function<std::optional<ColorRGBA>(const ColorChooserRequest&)>;
void setColorChooserHandler(ColorChooserHandler handler);
