// SPDX-License-Identifier: MIT
// The desk helper on a desk driver of the test's own, loaded into the client's desk
// controller: what a closing prompt records, the grace after a move and the stop on input,
// Space and the change-position button, automatic moves (and that they ask first without
// live input), and the save-height answers with their notices.
#include "rvt/gui/utility/DeskHelper.h"

#include "common/FakeDeskDriver.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/NotificationWindows.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationWindow.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/SitStandMachine.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using rvt::gui::utility::DeskHelper_;
using S = HbSitStandState;
using P = HbSitStandDeskPosition;
using Action = desk::HbSitStandAction;

// Drives the desk helper through its public calls and reads the outcome from the fake driver's
// command list, the state machine, the recorder's desk events and the helper's signals. Helper,
// machine, desk controller and recorder are singletons that live through the whole run, while each
// test gets a new fake desk and a new manual clock. That is why the shared state is set again
// before each test, and pending timers run out after it. Time moves only when a test advances the
// clock, which lets the limits be checked to the millisecond. Most prompt tests follow one path:
// set up the machine, show the prompt, move the desk, close, compare.
class tst_DeskHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closedUnchanged_data();
    void closedUnchanged();
    void closedChanged_data();
    void closedChanged();
    void closedBetweenPositions();
    void inputDuringGraceIgnored();
    void inputAfterClosingWithinGraceStops();
    void inputStopsOnlyRealGadget();
    void spaceDuringAutoClose();
    void manualDesk();
    void escapeCloses_data();
    void escapeCloses();
    void autoAdjust();
    void autoAdjustAsksWithoutLiveInput();
    void saveErrors_data();
    void saveErrors();
    void saveCommandFails();
    void offeredAction_data();
    void offeredAction();

private:
    // Returns the event types of the desk events emitted while `work` runs, in order.
    QList<int> recordDeskEvents(const std::function<void()> &work);
    void sendInput();
    // The machine in `state` with the desk sitting (position at show SITTING).
    void prompt(int state, bool overdue, int alerts = 0);

    std::unique_ptr<test::ManualClock> m_clock;
    // Also registered with the desk controller, so what a test sets here is what the helper sees,
    // and the helper's moves end up in its `commands`.
    QSharedPointer<test::FakeDeskDriver> m_desk;
    DeskHelper_ *m_helper = nullptr;
    state::SitStandMachine_ *m_machine = nullptr;
    // The answer the helper gets when it asks whether the gadget is virtual.
    bool m_virtualGadget = false;
};

void tst_DeskHelper::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    // sendInput() uses this pointer without checking it, so the run stops here if there is no
    // scripted recorder.
    QVERIFY(test::scriptedRecorder());
    // The desktop is local: desk events are recorded.
    HbEnvironment_::instance()->checkDesktopType();
    QVERIFY(!HbEnvironment_::instance()->isDesktopRemote());
    QVERIFY(HbRecorder_::instance()->deviceListener()->hasLiveInput());
    // The GUI controller registers the client's drivers; ours replaces the manual one. The
    // helper is tested alone: the GUI controller, which follows the desk and the helper from
    // its construction on and moves the machine, stays out.
    rvt::gui::Controller_ *gui = rvt::gui::Controller_::instance();
    // Null for signal and slot means all of them: every connection from the desk controller to the
    // GUI controller is cut. Only existing connections can be cut, so the GUI controller has to be
    // constructed first.
    QObject::disconnect(desk::Controller_::instance(), nullptr, gui, nullptr);
    m_machine = state::SitStandMachine_::instance();
    m_machine->initialize();
    m_helper = DeskHelper_::instance();
    QObject::disconnect(m_helper, nullptr, gui, nullptr);
    // The lambda reads the member at each call, so a test switches the answer by assigning
    // m_virtualGadget, with no need to install a new check.
    m_helper->setVirtualGadgetCheck([this] { return m_virtualGadget; });
}

