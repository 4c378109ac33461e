// SPDX-License-Identifier: MIT
// The sit-stand prompts on a fake desk (offscreen screens of every type): sizes by desk and
// screen, the hotkey text, Escape and the auto-close, the maximise button, and the looks
// the desk helper's signals set.
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"

#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/Screens.h"
#include "common/TemporaryProfile.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbLabelText.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"
#include "rvt/gui/widget/Label.h"
#include "rvt/gui/widget/Statistics.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using rvt::gui::dialog::Taking;
using rvt::gui::dialog::WarningTaking;
using rvt::gui::utility::DeskHelper_;
using State = HbWidgetChangeDeskPositionState;

// Puts the large prompt and the warning pop-up on one fake desk and one manual clock, with the
// desk helper and the state machine as the parts they share. A test builds its prompts, then
// presses keys and buttons or emits the helper's signals itself, and reads back looks, visibility
// and the commands the desk received. Machine and helper are singletons that outlast a test, so
// init() puts the machine back to a fixed sitting state and cleanup() lets running timers end
// before the clock goes. promptOverdue() and startAutoClose() set up the two situations in which
// closing a prompt has different outcomes.
class tst_SitStandPrompts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takingSize_data();
    void takingSize();
    void hotkeyText_data();
    void hotkeyText();
    void escapeClosesOnce();
    void escapeDuringAutoClose();
    void maximiseHandsOver();
    void maximiseDuringAutoClose();
    void actionLooks_data();
    void actionLooks();
    void actionLooksGuarded();
    void destinationReached();
    void warningAnimation();
    void noneManualUnguarded();

private:
    void promptOverdue();
    void startAutoClose();

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    // Not owned: both point to singletons fetched once in initTestCase().
    state::SitStandMachine_ *m_machine = nullptr;
    DeskHelper_ *m_helper = nullptr;
};

void tst_SitStandPrompts::initTestCase()
{
    m_machine = state::SitStandMachine_::instance();
    m_machine->initialize();
    m_helper = DeskHelper_::instance();
}

void tst_SitStandPrompts::init()
{
    // The clock comes before the desk, so that whatever is timed from here on runs on manual time.
    m_clock = std::make_unique<test::ManualClock>();
    m_desk = std::make_unique<test::FakeDeskOnController>();
    HbDataStore_ *store = HbDataStore_::instance();
    // Settings stay in the store between tests; without this the last row of hotkeyText() would
    // decide the hotkey for the tests after it.
    store->setSetting(HbSetting::HOTKEY_ENABLED, false);
    store->setSetting(HbSetting::SCREEN_EFFECT_SITSTAND, 0);
    // Disabled while its values are set. Tests that need a running machine enable it through
    // promptOverdue().
    m_machine->setEnabled(false);
    m_machine->setCurrentStateId(HbSitStandState::SITTING);
    m_machine->setOverdue(false);
    m_machine->setAlertsCount(0);
    // No alerts so far and a maximum of 1 leave one postpone, which escapeClosesOnce() relies on.
    m_machine->setMaximumPostpones(1);
    m_machine->setDeskPosition(HbSitStandDeskPosition::SITTING);
}

