// SPDX-License-Identifier: MIT
#include "HbState/HbBreakSignal.h"
#include "HbState/HbBreakState.h"
#include "HbState/detail/PulseBeat.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/RegisteredActions.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "gui/BreaksController.h"
#include "gui/dialog/DailyLimit.h"
#include "gui/dialog/Exercise.h"
#include "gui/dialog/Micropause.h"
#include "gui/dialog/RestBreak.h"
#include "gui/dialog/WeeklyLimit.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationWindow.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "state/MachineDailyLimit.h"
#include "state/MachineMicropause.h"
#include "state/MachineRestBreak.h"
#include "state/MachineWeeklyLimit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using gui::BreaksController_;

namespace {
// Puts the machine in `current`, coming from `previous`, as a state switch would.
void switchMachine(HbStateMachine *machine, int previous, int current)
{
    // stateChanged is emitted without arguments, so both ids have to be on the machine first. A
    // slot that ran before they were set would read the old pair and react to the wrong change.
    machine->setPreviousStateId(previous);
    machine->setCurrentStateId(current);
    emit machine->stateChanged();
}

// Actions that an insisting prompt disables. init() registers them afresh for each test and
// insistingLocksCommands() checks them one by one, so an id added here is both provided and
// checked.
const QList<int> kLockedActions{HbAction::SHOW_DIALOG_MAIN, HbAction::QUIT,
                                HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                                HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY};
} // namespace

// Drives the break state machines by hand through switchMachine() and looks at what the shared
// BreaksController_ makes of it: dialogs, sounds, notices, pauses and locked actions. Controller
// and machines are singletons that live through the whole run, so what a test changes on them has
// to be undone by the test itself or by cleanup().
class tst_BreaksController : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these three by name: initTestCase() once before the first test, init() and
    // cleanup() around each test function and, where there is a _data slot, around each of its
    // rows.
    void initTestCase();
    void init();
    void cleanup();

    void micropauseDialogServesThePrompt();
    void micropauseBackToStartWithoutPrompt();
    void insistingLocksCommands_data();
    void insistingLocksCommands();
    void restBreakDialogPerState();
    void postponeNotice_data();
    void postponeNotice();
    void postponeNoticeClearOfThePrompts_data();
    void postponeNoticeClearOfThePrompts();
    void restBreakEndSound();
    void quietDailyLimitStillPausesNotices();
    void dailyLimitInsistsOnlyWhenItMust();
    void dailyLimitWarningByEnforcement_data();
    void dailyLimitWarningByEnforcement();
    void weeklyLimitLooks_data();
    void weeklyLimitLooks();
    void commands_data();
    void commands();
    void exerciseDialogOnce();

private:
    // Effect ids requested since init(), oldest first.
    QList<int> sounds() const;

    // Made first in init() and released last in cleanup(), so the actions and the sound spy live
    // entirely within one test clock.
    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    // Replaced for each test, so the sound lists compared in the tests start out empty.
    std::unique_ptr<QSignalSpy> m_sounds;
    // The singleton, not owned here; set once in initTestCase().
    BreaksController_ *m_controller = nullptr;
};

void tst_BreaksController::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // without the scripted recorder.
    QVERIFY(test::scriptedRecorder());
    HbDataStore_ *store = HbDataStore_::instance();
    for (const HbSetting::Flag effect : {HbSetting::SCREEN_EFFECT_MICROPAUSE, HbSetting::SCREEN_EFFECT_RESTBREAK})
        store->setSetting(effect, int(HbScreenBlackoutEffect::NONE));
    store->setSetting(HbSetting::EXERCISE_DISPLAY, false);
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    // commands() looks for the controller's "Action => ..." messages in the log, so the level has
    // to let them through.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    // Fetched after the settings above, so that a controller created by this call is built with
    // them in place.
    m_controller = BreaksController_::instance();
}

void tst_BreaksController::init()
{
    // The test clock has to exist before the beat is restarted below, or the beat would start on
    // real time again.
    m_clock = std::make_unique<test::ManualClock>();
    // The machines' beat, started before on real time, would pulse them between the states
    // set by hand here (a warning whose time is up goes back to its interval and its prompt).
    detail::PulseBeat::restartAll();
    // Fresh actions for each test: an action left disabled by an insisting prompt does not carry
    // over into the next test.
    m_actions = std::make_unique<test::RegisteredActions>();
    for (const int id : kLockedActions)
        m_actions->add(id);
    // Spies from here on, after the previous test's cleanup, so the end sounds made while closing
    // its prompts are not counted.
    m_sounds = std::make_unique<QSignalSpy>(HbSoundManager_::instance(), &HbSoundManager_::effectRequested);
}

