#pragma once
// The capacity gauge of the bottom bar: a grey-to-black background, the used part of the
// disc from the left in the bar colour, and the part beyond 90 percent in red. It only
// draws; the controller computes the percentage and gives the totals text as the gauge's
// accessible name, so assistive technology reads what the bottom bar shows.

#include <QColor>
#include <QWidget>

#include <functional>

class CapacityGauge : public QWidget {
    Q_OBJECT
public:
    explicit CapacityGauge(QWidget* parent = nullptr);

    qint64 percentage() const { return m_percentage; }
    // Stores the percentage, schedules a repaint and tells assistive technology of the value.
    void setPercentage(qint64 percentage);

    // Where the bar colour comes from; it is asked at every paint, so a colour the user
    // changes shows at the next repaint. Without a source the bar is pure blue.
    void setBarColorSource(std::function<QColor()> source);

    // The trough behind the bar and the red past 90 percent. Unset, the grey-to-black gradient
    // and pure red of old; the window's gauge takes those of its appearance, a lighter or a
    // darker trough on which the bar and the red both read.
    struct Surroundings {
        QColor troughTop = Qt::black;
        QColor troughBottom = QColor::fromRgbF(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f);
        QColor over = QColor(255, 0, 0);
    };
    static Surroundings surroundingsFor(bool dark);
    // Asked at every paint, like the bar colour; without a source the gradient of old.
    void setSurroundingsSource(std::function<Surroundings()> source);

    // The widths the bar is drawn with, for a percentage and a gauge width: the coloured part
    // and, from 90 percent on, the red part that follows it. Each is truncated by itself, so
    // the red part starts exactly where 90 percent ends; widths past the edge are clipped.
    struct BarWidths {
        int colored = 0;
        int red = 0;
    };
    static BarWidths barWidths(qint64 percentage, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_percentage = 0;
    std::function<QColor()> m_barColorSource;
    std::function<Surroundings()> m_surroundingsSource;
};