void tst_DeskHelper::init()
{
    // Created before the desk is activated, so that timers started from here on follow the clock
    // the tests advance.
    m_clock = std::make_unique<test::ManualClock>();
    m_virtualGadget = false;
    m_desk = QSharedPointer<test::FakeDeskDriver>::create();
    m_desk->setHeights(700, 1100);
    // Sitting at 700 with TO_STANDING on offer is the start for every test: unless a test changes
    // it, taking the action sends "moveToStanding".
    m_desk->setHeight(700, desk::HbPosition::SITTING);
    m_desk->setAction(Action::TO_STANDING);
    desk::Controller_ *controller = desk::Controller_::instance();
    // The driver is swapped while the controller is inactive, and the activation that follows
    // connects the new one. It takes the MANUAL slot whatever type the fake desk reports; tests
    // change that type separately with setType().
    controller->deactivate();
    controller->addDriver(desk::HbDeskDrivers::MANUAL, m_desk);
    controller->activate();
    QVERIFY(controller->isConnected());
    // autoAdjust() changes both stored values, so they are set anew here: moves without asking,
    // and no notice in the way.
    HbDataStore_::instance()->setSetting(HbSetting::DESK_AUTO_ADJUST, int(HbSitStandSettingsDeskAutoAdjust::MOVE));
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, false);
    m_machine->setEnabled(false);
    m_machine->setCurrentStateId(S::SITTING);
    m_machine->setOverdue(false);
    m_machine->setAlertsCount(0);
    // One postponement is allowed, so an alerts count of 0 leaves one and a count of 1 leaves
    // none. The rows of closedUnchanged_data() rely on this.
    m_machine->setMaximumPostpones(1);
    m_machine->setDeskPosition(P::SITTING);
    // Cleared last, so that commands sent during the setup do not show up in a test's comparison.
    m_desk->commands.clear();
}

void tst_DeskHelper::cleanup()
{
    m_machine->setEnabled(false);
    desk::Controller_::instance()->deactivate();
    // Let the grace and auto-close run out while the clock is ours.
    m_clock->advance(2000);
    // The desk goes before the clock, so the manual clock is still there while the test lets go of
    // the driver.
    m_desk.reset();
    m_clock.reset();
    // saveErrors() searches all displayed windows, so a notice left over from one row would still
    // be among those searched in the next.
    test::deleteNotificationWindows();
    test::TemporaryProfile::current()->noteTestResult();
}

QList<int> tst_DeskHelper::recordDeskEvents(const std::function<void()> &work)
{
    QList<int> codes;
    // eventDesk is overloaded, so the signature has to be named. The lambda writes to a local list
    // by reference, which is why the connection is cut before the function returns.
    const auto connection = connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk),
                                    this, [&codes](const HbRecorderEventDeskPtr &e) { codes << e->eventType(); });
    work();
    disconnect(connection);
    return codes;
}

void tst_DeskHelper::sendInput()
{
    // A press and a release are two input events, yet the tests expect a single "stop": once the
    // first has stopped the desk, the second must do nothing.
    test::scriptedRecorder()->sendMouse(HbInputBackend::LeftDown);
    test::scriptedRecorder()->sendMouse(HbInputBackend::LeftUp);
}

void tst_DeskHelper::prompt(int state, bool overdue, int alerts)
{
    m_machine->setEnabled(true);
    m_machine->setCurrentStateId(state);
    m_machine->setOverdue(overdue);
    m_machine->setAlertsCount(alerts);
    m_machine->setDeskPosition(P::SITTING);
    // Called after the machine is set, because the helper notes the position at show here.
    // dialogClosed() is then tested against it: the same position is the unchanged case, another
    // one the changed case.
    m_helper->initialShowSetup();
    QCOMPARE(m_helper->positionAtShow(), int(P::SITTING));
}

