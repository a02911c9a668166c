#include "gui/widgets/CapacityGauge.h"

#include "gui/widgets/CapacityGaugeAccessible.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

#include <cmath>

CapacityGauge::CapacityGauge(QWidget* parent) : QWidget(parent)
{
    CapacityGaugeAccessible::install();
    setAccessibleName(QCoreApplication::translate("CapacityController", "Disc space"));
}

void CapacityGauge::setPercentage(qint64 percentage)
{
    const bool changed = percentage != m_percentage;
    m_percentage = percentage;
    update();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, percentage);
        QAccessible::updateAccessibility(&event);
    }
}

void CapacityGauge::setBarColorSource(std::function<QColor()> source)
{
    m_barColorSource = std::move(source);
    update();
}

CapacityGauge::Surroundings CapacityGauge::surroundingsFor(bool dark)
{
    if (!dark)
        return {QColor(160, 160, 160), QColor(235, 235, 235), QColor(160, 0, 0)};
    return {QColor(24, 24, 24), QColor(72, 72, 72), QColor(255, 96, 96)};
}

void CapacityGauge::setSurroundingsSource(std::function<Surroundings()> source)
{
    m_surroundingsSource = std::move(source);
    update();
}

CapacityGauge::BarWidths CapacityGauge::barWidths(qint64 percentage, int width)
{
    // Truncated towards zero, then held within the gauge: what lies beyond the edge would be
    // clipped anyway, and a huge percentage must not overflow the conversion to int.
    const auto truncated = [width](double value) {
        value = std::trunc(value);
        if (!(value > 0))
            return 0;
        return value >= width ? width : int(value);
    };
    BarWidths widths;
    if (percentage <= 89) {
        widths.colored = truncated(double(percentage) * width / 100.0);
    } else {
        widths.colored = truncated(double(width) * 90 / 100.0);
        widths.red = truncated(double(percentage - 90) * width / 100.0);
    }
    return widths;
}

void CapacityGauge::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();

    // Light grey along the bottom edge to black along the top (in light appearance); y grows
    // downwards here.
    const Surroundings around = m_surroundingsSource ? m_surroundingsSource() : Surroundings{};
    QLinearGradient background(QPointF(0, h), QPointF(0, 0));
    background.setColorAt(0.0, around.troughBottom);
    background.setColorAt(1.0, around.troughTop);
    painter.fillRect(rect(), background);

    const QColor barColor = m_barColorSource ? m_barColorSource() : QColor(0, 0, 255);
    const BarWidths widths = barWidths(m_percentage, w);
    // The bar grows from where the line starts: the left, or the right in a right-to-left layout.
    const auto fromStart = [this](const QRect& r) { return QStyle::visualRect(layoutDirection(), rect(), r); };
    if (widths.colored > 0)
        painter.fillRect(fromStart(QRect(0, 0, widths.colored, h)), barColor);
    if (widths.red > 0)
        painter.fillRect(fromStart(QRect(widths.colored, 0, widths.red, h)), around.over);
}
