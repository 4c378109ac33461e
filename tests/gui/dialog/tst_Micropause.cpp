// SPDX-License-Identifier: MIT
#include "HbState/HbBreakState.h"
#include "HbState/HbBreakTimer.h"
#include "common/ManualClock.h"
#include "common/PulseDriver.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "gui/dialog/Micropause.h"
#include "gui/framework/HbScreenBlackout.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/widget/Tips.h"
#include "state/MachineMicropause.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <memory>

using state::MachineMicropause_;

// Tests the micro-break dialog against a real break machine that is fed pulses by hand, a scripted
// input recorder and a clock that moves only when told. For each test row init builds fresh
// fixtures, startMachine enables the machine and takes it to INTERVAL, and workUntil pulses on to
// the state the test needs. The dialog does not have to follow the machine into a look here: the
// test calls showWarning, showTaking or showInsisting itself. Requested sounds land in one spy, so
// beep counts run from the start of the row.
class tst_Micropause : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void ignoreFollowsTheMachine_data();
    void ignoreFollowsTheMachine();
    void looks();
    void progressFollowsThePulses();
    void heldButtonBeepsOnce();
    void heldKeyBeepsOnce();
    void inputOutsideInsistingOnlyMarksUse();
    void alertStaysOnAfterTheLastLoop();
    void blackout_data();
    void blackout();
    void closeButtonIgnoresLater();

private:
    // The machine enabled, past its first pulse, in INTERVAL.
    void startMachine(int enforcement);
    void workUntil(int state);
    int beeps() const;
    // Takes the first QVariantAnimation in the dialog's object tree, so it relies on the alert
    // animation being the first one found there.
    QVariantAnimation *animation(const gui::dialog::Micropause &dialog) const
    {
        return dialog.findChild<QVariantAnimation *>();
    }

    // Members are destroyed in reverse order of declaration, so the clock, declared first,
    // outlives the rest even without cleanup.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    std::unique_ptr<MachineMicropause_> m_machine;
    std::unique_ptr<test::PulseDriver> m_driver;
    std::unique_ptr<QSignalSpy> m_sounds;
};

void tst_Micropause::initTestCase()
{
    // Qt Test runs no test function when initTestCase fails, so the tests use the recorder pointer
    // without checking it again.
    QVERIFY(test::scriptedRecorder());
}

void tst_Micropause::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_actions = std::make_unique<test::RegisteredActions>();
    // Registered before a dialog exists, because the tests look the action up by id and count its
    // triggers through m_actions.
    m_actions->add(HbAction::DOVETREL_MICROPAUSE_IGNORE, QStringLiteral("Ignore"));
    m_machine = std::make_unique<MachineMicropause_>();
    m_machine->initialize();
    // A spy records from its construction on, so sounds requested while the machine was being
    // initialized are not counted.
    m_sounds = std::make_unique<QSignalSpy>(HbSoundManager_::instance(), &HbSoundManager_::effectRequested);
    // The data store outlives each row, so the effect a blackout row has stored must be put back
    // here.
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_MICROPAUSE, int(HbScreenBlackoutEffect::NONE));
}

// Runs after failed rows too. The driver was given a bare pointer to the machine and so goes
// before it; actions and clock go last.
void tst_Micropause::cleanup()
{
    m_sounds.reset();
    m_driver.reset();
    m_machine.reset();
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// A failing check in this helper returns from the helper only: the failure is recorded, but the
// calling test runs on.
void tst_Micropause::startMachine(int enforcement)
{
    // Enforcement and warning level are in place before the machine is enabled, so the first pulse
    // already meets the level under test.
    m_machine->setEnforcement(enforcement);
    m_machine->applyWarningLevel();
    m_machine->setEnabled(true);
    m_driver = std::make_unique<test::PulseDriver>(m_machine.get());
    m_driver->pulse();
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INTERVAL));
}

void tst_Micropause::workUntil(int state)
{
    // A result of 0 or less means the state was not reached by pulsing and fails the test.
    QVERIFY(m_driver->pulseUntilState(state, 2000, true) > 0);
}