void tst_DeskHelper::closedUnchanged_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<int>("alerts");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("postponed");
    QTest::addColumn<int>("ignored");

    // No alerts used out of one allowed: closing postpones, with code 153 and one postponed
    // signal. With one alert used, two rows further down, the same close counts as ignored and
    // gives code 150.
    QTest::newRow("overdue, postpones left") << int(S::WARNING) << true << 0 << QList<int>{153} << 1 << 0;
    QTest::newRow("overdue, taking, postpones left") << int(S::TAKING) << true << 0 << QList<int>{153} << 1 << 0;
    QTest::newRow("overdue, no postpones left") << int(S::WARNING) << true << 1 << QList<int>{150} << 0 << 1;
    QTest::newRow("not overdue") << int(S::TAKING) << false << 0 << QList<int>{} << 0 << 0;
}

void tst_DeskHelper::closedUnchanged()
{
    QFETCH(int, state);
    QFETCH(bool, overdue);
    QFETCH(int, alerts);
    QFETCH(QList<int>, codes);
    QFETCH(int, postponed);
    QFETCH(int, ignored);
    prompt(state, overdue, alerts);
    // The spies start after prompt(), so signals raised while the machine is being set up are not
    // counted.
    QSignalSpy postponedSpy(m_machine, &state::SitStandMachine_::postponed);
    QSignalSpy ignoredSpy(m_machine, &state::SitStandMachine_::ignored);

    QCOMPARE(recordDeskEvents([this] { m_helper->dialogClosed(); }), codes);
    QCOMPARE(postponedSpy.count(), postponed);
    QCOMPARE(ignoredSpy.count(), ignored);
    // Postponed or ignored, the machine goes back to sitting; without a prompt it is moved there.
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
}

void tst_DeskHelper::closedChanged_data()
{
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<int>>("codes");

    // Ten ticks are enough here: a change that was prompted is recorded however short the sitting
    // time was.
    QTest::newRow("prompted") << true << 10 << QList<int>{155};
    // The limit is exclusive for a voluntary change: 301 ticks record code 152, 300 record
    // nothing.
    QTest::newRow("voluntary after 301 s") << false << 301 << QList<int>{152};
    QTest::newRow("voluntary after 300 s: too soon") << false << 300 << QList<int>{};
}

void tst_DeskHelper::closedChanged()
{
    QFETCH(bool, overdue);
    QFETCH(int, ticks);
    QFETCH(QList<int>, codes);
    // Starts with one alert, so that the count of 0 checked at the end proves a reset.
    prompt(S::TAKING, overdue, 1);
    m_machine->setTimerTicks(HbSitStandTimer::SITTING_ACTIVITY, ticks);
    // The desk arrives while the prompt is open, so at closing its position differs from the one
    // noted at show.
    m_desk->arriveStanding();

    QCOMPARE(recordDeskEvents([this] { m_helper->dialogClosed(); }), codes);
    // These hold for the row that is too soon as well: it leaves out only the recorded event,
    // while the machine still goes to standing.
    QVERIFY(!m_machine->isOverdue());
    QCOMPARE(m_machine->alertsCount(), 0);
    QCOMPARE(m_machine->currentStateId(), int(S::STANDING));
}

void tst_DeskHelper::closedBetweenPositions()
{
    // A motorised desk between heights: the machine learns that the position is wrong.
    prompt(S::TAKING, false);
    // 900 lies between the sitting height of 700 and the standing height of 1100.
    m_desk->setHeight(900, desk::HbPosition::INBETWEEN);
    m_helper->dialogClosed();
    QCOMPARE(m_machine->currentStateId(), int(S::WRONG));

    // A manual desk is put back to sitting.
    m_desk->setType(desk::HbDeskDrivers::MANUAL);
    // Shows the prompt anew, which takes the machine out of WRONG and notes sitting as the
    // position at show again.
    prompt(S::TAKING, false);
    m_desk->setHeight(900, desk::HbPosition::INBETWEEN);
    // Leaves only what dialogClosed() sends for the comparison.
    m_desk->commands.clear();
    m_helper->dialogClosed();
    QCOMPARE(m_desk->commands, QStringList{"moveToSitting"});
    QCOMPARE(m_helper->movementOrigin(), HbDeskMovementOrigin::MOVING_FROM_CLOSED);
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
}

