/*
 * Fills a widget with one colour fetched from a callback.
 */
#include "gui/widgets/BackgroundViews.h"

#include <QPainter>

ControllerColorView::ControllerColorView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ControllerColorView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Calling an empty std::function would throw.
    if (!m_source)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_source());
}
