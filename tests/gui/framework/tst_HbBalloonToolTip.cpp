// SPDX-License-Identifier: MIT
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "gui/framework/HbBalloonToolTip.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// A content of a fixed size, so that the balloon's size is known.
QVBoxLayout *content(int width, int height)
{
    // The layout has no parent yet. The balloon it is shown in takes it over together with the
    // label, so the tests do not delete either of them.
    auto *layout = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("Break in 5 minutes"));
    label->setFixedSize(width, height);
    layout->addWidget(label);
    return layout;
}

QRect screen()
{
    // The full screen, including any area reserved for panels; the expected positions are worked
    // out from the same rectangle.
    return QGuiApplication::primaryScreen()->geometry();
}

void deleteClosed()
{
    // A closed balloon is deleted through a posted event, which waits for an event loop the tests
    // do not run. Delivering just these events lets a test see that the object is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where the pointer rests: far from any balloon unless a test puts it on one.
void parkPointer()
{
    QCursor::setPos(screen().right(), screen().center().y());
}
} // namespace

// Shows balloons through the static functions of HbBalloonToolTip and checks their window,
// position, painting and lifetime. At most one balloon is current at a time, so cleanup() closes
// it and carries out its deletion before the next test. The timeouts run on a manual clock, and
// the mouse pointer is parked before each test because its position decides whether a balloon may
// close.
class tst_HbBalloonToolTip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void placement_data();
    void placement();
    void arrowKeepsClearOfTheCorners();
    void unstyledBalloonIsReadable();
    void timeout_data();
    void timeout();
    void pointerOnItKeepsItOpen();
    void clickCloses();
    void secondReplacesFirst();
    void hide();
    void moveKeepsTheTimer();

private:
    // One clock serves all the tests and is not set back between them, so they only rely on the
    // time they advance themselves.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbBalloonToolTip::initTestCase()
{
    m_clock = std::make_unique<test::ManualClock>();
}

void tst_HbBalloonToolTip::init()
{
    // Done before each test rather than after, so that a test that fails with the pointer on its
    // balloon does not affect the next one.
    parkPointer();
}

