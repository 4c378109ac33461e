// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbHalfDonutChart.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// The sizes the built-in style sheet gives the chart.
constexpr int kBarSize = 100;
constexpr int kSegmentWidth = 10;
// A marker's length along the radius: 8 pixels from its first to its last.
constexpr int kBarWidth = 8;
const QPointF kCentre(100, 100);   // of a 200 x 200 chart

// A point at the given radius, at the percent's place on the half ring (0 % at 9 o'clock,
// 50 % at 12, 100 % at 3).
QPoint onRing(double percent, double radius, const QPointF &centre = kCentre)
{
    // Half a turn is spread over 100 percent: 0 gives pi (left), 50 gives pi / 2 (up), 100 gives 0
    // (right). For 25 percent at radius 50, the point is about (64.6, 64.6), rounded to (65, 65).
    const double angle = M_PI * (1.0 - percent / 100.0);
    // The sine is subtracted because y grows downwards in a widget.
    return QPointF(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle)).toPoint();
}

bool near(const QColor &actual, const QColor &expected)
{
    // Each channel may differ by up to 39, which allows for blended edge pixels but still tells
    // the test colours and white apart. Alpha is not compared.
    return std::abs(actual.red() - expected.red()) < 40 && std::abs(actual.green() - expected.green()) < 40
        && std::abs(actual.blue() - expected.blue()) < 40;
}
} // namespace

// Checks HbHalfDonutChart both through its return values and properties and by grabbing it as an
// image and sampling single pixels. The drawing tests share prepare(), which fixes the sizes and
// makes everything but the bands and markers white. onRing() then turns a percent into the pixel
// to look at, and near() compares colours with some tolerance. Expected positions hold only for
// the 200 x 200 chart and the sizes given by the constants above.
class tst_HbHalfDonutChart : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void addRange_data();
    void addRange();
    void addValueClamps();
    void sizePropertiesAreClamped_data();
    void sizePropertiesAreClamped();
    void sizeHint();
    void bandsRunClockwiseOverTheTop();
    void markersTurnWithThePercent_data();
    void markersTurnWithThePercent();
    void captionBoxSitsBelowTheCentre();
    void captionBoxWithoutColourShowsTheBackground();

private:
    // Overwrites the sizes, the caption colour and the palette, so a test that needs another
    // caption colour has to set it afterwards.
    static void prepare(HbHalfDonutChart &chart);
};

void tst_HbHalfDonutChart::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbHalfDonutChart::prepare(HbHalfDonutChart &chart)
{
    chart.setBarSize(kBarSize);
    chart.setSegmentWidth(kSegmentWidth);
    chart.setBarWidth(kBarWidth);
    // White on white keeps the caption box from standing out in the tests that look at bands and
    // markers.
    chart.setCaptionBackgroundColor(Qt::white);
    QPalette palette = chart.palette();
    palette.setColor(QPalette::Window, Qt::white);
    chart.setPalette(palette);
    // Makes Qt fill the widget with the white Window colour before painting, which the exact
    // comparisons with white depend on.
    chart.setAutoFillBackground(true);
    // Puts the middle of the widget at kCentre.
    chart.setFixedSize(200, 200);
    chart.show();
}

void tst_HbHalfDonutChart::addRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("index");

    // A range without any width is refused with -1, just like a reversed one.
    QTest::newRow("empty") << 40 << 40 << -1;
    QTest::newRow("reversed") << 60 << 20 << -1;
    // Clamped first, both ends would be 100.
    QTest::newRow("reversed before clamping") << 150 << 120 << -1;
    // A range that lies partly outside 0 to 100 is accepted and gets an index.
    QTest::newRow("below 0") << -10 << 30 << 0;
    QTest::newRow("above 100") << 80 << 130 << 0;
}

void tst_HbHalfDonutChart::addRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, index);

    HbHalfDonutChart chart;
    QCOMPARE(chart.addRange(Qt::red, from, to), index);
    // A refused range uses up no index: after -1 the next range gets 0, after 0 it gets 1.
    QCOMPARE(chart.addRange(Qt::red, 0, 10), index + 1);
    // Numbering starts again at 0 once the ranges are cleared.
    chart.clearRanges();
    QCOMPARE(chart.addRange(Qt::red, 0, 10), 0);
}