void tst_BreaksController::cleanup()
{
    // Every machine back to its start: the controller closes what it shows.
    for (HbStateMachine *machine : std::initializer_list<HbStateMachine *>{
             state::MachineMicropause_::instance(), state::MachineRestBreak_::instance(),
             state::MachineDailyLimit_::instance(), state::MachineWeeklyLimit_::instance()})
        switchMachine(machine, machine->currentStateId(), HbBreakState::START);
    // The exercise dialog is opened by a command, not by a machine state, so the loop above does
    // not close it.
    if (m_controller->exerciseDialog())
        m_controller->onExercisesClosed();
    // topLevelWidgets() returns its own list, so deleting windows inside the loop does not disturb
    // the iteration.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        // Notices are not tied to a machine state and would otherwise still be counted by
        // countDisplayed() in the next test.
        if (qobject_cast<HbNotificationWindow *>(widget))
            delete widget;
    }
    // Dialogs closed with deleteLater() go when their DeferredDelete event is delivered. No event
    // loop runs here, so the events are sent by hand while the test clock still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Released in the reverse order of init(), the clock last.
    m_sounds.reset();
    m_actions.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

// Takes the first argument of each recorded effectRequested emission, which is the effect id.
// Order and repeats are kept, so a comparison with a list also checks that no sound came twice.
QList<int> tst_BreaksController::sounds() const
{
    QList<int> effects;
    for (const QList<QVariant> &arguments : std::as_const(*m_sounds))
        effects << arguments.first().toInt();
    return effects;
}

// One micro-break dialog lives through warning and taking and changes its look in place, while a
// rest break gets a new dialog for each of these states (see restBreakDialogPerState()).
void tst_BreaksController::micropauseDialogServesThePrompt()
{
    HbStateMachine *machine = state::MachineMicropause_::instance();
    QSignalSpy closed(m_controller, &BreaksController_::breakDialogClosed);

    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::WARNING);
    // A QPointer, because the test later checks that the dialog object is really destroyed; it
    // turns null by itself when that happens.
    QPointer<gui::dialog::Micropause> dialog = m_controller->micropauseDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("state").toString(), QStringLiteral("warning"));

    switchMachine(machine, HbBreakState::WARNING, HbBreakState::TAKING);
    // The same object as before, and breakDialogClosed has not been emitted: the step from warning
    // to taking is not a close.
    QCOMPARE(m_controller->micropauseDialog(), dialog.data());
    QCOMPARE(dialog->property("state").toString(), QStringLiteral("taking"));
    QCOMPARE(closed.count(), 0);

    switchMachine(machine, HbBreakState::TAKING, HbBreakState::START);
    // The controller lets go of the dialog at once, but the object still exists until its deferred
    // deletion is delivered below.
    QVERIFY(!m_controller->micropauseDialog());
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    // Three state changes give two sounds in all, so one of the steps is silent.
    QCOMPARE(sounds(), (QList<int>{HbSoundEffect::MICROPAUSE_START, HbSoundEffect::MICROPAUSE_END}));
}

// A machine can reach START with no prompt on screen. The controller must then not act as if one
// had ended: no end sound, no breakDialogClosed, and no resuming of notices that it had not
// paused.
void tst_BreaksController::micropauseBackToStartWithoutPrompt()
{
    HbStateMachine *machine = state::MachineMicropause_::instance();
    QSignalSpy closed(m_controller, &BreaksController_::breakDialogClosed);
    // Compared with the count at the start rather than with zero, so the check is about the change
    // alone.
    const int pauses = HbNotificationManager_::instance()->pauseCount();
    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::START);
    QVERIFY(!m_controller->micropauseDialog());
    QVERIFY(sounds().isEmpty());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(HbNotificationManager_::instance()->pauseCount(), pauses);
}

