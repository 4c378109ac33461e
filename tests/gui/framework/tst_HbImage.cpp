// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbImage.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

// Sends HbImage a pointer entry, a click and a pointer exit, and counts the signals that result.
// Entering and leaving must each be reported once whichever button is used, while only the left
// button may count as a click.
class tst_HbImage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void reportsPointerAndLeftClicks_data();
    void reportsPointerAndLeftClicks();
};

void tst_HbImage::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbImage::reportsPointerAndLeftClicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void tst_HbImage::reportsPointerAndLeftClicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);

    HbImage image;
    image.resize(42, 42);
    QVERIFY(image.hasMouseTracking());
    QSignalSpy entered(&image, &HbImage::enter);
    QSignalSpy left(&image, &HbImage::leave);
    QSignalSpy clicked(&image, &HbImage::clicked);

    const QPointF at(5, 5);
    // Events are handed straight to the widget, which needs neither to be shown nor the real
    // pointer over it. One point serves as local, scene and global position, as just the event's
    // arrival matters.
    QEnterEvent enter(at, at, at);
    QApplication::sendEvent(&image, &enter);
    // Sends a press and a release, which together must give a single clicked signal.
    QTest::mouseClick(&image, button);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&image, &leave);

    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
    QCOMPARE(clicked.count(), clicks);
}

QM_TEST_WIDGETS_MAIN(tst_HbImage)
#include "tst_HbImage.moc"