void tst_HbHalfDonutChart::addValueClamps()
{
    HbHalfDonutChart chart;
    // Unlike an empty range, a value outside 0 to 100 is not refused; it takes the next index.
    QCOMPARE(chart.addValue(Qt::red, -5), 0);
    QCOMPARE(chart.addValue(Qt::red, 250), 1);
    chart.clearValues();
    QCOMPARE(chart.addValue(Qt::red, 40), 0);
}

void tst_HbHalfDonutChart::sizePropertiesAreClamped_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");

    // Each row gives the starting value, the value written and the value kept. BarSize is held
    // within 50 to 300, the two widths within 1 to 100.
    QTest::newRow("BarSize low") << QByteArray("BarSize") << 112 << 20 << 50;
    QTest::newRow("BarSize high") << QByteArray("BarSize") << 112 << 1000 << 300;
    QTest::newRow("BarSize in range") << QByteArray("BarSize") << 112 << 100 << 100;
    QTest::newRow("BarWidth low") << QByteArray("BarWidth") << 18 << 0 << 1;
    QTest::newRow("BarWidth high") << QByteArray("BarWidth") << 18 << 101 << 100;
    QTest::newRow("SegmentWidth low") << QByteArray("SegmentWidth") << 30 << -3 << 1;
    QTest::newRow("SegmentWidth high") << QByteArray("SegmentWidth") << 30 << 500 << 100;
}

void tst_HbHalfDonutChart::sizePropertiesAreClamped()
{
    QFETCH(QByteArray, property);
    QFETCH(int, initial);
    QFETCH(int, written);
    QFETCH(int, stored);

    HbHalfDonutChart chart;
    QCOMPARE(chart.property(property.constData()).toInt(), initial);
    // The write succeeds even when the number is out of range; it is the stored number that gets
    // limited.
    QVERIFY(chart.setProperty(property.constData(), written));
    QCOMPARE(chart.property(property.constData()).toInt(), stored);
}

void tst_HbHalfDonutChart::sizeHint()
{
    HbHalfDonutChart chart;
    chart.setBarSize(100);
    // Taken from the chart itself, so the expected sizes follow whatever font the platform
    // supplies.
    const QFontMetrics metrics = chart.fontMetrics();
    QCOMPARE(chart.sizeHint(), QSize(130, 2 * metrics.height() + 70));
    QCOMPARE(chart.minimumSizeHint(), chart.sizeHint());
    // Sixty wide letters need more room than the 130 pixels above, so the caption now decides the
    // width, with 10 pixels added.
    const QString caption(60, QLatin1Char('W'));
    chart.setCaption(caption);
    QCOMPARE(chart.sizeHint().width(), metrics.horizontalAdvance(caption) + 10);
}

void tst_HbHalfDonutChart::bandsRunClockwiseOverTheTop()
{
    HbHalfDonutChart chart;
    QCOMPARE(chart.addRange(Qt::red, 0, 50), 0);
    QCOMPARE(chart.addRange(Qt::blue, 50, 75), 1);
    prepare(chart);
    const QImage shot = chart.grab().toImage();
    const double radius = kBarSize / 2.0;

    // The sampled places keep clear of the band ends at 0, 50 and 75 percent, where edge pixels
    // may be mixed.
    for (const double percent : {5.0, 25.0, 45.0})
        QVERIFY2(near(shot.pixelColor(onRing(percent, radius)), Qt::red), qPrintable(QString::number(percent)));
    for (const double percent : {55.0, 70.0})
        QVERIFY2(near(shot.pixelColor(onRing(percent, radius)), Qt::blue), qPrintable(QString::number(percent)));
    // Past 75 % and below the middle line nothing is drawn.
    QCOMPARE(shot.pixelColor(onRing(90.0, radius)), QColor(Qt::white));
    // Moves the point (65, 65) down by 100 to (65, 165), well under the middle line at 100.
    QCOMPARE(shot.pixelColor(onRing(25.0, radius) + QPoint(0, 2 * int(radius))), QColor(Qt::white));
    // The band is SegmentWidth thick around the ring.
    QVERIFY(near(shot.pixelColor(onRing(25.0, radius + kSegmentWidth / 2.0 - 1.5)), Qt::red));
    // The band reaches from 45 to 55 pixels out, so 57 is just past its outer edge, while the 53.5
    // above is inside.
    QCOMPARE(shot.pixelColor(onRing(25.0, radius + kSegmentWidth / 2.0 + 2)), QColor(Qt::white));
}

