// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbAspectRatioImage.h"

#include <QApplication>
#include <QTest>

// Checks how an image widget derives its geometry from the ratio of its picture, and how it paints
// the picture. The geometry tests ask a widget that is never shown for its height and size hint.
// The painting tests use pictures of one plain colour and probe single pixels of a grab, so a
// pixel of that colour means the picture reaches there.
class tst_HbAspectRatioImage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void geometryKeepsTheRatio_data();
    void geometryKeepsTheRatio();
    void withoutPictureKeepsTheCurrentHeight();
    void cornersAreRounded();
    void pictureIsCentredAtTheTop();

private:
    static QPixmap filled(int width, int height, const QColor &color);
};

void tst_HbAspectRatioImage::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

QPixmap tst_HbAspectRatioImage::filled(int width, int height, const QColor &color)
{
    // A new pixmap has undefined contents until it is filled.
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

void tst_HbAspectRatioImage::geometryKeepsTheRatio_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("widgetWidth");
    QTest::addColumn<int>("heightForWidgetWidth");
    QTest::addColumn<QSize>("hint");

    // The height is the width times the picture's ratio: 300 * 200 / 400 = 150. The hint follows
    // the widget's width but does not grow past the picture, so at a width of 500 it stays 400 x
    // 200. For 3 x 2 at 100 the exact height is 66.67, and 66 is expected.
    QTest::newRow("narrower than the picture") << QSize(400, 200) << 300 << 150 << QSize(300, 150);
    QTest::newRow("wider than the picture") << QSize(400, 200) << 500 << 250 << QSize(400, 200);
    QTest::newRow("fraction cut off") << QSize(3, 2) << 100 << 66 << QSize(3, 2);
}

void tst_HbAspectRatioImage::geometryKeepsTheRatio()
{
    QFETCH(QSize, picture);
    QFETCH(int, widgetWidth);
    QFETCH(int, heightForWidgetWidth);
    QFETCH(QSize, hint);

    HbAspectRatioImage image;
    image.setPixmap(filled(picture.width(), picture.height(), Qt::red));
    // The hint depends on the current width, so the resize comes first. The height of 50 fits none
    // of the rows and must not influence the results.
    image.resize(widgetWidth, 50);
    QVERIFY(image.sizePolicy().hasHeightForWidth());
    QCOMPARE(image.heightForWidth(widgetWidth), heightForWidgetWidth);
    QCOMPARE(image.sizeHint(), hint);
}

void tst_HbAspectRatioImage::withoutPictureKeepsTheCurrentHeight()
{
    HbAspectRatioImage image;
    image.resize(80, 70);
    QCOMPARE(image.heightForWidth(300), 70);
    // The 40 x 20 picture alone would give 150 for a width of 300; getting 70 again shows that its
    // ratio is forgotten.
    image.setPixmap(filled(40, 20, Qt::red));
    image.setPixmap(QPixmap());   // a null picture has no ratio
    QCOMPARE(image.heightForWidth(300), 70);
}

void tst_HbAspectRatioImage::cornersAreRounded()
{
    HbAspectRatioImage image;
    // Set by name, so the check also covers the property's declaration and not just the getter.
    image.setProperty("BorderRadius", 8);
    QCOMPARE(image.borderRadius(), 8);
    image.setPixmap(filled(100, 50, Qt::red));
    image.resize(100, 50);
    image.show();
    const QImage shot = image.grab().toImage();
    for (const QPoint &corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49)})
        QVERIFY2(shot.pixelColor(corner) != QColor(Qt::red), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // The first three points lie on the edges 10 px from a corner, just beyond the radius of 8, so
    // only the corners themselves may be cut.
    for (const QPoint &inside : {QPoint(10, 0), QPoint(0, 10), QPoint(89, 49), QPoint(50, 25)})
        QCOMPARE(shot.pixelColor(inside), QColor(Qt::red));
}

void tst_HbAspectRatioImage::pictureIsCentredAtTheTop()
{
    HbAspectRatioImage image;
    image.setPixmap(filled(40, 20, Qt::blue));
    image.resize(200, 60);   // scaled to 120 x 60, 40 pixels free on either side
    image.show();
    const QImage shot = image.grab().toImage();
    // The height limits the scaling: 60 / 20 = 3 makes the picture 120 wide, and it covers x = 40
    // to 159. The four probes sit on both sides of each border.
    QVERIFY(shot.pixelColor(39, 30) != QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(40, 30), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(159, 30), QColor(Qt::blue));
    QVERIFY(shot.pixelColor(160, 30) != QColor(Qt::blue));
}

QM_TEST_WIDGETS_MAIN(tst_HbAspectRatioImage)
#include "tst_HbAspectRatioImage.moc"