// Counts the spied requests whose first argument is the insisting sound; other effects are
// skipped. The spy is not emptied during a test, so this is a running total and the tests compare
// it with 1, 2, 3.
int tst_Micropause::beeps() const
{
    int count = 0;
    for (const QList<QVariant> &arguments : std::as_const(*m_sounds))
        count += arguments.first().toInt() == HbSoundEffect::RESTBREAK_INSIST_ACTIVITY ? 1 : 0;
    return count;
}

void tst_Micropause::construction()
{
    startMachine(HbBreakEnforcement::LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogMicropause"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Micro-break"));
    QCOMPARE(dialog.width(), 320);
    // No look has been chosen yet, so the content is still hidden after construction.
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("BreakContent"))->isHidden());
    auto *ignore = dialog.findChild<QPushButton *>(QStringLiteral("ButtonIgnore"));
    QVERIFY(ignore);
    QCOMPARE(animation(dialog)->duration(), 300);
    // The value is 0 up to 30 % of the 300 ms, that is 90 ms, and 1 from 30.1 % to the end. The
    // two keys 0.001 apart turn the interpolation into a step.
    const QVariantAnimation::KeyValues keys = animation(dialog)->keyValues();
    QCOMPARE(keys.size(), 4);
    QCOMPARE(keys.at(0), (QVariantAnimation::KeyValue{0.0, 0}));
    QCOMPARE(keys.at(1), (QVariantAnimation::KeyValue{0.3, 0}));
    QCOMPARE(keys.at(2), (QVariantAnimation::KeyValue{0.301, 1}));
    QCOMPARE(keys.at(3), (QVariantAnimation::KeyValue{1.0, 1}));
}

void tst_Micropause::ignoreFollowsTheMachine_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("canIgnore");

    QTest::newRow("low") << int(HbBreakEnforcement::LOW) << true;
    QTest::newRow("high: no ignores") << int(HbBreakEnforcement::HIGH) << false;
}

// The machine's answer, the registered action and the close button must agree: all allow ignoring
// at LOW and none does at HIGH.
void tst_Micropause::ignoreFollowsTheMachine()
{
    QFETCH(int, enforcement);
    QFETCH(bool, canIgnore);

    startMachine(enforcement);
    workUntil(HbBreakState::WARNING);
    QCOMPARE(m_machine->canIgnore(), canIgnore);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    QAction *action = actionById(HbAction::DOVETREL_MICROPAUSE_IGNORE);
    QCOMPARE(action->isEnabled(), canIgnore);
    QCOMPARE(action->isVisible(), canIgnore);
    QWidget *close = dialog.findChild<QWidget *>(QStringLiteral("windowsos-close"));
    QVERIFY(close);
    // isVisible is true only when the ancestors are shown as well, so the close button can be
    // judged only after a look has shown the dialog.
    dialog.showWarning();
    QCOMPARE(close->isVisible(), canIgnore);
    dialog.showTaking();
    QCOMPARE(close->isVisible(), canIgnore);
    dialog.showInsisting();
    // Expected in both rows: while insisting the close button is gone even where the machine
    // allows ignoring.
    QVERIFY(!close->isVisible());
}

// Goes through the three looks on one dialog, so each look must also undo what the one before it
// left.
void tst_Micropause::looks()
{
    startMachine(HbBreakEnforcement::LOW);
    workUntil(HbBreakState::WARNING);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    auto *tips = dialog.findChild<gui::widget::Tips *>();
    QWidget *buttonBox = dialog.findChild<QWidget *>(QStringLiteral("ButtonBox"));

    dialog.showWarning();
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("warning"));
    QVERIFY(dialog.isVisible());
    QVERIFY(tips->isHidden());
    QVERIFY(buttonBox->isHidden());
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Progress"))->isVisible());
    QCOMPARE(dialog.stickyEdgePolicy(), HbDialogStickyEdgePolicy::ENABLE);

    // Set by hand to prove that the next look resets it. The comparison is with a bool variant, so
    // merely removing the property would not pass.
    dialog.setProperty("alert", true);
    dialog.showTaking();
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("taking"));
    QCOMPARE(dialog.property("alert"), QVariant(false));
    QVERIFY(tips->isVisible());
    QVERIFY(buttonBox->isVisible());
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("LabelTimer"))->isVisible());

    dialog.showInsisting();
    QCOMPARE(dialog.property("state").toString(), QStringLiteral("insisting"));
    // The insisting look is centred, and with geometry saving off that centred place is not stored
    // as the dialog's position.
    QVERIFY(!dialog.isGeometrySaveEnabled());
    QCOMPARE(dialog.positionPolicy(), HbDialogPositionPolicy::CENTER);
    QVERIFY(buttonBox->isVisible());
}