void tst_DeskHelper::inputDuringGraceIgnored()
{
    // Takes the offered TO_STANDING. While the desk moves, the helper offers PAUSE instead, and
    // the origin records that the button started the move.
    m_helper->takeSitStandAction();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});
    QCOMPARE(m_helper->sitStandAction(), Action::PAUSE);
    QCOMPARE(m_helper->movementOrigin(), HbDeskMovementOrigin::MOVING_FROM_SITSTANDBUTTON_PRESS);
    QVERIFY(m_helper->isGraceActive());

    // The grace lasts 1000 ms: input at 999 ms changes nothing, and one millisecond later the same
    // input stops the desk.
    m_clock->advance(999);
    sendInput();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});

    m_clock->advance(1);
    QVERIFY(!m_helper->isGraceActive());
    sendInput();
    QCOMPARE(m_desk->commands, (QStringList{"moveToStanding", "stop"}));
    QCOMPARE(m_helper->movementOrigin(), HbDeskMovementOrigin::NONE);
}

void tst_DeskHelper::inputAfterClosingWithinGraceStops()
{
    // Escape or the close button half a second into a move the user started.
    m_helper->takeSitStandAction();
    m_clock->advance(500);
    // Closing does not stop the desk, as PAUSE is still on offer afterwards. It does end the
    // protection of the grace: the input below comes at 500 ms, inside the 1000 ms, and still
    // stops the move.
    m_helper->dialogClosed();
    QCOMPARE(m_helper->sitStandAction(), Action::PAUSE);

    // The prompt is gone, its promise stands: any input stops the desk.
    sendInput();
    QCOMPARE(m_desk->commands, (QStringList{"moveToStanding", "stop"}));
    QCOMPARE(m_helper->movementOrigin(), HbDeskMovementOrigin::NONE);
}

void tst_DeskHelper::inputStopsOnlyRealGadget()
{
    m_virtualGadget = true;
    m_helper->takeSitStandAction();
    // Well past the 1000 ms of grace, so only the virtual gadget can be the reason why the input
    // is ignored.
    m_clock->advance(1500);
    sendInput();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});

    // Space (or the button) still stops it.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    m_helper->keyPress(&space);
    QCOMPARE(m_desk->commands, (QStringList{"moveToStanding", "stop"}));
}

void tst_DeskHelper::spaceDuringAutoClose()
{
    QSignalSpy standing(m_helper, &DeskHelper_::standing);
    QSignalSpy stopped(m_helper, &DeskHelper_::deskStopped);
    m_helper->takeSitStandAction();
    // Arrival reports the new position and the stop once each and starts the auto-close.
    m_desk->arriveStanding();
    QCOMPARE(standing.count(), 1);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(m_helper->isAutoCloseActive());

    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // Swallowed while the auto-close runs. Otherwise Space would take the action now on offer and
    // send the desk straight back down.
    m_helper->keyPress(&space);
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});

    // The auto-close is over after 1000 ms. Space then acts again, and from standing it sends
    // "moveToSitting".
    m_clock->advance(1000);
    QVERIFY(!m_helper->isAutoCloseActive());
    m_helper->keyPress(&space);
    QCOMPARE(m_desk->commands, (QStringList{"moveToStanding", "moveToSitting"}));
}