void tst_BreaksController::insistingLocksCommands_data()
{
    // A name rather than a pointer; insistingLocksCommands() turns it into a machine and takes any
    // name it does not know for the weekly limit, so a row for another machine needs a branch
    // there.
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("sound");   // -1: none

    QTest::newRow("micro-break") << "micropause" << int(HbSoundEffect::MICROPAUSE_START);
    QTest::newRow("rest break: the dialog's own sound") << "restbreak" << int(HbSoundEffect::RESTBREAK_INSIST);
    QTest::newRow("weekly limit") << "weeklylimit" << int(HbSoundEffect::WEEKLYLIMIT_INIST);
}

// Takes each machine from INTERVAL straight to INSISTING and back to START, checking that the
// locks, the sound and the pause of notices come together, and which of them are undone at once.
void tst_BreaksController::insistingLocksCommands()
{
    QFETCH(QString, machine);
    QFETCH(int, sound);

    // The three machine classes are siblings, and the conditional operator finds no common type
    // for their pointers, hence the casts to the base class.
    HbStateMachine *shown = machine == QLatin1String("micropause")  ? static_cast<HbStateMachine *>(state::MachineMicropause_::instance())
                            : machine == QLatin1String("restbreak") ? static_cast<HbStateMachine *>(state::MachineRestBreak_::instance())
                                                                    : static_cast<HbStateMachine *>(state::MachineWeeklyLimit_::instance());
    QSignalSpy closed(m_controller, &BreaksController_::breakDialogClosed);
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    // The prompt is expected to add one pause to this count and to take the same one back when it
    // ends.
    const int pauses = notices->pauseCount();

    switchMachine(shown, HbBreakState::INTERVAL, HbBreakState::INSISTING);
    for (const int id : kLockedActions)
        QVERIFY2(!actionById(id)->isEnabled(), qPrintable(QString::number(id)));
    QCOMPARE(sounds(), sound < 0 ? QList<int>() : QList<int>{sound});
    QCOMPARE(notices->pauseCount(), pauses + 1);

    switchMachine(shown, HbBreakState::INSISTING, HbBreakState::START);
    QCOMPARE(closed.count(), 1);
    // The main window and quit come back at once; the do-not-disturb durations wait for
    // the controller's state update.
    QVERIFY(actionById(HbAction::SHOW_DIALOG_MAIN)->isEnabled());
    QVERIFY(actionById(HbAction::QUIT)->isEnabled());
    QVERIFY(!actionById(HbAction::BREAK_ALERTS_DISABLE_30MIN)->isEnabled());
    QCOMPARE(notices->pauseCount(), pauses);
}

// Each prompting state of the rest break has its own dialog: going from warning to taking closes
// the first and opens a second, so breakDialogClosed is emitted once per dialog and reaches 2 at
// the end.
void tst_BreaksController::restBreakDialogPerState()
{
    HbStateMachine *machine = state::MachineRestBreak_::instance();
    QSignalSpy closed(m_controller, &BreaksController_::breakDialogClosed);

    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::WARNING);
    QPointer<gui::dialog::RestBreak> warning = m_controller->restBreakDialog();
    QVERIFY(warning);
    QCOMPARE(warning->property("state").toString(), QStringLiteral("warning"));
    QCOMPARE(closed.count(), 0);

    switchMachine(machine, HbBreakState::WARNING, HbBreakState::TAKING);
    QCOMPARE(closed.count(), 1);
    gui::dialog::RestBreak *taking = m_controller->restBreakDialog();
    QVERIFY(taking);
    // Compared before the deferred deletion below. The old dialog still holds its memory, so the
    // new one cannot have been given the same address by chance.
    QVERIFY(taking != warning.data());
    QCOMPARE(taking->property("state").toString(), QStringLiteral("taking"));
    QVERIFY(taking->isModal());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only now is the warning dialog gone; until the posted event was sent it was closed but not
    // destroyed.
    QVERIFY(!warning);

    switchMachine(machine, HbBreakState::TAKING, HbBreakState::INTERVAL);
    QVERIFY(!m_controller->restBreakDialog());
    QCOMPARE(closed.count(), 2);
    // The dialogs' own sounds only: the controller plays none for a state change.
    QCOMPARE(sounds(), (QList<int>{HbSoundEffect::RESTBREAK_START, HbSoundEffect::RESTBREAK_START}));
}