void tst_SitStandPrompts::cleanup()
{
    m_machine->setEnabled(false);
    m_desk.reset();
    // Longer than the one-second auto-close, so one that a test left running, as in
    // actionLooksGuarded(), ends here and not in the next test.
    m_clock->advance(2000);
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// A warning prompt that is overdue with a postpone left: closing it unchanged postpones once.
void tst_SitStandPrompts::promptOverdue()
{
    m_machine->setEnabled(true);
    m_machine->setCurrentStateId(HbSitStandState::TAKING);
    m_machine->setOverdue(true);
    m_machine->setAlertsCount(0);
    // Comes last, so that the helper sets itself up on a machine that is already overdue.
    m_helper->initialShowSetup();
}

// The desk arrives where the helper sent it: its auto-close runs for a second.
void tst_SitStandPrompts::startAutoClose()
{
    // init() leaves the desk position at SITTING, so the action sends the desk up and
    // arriveStanding() is the matching arrival.
    m_helper->takeSitStandAction();
    m_desk->desk->arriveStanding();
    QVERIFY(m_helper->isAutoCloseActive());
}

// The width follows the desk, 680 manual and 886 gadget, until the screen is small: there both get
// 600 and the button shrinks from 248 to 200.
void tst_SitStandPrompts::takingSize_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("statistics");
    QTest::newRow("manual desk") << "Large" << true << QSize(680, 550) << 248 << true;
    QTest::newRow("gadget desk") << "Large" << false << QSize(886, 550) << 248 << true;
    // Same figures as on the large landscape screen: portrait alone does not shrink the prompt.
    QTest::newRow("portrait, gadget desk") << "LowTall" << false << QSize(886, 550) << 248 << true;
    // The one row without statistics; the manual desk keeps them at the same size.
    QTest::newRow("small portrait, gadget desk") << "SmallTall" << false << QSize(600, 550) << 200 << false;
    QTest::newRow("small portrait, manual desk") << "SmallTall" << true << QSize(600, 550) << 200 << true;
}

void tst_SitStandPrompts::takingSize()
{
    QFETCH(QString, screen);
    QFETCH(bool, manual);
    QFETCH(QSize, size);
    QFETCH(int, button);
    QFETCH(bool, statistics);
    m_desk->setManual(manual);
    Taking taking;
    QVERIFY(test::screenNamed(screen));
    taking.setTargetScreen(test::screenNamed(screen));
    // Called by hand because the prompt is never shown in this test.
    taking.adjustToScreen();
    QCOMPARE(taking.size(), size);
    // Size, minimum and maximum being equal means that the user cannot resize the prompt.
    QCOMPARE(taking.minimumSize(), size);
    QCOMPARE(taking.maximumSize(), size);
    QCOMPARE(taking.positionButton()->size(), QSize(button, button));
    // Asks isHidden() because a child of a window that was never shown is not visible in any row.
    QCOMPARE(!taking.statistics()->isHidden(), statistics);
}

// The large prompt names the space bar in every row and puts the hotkey before it when enabled.
// The pop-up names the hotkey alone, so with the hotkey off it has nothing to say.
void tst_SitStandPrompts::hotkeyText_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("taking");
    QTest::addColumn<QString>("warning");
    QTest::newRow("enabled") << true << "F8" << "F8 (or Spacebar)" << "F8";
    QTest::newRow("enabled, combination") << true << "Ctrl+Alt+S" << "Ctrl+Alt+S (or Spacebar)" << "Ctrl+Alt+S";
    QTest::newRow("disabled") << false << "F8" << "Spacebar" << "";
}

void tst_SitStandPrompts::hotkeyText()
{
    QFETCH(bool, enabled);
    QFETCH(QString, hotkey);
    QFETCH(QString, taking);
    QFETCH(QString, warning);
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY_ENABLED, enabled);
    HbDataStore_::instance()->setSetting(HbSetting::HOTKEY, hotkey);
    Taking big;
    QCOMPARE(big.hotkeyLabel()->text(), taking);
    QCOMPARE(big.hotkeyLabel()->objectName(), QStringLiteral("Hotkey"));
    WarningTaking small;
    // The pop-up fills its label on show, unlike the large prompt, whose text is there after
    // construction.
    QVERIFY(small.hotkeyLabel()->text().isEmpty());
    small.show();
    QCOMPARE(small.hotkeyLabel()->text(), warning);
}

void tst_SitStandPrompts::escapeClosesOnce()
{
    promptOverdue();
    Taking taking;
    taking.show();
    QVERIFY(taking.isVisible());
    // The spies start after show(), so they count only what Escape brings about.
    QSignalSpy postponed(m_machine, &state::SitStandMachine_::postponed);
    QSignalSpy ignored(m_machine, &state::SitStandMachine_::ignored);
    QTest::keyClick(&taking, Qt::Key_Escape);
    QVERIFY(!taking.isVisible());
    // Both the helper and the dialog's base react to Escape; the outcome is recorded once.
    QCOMPARE(postponed.count(), 1);
    // With 0 of 1 postpones used, closing counts as a postpone; an ignore would mean that none was
    // left.
    QCOMPARE(ignored.count(), 0);
}