void tst_DeskHelper::manualDesk()
{
    m_desk->setType(desk::HbDeskDrivers::MANUAL);
    QSignalSpy standing(m_helper, &DeskHelper_::standing);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // With a manual desk Space moves nothing, although TO_STANDING is on offer.
    m_helper->keyPress(&space);
    QVERIFY(m_desk->commands.isEmpty());

    prompt(S::WARNING, true);
    // The press both moves the machine from WARNING to TAKING and sends the move. The test scripts
    // no arrival, yet standing is signalled and the auto-close starts at once: a manual desk
    // counts as moved straight away.
    m_helper->warningChangePositionPressed();
    QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});
    QCOMPARE(standing.count(), 1);
    QVERIFY(m_helper->isAutoCloseActive());
    // A second press while the prompt shows where the desk went does nothing.
    m_helper->warningChangePositionPressed();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});
    m_clock->advance(1000);
    QVERIFY(!m_helper->isAutoCloseActive());
}

void tst_DeskHelper::escapeCloses_data()
{
    QTest::addColumn<int>("driver");
    QTest::newRow("gadget desk") << int(desk::HbDeskDrivers::QUILLMAREN_DESK);
    QTest::newRow("manual desk") << int(desk::HbDeskDrivers::MANUAL);
}

void tst_DeskHelper::escapeCloses()
{
    QFETCH(int, driver);
    // The data column holds a plain int, so the value is turned back into the driver flag here.
    m_desk->setType(desk::HbDeskDrivers::Flag(driver));
    QSignalSpy closing(m_helper, &DeskHelper_::closeDialog);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    m_helper->keyPress(&escape);
    // The helper only asks for the close through its signal. Escape sends no command to the desk,
    // whichever type it has.
    QCOMPARE(closing.count(), 1);
    QVERIFY(m_desk->commands.isEmpty());
}

void tst_DeskHelper::autoAdjust()
{
    m_helper->autoAdjustDesk();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});
    QCOMPARE(m_helper->movementOrigin(), HbDeskMovementOrigin::MOVING_FROM_AUTO_ADJUST);
    QVERIFY(m_helper->isGraceActive());
    // Finishes the first move and lets its timers run out. The empty command lists below then stem
    // from the setting under test, not from a move still in progress.
    m_desk->arriveStanding();
    m_clock->advance(1000);
    m_desk->commands.clear();

    // The notice comes first; not accepted (never shown here), the desk stays.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, true);
    m_helper->autoAdjustDesk();
    QVERIFY(m_desk->commands.isEmpty());
    // Taken back before the modes are tried, since the notice alone would keep the desk still and
    // hide what CONFIRM and DISABLED do.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_DESK_AUTO_ADJUST_NOTICE_DISPLAY, false);

    for (const int mode : {HbSitStandSettingsDeskAutoAdjust::CONFIRM, HbSitStandSettingsDeskAutoAdjust::DISABLED}) {
        HbDataStore_::instance()->setSetting(HbSetting::DESK_AUTO_ADJUST, mode);
        m_helper->autoAdjustDesk();
        QVERIFY(m_desk->commands.isEmpty());
    }
    // With MOVE restored and no notice pending, the empty feature set is the one thing left that
    // can hold the desk. The next test gets a new driver, so the features need no restoring.
    HbDataStore_::instance()->setSetting(HbSetting::DESK_AUTO_ADJUST, int(HbSitStandSettingsDeskAutoAdjust::MOVE));
    m_desk->setFeatures({});
    m_helper->autoAdjustDesk();
    QVERIFY(m_desk->commands.isEmpty());
}

void tst_DeskHelper::autoAdjustAsksWithoutLiveInput()
{
    // Created before the calls, so that newMessages() covers what they log.
    const test::LogReader log;
    HbRecorderListenerDevice *listener = HbRecorder_::instance()->deviceListener();
    listener->stop();
    QVERIFY(!listener->hasLiveInput());
    // The stored setting is still MOVE; without live input the helper reports CONFIRM in its
    // place.
    QCOMPARE(m_helper->deskAutoAdjust(), int(HbSitStandSettingsDeskAutoAdjust::CONFIRM));
    m_helper->autoAdjustDesk();
    // Called twice on purpose: the desk stays put both times, but the log below holds the message
    // just once.
    m_helper->autoAdjustDesk();
    QVERIFY(m_desk->commands.isEmpty());
    QCOMPARE(log.newMessages(QStringLiteral("rvt.gui.utility.DeskHelper")).filter(QStringLiteral("automatic moves ask first")).size(), 1);

    // The recorder is shared by all tests and init() does not start the listener, so it has to be
    // running again when this test ends. The helper then returns to MOVE without the setting being
    // written.
    listener->start();
    QVERIFY(listener->hasLiveInput());
    QCOMPARE(m_helper->deskAutoAdjust(), int(HbSitStandSettingsDeskAutoAdjust::MOVE));
    m_helper->autoAdjustDesk();
    QCOMPARE(m_desk->commands, QStringList{"moveToStanding"});
}