// The front bar mirrors the machine's IDLE timer and the back bar its ACTIVITY timer, both range
// and value.
void tst_Micropause::progressFollowsThePulses()
{
    startMachine(HbBreakEnforcement::LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    auto *front = dialog.findChild<QProgressBar *>(QStringLiteral("Front"));
    auto *back = dialog.findChild<QProgressBar *>(QStringLiteral("Back"));
    workUntil(HbBreakState::WARNING);
    dialog.showWarning();
    m_driver->pulses(50);   // two seconds of pause at 25 pulses a second
    QCOMPARE(front->maximum(), m_machine->timerTimeout(HbBreakTimer::IDLE));
    QCOMPARE(front->value(), m_machine->timerTicks(HbBreakTimer::IDLE));
    // Guards the comparison above: with both sides at 0 it would pass without any progress.
    QVERIFY(front->value() > 0);
    QCOMPARE(back->maximum(), m_machine->timerTimeout(HbBreakTimer::ACTIVITY));
    QCOMPARE(back->value(), m_machine->timerTicks(HbBreakTimer::ACTIVITY));
}

// A press beeps when the button goes down and not again until a new press. Expected totals: left
// down 1, drag 1, up 1, left down 2, right down 3, right up 3.
void tst_Micropause::heldButtonBeepsOnce()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    workUntil(HbBreakState::INSISTING);
    dialog.showInsisting();
    HbInputScripted *input = test::scriptedRecorder();

    input->sendMouse(HbInputBackend::LeftDown);
    QCOMPARE(beeps(), 1);
    QCOMPARE(animation(dialog)->state(), QAbstractAnimation::Running);
    // Nine moves, x from 10 to 90. Each sends a mouse event without a button flag and a pulse with
    // use, and the machine must stay in INSISTING throughout.
    for (int x = 10; x < 100; x += 10) {   // dragging with the button held
        input->setCursorPosition({x, x});
        input->sendMouse(0);
        m_driver->pulse(true);
        QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INSISTING));
    }
    QCOMPARE(beeps(), 1);
    input->sendMouse(HbInputBackend::LeftUp);
    QCOMPARE(beeps(), 1);
    input->sendMouse(HbInputBackend::LeftDown);
    QCOMPARE(beeps(), 2);
    input->sendMouse(HbInputBackend::LeftUp);
    input->sendMouse(HbInputBackend::RightDown);
    QCOMPARE(beeps(), 3);
    input->sendMouse(HbInputBackend::RightUp);
    QCOMPARE(beeps(), 3);
    // The flash started by the last press is still running, so it is ended before the dialog goes.
    animation(dialog)->stop();
}

// The keyboard counterpart: the second argument of sendKey is false for down and true for up. Ten
// downs without an up count as one press.
void tst_Micropause::heldKeyBeepsOnce()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    workUntil(HbBreakState::INSISTING);
    dialog.showInsisting();
    HbInputScripted *input = test::scriptedRecorder();

    for (int i = 0; i < 10; ++i) {   // auto-repeat
        input->sendKey(0x41, false);
        m_driver->pulse(true);
    }
    QCOMPARE(m_machine->currentStateId(), int(HbBreakState::INSISTING));
    QCOMPARE(beeps(), 1);
    // The first key is released before another goes down, and that second press brings the total
    // to 2.
    input->sendKey(0x41, true);
    input->sendKey(0x42, false);
    QCOMPARE(beeps(), 2);
    QCOMPARE(animation(dialog)->state(), QAbstractAnimation::Running);
    animation(dialog)->stop();
}

