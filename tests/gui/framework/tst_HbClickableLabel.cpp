// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbClickableLabel.h"
#include "gui/framework/HbClickableLabelState.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
using State = HbClickableLabelState;

// Reads the opacity from the label's graphics effect. The effect must be a QGraphicsOpacityEffect,
// as construction() checks: for another kind the cast gives null and the call crashes.
qreal opacity(const HbClickableLabel &label)
{
    return qobject_cast<QGraphicsOpacityEffect *>(label.graphicsEffect())->opacity();
}

// Sends the event straight to the label, which has handled it by the time this returns. The result
// does not depend on where the real cursor is.
void enter(HbClickableLabel &label)
{
    const QPointF inside(1, 1);
    QEnterEvent event(inside, inside, label.mapToGlobal(inside));
    QApplication::sendEvent(&label, &event);
}

void leave(HbClickableLabel &label)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&label, &event);
}

// Sends a release with no press before it, so the label has to react to the release alone. The
// second button argument is empty because no button is still held down after it.
void release(HbClickableLabel &label, Qt::MouseButton button)
{
    const QPointF inside(1, 1);
    QMouseEvent event(QEvent::MouseButtonRelease, inside, label.mapToGlobal(inside), button, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&label, &event);
}
} // namespace

// Drives HbClickableLabel with hand-made pointer events and checks what each state does to
// opacity, cursor and signals. The last test grabs a whole window, to see that the opacity effect
// also paints at the right place inside nested widgets.
class tst_HbClickableLabel : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void construction();
    void states_data();
    void states();
    void unknownStateOnlyStored();
    void everyStateIsPainted_data();
    void everyStateIsPainted();
};

void tst_HbClickableLabel::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbClickableLabel::construction()
{
    HbClickableLabel label;
    QCOMPARE(label.state(), int(State::ENABLED));
    QVERIFY(label.hasMouseTracking());
    QVERIFY(qobject_cast<QGraphicsOpacityEffect *>(label.graphicsEffect()));
    QCOMPARE(opacity(label), 0.5);
}

// Per state: the opacity at rest, while hovered and after leaving, and whether the pointer
// and a left click get through.
void tst_HbClickableLabel::states_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<qreal>("resting");
    QTest::addColumn<qreal>("hovered");
    QTest::addColumn<bool>("responsive");

    QTest::newRow("DISABLED") << int(State::DISABLED) << 0.15 << 0.15 << false;
    QTest::newRow("ENABLED") << int(State::ENABLED) << 0.5 << 0.8 << true;
    // SELECTED ignores the pointer just as DISABLED does; what sets them apart is the opacity.
    QTest::newRow("SELECTED") << int(State::SELECTED) << 1.0 << 1.0 << false;
}

void tst_HbClickableLabel::states()
{
    QFETCH(int, state);
    QFETCH(qreal, resting);
    QFETCH(qreal, hovered);
    QFETCH(bool, responsive);

    HbClickableLabel label;
    label.setState(state);
    // The spies start after setState(), so they count what the pointer events cause and nothing
    // from the setup.
    QSignalSpy entered(&label, &HbClickableLabel::enter);
    QSignalSpy left(&label, &HbClickableLabel::leave);
    QSignalSpy clicked(&label, &HbClickableLabel::clicked);
    QCOMPARE(opacity(label), resting);

    enter(label);
    QCOMPARE(opacity(label), hovered);
    QCOMPARE(entered.count(), responsive ? 1 : 0);
    QCOMPARE(label.cursor().shape(), responsive ? Qt::PointingHandCursor : Qt::ArrowCursor);

    release(label, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    release(label, Qt::LeftButton);
    QCOMPARE(clicked.count(), responsive ? 1 : 0);
    // The click itself puts the arrow back, although the pointer has not left the label.
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);

    leave(label);
    // Unlike enter(), leave() is emitted in each state, so the count does not depend on the row.
    QCOMPARE(left.count(), 1);
    QCOMPARE(opacity(label), resting);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_HbClickableLabel::unknownStateOnlyStored()
{
    HbClickableLabel label;
    // SELECTED first, because its opacity of 1.0 differs from the 0.5 of a new label: a reset to
    // the default would show.
    label.setState(State::SELECTED);
    label.setState(7);
    QCOMPARE(label.state(), 7);
    QCOMPARE(opacity(label), 1.0);
    // SELECTED made it unclickable, and 7 does not change that.
    QSignalSpy clicked(&label, &HbClickableLabel::clicked);
    release(label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
}

void tst_HbClickableLabel::everyStateIsPainted_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("alpha");   // of the blue over the white window

    // 0.15 * 255 = 38.25, rounded to 38.
    QTest::newRow("DISABLED") << int(State::DISABLED) << 38;
    // 0.5 * 255 = 127.5, rounded to 128; the check allows 2 either way.
    QTest::newRow("ENABLED") << int(State::ENABLED) << 128;
    QTest::newRow("SELECTED") << int(State::SELECTED) << 255;
}

// The label shows at its place in its window with its state's opacity.
void tst_HbClickableLabel::everyStateIsPainted()
{
    QFETCH(int, state);
    QFETCH(int, alpha);

    QWidget window;
    // Blue over white keeps the blue channel at 255 while red falls by the label's alpha. For
    // alpha 38 the red left is 255 - 38 = 217.
    window.setStyleSheet(QStringLiteral("QWidget { background: white; } HbClickableLabel { background: blue; }"));
    window.resize(300, 200);
    // Inside a card with a drop shadow, away from the window's corner.
    auto *outer = new QWidget(&window);
    outer->setGeometry(40, 30, 240, 160);
    outer->setGraphicsEffect(new QGraphicsDropShadowEffect);
    auto *inner = new QWidget(outer);
    inner->setGeometry(20, 20, 200, 120);
    auto *label = new HbClickableLabel(inner);
    label->setGeometry(40, 50, 60, 30);
    label->setState(state);
    window.show();
    const QImage image = window.grab().toImage();
    // The middle of the label in window coordinates: the offsets of outer, inner and label add up
    // to (100, 100), and half its size is (30, 15), which gives (130, 115).
    const QColor shown = image.pixelColor(40 + 20 + 40 + 30, 30 + 20 + 50 + 15);
    QVERIFY2(qAbs(shown.blue() - 255) <= 1 && qAbs((255 - shown.red()) - alpha) <= 2,
             qPrintable(shown.name()));
    // This point lies above outer, which begins at y = 30. A 60 x 30 label painted at the window's
    // corner by mistake would cover it.
    QCOMPARE(image.pixelColor(50, 20), QColor(Qt::white));
}

QM_TEST_WIDGETS_MAIN(tst_HbClickableLabel)
#include "tst_HbClickableLabel.moc"
