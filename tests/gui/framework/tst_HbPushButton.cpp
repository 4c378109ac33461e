// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "gui/framework/HbPushButton.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kActionId = 81;
constexpr int kOtherActionId = 82;
// No test registers this id, so looking it up finds no action.
constexpr int kUnregisteredId = 4711;
// Restricts the log reader to the button's own messages.
const QString kCategory = QStringLiteral("gui.PushButton");
} // namespace

// Tests how a button follows the action bound to its id, and how it holds itself back after a
// click. Time-dependent tests create a manual clock before the button and step it to the exact
// millisecond.
class tst_HbPushButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mirrorsTheAction();
    void actionTextAndToolTipChoices_data();
    void actionTextAndToolTipChoices();
    void noDoubleTriggerWithinReenableTime();
    void heldBackButtonIgnoresActionEnabling();
    void disabledActionStaysDisabledAfterTheHoldBack();
    void unregisteredIdLogsOnceAndRecovers();
    void buttonWithoutActionNeverDisables();
    void rebindingListensToTheNewActionOnly();
    void bindingTheSameIdTwiceConnectsOnce();
    void bindingAnUnregisteredIdStopsListening();
    void hoverSignalsAndHandCursor();

private:
    QAction *registerAction(int id, const QString &text) { return m_actions->add(id, text); }
    // Counts the triggers of kActionId alone; the other action's are not included.
    int triggered() const { return m_actions->triggered(kActionId); }
    // Sends real mouse events, which a disabled button ignores.
    static void click(HbPushButton &button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Lives for one test or data row: created in init(), deleted in cleanup().
    test::RegisteredActions *m_actions = nullptr;
};