void tst_BreaksController::postponeNotice_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    // 90 s is one whole minute and 30 s over; the rest is dropped, not rounded up to 2.
    QTest::newRow("90 s") << 90 << "Wellbeing break postponed 1 min(s)";
    // With no minutes left over, the text has the hours alone and no "0 min(s)".
    QTest::newRow("3600 s") << 3600 << "Wellbeing break postponed 1 hr(s)";
    // 5400 s = 1 hour (3600 s) + 1800 s, which is 30 minutes.
    QTest::newRow("5400 s") << 5400 << "Wellbeing break postponed 1 hr(s) and 30 min(s)";
    // Less than a minute has neither hours nor minutes; the minutes are then shown all the same,
    // as 0, so the text is not left without a duration.
    QTest::newRow("30 s") << 30 << "Wellbeing break postponed 0 min(s)";
    QTest::newRow("7200 s") << 7200 << "Wellbeing break postponed 2 hr(s)";
}

// Emits POSTPONED on the rest break machine with a chosen postpone duration and reads the text
// back from the labels of the notice that appears.
void tst_BreaksController::postponeNotice()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);

    state::MachineRestBreak_ *machine = state::MachineRestBreak_::instance();
    const int saved = machine->durationPostpone();
    machine->setDurationPostpone(seconds);
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    // The notice is looked for right after the signal, so no pause of notices may be left over
    // from an earlier test.
    QCOMPARE(notices->pauseCount(), 0);
    // The duration is read while the signal is handled, so the saved value can go back on the
    // shared machine straight after it, ahead of the checks that may return early.
    emit machine->signal(HbBreakSignal::POSTPONED);
    machine->setDurationPostpone(saved);

    QCOMPARE(notices->countDisplayed(HbNotificationType::BREAK_POSTPONED), 1);
    // The count above has shown that there is a window; constLast() must not be called on an empty
    // list.
    HbNotificationWindow *window = notices->displayedWindows().constLast();
    QCOMPARE(window->level(), HbNotificationLevel::INFORMATION);
    QStringList labels;
    // The text may be in any label at any depth of the window, so all of them are collected; a
    // failure then prints what was there instead.
    for (const QLabel *label : window->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(text), qPrintable(labels.join(QLatin1String(" | "))));
}

// The prompt comes from another machine in the first two rows and from the postponed rest break
// itself in the third.
void tst_BreaksController::postponeNoticeClearOfThePrompts_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("state");

    QTest::newRow("micro-break warning") << "micropause" << int(HbBreakState::WARNING);
    QTest::newRow("micro-break taken") << "micropause" << int(HbBreakState::TAKING);
    QTest::newRow("next wellbeing break warning") << "restbreak" << int(HbBreakState::WARNING);
}