void tst_HbBalloonToolTip::cleanup()
{
    HbBalloonToolTip::hideToolTip();
    deleteClosed();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbBalloonToolTip::window()
{
    QVBoxLayout *layout = content(100, 40);
    HbBalloonToolTip::showToolTip(QPoint(400, 100), layout, nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    QVERIFY(balloon);
    QVERIFY(HbBalloonToolTip::isToolTipShown());
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->windowType(), Qt::ToolTip);
    QVERIFY(balloon->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(balloon->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(balloon->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(balloon->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(layout->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(balloon->layout()->contentsMargins(), QMargins(15, 15, 15, 15));
    // The content layout now sits inside the balloon's own layout, which is what ties its lifetime
    // to the balloon.
    QCOMPARE(layout->parent(), balloon->layout());
    QCOMPARE(balloon->palette().color(QPalette::Window), QColor(255, 255, 225));
    QCOMPARE(balloon->borderSize(), 1);
    QCOMPARE(balloon->borderRadius(), 3);
}

// Points relative to the screen; the expected left edge and top edge are worked out from
// the balloon's size (w x h) in the test.
enum class Left { Centred, ScreenLeft, ScreenRight };
enum class Top { Below, Above, ScreenTop, ScreenBottom };
// Makes the enums known to Qt's meta-type system, through which the data columns and QFETCH pass
// their values. The macro has to stand at namespace scope, and so the enums are declared outside
// the class.
Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(Top)

void tst_HbBalloonToolTip::placement_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("contentSize");
    QTest::addColumn<Left>("left");
    QTest::addColumn<Top>("top");
    QTest::addColumn<bool>("arrowAtBottom");

    const QRect r = screen();
    // The margins of 10 and 15 px on each side add 2 * 25 = 50 to the content's width and height.
    const QSize small(100, 40);   // a balloon of 150 x 90
    QTest::newRow("upper middle") << QPoint(r.center().x(), r.top() + 100) << small << Left::Centred << Top::Below
                                  << false;
    QTest::newRow("near the left edge, upper half")
        << QPoint(r.left() + 10, r.top() + 100) << small << Left::ScreenLeft << Top::Below << false;
    // Half the balloon's width is 75, so the centred position and the screen's left edge are the
    // same here: the last point at which nothing has to be pushed.
    QTest::newRow("centred edge exactly on the left edge")
        << QPoint(r.left() + 75, r.top() + 100) << small << Left::ScreenLeft << Top::Below << false;
    // Centred, the balloon would reach 75 px to the right of a point that is only 10 px from the
    // edge, so it is pushed back to the left.
    QTest::newRow("near the right edge") << QPoint(r.right() - 10, r.top() + 100) << small << Left::ScreenRight
                                         << Top::Below << false;
    QTest::newRow("10 px above the bottom") << QPoint(r.center().x(), r.bottom() - 10) << small << Left::Centred
                                            << Top::Above << true;
    QTest::newRow("lower middle") << QPoint(r.center().x(), r.center().y() + 50) << small << Left::Centred
                                  << Top::Above << true;
    // No room on the preferred side: pushed into the screen, the arrow on that side.
    const QSize tall(100, r.height() - 120);
    // The balloon is 70 px lower than the screen is high. Below the point it would start at 200 +
    // 20 and run 150 px past the bottom, so it moves up and covers the point, while the arrow
    // stays at the top.
    QTest::newRow("too tall below the point") << QPoint(r.center().x(), r.top() + 200) << tall << Left::Centred
                                              << Top::ScreenBottom << false;
    QTest::newRow("too tall above the point") << QPoint(r.center().x(), r.bottom() - 200) << tall << Left::Centred
                                              << Top::ScreenTop << true;
    // Room by the rule, but the 20 px gap below would reach past the bottom.
    QTest::newRow("gap below reaches the bottom")
        << QPoint(r.center().x(), r.top() + r.height() / 2 - 1) << QSize(100, r.height() / 2 - 55) << Left::Centred
        << Top::ScreenBottom << false;
}

void tst_HbBalloonToolTip::placement()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, contentSize);
    QFETCH(Left, left);
    QFETCH(Top, top);
    QFETCH(bool, arrowAtBottom);

    HbBalloonToolTip::showToolTip(point, content(contentSize.width(), contentSize.height()), 0, nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    const QRect r = screen();
    const int w = balloon->width();
    const int h = balloon->height();
    // The expected positions below use the real size, so this shows first that it is the one the
    // rows were worked out for.
    QCOMPARE(QSize(w, h), contentSize + QSize(50, 50));

    int x = 0;
    switch (left) {
    case Left::Centred: x = point.x() - w / 2; break;
    case Left::ScreenLeft: x = r.left(); break;
    // right() is the last pixel column, not the one after it, so this position leaves one column
    // free at the edge.
    case Left::ScreenRight: x = r.right() - w; break;
    }
    int y = 0;
    switch (top) {
    // The gap is 20 px below the point but only 10 px above it.
    case Top::Below: y = point.y() + 20; break;
    case Top::Above: y = point.y() - h - 10; break;
    case Top::ScreenTop: y = r.top(); break;
    // Built from the height, so the balloon ends exactly on the last row. In the row about the
    // gap, with an even screen height H, it would otherwise end at H / 2 - 1 + 20 + H / 2 - 5 = H
    // + 14, which is 14 px too low.
    case Top::ScreenBottom: y = r.top() + r.height() - h; break;
    }
    QCOMPARE(balloon->pos(), QPoint(x, y));
    QCOMPARE(balloon->isArrowAtBottom(), arrowAtBottom);
    // Whatever side was chosen, no part of the balloon may lie outside the screen.
    QVERIFY(r.contains(balloon->geometry()));
}

// The arrow points at the point, but never closer than 30 px to a side of the balloon.
void tst_HbBalloonToolTip::arrowKeepsClearOfTheCorners()
{
    const QRect r = screen();
    // The balloon is pushed to the screen's left edge, so the point is at x = 2 within it, where
    // an arrow would run into the rounded corner.
    HbBalloonToolTip::showToolTip(QPoint(r.left() + 2, r.top() + 100), content(100, 40), 0, nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    // Two clear colours tell the border from the background in the grab.
    balloon->setBackgroundColor(Qt::white);
    balloon->setBorderColor(Qt::red);
    const QImage image = balloon->grab().toImage();
    // The arrow's tip at the top edge, at x = 30, not at the point's x.
    QCOMPARE(image.pixelColor(30, 0), QColor(Qt::red));
    // Beside the arrow the top strip of the window is not painted, so it stays transparent.
    QCOMPARE(image.pixelColor(2, 0).alpha(), 0);
    // Inside the body: the background.
    QCOMPARE(image.pixelColor(balloon->width() / 2, balloon->height() / 2), QColor(Qt::white));
}

// Without style-sheet colours the balloon is drawn in its own palette, not in black.
void tst_HbBalloonToolTip::unstyledBalloonIsReadable()
{
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), 0, nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    QVERIFY(!balloon->backgroundColor().isValid());
    const QImage image = balloon->grab().toImage();
    // At half the height neither the arrow nor a rounded corner is in the way. The border, 1 px
    // wide, runs at x = 10, and x = 12 is already background.
    QCOMPARE(image.pixelColor(12, balloon->height() / 2), QColor(255, 255, 225));
    QCOMPARE(image.pixelColor(10, balloon->height() / 2), QColor(Qt::black));
}

void tst_HbBalloonToolTip::timeout_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("effective");

    QTest::newRow("given") << 3000 << 3000;
    QTest::newRow("0 means 10 s") << 0 << 10000;
    QTest::newRow("negative means 10 s") << -5 << 10000;
}

void tst_HbBalloonToolTip::timeout()
{
    QFETCH(int, timeout);
    QFETCH(int, effective);

    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), timeout, nullptr);
    // The QPointer turns null when the balloon is deleted, which the last check uses. Closing
    // alone does not do that.
    QPointer<HbBalloonToolTip> balloon = HbBalloonToolTip::current();
    // Stops 1 ms short of the end, so a timeout that is too short shows up as well as one that is
    // too long.
    m_clock->advance(effective - 1);
    QVERIFY(HbBalloonToolTip::isToolTipShown());
    m_clock->advance(1);
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    deleteClosed();
    QVERIFY(!balloon);
}

void tst_HbBalloonToolTip::pointerOnItKeepsItOpen()
{
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    // Moved there only after the balloon is shown, because its place is not known earlier. What
    // counts is where the pointer is when the time runs out.
    QCursor::setPos(balloon->geometry().center());
    m_clock->advance(10000);
    QVERIFY(HbBalloonToolTip::isToolTipShown());
    // Once kept open it stays, also after the pointer has left.
    parkPointer();
    // Far longer than any timeout in these tests: once the balloon has been kept open, no timer is
    // left that would close it.
    m_clock->advance(60000);
    QVERIFY(HbBalloonToolTip::isToolTipShown());
}

void tst_HbBalloonToolTip::clickCloses()
{
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), nullptr);
    QPointer<HbBalloonToolTip> balloon = HbBalloonToolTip::current();
    QTest::mouseClick(balloon, Qt::RightButton);
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    deleteClosed();
    QVERIFY(!balloon);
}

