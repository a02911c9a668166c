/*
 * Shows a colour on a button and lets the user replace it. A click runs choose, which hands the
 * held colour to runColorChooser; that asks the installed handler if there is one, else Qt's
 * dialog, and an empty answer leaves the well untouched. A picked colour goes through setColor,
 * which keeps the tooltip and accessible description in step with it, and is then announced by
 * colorPicked.
 */
#include "gui/widgets/ColorWell.h"

#include "gui/theme/Appearance.h"

#include <QCoreApplication>
#include <QLocale>
#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
ColorChooserHandler& handler()
{
    // Empty until setColorChooserHandler fills it; an empty function tests false, which leads
    // runColorChooser to the dialog.
    static ColorChooserHandler h;
    return h;
}

QString componentsText(const ColorRGBA& c)
{
    return QCoreApplication::translate("ColorWell", "Red %1, green %2, blue %3, alpha %4")
        .arg(QLocale().toString(c.red, 'f', 3), QLocale().toString(c.green, 'f', 3), QLocale().toString(c.blue, 'f', 3),
             QLocale().toString(c.alpha, 'f', 3));
}
}  // namespace

void setColorChooserHandler(ColorChooserHandler h) { handler() = std::move(h); }

std::optional<ColorRGBA> runColorChooser(const ColorChooserRequest& request)
{
    if (handler())
        return handler()(request);
    const QColor initial = toQColor(request.current);
    const QColor chosen =
        QColorDialog::getColor(initial, QApplication::activeWindow(), request.title, QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return std::nullopt;
    // The chooser works in 8 bits a component: confirming the colour it was given must not
    // round away the exact value the well holds.
    if (chosen.rgba() == initial.rgba())
        return request.current;
    float r, g, b, a;
    chosen.getRgbF(&r, &g, &b, &a);
    return ColorRGBA{r, g, b, a};
}

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent)
{
    // Return in the sheet means its OK, never the well that happens to have the focus.
    setAutoDefault(false);
    // Passing the default through setColor gives the tooltip and description their text from the
    // start.
    setColor(m_color);
    connect(this, &QPushButton::clicked, this, &ColorWell::choose);
}

void ColorWell::setColor(const ColorRGBA& color)
{
    m_color = color;
    setToolTip(componentsText(color));
    setAccessibleDescription(componentsText(color));
    update();
}

void ColorWell::choose()
{
    const std::optional<ColorRGBA> picked = runColorChooser({m_color, accessibleName()});
    if (!picked)
        return;
    // Stored before the signal, so a slot that reads color() already gets the new value.
    setColor(*picked);
    emit colorPicked(*picked);
}

QSize ColorWell::sizeHint() const
{
    const QSize base = QPushButton::sizeHint();
    return {qMax(base.width(), 64), qMax(base.height(), 28)};
}

void ColorWell::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect swatch = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 2, -2, -2);
    if (swatch.isEmpty())
        return;
    // A see-through colour shows over a chequer, as colour choosers draw it.
    if (m_color.alpha < 1.0) {
        const int cell = 6;
        for (int y = swatch.top(); y <= swatch.bottom(); y += cell)
            for (int x = swatch.left(); x <= swatch.right(); x += cell) {
                // Cells count from the swatch's corner: 6 pixels right and 0 down gives 1 + 0,
                // odd, so grey; 6 right and 6 down gives 2, so white. Cells that pass the edge are
                // cut to the swatch.
                const bool dark = ((x - swatch.left()) / cell + (y - swatch.top()) / cell) % 2;
                painter.fillRect(QRect(x, y, cell, cell).intersected(swatch), dark ? QColor(153, 153, 153) : Qt::white);
            }
    }
    painter.fillRect(swatch, toQColor(m_color));
    painter.setPen(palette().color(QPalette::Mid));
    // An outline one pixel wide reaches one pixel past its rectangle's size, hence the shrinking
    // to stay on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