// A postponed wellbeing break leaves its notice in the prompts' corner; a prompt that comes
// while it is there takes the corner, and the notice waits beside it, uncovered, until the
// prompt has gone.
void tst_BreaksController::postponeNoticeClearOfThePrompts()
{
    QFETCH(QString, machine);
    QFETCH(int, state);

    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, false);   // moves at once
    // The setting lives in the shared store. The guard puts it back on every way out, including a
    // failed check, which returns from the function at once.
    const auto restoreAnimations =
        qScopeGuard([store] { store->setSetting(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, true); });
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    HbStateMachine *restBreak = state::MachineRestBreak_::instance();
    // The rest break has gone from its warning back to INTERVAL, so its own prompt is closed when
    // the notice appears and the corner is free.
    switchMachine(restBreak, HbBreakState::WARNING, HbBreakState::INTERVAL);
    emit restBreak->signal(HbBreakSignal::POSTPONED);
    QCOMPARE(notices->countDisplayed(HbNotificationType::BREAK_POSTPONED), 1);
    const QPointer<HbNotificationWindow> notice = notices->displayedWindows().constLast();
    // Lets pending layout and move events run, so the geometry read next is the settled one that
    // the end of the test compares with.
    QCoreApplication::processEvents();
    const QRect inTheCorner = notice->frameGeometry();

    HbStateMachine *prompting = machine == QLatin1String("micropause")
                                    ? static_cast<HbStateMachine *>(state::MachineMicropause_::instance())
                                    : restBreak;
    switchMachine(prompting, HbBreakState::INTERVAL, state);
    // The two getters return different dialog types, so both are cast to QWidget. The machine
    // chosen above decides which dialog to expect.
    const QPointer<QWidget> prompt = prompting == restBreak
                                         ? static_cast<QWidget *>(m_controller->restBreakDialog())
                                         : static_cast<QWidget *>(m_controller->micropauseDialog());
    QVERIFY(prompt && prompt->isVisible());
    const QRect screen = prompt->screen()->availableGeometry();
    // bottomRight() is the last pixel inside a rectangle, for both sides alike, so equal points
    // mean that the prompt sits exactly in the corner of the available area.
    QCOMPARE(prompt->frameGeometry().bottomRight(), screen.bottomRight());
    // The notice may move a little later, so the check repeats while events run. Either window
    // could go away meanwhile, hence the null tests in the condition and again in the message.
    QTRY_VERIFY2(prompt && notice && !notice->frameGeometry().intersects(prompt->frameGeometry()),
                 !prompt || !notice
                     ? "the prompt or the notice is gone"
                     : qPrintable(QStringLiteral("notice %1,%2 %3x%4 under the prompt at %5,%6")
                                      .arg(notice->x()).arg(notice->y()).arg(notice->width())
                                      .arg(notice->height()).arg(prompt->x()).arg(prompt->y())));
    QVERIFY(screen.contains(notice->frameGeometry()));
    // Moved clear of the prompt without a shift of its right edge, so it still lines up with the
    // corner it came from.
    QCOMPARE(notice->frameGeometry().right(), inTheCorner.right());

    // The prompt goes: the notice is back in its corner.
    switchMachine(prompting, state, HbBreakState::START);
    QVERIFY(notice);
    // The whole rectangle is compared: position and size must both be as they were before the
    // prompt.
    QTRY_COMPARE(notice->frameGeometry(), inTheCorner);
}

// Sends six rest break signals in a row with no state change between them. Together they may give
// a single end sound and no notice.
void tst_BreaksController::restBreakEndSound()
{
    state::MachineRestBreak_ *machine = state::MachineRestBreak_::instance();
    for (const int id : {HbBreakSignal::PROMPTED, HbBreakSignal::TAKEN, HbBreakSignal::TAKEN_NATURAL,
                         HbBreakSignal::IGNORED, HbBreakSignal::DND_START, HbBreakSignal::DND_FINISH})
        emit machine->signal(id);
    QCOMPARE(sounds(), QList<int>{HbSoundEffect::RESTBREAK_END});
    QCOMPARE(HbNotificationManager_::instance()->countDisplayed(-1), 0);

    // The micro-break's signals do not reach this controller.
    emit state::MachineMicropause_::instance()->signal(HbBreakSignal::TAKEN);
    QCOMPARE(sounds().size(), 1);
}

// QUIET hides the dialog and the sounds, but the controller still counts the state as prompting:
// notices are paused on entering WARNING and resumed on reaching INTERVAL.
void tst_BreaksController::quietDailyLimitStillPausesNotices()
{
    state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    const int saved = machine->enforcement();
    machine->setEnforcement(HbBreakEnforcement::QUIET);
    HbNotificationManager_ *notices = HbNotificationManager_::instance();

    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::WARNING);
    QVERIFY(!m_controller->dailyLimitDialog());
    // Absolute counts are used here, which works because cleanup() has ended the prompts of the
    // test before and with them their pauses.
    QCOMPARE(notices->pauseCount(), 1);
    switchMachine(machine, HbBreakState::WARNING, HbBreakState::INSISTING);
    QCOMPARE(notices->pauseCount(), 1);   // still prompting: no second pause
    switchMachine(machine, HbBreakState::INSISTING, HbBreakState::INTERVAL);
    QCOMPARE(notices->pauseCount(), 0);
    QVERIFY(sounds().isEmpty());

    // Raised enforcement: the warning is shown.
    machine->setEnforcement(HbBreakEnforcement::MEDIUM);
    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::WARNING);
    // This warning is still open when the test ends; cleanup() takes the machine to START and the
    // controller closes it.
    QVERIFY(m_controller->dailyLimitDialog());
    machine->setEnforcement(saved);
}