void tst_HbPushButton::initTestCase()
{
    // The lowest level is set so that the logger doesn't drop the message that the unregistered-id
    // test reads back.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbPushButton::init()
{
    m_actions = new test::RegisteredActions;
}

void tst_HbPushButton::cleanup()
{
    // The buttons are local to the tests, so they are gone before the registered actions are.
    delete m_actions;
    m_actions = nullptr;
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbPushButton::mirrorsTheAction()
{
    QAction *action = registerAction(kActionId, QStringLiteral("View Dashboard"));
    action->setStatusTip(QStringLiteral("Opens the dashboard"));
    action->setCheckable(true);
    action->setChecked(true);
    // The button needs a shown parent, because isVisible() is false for a child of a hidden
    // window.
    QWidget window;
    HbPushButton button(kActionId, 0, &window);
    window.show();
    QCOMPARE(button.text(), QStringLiteral("View Dashboard"));
    QCOMPARE(button.statusTip(), QStringLiteral("Opens the dashboard"));
    QVERIFY(button.isCheckable());
    QVERIFY(button.isChecked());
    QVERIFY(button.isVisible());

    action->setVisible(false);
    QVERIFY(!button.isVisible());
    action->setVisible(true);
    // A disabled action greys the button out but leaves it visible, unlike a hidden one.
    action->setEnabled(false);
    QVERIFY(button.isVisible());
    QVERIFY(!button.isEnabled());
    action->setEnabled(true);
    action->setText(QStringLiteral("Dashboard"));
    QVERIFY(button.isEnabled());
    QCOMPARE(button.text(), QStringLiteral("Dashboard"));
}

void tst_HbPushButton::actionTextAndToolTipChoices_data()
{
    QTest::addColumn<bool>("useText");
    QTest::addColumn<bool>("useToolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    // By default the text is taken over and the tool tip is not.
    QTest::newRow("defaults") << true << false << QStringLiteral("Refresh") << QString();
    QTest::newRow("tool tip too") << true << true << QStringLiteral("Refresh") << QStringLiteral("Fetch settings");
    // Switching the action's text off clears the text the button already had.
    QTest::newRow("own text") << false << false << QString() << QString();
}

void tst_HbPushButton::actionTextAndToolTipChoices()
{
    QFETCH(bool, useText);
    QFETCH(bool, useToolTip);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    QAction *action = registerAction(kActionId, QStringLiteral("Refresh"));
    action->setToolTip(QStringLiteral("Fetch settings"));
    HbPushButton button(kActionId, 0, nullptr);
    button.setUseActionText(useText);
    button.setUseActionToolTip(useToolTip);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.toolTip(), toolTip);
    // Every change of the action applies the choice again.
    button.setText(QStringLiteral("9.1"));
    // The status tip affects neither text nor tool tip, yet its change makes the button apply its
    // choices again. "9.1" is thus replaced by "Refresh", or by nothing in the "own text" row.
    action->setStatusTip(QStringLiteral("changed"));
    QCOMPARE(button.text(), text);
}

void tst_HbPushButton::noDoubleTriggerWithinReenableTime()
{
    test::ManualClock clock;
    registerAction(kActionId, QStringLiteral("Ignore"));
    // Held back for 500 ms after a click, with the action triggered 1 ms after it.
    HbPushButton button(kActionId, 500, 1, nullptr);
    button.show();

    click(button);
    QVERIFY(!button.isEnabled());
    QVERIFY(!button.isReady());
    // Three further ways to press the button, by mouse, by call and by key; none may add a
    // trigger.
    click(button);
    button.click();
    QTest::keyClick(&button, Qt::Key_Space);
    clock.advance(1);
    QCOMPARE(triggered(), 1);
    // Now at 499 ms, the last millisecond of the hold-back, where one more click must still be
    // ignored.
    clock.advance(498);
    QVERIFY(!button.isEnabled());
    click(button);
    // Completes the 500 ms, counted from the first click; the ignored ones didn't extend it.
    clock.advance(1);
    QVERIFY(button.isEnabled());
    QVERIFY(button.isReady());
    QCOMPARE(triggered(), 1);

    click(button);
    clock.advance(1);
    QCOMPARE(triggered(), 2);
}

void tst_HbPushButton::heldBackButtonIgnoresActionEnabling()
{
    test::ManualClock clock;
    QAction *action = registerAction(kActionId, QStringLiteral("Postpone"));
    HbPushButton button(kActionId, 300, nullptr);
    click(button);
    // Each of these makes the action report a change. The new text passes through at once, but the
    // enabled state must not end the hold-back early.
    action->setEnabled(false);
    action->setEnabled(true);
    action->setText(QStringLiteral("Postpone 5 minutes"));
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.text(), QStringLiteral("Postpone 5 minutes"));
    clock.advance(300);
    QVERIFY(button.isEnabled());
}

void tst_HbPushButton::disabledActionStaysDisabledAfterTheHoldBack()
{
    test::ManualClock clock;
    QAction *action = registerAction(kActionId, QStringLiteral("Postpone"));
    HbPushButton button(kActionId, 300, nullptr);
    click(button);
    action->setEnabled(false);
    clock.advance(300);
    // Ready means only that the hold-back is over; to be enabled, the button also needs an enabled
    // action.
    QVERIFY(!button.isEnabled());
    QVERIFY(button.isReady());
    QCOMPARE(triggered(), 0);   // disabled before its trigger delay ran out
}

void tst_HbPushButton::unregisteredIdLogsOnceAndRecovers()
{
    test::ManualClock clock;
    // Created before the button, so that the message logged during construction counts as new.
    const test::LogReader log;
    HbPushButton button(kUnregisteredId, 200, nullptr);
    button.setText(QStringLiteral("Start"));
    QCOMPARE(log.newMessages(kCategory), QStringList{QStringLiteral("Invalid action id. 4711")});
    QCOMPARE(button.text(), QStringLiteral("Start"));
    // The hold-back works without a registered action too, and the button comes back after its 200
    // ms.
    click(button);
    QVERIFY(!button.isEnabled());
    clock.advance(200);
    QVERIFY(button.isEnabled());
    // Still one message in total: neither the click nor the re-enabling logged the id again.
    QCOMPARE(log.newMessages(kCategory).size(), 1);
}

void tst_HbPushButton::buttonWithoutActionNeverDisables()
{
    test::ManualClock clock;
    // With no id bound there is nothing to protect from a double trigger, so both clicks go
    // through.
    HbPushButton button(nullptr);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    click(button);
    click(button);
    QVERIFY(button.isEnabled());
    QCOMPARE(clicked.count(), 2);
}

void tst_HbPushButton::rebindingListensToTheNewActionOnly()
{
    QAction *first = registerAction(kActionId, QStringLiteral("First"));
    QAction *second = registerAction(kOtherActionId, QStringLiteral("Second"));
    HbPushButton button(kActionId, 0, nullptr);
    button.setActionId(kOtherActionId);
    QCOMPARE(button.text(), QStringLiteral("Second"));
    // The first action is still registered and still reports changes, but the button no longer
    // follows it.
    first->setText(QStringLiteral("First again"));
    QCOMPARE(button.text(), QStringLiteral("Second"));
    second->setText(QStringLiteral("Second again"));
    QCOMPARE(button.text(), QStringLiteral("Second again"));
}

void tst_HbPushButton::bindingTheSameIdTwiceConnectsOnce()
{
    QAction *action = registerAction(kActionId, QStringLiteral("Once"));
    HbPushButton button(kActionId, 0, nullptr);
    // Binding again must leave the button connected to the action, which the first disconnect
    // below confirms by returning true.
    button.setActionId(kActionId);
    // Each disconnect removes one connection: a second one finds none.
    QVERIFY(disconnect(action, &QAction::changed, &button, &HbPushButton::onActionChanged));
    QVERIFY(!disconnect(action, &QAction::changed, &button, &HbPushButton::onActionChanged));
}

void tst_HbPushButton::bindingAnUnregisteredIdStopsListening()
{
    QAction *action = registerAction(kActionId, QStringLiteral("Old"));
    HbPushButton button(kActionId, 0, nullptr);
    button.setActionId(kUnregisteredId);
    action->setText(QStringLiteral("New"));
    // The failed binding drops the old connection but keeps the text last taken from the old
    // action.
    QCOMPARE(button.text(), QStringLiteral("Old"));
}

void tst_HbPushButton::hoverSignalsAndHandCursor()
{
    QWidget window;   // a window keeps its own cursor flag; a child shows the parent's
    HbPushButton button(&window);
    QSignalSpy entered(&button, &HbPushButton::entered);
    QSignalSpy left(&button, &HbPushButton::left);
    const QPointF at(2, 2);
    // Enter and leave events are sent by hand, so the real pointer's position plays no part.
    // sendEvent() doesn't take ownership, which allows each event to be sent twice.
    QEnterEvent enter(at, at, at);
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(&button, &enter);
    // The attribute tells whether the button has a cursor of its own; cursor() can't, as it falls
    // back to the parent's.
    QVERIFY(!button.testAttribute(Qt::WA_SetCursor));
    QApplication::sendEvent(&button, &leave);
    button.setHandCursor(true);
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QApplication::sendEvent(&button, &leave);
    QVERIFY(!button.testAttribute(Qt::WA_SetCursor));
    // The signals are emitted with the hand cursor off as well as on, once for each of the two
    // passes.
    QCOMPARE(entered.count(), 2);
    QCOMPARE(left.count(), 2);
}

QM_TEST_WIDGETS_MAIN(tst_HbPushButton)
#include "tst_HbPushButton.moc"