void tst_DeskHelper::saveErrors_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    // Ends in a line break, so each expected text has two lines, which saveErrors() looks up one
    // by one.
    const QString head = QStringLiteral("The current height cannot be saved:\n");
    QTest::newRow("above max") << int(desk::HbSitStandSaveReason::ABOVE_MAX)
                               << head + "The workstation is above its maximum height. Move your workstation down.";
    QTest::newRow("below min") << int(desk::HbSitStandSaveReason::BELOW_MIN)
                               << head + "The workstation is below its minimum height. Move your workstation up.";
    QTest::newRow("wrong side") << int(desk::HbSitStandSaveReason::WRONG_SIDE)
                                << head + "Standing height has to be greater than sitting height.";
    QTest::newRow("too close") << int(desk::HbSitStandSaveReason::TOO_CLOSE)
                               << head + "Standing height has to be at least 20cm away from sitting height.";
    QTest::newRow("disconnected")
        << int(desk::HbSitStandSaveReason::DISCONNECTED)
        << head + "Check the connection between your computer and the Tessaron device and try again.If the problem "
                  "persist, please contact support.";
}

void tst_DeskHelper::saveErrors()
{
    QFETCH(int, reason);
    QFETCH(QString, text);
    // The driver now gives this reason against saving the standing height, the one concerned while
    // TO_STANDING is on offer from init().
    m_desk->standingReason = desk::HbSitStandSaveReason::Flag(reason);
    QStringList calls;
    m_helper->sendSaveCurrentHeightResponse(
        true, [&] { calls << "success"; }, [&] { calls << "failure"; }, [&] { calls << "completion"; });
    // A refused height calls failure alone, without completion, and no answer goes to the desk. A
    // failing command, in saveCommandFails(), calls both.
    QCOMPARE(calls, QStringList{"failure"});
    QVERIFY(m_desk->commands.isEmpty());

    // The notice on screen shows both lines.
    bool found = false;
    for (HbNotificationWindow *window : HbNotificationManager_::instance()->displayedWindows()) {
        if (!window || window->type() != HbNotificationType::TESSARON_ERROR)
            continue;
        // The lines may sit in different labels, so the texts of one window are joined before the
        // search. As `all` starts anew for each window, both lines have to be in the same one.
        QStringList shown;
        for (const QLabel *label : window->findChildren<QLabel *>())
            shown << label->text();
        bool all = true;
        for (const QString &line : text.split(QLatin1Char('\n')))
            all = all && shown.join(QLatin1Char('\n')).contains(line);
        found = found || all;
    }
    QVERIFY(found);
}

void tst_DeskHelper::saveCommandFails()
{
    QSignalSpy communication(m_helper, &DeskHelper_::errorCommunication);
    QStringList calls;
    // Declining the save is a success too: the desk is sent the answer 0, then success and
    // completion are called in that order.
    m_helper->sendSaveCurrentHeightResponse(
        false, [&] { calls << "success"; }, [&] { calls << "failure"; }, [&] { calls << "completion"; });
    QCOMPARE(calls, (QStringList{"success", "completion"}));
    QCOMPARE(m_desk->commands, QStringList{"respondToSave 0"});

    calls.clear();
    // Now the answer itself cannot be delivered, so failure takes the place of success and
    // completion still follows.
    m_desk->failCommands = true;
    m_helper->sendSaveCurrentHeightResponse(
        true, [&] { calls << "success"; }, [&] { calls << "failure"; }, [&] { calls << "completion"; });
    QCOMPARE(calls, (QStringList{"failure", "completion"}));
    // The spy covers both calls, so a count of 1 also shows that the first one raised no
    // communication error.
    QCOMPARE(communication.count(), 1);
}