// Expectations come from machine->mustInsist() rather than from a fixed table, so the test ties
// dialog and lock to the machine's own decision at a low and at a high enforcement.
void tst_BreaksController::dailyLimitInsistsOnlyWhenItMust()
{
    state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    const int saved = machine->enforcement();
    for (const int enforcement : {int(HbBreakEnforcement::LOW), int(HbBreakEnforcement::HIGH)}) {
        machine->setEnforcement(enforcement);
        switchMachine(machine, HbBreakState::WARNING, HbBreakState::INSISTING);
        QCOMPARE(bool(m_controller->dailyLimitDialog()), machine->mustInsist());
        // Quit is locked exactly when the dialog insists; without a dialog the user must still be
        // able to leave.
        QCOMPARE(actionById(HbAction::QUIT)->isEnabled(), !machine->mustInsist());
        // Ends the prompt before the next enforcement is tried, so the second pass does not find
        // the first one's dialog or lock.
        switchMachine(machine, HbBreakState::INSISTING, HbBreakState::INTERVAL);
        QVERIFY(!m_controller->dailyLimitDialog());
        QVERIFY(actionById(HbAction::QUIT)->isEnabled());
    }
    machine->setEnforcement(saved);
}

void tst_BreaksController::dailyLimitWarningByEnforcement_data()
{
    QTest::addColumn<int>("enforcement");
    QTest::addColumn<bool>("shown");

    QTest::newRow("quiet") << int(HbBreakEnforcement::QUIET) << false;
    QTest::newRow("low") << int(HbBreakEnforcement::LOW) << true;
    QTest::newRow("medium") << int(HbBreakEnforcement::MEDIUM) << true;
}

// Every enforcement but QUIET shows the daily limit's warning.
void tst_BreaksController::dailyLimitWarningByEnforcement()
{
    QFETCH(int, enforcement);
    QFETCH(bool, shown);

    state::MachineDailyLimit_ *machine = state::MachineDailyLimit_::instance();
    const int saved = machine->enforcement();
    machine->setEnforcement(enforcement);
    switchMachine(machine, HbBreakState::INTERVAL, HbBreakState::WARNING);
    // The result is kept and the machine and its enforcement are put back before the first check,
    // because a failed QCOMPARE leaves the function at once.
    const bool dialog = m_controller->dailyLimitDialog();
    switchMachine(machine, HbBreakState::WARNING, HbBreakState::INTERVAL);
    machine->setEnforcement(saved);
    QCOMPARE(dialog, shown);
    QVERIFY(!m_controller->dailyLimitDialog());
}

void tst_BreaksController::weeklyLimitLooks_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("sound");    // -1: none
    QTest::addColumn<QString>("look");   // empty: no dialog

    // Reaching INTERVAL plays the end sound whether the machine comes from WARNING or, as in the
    // next row, from START.
    QTest::newRow("interval from warning") << int(HbBreakState::WARNING) << int(HbBreakState::INTERVAL)
                                           << int(HbSoundEffect::WEEKLYLIMIT_END) << QString();
    QTest::newRow("interval from start") << int(HbBreakState::START) << int(HbBreakState::INTERVAL)
                                         << int(HbSoundEffect::WEEKLYLIMIT_END) << QString();
    QTest::newRow("warning") << int(HbBreakState::INTERVAL) << int(HbBreakState::WARNING)
                             << int(HbSoundEffect::WEEKLYLIMIT_START) << "warning";
    // Same sound as the warning; the two differ in the look of the dialog alone.
    QTest::newRow("prewarning") << int(HbBreakState::INTERVAL) << int(HbBreakState::PREWARNING)
                                << int(HbSoundEffect::WEEKLYLIMIT_START) << "prewarning";
    QTest::newRow("insisting") << int(HbBreakState::WARNING) << int(HbBreakState::INSISTING)
                               << int(HbSoundEffect::WEEKLYLIMIT_INIST) << "insisting";
    // Going to START is silent, unlike going to INTERVAL.
    QTest::newRow("start") << int(HbBreakState::INTERVAL) << int(HbBreakState::START) << -1 << QString();
}