// In the warning look a click and a key press are noted as computer use, but neither beeps nor
// starts the flash.
void tst_Micropause::inputOutsideInsistingOnlyMarksUse()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    workUntil(HbBreakState::WARNING);
    dialog.showWarning();
    HbInputScripted *input = test::scriptedRecorder();
    input->sendMouse(HbInputBackend::LeftDown);
    input->sendMouse(HbInputBackend::LeftUp);
    input->sendKey(0x41, false);
    input->sendKey(0x41, true);
    QCOMPARE(beeps(), 0);
    QCOMPARE(animation(dialog)->state(), QAbstractAnimation::Stopped);
    QVERIFY(dialog.isComputerUsed());
}

// The flash ends on the value 1, so the alert look remains after the animation has stopped and
// until a look is shown anew.
void tst_Micropause::alertStaysOnAfterTheLastLoop()
{
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    auto *back = dialog.findChild<QProgressBar *>(QStringLiteral("Back"));
    workUntil(HbBreakState::INSISTING);
    dialog.showInsisting();
    test::scriptedRecorder()->sendKey(0x43, false);
    test::scriptedRecorder()->sendKey(0x43, true);
    QVariantAnimation *alert = animation(dialog);
    // Jumping to the total duration lets the animation finish by itself, without waiting out its
    // loops.
    if (alert->state() == QAbstractAnimation::Running)
        alert->setCurrentTime(alert->totalDuration());
    QTRY_COMPARE(alert->state(), QAbstractAnimation::Stopped);
    QCOMPARE(dialog.property("alert"), QVariant(true));
    m_driver->pulse();
    // While the alert is on, the next pulse shows the back bar full, 1 of 1, instead of the
    // activity timer.
    QCOMPARE(back->maximum(), 1);
    QCOMPARE(back->value(), 1);
    // The next look clears it.
    dialog.showInsisting();
    QCOMPARE(dialog.property("alert"), QVariant(false));
    m_driver->pulse();
    QCOMPARE(back->value(), 0);
}

void tst_Micropause::blackout_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("shown");

    QTest::newRow("none") << int(HbScreenBlackoutEffect::NONE) << false;
    QTest::newRow("fade") << int(HbScreenBlackoutEffect::FADE) << true;
}

// With an effect set, the insisting look holds the screen blackout and hiding the dialog releases
// it; with NONE it is not held at all.
void tst_Micropause::blackout()
{
    QFETCH(int, effect);
    QFETCH(bool, shown);

    // Replaces the NONE that init stored, before the machine starts and the dialog exists.
    HbDataStore_::instance()->setSetting(HbSetting::SCREEN_EFFECT_MICROPAUSE, effect);
    startMachine(HbBreakEnforcement::MEDIUM_LOW);
    {
        gui::dialog::Micropause dialog(nullptr, m_machine.get());
        workUntil(HbBreakState::INSISTING);
        dialog.showInsisting();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.holdsBlackout(), shown);
        dialog.hide();
        QVERIFY(!dialog.holdsBlackout());
    }
    // Runs after the dialog is gone but before cleanup drops the clock, so that a fade still under
    // way can end on it.
    m_clock->advance(2000);   // fades out
}

// Escape acts like the close button, and the ignore is triggered later from the clock: the count
// is 0 right after the key and 1 after one millisecond. The dialog itself stays up.
void tst_Micropause::closeButtonIgnoresLater()
{
    startMachine(HbBreakEnforcement::LOW);
    workUntil(HbBreakState::WARNING);
    gui::dialog::Micropause dialog(nullptr, m_machine.get());
    dialog.showWarning();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_MICROPAUSE_IGNORE), 0);
    m_clock->advance(1);
    QCoreApplication::processEvents();
    QCOMPARE(m_actions->triggered(HbAction::DOVETREL_MICROPAUSE_IGNORE), 1);
    QVERIFY(dialog.isVisible());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QM_TEST_WIDGETS_MAIN(tst_Micropause)
#include "tst_Micropause.moc"