// While the auto-close runs, Escape neither closes the prompt nor records an outcome. The clock
// stands still during the key press, so the auto-close cannot run out in between.
void tst_SitStandPrompts::escapeDuringAutoClose()
{
    promptOverdue();
    Taking taking;
    taking.show();
    startAutoClose();
    QSignalSpy postponed(m_machine, &state::SitStandMachine_::postponed);
    QTest::keyClick(&taking, Qt::Key_Escape);
    QVERIFY(taking.isVisible());
    QCOMPARE(postponed.count(), 0);
    // The full second of the auto-close.
    m_clock->advance(1000);
    QVERIFY(!m_helper->isAutoCloseActive());
}

void tst_SitStandPrompts::maximiseHandsOver()
{
    // The desk runs: the switch stops it, and the prompt goes away to make room for the other.
    m_helper->takeSitStandAction();
    QVERIFY(m_desk->desk->commands.contains(QStringLiteral("moveToStanding")));
    Taking taking;
    taking.show();
    taking.onTitleBarButtonMaximizeClicked();
    QVERIFY(!taking.isVisible());
    // Blocked signals keep the outgoing prompt from reporting anything more to its listeners once
    // it has handed over.
    QVERIFY(taking.signalsBlocked());
    QCOMPARE(m_desk->desk->commands.last(), QStringLiteral("stop"));

    WarningTaking warning;
    warning.show();
    m_clock->advance(10);
    QVERIFY(warning.isVisible());
    m_desk->desk->setAction(desk::HbSitStandAction::PAUSE);   // the desk runs
    // The large prompt's "stop" is still in the list and would satisfy the check below without the
    // pop-up doing anything.
    m_desk->desk->commands.clear();
    warning.onTitleBarButtonMaximizeClicked();
    QVERIFY(!warning.isVisible());
    QVERIFY(warning.signalsBlocked());
    QCOMPARE(m_desk->desk->commands.last(), QStringLiteral("stop"));
}

void tst_SitStandPrompts::maximiseDuringAutoClose()
{
    Taking taking;
    WarningTaking warning;
    taking.show();
    warning.show();
    m_clock->advance(10);   // a pop-up moved to the screen under the cursor shows again there
    QVERIFY(warning.isVisible());
    startAutoClose();
    QVERIFY(warning.isVisible());
    // startAutoClose() has sent the desk a move of its own, which would spoil the check for an
    // empty list.
    m_desk->desk->commands.clear();
    taking.onTitleBarButtonMaximizeClicked();
    warning.onTitleBarButtonMaximizeClicked();
    QVERIFY(taking.isVisible());
    QVERIFY(warning.isVisible());
    QVERIFY(m_desk->desk->commands.isEmpty());
}

// Signals are given by name so that one test body can emit any of them. "Move" stands for both
// directions; "Stop" is enabled only while there is a move to stop.
void tst_SitStandPrompts::actionLooks_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("moveStop");
    QTest::addColumn<bool>("moveStopEnabled");
    QTest::newRow("to sitting") << QByteArray("sitStandActionToSitting") << int(State::FLASHING_SITTING)
                                << "Click to sit" << "Move" << true;
    QTest::newRow("to standing") << QByteArray("sitStandActionToStanding") << int(State::FLASHING_STANDING)
                                 << "Click to stand" << "Move" << true;
    QTest::newRow("pause") << QByteArray("sitStandActionPause") << int(State::DESK_MOVING) << "Click to stop"
                           << "Stop" << true;
    QTest::newRow("none") << QByteArray("sitStandActionNone") << int(State::DESK_MOVING_DISABLED) << ""
                          << "Stop" << false;
}

