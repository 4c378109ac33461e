// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbClickableLabel.h"
#include "gui/framework/HbClickableLabelState.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
using State = HbClickableLabelState;

qreal opacity(const HbClickableLabel &label)
{
    return qobject_cast<QGraphicsOpacityEffect *>(label.graphicsEffect())->opacity();
}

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

void release(HbClickableLabel &label, Qt::MouseButton button)
{
    const QPointF inside(1, 1);
    QMouseEvent event(QEvent::MouseButtonRelease, inside, label.mapToGlobal(inside), button, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&label, &event);
}
} // namespace

class tst_HbClickableLabel : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void construction();
    void states_data();
    void states();
    void unknownStateOnlyStored();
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
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);

    leave(label);
    QCOMPARE(left.count(), 1);
    QCOMPARE(opacity(label), resting);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_HbClickableLabel::unknownStateOnlyStored()
{
    HbClickableLabel label;
    label.setState(State::SELECTED);
    label.setState(7);
    QCOMPARE(label.state(), 7);
    QCOMPARE(opacity(label), 1.0);
    // SELECTED made it unclickable, and 7 does not change that.
    QSignalSpy clicked(&label, &HbClickableLabel::clicked);
    release(label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
}

QM_TEST_WIDGETS_MAIN(tst_HbClickableLabel)
#include "tst_HbClickableLabel.moc"
