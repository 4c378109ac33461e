// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbProgressBar.h"

#include <QApplication>
#include <QTest>

namespace {
// Two opaque colours that differ clearly, since chunkPixels() compares pixels for exact equality.
const QColor kBackground(Qt::white);
const QColor kChunk(Qt::darkGreen);
} // namespace

// Checks the bar's properties and, by counting pixels in a grabbed image, how wide its
// custom-painted chunk is.
class tst_HbProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void propertiesAndLimits();
    void chunkWidth_data();
    void chunkWidth();

private:
    static int chunkPixels(const QImage &shot);
};

void tst_HbProgressBar::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

// Measures the chunk along the middle row, from the left edge to the first other colour. The rest
// of the row must be background: 25 green then 75 white pixels give 25, while a gap before the
// green gives -1.
int tst_HbProgressBar::chunkPixels(const QImage &shot)
{
    const int row = shot.height() / 2;
    int pixels = 0;
    while (pixels < shot.width() && shot.pixelColor(pixels, row) == kChunk)
        ++pixels;
    for (int x = pixels; x < shot.width(); ++x) {
        if (shot.pixelColor(x, row) != kBackground)
            return -1;   // not one chunk from the left
    }
    return pixels;
}

void tst_HbProgressBar::propertiesAndLimits()
{
    HbProgressBar bar;
    QCOMPARE(bar.minimumSize(), QSize(0, 0));
    // One less than Qt's own limit for widget sizes, 16777215.
    QCOMPARE(bar.maximumSize(), QSize(16777214, 16777214));
    QCOMPARE(bar.property("UseCustomPainting").toBool(), false);
    QVERIFY(!bar.property("CustomPaintingChunkColor").value<QColor>().isValid());
    QCOMPARE(bar.property("CustomPaintingBorderRadius").toInt(), 0);
    QVERIFY(bar.setProperty("CustomPaintingChunkColor", QColor(Qt::red)));
    QCOMPARE(bar.customPaintingChunkColor(), QColor(Qt::red));
}

void tst_HbProgressBar::chunkWidth_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pixels");

    QTest::newRow("50 of 200") << 0 << 200 << 50 << 25;
    QTest::newRow("empty") << 0 << 100 << 0 << 0;
    QTest::newRow("full") << 0 << 100 << 100 << 100;
    // 1 * 100 / 3 is 33.3, and the fraction is dropped.
    QTest::newRow("third cut off") << 0 << 3 << 1 << 33;
    // The width is value / maximum, 75 of 100; counting from the minimum would give 50.
    QTest::newRow("minimum not subtracted") << 50 << 100 << 75 << 75;
    // A maximum of 0 must draw nothing rather than divide by it.
    QTest::newRow("maximum 0") << 0 << 0 << 0 << 0;
}

void tst_HbProgressBar::chunkWidth()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, pixels);

    HbProgressBar bar;
    bar.setUseCustomPainting(true);
    bar.setCustomPaintingChunkColor(kChunk);
    QPalette palette = bar.palette();
    palette.setColor(bar.backgroundRole(), kBackground);
    bar.setPalette(palette);
    bar.setRange(minimum, maximum);
    bar.setValue(value);
    // At 100 pixels wide, the chunk's pixel count equals its percentage: 50 of 200 gives 25.
    bar.resize(100, 10);
    bar.show();
    QCOMPARE(chunkPixels(bar.grab().toImage()), pixels);
}

QM_TEST_WIDGETS_MAIN(tst_HbProgressBar)
#include "tst_HbProgressBar.moc"