void tst_DeskHelper::offeredAction_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("emitted");
    const QString notSave = "sitStandActionNotSaveHeight";
    const QString notReset = "sitStandActionNotReset";
    const QString notManual = "sitStandActionNotManualControl";
    // Each row is the complete list in order: first the signals that withdraw other offers, then
    // the one for the action itself. An action does not withdraw its own offer, so "save sitting"
    // lacks sitStandActionNotSaveHeight.
    QTest::newRow("none") << int(Action::NONE) << QStringList{notSave, notReset, notManual, "sitStandActionNone"};
    QTest::newRow("to sitting") << int(Action::TO_SITTING)
                                << QStringList{notSave, notReset, notManual, "sitStandActionToSitting"};
    QTest::newRow("pause") << int(Action::PAUSE)
                           << QStringList{notSave, notReset, notManual, "sitStandActionPause", "deskMovedUpward"};
    QTest::newRow("save sitting") << int(Action::SAVE_SITTING)
                                  << QStringList{"sitStandActionSaveSitting", notReset};
    QTest::newRow("manual control") << int(Action::MANUAL_CONTROL) << QStringList{notSave, notReset};
    QTest::newRow("reset") << int(Action::RESET_DESK)
                           << QStringList{notSave, "sitStandActionResetDesk", notManual};
}

void tst_DeskHelper::offeredAction()
{
    QFETCH(int, action);
    QFETCH(QStringList, emitted);
    QStringList seen;
    QList<QMetaObject::Connection> connections;
    // Seen through the signals the prompts use; PAUSE reads the desk's motion.
    const QList<QPair<QString, void (DeskHelper_::*)()>> watched = {
        {"sitStandActionNotSaveHeight", &DeskHelper_::sitStandActionNotSaveHeight},
        {"sitStandActionNotReset", &DeskHelper_::sitStandActionNotReset},
        {"sitStandActionNotManualControl", &DeskHelper_::sitStandActionNotManualControl},
        {"sitStandActionNone", &DeskHelper_::sitStandActionNone},
        {"sitStandActionToSitting", &DeskHelper_::sitStandActionToSitting},
        {"sitStandActionPause", &DeskHelper_::sitStandActionPause},
        {"deskMovedUpward", &DeskHelper_::deskMovedUpward},
        {"sitStandActionSaveSitting", &DeskHelper_::sitStandActionSaveSitting},
        {"sitStandActionResetDesk", &DeskHelper_::sitStandActionResetDesk},
    };
    // The name is copied into the lambda with its own initialiser, as capturing a structured
    // binding directly is not allowed before C++20.
    for (const auto &[name, signal] : watched)
        connections << connect(m_helper, signal, this, [&seen, name = name] { seen << name; });
    // Set before the action, because PAUSE reads the motion when it is offered: UP is what makes
    // deskMovedUpward follow in that row.
    m_desk->setMotion(desk::HbMotion::UP);
    // None of the rows uses TO_STANDING, which init() has already set, so the action changes in
    // every row.
    m_desk->setAction(desk::HbSitStandAction::Flag(action));
    // The lambdas refer to the local list while the helper lives on. They are disconnected before
    // the comparison, since a failing QCOMPARE leaves the function at once.
    for (const auto &c : std::as_const(connections))
        disconnect(c);
    QCOMPARE(seen, emitted);
}

QM_TEST_WIDGETS_MAIN(tst_DeskHelper)
#include "tst_DeskHelper.moc"