void tst_BreaksController::weeklyLimitLooks()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, sound);
    QFETCH(QString, look);

    switchMachine(state::MachineWeeklyLimit_::instance(), from, to);
    QCOMPARE(sounds(), sound < 0 ? QList<int>() : QList<int>{sound});
    // Null is a valid result: rows with an empty look expect no dialog, so the state property is
    // read only when there is one.
    gui::dialog::WeeklyLimit *dialog = m_controller->weeklyLimitDialog();
    QCOMPARE(bool(dialog), !look.isEmpty());
    if (dialog)
        QCOMPARE(dialog->property("state").toString(), look);
}

void tst_BreaksController::commands_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("sound");   // -1: none
    QTest::addColumn<QString>("log");

    // Taking a break makes no sound through the command itself, so the two take rows expect an
    // empty list; the other commands have an effect of their own.
    QTest::newRow("micro-break take") << int(HbAction::DOVETREL_MICROPAUSE_TAKE)
                                      << -1 << "Action => MicropauseTake";
    QTest::newRow("micro-break ignore") << int(HbAction::DOVETREL_MICROPAUSE_IGNORE)
                                        << int(HbSoundEffect::MICROPAUSE_IGNORE) << "Action => MicropauseIgnore";
    QTest::newRow("rest break take") << int(HbAction::DOVETREL_RESTBREAK_TAKE)
                                     << -1 << "Action => RestbreakTake";
    QTest::newRow("rest break postpone") << int(HbAction::DOVETREL_RESTBREAK_POSTPONE)
                                         << int(HbSoundEffect::RESTBREAK_POSTPONE) << "Action => RestbreakPostpone";
    // The log text is compared as a whole entry, so its exact wording counts: "Ignored" here,
    // "Ignore" in the other rows.
    QTest::newRow("rest break ignore") << int(HbAction::DOVETREL_RESTBREAK_IGNORE)
                                       << int(HbSoundEffect::RESTBREAK_IGNORE) << "Action => RestbreakIgnored";
    QTest::newRow("daily limit") << int(HbAction::DOVETREL_DAILYLIMIT_IGNORE)
                                 << int(HbSoundEffect::DAILYLIMIT_IGNORE) << "Action => DailyLimitIgnore";
    QTest::newRow("weekly limit") << int(HbAction::DOVETREL_WEEKLYLIMIT_IGNORE)
                                  << int(HbSoundEffect::WEEKLYLIMIT_IGNORE) << "Action => WeeklyLimitIgnore";
}

void tst_BreaksController::commands()
{
    QFETCH(int, action);
    QFETCH(int, sound);
    QFETCH(QString, log);

    // Through its action, shown and enabled as the controller's state update would.
    QAction *registered = actionById(action);
    QVERIFY(registered);
    // A disabled QAction does nothing on trigger(), so without these two calls the test would see
    // neither sound nor log line.
    registered->setVisible(true);
    registered->setEnabled(true);

    test::LogReader reader;
    // Marked just before the trigger, so that messages from setting up the action are left out.
    reader.mark();
    registered->trigger();
    QCOMPARE(sounds(), sound < 0 ? QList<int>() : QList<int>{sound});
    QVERIFY2(reader.newMessages(QStringLiteral("gui.BreaksController")).contains(log),
             qPrintable(reader.newLines().join(QLatin1Char('\n'))));
}

// Starting the exercises while they are already open must neither open a second dialog nor repeat
// the sound; once closed, they can be started again.
void tst_BreaksController::exerciseDialogOnce()
{
    QSignalSpy closed(m_controller, &BreaksController_::breakDialogClosed);
    m_controller->onActionExerciseStart();
    QPointer<gui::dialog::Exercise> dialog = m_controller->exerciseDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Without a parent no other window destroys the dialog; its end goes through the controller.
    QVERIFY(!dialog->parent());
    m_controller->onActionExerciseStart();
    QCOMPARE(m_controller->exerciseDialog(), dialog.data());
    QCOMPARE(sounds(), QList<int>{HbSoundEffect::EXERCISE_START});

    // Its end closes it through the controller.
    dialog->close();
    QVERIFY(!m_controller->exerciseDialog());
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    m_controller->onActionExerciseStart();
    // Left open on purpose: cleanup() finds it through exerciseDialog() and closes it with
    // onExercisesClosed().
    QVERIFY(m_controller->exerciseDialog());
}

QM_TEST_WIDGETS_MAIN(tst_BreaksController)
#include "tst_BreaksController.moc"
