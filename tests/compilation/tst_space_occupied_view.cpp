// The capacity gauge drawn into an image and read column by column.

#include "gui/widgets/CapacityGauge.h"

#include <QImage>
#include <QtTest>

namespace {

const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);

QImage render(CapacityGauge& view)
{
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

// The column's colour when it is one colour from top to bottom, else 0 (the gradient).
QRgb solidColumn(const QImage& image, int x)
{
    const QRgb top = image.pixel(x, 0);
    for (int y = 1; y < image.height(); ++y) {
        if (image.pixel(x, y) != top)
            return 0;
    }
    return top;
}

// A background column: grey, black at the top, growing lighter downwards to light grey.
bool isGradientColumn(const QImage& image, int x)
{
    int previous = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb p = image.pixel(x, y);
        if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qRed(p) < previous)
            return false;
        previous = qRed(p);
    }
    return qRed(image.pixel(x, 0)) < 30 && qRed(image.pixel(x, image.height() - 1)) > 150;
}

}  // namespace

class SpaceOccupiedViewTest : public QObject {
    Q_OBJECT

private slots:
    void columns_data();
    void columns();
    void barColourIsReadAtEveryPaint();
    void startsAtZero();
};

void SpaceOccupiedViewTest::columns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("percent");
    QTest::addColumn<int>("blueEnd");  // first column after the bar colour
    QTest::addColumn<int>("redEnd");   // first column after the red part
    QTest::newRow("0 %") << 200 << qint64(0) << 0 << 0;
    QTest::newRow("45 %") << 200 << qint64(45) << 90 << 90;
    QTest::newRow("89 %") << 200 << qint64(89) << 178 << 178;
    QTest::newRow("90 %") << 200 << qint64(90) << 180 << 180;
    QTest::newRow("95 %") << 200 << qint64(95) << 180 << 190;
    QTest::newRow("100 %") << 200 << qint64(100) << 180 << 200;
    QTest::newRow("102 %") << 200 << qint64(102) << 180 << 200;
    QTest::newRow("far beyond") << 200 << (qint64(1) << 62) << 180 << 200;
    // 333 wide: 89 % is 296.37; 90 % is 299.7 and 5 % more is 16.65, truncated apart, so the
    // red part ends at 315, one short of the 316 of 95 % taken whole.
    QTest::newRow("89 % of 333") << 333 << qint64(89) << 296 << 296;
    QTest::newRow("95 % of 333") << 333 << qint64(95) << 299 << 315;
    QTest::newRow("negative") << 200 << qint64(-5) << 0 << 0;
}

void SpaceOccupiedViewTest::columns()
{
    QFETCH(int, width);
    QFETCH(qint64, percent);
    QFETCH(int, blueEnd);
    QFETCH(int, redEnd);

    CapacityGauge view;
    view.resize(width, 20);
    view.setPercentage(percent);
    QCOMPARE(view.percentage(), percent);
    const QImage image = render(view);
    for (int x = 0; x < width; ++x) {
        if (x < blueEnd)
            QVERIFY2(solidColumn(image, x) == blue, qPrintable(QString("column %1 is not blue").arg(x)));
        else if (x < redEnd)
            QVERIFY2(solidColumn(image, x) == red, qPrintable(QString("column %1 is not red").arg(x)));
        else
            QVERIFY2(isGradientColumn(image, x), qPrintable(QString("column %1 is not the background").arg(x)));
    }
}

void SpaceOccupiedViewTest::barColourIsReadAtEveryPaint()
{
    QColor colour(0, 160, 0);
    int asked = 0;
    CapacityGauge view;
    view.resize(200, 12);
    view.setPercentage(50);
    view.setBarColorSource([&] {
        ++asked;
        return colour;
    });
    QCOMPARE(solidColumn(render(view), 99), colour.rgb());
    colour = QColor(200, 100, 0);
    const QImage second = render(view);
    QCOMPARE(solidColumn(second, 0), colour.rgb());
    QCOMPARE(solidColumn(second, 99), colour.rgb());
    QVERIFY(isGradientColumn(second, 100));
    QCOMPARE(asked, 2);
}

void SpaceOccupiedViewTest::startsAtZero()
{
    CapacityGauge view;
    QCOMPARE(view.percentage(), qint64(0));
}

QTEST_MAIN(SpaceOccupiedViewTest)
#include "tst_space_occupied_view.moc"