void tst_HbHalfDonutChart::markersTurnWithThePercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("drawn");

    // Even so, the marker's would-be place at the far left is sampled, to prove that it is empty.
    QTest::newRow("0 % draws nothing") << 0 << false;
    QTest::newRow("25 %") << 25 << true;
    QTest::newRow("50 % points up") << 50 << true;
    QTest::newRow("100 % points right") << 100 << true;
}

void tst_HbHalfDonutChart::markersTurnWithThePercent()
{
    QFETCH(int, percent);
    QFETCH(bool, drawn);

    HbHalfDonutChart chart;
    chart.addValue(Qt::darkGreen, percent);
    prepare(chart);
    const QImage shot = chart.grab().toImage();
    // The marker runs from BarWidth - S/2 + 1 to 2 * BarWidth - S/2 from the centre moved
    // right by one pixel, its middle 37.5 pixels out.
    const QPointF origin = kCentre + QPointF(1, 0);
    // With a bar size of 100 and a width of 8, the marker runs from 8 - 50 + 1 = -41 to 16 - 50 =
    // -34, with its middle at -37.5.
    const QPoint middle = onRing(percent, 37.5, origin);
    QCOMPARE(near(shot.pixelColor(middle), Qt::darkGreen), drawn);
    // Nothing on the opposite side.
    QVERIFY(!near(shot.pixelColor(onRing(100 - percent, 37.5, origin)), Qt::darkGreen) || percent == 50);
}

void tst_HbHalfDonutChart::captionBoxSitsBelowTheCentre()
{
    HbHalfDonutChart chart;
    prepare(chart);
    // Has to follow prepare(), which sets this colour to white.
    chart.setCaptionBackgroundColor(Qt::yellow);
    // Without a caption, no letters can cover the sampled pixels.
    chart.setCaption(QString());
    const QImage shot = chart.grab().toImage();
    const int fontHeight = QFontMetrics(chart.font()).height();
    // d = S/2 - fh + 6; the box spans from c.y - S/2 + d to c.y + S/2 - d, moved down fh + 5.
    const int top = 100 - kBarSize / 2 + (kBarSize / 2 - fontHeight + 6) + fontHeight + 5;
    QCOMPARE(shot.pixelColor(100, top + 1), QColor(Qt::yellow));
    // The box starts 55 pixels left of the centre, level with the band's outer edge at 50 + 5. So
    // x = 46 is inside and x = 43 outside.
    QCOMPARE(shot.pixelColor(100 - 55 + 1, top + 1), QColor(Qt::yellow));
    QCOMPARE(shot.pixelColor(100, top - 2), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(100 - 55 - 2, top + 1), QColor(Qt::white));
}

void tst_HbHalfDonutChart::captionBoxWithoutColourShowsTheBackground()
{
    HbHalfDonutChart chart;
    prepare(chart);
    // A default-constructed QColor is invalid and here means that no box is filled.
    chart.setCaptionBackgroundColor(QColor());
    chart.setCaption(QString());
    const QImage shot = chart.grab().toImage();
    const int fontHeight = QFontMetrics(chart.font()).height();
    const int top = 100 - kBarSize / 2 + (kBarSize / 2 - fontHeight + 6) + fontHeight + 5;
    // The same two places that are yellow in the test above now show the window's white.
    QCOMPARE(shot.pixelColor(100, top + 1), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(100 - 55 + 1, top + 1), QColor(Qt::white));
}

QM_TEST_WIDGETS_MAIN(tst_HbHalfDonutChart)
#include "tst_HbHalfDonutChart.moc"