void tst_SitStandPrompts::actionLooks()
{
    QFETCH(QByteArray, signal);
    QFETCH(int, state);
    QFETCH(QString, toolTip);
    QFETCH(QString, moveStop);
    QFETCH(bool, moveStopEnabled);
    Taking taking;
    WarningTaking warning;
    // Invoked by name, so a misspelt signal fails here and does not pass as an unchanged look.
    QVERIFY(QMetaObject::invokeMethod(m_helper, signal.constData()));
    QCOMPARE(int(taking.positionButton()->state()), state);
    QCOMPARE(int(warning.positionButton()->state()), state);
    QCOMPARE(taking.moveStopButton()->text(), moveStop);
    QCOMPARE(taking.moveStopButton()->isEnabled(), moveStopEnabled);
    QCOMPARE(warning.positionButton()->toolTip(), toolTip);
    // The row "none" fixes an empty tooltip for the pop-up only.
    if (!toolTip.isEmpty())
        QCOMPARE(taking.positionButton()->toolTip(), toolTip);
}

void tst_SitStandPrompts::actionLooksGuarded()
{
    Taking taking;
    WarningTaking warning;
    startAutoClose();
    // Read after the arrival, because arriving changes the looks too; the three signals below must
    // leave this later look alone.
    const auto takingBefore = taking.positionButton()->state();
    const auto warningBefore = warning.positionButton()->state();
    emit m_helper->sitStandActionToSitting();
    emit m_helper->sitStandActionPause();
    emit m_helper->sitStandActionNone();
    QCOMPARE(taking.positionButton()->state(), takingBefore);
    QCOMPARE(warning.positionButton()->state(), warningBefore);
    // sitStandActionNone disables this button outside the auto-close, as actionLooks() shows, so
    // an enabled button means the signal was held off.
    QVERIFY(taking.moveStopButton()->isEnabled());
}

// Arrival ends the move animation and turns the close button from "Ignore" to "Done", since there
// is no longer anything to ignore.
void tst_SitStandPrompts::destinationReached()
{
    Taking taking;
    QCOMPARE(taking.closeButton()->text(), QStringLiteral("Ignore"));
    emit m_helper->deskMovedUpward();
    QVERIFY(taking.animation()->isShowing());
    QCOMPARE(taking.animation()->animationId(), 0);
    emit m_helper->standing();
    QVERIFY(!taking.animation()->isShowing());
    QCOMPARE(taking.positionButton()->state(), State::FINISHED_DESK_MOVE);
    QCOMPARE(taking.closeButton()->text(), QStringLiteral("Done"));
    emit m_helper->collisionDetected(desk::HbCollision::GOING_DOWN);
    QCOMPARE(taking.animation()->animationId(), 3);
    emit m_helper->collisionDetected(desk::HbCollision::GOING_UP);
    QCOMPARE(taking.animation()->animationId(), 3);   // a collision on show stays
}

// The pop-up shows its animation only for a moving desk: id 1 downward here, where the large
// prompt has 0 for upward. Both a stop and closing the pop-up hide it, so the second move is there
// to give the close something to hide.
void tst_SitStandPrompts::warningAnimation()
{
    WarningTaking warning;
    warning.show();
    QVERIFY(warning.animation()->isHidden());
    emit m_helper->deskMovedDownward();
    QVERIFY(!warning.animation()->isHidden());
    QCOMPARE(warning.animation()->animationId(), 1);
    emit m_helper->deskStopped();
    QVERIFY(warning.animation()->isHidden());
    emit m_helper->deskMovedUpward();
    QVERIFY(!warning.animation()->isHidden());
    warning.closeClickedEvent();
    QVERIFY(warning.animation()->isHidden());
}

// The counterpart of actionLooksGuarded(): this signal gets through during the auto-close. The
// desk has just arrived standing, so the pop-up offers the way back, to sit.
void tst_SitStandPrompts::noneManualUnguarded()
{
    WarningTaking warning;
    startAutoClose();
    emit m_helper->sitStandActionNoneManual();
    QCOMPARE(warning.positionButton()->state(), State::FLASHING_SITTING);
    QCOMPARE(warning.positionButton()->toolTip(), QStringLiteral("Click to sit"));
}

QM_TEST_WIDGETS_MAIN(tst_SitStandPrompts)
#include "tst_SitStandPrompts.moc"