void tst_HbBalloonToolTip::secondReplacesFirst()
{
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), nullptr);
    QPointer<HbBalloonToolTip> first = HbBalloonToolTip::current();
    QPointer<QLabel> firstLabel = first->findChild<QLabel *>();
    HbBalloonToolTip::showToolTip(QPoint(300, 100), content(100, 40), nullptr);
    HbBalloonToolTip *second = HbBalloonToolTip::current();
    QVERIFY(second != first);
    // The first balloon is hidden at once but deleted later, so for a while both objects exist.
    QVERIFY(first->isHidden());
    deleteClosed();
    QVERIFY(!first);
    QVERIFY(!firstLabel);
    // The late deletion of the first balloon must not reset the current one, which is the second
    // by now.
    QCOMPARE(HbBalloonToolTip::current(), second);
    QVERIFY(HbBalloonToolTip::isToolTipShown());
}

void tst_HbBalloonToolTip::hide()
{
    // Hiding with no balloon open is allowed and changes nothing.
    HbBalloonToolTip::hideToolTip();
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), nullptr);
    HbBalloonToolTip::hideToolTip();
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
    QVERIFY(!HbBalloonToolTip::current());
    // Moving needs an open balloon; without one the call does nothing and does not bring up a new
    // one.
    HbBalloonToolTip::moveToolTip(QPoint(10, 10));
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
}

void tst_HbBalloonToolTip::moveKeepsTheTimer()
{
    HbBalloonToolTip::showToolTip(QPoint(400, 100), content(100, 40), 5000, nullptr);
    HbBalloonToolTip *balloon = HbBalloonToolTip::current();
    m_clock->advance(3000);
    const QRect r = screen();
    // In the lower half of the screen, while the balloon was shown for a point in the upper part.
    // The move therefore also has to turn the arrow from the top to the bottom.
    const QPoint point(r.center().x(), r.bottom() - 10);
    HbBalloonToolTip::moveToolTip(point);
    // Above the point now, its bottom edge 10 px above it.
    QVERIFY(balloon->isArrowAtBottom());
    QCOMPARE(balloon->y() + balloon->height(), point.y() - 10);
    // 3000 + 2000 is the timeout given at the start. If the move had started the timer again, the
    // balloon would still be open for another 3000 ms.
    m_clock->advance(2000);
    QVERIFY(!HbBalloonToolTip::isToolTipShown());
}

QM_TEST_WIDGETS_MAIN(tst_HbBalloonToolTip)
#include "tst_HbBalloonToolTip.moc"
