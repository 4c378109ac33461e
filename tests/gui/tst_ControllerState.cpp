// SPDX-License-Identifier: MIT
#include "HbState/HbBreakState.h"
#include "app/HbSystemTrayIcon.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/NotificationWindows.h"
#include "common/RecordedLinks.h"
#include "common/ScriptedRecorder.h"
#include "common/SitStandActivation.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "core/HbSystemSignals.h"
#include "data/HbCategoryRatings.h"
#include "data/HbDataStore.h"
#include "data/HbDownloadRecord.h"
#include "data/HbKeyboardUseRecord.h"
#include "data/HbMouseUseRecord.h"
#include "gui/Controller.h"
#include "gui/dialog/Main.h"
#include "gui/framework/HbNotificationManager.h"
#include "gui/framework/HbNotificationWindow.h"
#include "network/HbDownloadManager.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSyncController.h"
#include "network/LegacyService.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"
#include "rvt/SitStandController.h"
#include "state/MachineDoNotDisturb.h"
#include "state/MachineMicropause.h"
#include "state/MachineSynchronizeStatus.h"
#include "state/MachineWeeklyLimit.h"
#include "state/StateMachineDoNotDisturbState.h"
#include "tessaron/HbTessaron.h"

#include <QAction>
#include <QJsonArray>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <memory>

using gui::Controller_;

namespace {
// Six low bits set, so each feature bit used here is on. The rows show what single bits do: 62
// leaves out 1 and takes the breaks away, 58 leaves out 1 and 4 and so sit-stand as well, and 31
// leaves out 32, which changes no reminder.
constexpr int kAllAttributes = 63;

// Gives the live action, the one the controller updates, so a check made right after a controller
// call sees its effect. The two helpers below use the result without a check, so an id passed to
// them must belong to a registered action.
QAction *action(int id)
{
    return actionById(id);
}

// Reads the action's own visible flag. No menu or window has to be open for it to be true.
bool shown(int id)
{
    return action(id)->isVisible();
}

bool enabled(int id)
{
    return action(id)->isEnabled();
}

// Asks for the machine's current state, which is not the same as its isEnabled(): the machine can
// be enabled with no period running.
bool doNotDisturbOn()
{
    return state::MachineDoNotDisturb_::instance()->currentStateId() == StateMachineDoNotDisturbState::DO_NOT_DISTURB;
}

// The stored flag. The state machines carry an alertsEnabled() of their own, and the tests that
// start or end a period check both, because the two can differ.
bool alertsEnabled()
{
    return HbDataStore_::instance()->currentState<bool>(HbCurrentState::BREAK_ALERTS_ENABLED);
}

// The texts of the notices on screen, newest last.
QStringList noticeTexts()
{
    // Walks the displayed windows in the manager's order and gathers their labels, so a test can
    // compare the whole list with the one text it expects.
    QStringList texts;
    for (HbNotificationWindow *window : HbNotificationManager_::instance()->displayedWindows()) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // Labels that do not name the product are dropped. That keeps other captions in a
            // window out of the result, and a notice without the name would not be seen here at
            // all.
            if (label->text().contains(QLatin1String("Quillmaren")))
                texts << label->text();
        }
    }
    return texts;
}
} // namespace

// Drives the one controller instance through its slots, registered actions and stored settings,
// then reads the outcome from actions, main dialog, tray icon state, data store and state
// machines. The instance outlives each test, so init() puts the full feature set in place and
// cleanup() undoes remote sessions, periods and micro-break states. Time comes from a manual
// clock, which allows exact comparison of timestamps. Tests that synchronise run against a local
// test server and set its address, token and rules back at their end.
class tst_ControllerState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionStates_data();
    void actionStates();
    void notices_data();
    void notices();
    void noNoticeOnFirstRun();
    void purgeWhenNothingIsShown();
    void versions_data();
    void versions();
    void periodFromCommand();
    void restOfDayAt2300();
    void buttonPeriod_data();
    void buttonPeriod();
    void remoteSession_data();
    void remoteSession();
    void remoteSessionToolTipKeepsTheNamePlain();
    void remoteSessionWithoutSuspension();
    void userPeriodEndingWhileRemote();
    void suspensionLiftedBySetting_data();
    void suspensionLiftedBySetting();
    void trayIconFromDoNotDisturbAction_data();
    void trayIconFromDoNotDisturbAction();
    void clientOfferGoesNoFurther();
    void gadgetLinkStatusOpensDialogs();
    void tessaronsWarning();
    void logoutForgetsTheUser();
    void logoutMachinesStayForgotten();
    void synchronisationOutcome_data();
    void synchronisationOutcome();
    void legacyRunWithoutSuccess_data();
    void legacyRunWithoutSuccess();
    void diagnosticsTraceEndsWithItsOwnRun_data();
    void diagnosticsTraceEndsWithItsOwnRun();
    void ratingNotice_data();
    void ratingNotice();
    void noRatingNoticeWithoutBreaks();
    // Qt Test runs private slots in the order of declaration, so a new test belongs above this
    // one.
    void quitStoresRemindersOn();

private:
    // Attributes and options applied as downloaded settings would be.
    void apply(int attributes, int options, bool sitStandActive = false);
    // Switches the simulated desktop between local and remote, with the controller's reaction
    // complete on return.
    void setRemote(bool remote);

    // Lives for the whole run and is created before the controller is fetched. Periods and delayed
    // starts move on when a test advances it, or HbClock directly.
    std::unique_ptr<test::ManualClock> m_clock;
    // The shared instance, not owned here, and therefore never deleted by the test.
    Controller_ *m_controller = nullptr;
};

// Order matters: recorder, clock and stored state are in place before the controller is asked for,
// so whatever it reads on creation is already the test's own. First run is switched off because it
// silences the change notices.
void tst_ControllerState::initTestCase()
{
    QVERIFY(test::scriptedRecorder());
    m_clock = std::make_unique<test::ManualClock>();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, kAllAttributes);
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    store->setSetting(HbSetting::SUSPEND_IN_REMOTE_SESSION, true);
    m_controller = Controller_::instance();
    // Whatever session runs the test: a local desktop unless a test says otherwise.
    setRemote(false);
}

// Runs before each data row too, so every row begins with all attributes and all four periods on
// offer, whatever the row before it left.
void tst_ControllerState::init()
{
    apply(kAllAttributes, 15);
}

void tst_ControllerState::cleanup()
{
    // The session becomes local before the period is stopped. In a remote session with suspension
    // on, a period that ends is followed by the session's own long one, so the other order could
    // leave do-not-disturb running.
    setRemote(false);
    state::MachineDoNotDisturb_::instance()->stop();
    // A micro-break left insisting or taking would keep do-not-disturb disabled in the next test.
    state::MachineMicropause_::instance()->setCurrentStateId(HbBreakState::INTERVAL);
    test::deleteNotificationWindows();
    // Set back after the desktop is local again, so that switching suspension on cannot suspend
    // anything.
    HbDataStore_::instance()->setSetting(HbSetting::SUSPEND_IN_REMOTE_SESSION, true);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    test::TemporaryProfile::current()->noteTestResult();
}

// Leaves the controller refreshed and no notice on screen. A failed check in here returns from
// this helper and not from the calling test, which carries on with the failure already recorded.
void tst_ControllerState::apply(int attributes, int options, bool sitStandActive)
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    store->setSetting(HbSetting::DO_NOT_DISTURB, options);
    SitStandController_ *sitStand = SitStandController_::instance();
    QVERIFY(test::prepareSitStandActivation());
    // Switched just when it differs, and before the controller refreshes: with attributes 4,
    // whether do-not-disturb is offered depends on sit-stand being active at that moment.
    if (sitStand->isActive() != sitStandActive)
        sitStandActive ? sitStand->onActivate() : sitStand->onDeactivate();
    QCOMPARE(sitStand->isActive(), sitStandActive);
    m_controller->updateFromModuleAttributes();
    // The refresh may itself announce the change of attributes. Removing that notice here means
    // that notices found later come from the test's own step.
    test::deleteNotificationWindows();
}

// Forcing the answer comes first and the check second, because it is the check that acts on the
// value. Tests look at the result straight after the call, without moving the clock.
void tst_ControllerState::setRemote(bool remote)
{
    HbSystemSignals_ *signals_ = HbSystemSignals_::instance();
    signals_->setForcedDesktopRemote(remote);
    signals_->onCheckDesktopType();
}

// The options value holds one bit per period: 1 for 30 minutes, 2 for 60, 4 for 120 and 8 for the
// rest of the day. So 15 offers all four, and 5, being 1 + 4, offers 30 and 120 minutes.
void tst_ControllerState::actionStates_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("sitStandActive");
    QTest::addColumn<int>("prompt");   // the micro-break's state, 0: none
    QTest::addColumn<bool>("dndEnabled");
    QTest::addColumn<bool>("dndVisible");
    QTest::addColumn<QList<int>>("durations");   // the periods listed, enabled
    QTest::addColumn<bool>("breaks");            // 6, 7, 37, 40, 42 visible
    QTest::addColumn<bool>("sitStand");          // SHOW_SITSTAND enabled and visible
    QTest::addColumn<bool>("panel");             // DISPLAY_STATUSPANEL enabled and visible

    const QList<int> all{HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                         HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY};
    QTest::newRow("everything") << 63 << 15 << false << 0 << true << true << all << true << true << true;
    QTest::newRow("options 5") << 63 << 5 << false << 0 << true << true
                               << QList<int>{HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_120MIN}
                               << true << true << true;
    // With no period on offer the do-not-disturb action goes away, while breaks, sit-stand and the
    // status panel stay.
    QTest::newRow("options 0") << 63 << 0 << false << 0 << false << false << QList<int>() << true << true << true;
    QTest::newRow("attributes 0") << 0 << 15 << false << 0 << false << false << QList<int>() << false << false
                                  << false;
    // The sit-stand entry follows its attribute bit alone, but do-not-disturb and the status panel
    // also need sit-stand to be active. The machine is expected to be enabled even so, since 4 & 5
    // is not zero.
    QTest::newRow("sit-stand only, inactive") << 4 << 15 << false << 0 << false << false << QList<int>() << false
                                              << true << false;
    QTest::newRow("sit-stand only, active") << 4 << 15 << true << 0 << true << true << all << false << true << true;
    QTest::newRow("breaks only") << 1 << 15 << false << 0 << true << true << all << true << false << true;
    // A busy prompt disables the do-not-disturb action and leaves it visible. The single periods
    // stay enabled.
    QTest::newRow("prompt insisting") << 63 << 15 << false << int(HbBreakState::INSISTING) << false << true << all
                                      << true << true << true;
    // A break being taken is busy too: no do-not-disturb in the middle of it.
    QTest::newRow("break taking") << 63 << 15 << false << int(HbBreakState::TAKING) << false << true << all << true
                                  << true << true;
}

// Applies one row and compares the actions, the main dialog's button and the menu signal with it,
// so the three places that show do-not-disturb cannot drift apart.
void tst_ControllerState::actionStates()
{
    QFETCH(int, attributes);
    QFETCH(int, options);
    QFETCH(bool, sitStandActive);
    QFETCH(int, prompt);
    QFETCH(bool, dndEnabled);
    QFETCH(bool, dndVisible);
    QFETCH(QList<int>, durations);
    QFETCH(bool, breaks);
    QFETCH(bool, sitStand);
    QFETCH(bool, panel);

    // Must exist before apply(), which is where the signal is sent.
    QSignalSpy menu(m_controller, &Controller_::setDndMenuVisible);
    // Set before apply(), because the refresh in there reads the micro-break's state to decide
    // whether do-not-disturb can be used.
    if (prompt)
        state::MachineMicropause_::instance()->setCurrentStateId(prompt);
    apply(attributes, options, sitStandActive);

    QCOMPARE(enabled(HbAction::DO_NOT_DISTURB), dndEnabled);
    QCOMPARE(shown(HbAction::DO_NOT_DISTURB), dndVisible);
    QCOMPARE(m_controller->mainDialog()->isDoNotDisturbEnabled(), dndEnabled);
    QCOMPARE(m_controller->mainDialog()->isDoNotDisturbVisible(), dndVisible);
    // A period is both visible and enabled, or neither. With options 5 the 60-minute and
    // rest-of-day actions must fail both tests.
    for (const int id : {HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_60MIN,
                         HbAction::BREAK_ALERTS_DISABLE_120MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY}) {
        QVERIFY2(shown(id) == durations.contains(id), qPrintable(QString::number(id)));
        QVERIFY2(enabled(id) == durations.contains(id), qPrintable(QString::number(id)));
    }
    // Guards the constLast() below, which needs a list that is not empty. A refresh may send the
    // signal more than once, and it is the last value that the menu ends up with.
    QVERIFY(!menu.isEmpty());
    QCOMPARE(menu.constLast().first().toBool(), dndVisible);
    for (const int id : {HbAction::SHOW_EXERCISES, HbAction::SHOW_BREAKS, HbAction::DOVETREL_EXERCISE_START,
                         HbAction::DOVETREL_MICROPAUSE_TAKE, HbAction::DOVETREL_RESTBREAK_TAKE})
        QVERIFY2(shown(id) == breaks, qPrintable(QString::number(id)));
    QCOMPARE(shown(HbAction::SHOW_SITSTAND), sitStand);
    QCOMPARE(enabled(HbAction::SHOW_SITSTAND), sitStand);
    QCOMPARE(shown(HbAction::DISPLAY_STATUSPANEL), panel);
    QCOMPARE(enabled(HbAction::DISPLAY_STATUSPANEL), panel);
    // Nothing to resume while do-not-disturb is off.
    QVERIFY(!shown(HbAction::DO_NOT_DISTURB_RESTORE));
    QVERIFY(!enabled(HbAction::BREAK_ALERTS_ENABLE));
    // The do-not-disturb machine runs exactly while some reminder is shown.
    QCOMPARE(state::MachineDoNotDisturb_::instance()->isEnabled(), bool(attributes & 5));
}

// Each row is a step from one attribute value to another, with the full text expected. The bullets
// come from the bits that changed, not from the features that are on afterwards.
void tst_ControllerState::notices_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");

    const QString heading = QStringLiteral(
        "A change in your account settings has affected the following Quillmaren features:\n");
    const QString closing = QStringLiteral("\n\nYou can see and change features from your Quillmaren Account.");
    // 63 to 62 clears bit 1, which is breaks and exercises, so there is one bullet saying
    // disabled.
    QTest::newRow("breaks off") << 63 << 62
                                << heading + QStringLiteral("\n     \u2022   Breaks & exercise reminders disabled.") + closing;
    // 58 is 63 without 1 and 4. Both come back in one step and give two bullets in a single
    // notice, breaks before sit-stand.
    QTest::newRow("both on") << 58 << 63
                             << heading + QStringLiteral("\n     \u2022   Breaks & exercise reminders enabled.")
                                    + QStringLiteral("\n     \u2022   Sit-stand reminders enabled.") + closing;
    // 63 to 31 clears bit 32. No reminder changes, yet the notice still appears, with heading and
    // closing and no bullet between them.
    QTest::newRow("data bit only") << 63 << 31 << heading + closing;
    // Reaching 0 has a text of its own instead of a bullet for each feature lost.
    QTest::newRow("all off") << 63 << 0
                             << QStringLiteral("There has been a change in the Quillmaren App features you have enabled."
                                               "\n\nAll features have now been disabled. This means you will see no "
                                               "reminders and no data will be recorded.\n\nYou can see and change "
                                               "features from your Quillmaren Account.");
}

// The starting value goes through apply(), which clears its notice. The second value is stored by
// hand, because apply() would delete the very notice to be examined.
void tst_ControllerState::notices()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);

    apply(from, 15);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, to);
    m_controller->updateFromModuleAttributes();
    QCOMPARE(noticeTexts(), QStringList{text});
    // The same attributes again: nothing new to tell.
    test::deleteNotificationWindows();
    m_controller->updateFromModuleAttributes();
    QVERIFY(noticeTexts().isEmpty());
}

// The step from 63 to 0 would normally give the notice that everything is disabled, so silence
// here is due to the first-run flag. cleanup() clears the flag again.
void tst_ControllerState::noNoticeOnFirstRun()
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::APP_FIRST_RUN, true);
    HbDataStore_::instance()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 0);
    m_controller->updateFromModuleAttributes();
    QVERIFY(noticeTexts().isEmpty());
}

// Recorded mouse and keyboard use is deleted once no reminder is left. The counts are checked
// straight after apply(), so the deletion has to happen within the refresh and not at some later
// time.
void tst_ControllerState::purgeWhenNothingIsShown()
{
    HbDataStore_ *store = HbDataStore_::instance();
    // Adds one mouse and one keyboard record of a minute each, so that the deletion has something
    // to work on in both tables.
    const auto addRows = [store] {
        const QDateTime now = HbClock::currentDateTime();
        auto mouse = HbDataStore_::createRecord<HbMouseUseRecord>();
        mouse->setDateStart(now);
        mouse->setDateStop(now.addSecs(60));
        store->insertRecord(mouse);
        auto keyboard = HbDataStore_::createRecord<HbKeyboardUseRecord>();
        keyboard->setDateStart(now);
        keyboard->setDateStop(now.addSecs(60));
        store->insertRecord(keyboard);
    };
    addRows();
    // Counted rather than assumed to be one, because earlier tests in the same profile may have
    // left rows.
    const int mice = store->countRecords<HbMouseUseRecord>(QString());
    const int keys = store->countRecords<HbKeyboardUseRecord>(QString());
    QVERIFY(mice > 0 && keys > 0);
    apply(4, 15);   // sit-stand still shown: kept
    QCOMPARE(store->countRecords<HbMouseUseRecord>(QString()), mice);
    // Dropping the last bit is what triggers the deletion: 4 kept the rows, 0 empties both tables.
    apply(0, 15);
    QCOMPARE(store->countRecords<HbMouseUseRecord>(QString()), 0);
    QCOMPARE(store->countRecords<HbKeyboardUseRecord>(QString()), 0);
    // No input is listened to any more.
    QVERIFY(!HbRecorder_::instance()->deviceListener()->isEnabled());
    // Listening comes back with the features. The deleted rows do not.
    apply(kAllAttributes, 15);
    QVERIFY(HbRecorder_::instance()->deviceListener()->isEnabled());
}

// The signal is due when the running version is newer than the stored one, or when the two are
// equal and an earlier announcement was postponed.
void tst_ControllerState::versions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("postponed");
    QTest::addColumn<bool>("emitted");

    // Parts are compared as numbers: 10 is more than 9, although as text "2.10" sorts before
    // "2.9".
    QTest::newRow("2.9 to 2.10") << "2.9" << "2.10" << false << true;
    QTest::newRow("9.9 to 10.0, by number") << "9.9" << "10.0" << false << true;
    QTest::newRow("same") << "2.11.0.10717" << "2.11.0.10717" << false << false;
    QTest::newRow("same, postponed") << "2.11.0.10717" << "2.11.0.10717" << true << true;
    // Going back to an older version announces nothing.
    QTest::newRow("older") << "2.11" << "2.10" << false << false;
    // Without a stored version there is nothing to compare with, and the postponed flag alone does
    // not bring the signal.
    QTest::newRow("nothing stored") << "" << "2.10" << true << false;
}

// The application version belongs to the whole process, so it is put back before the comparison: a
// failing QCOMPARE returns at once and would leave the row's version to the following tests.
void tst_ControllerState::versions()
{
    QFETCH(QString, stored);
    QFETCH(QString, running);
    QFETCH(bool, postponed);
    QFETCH(bool, emitted);

    const QString saved = QCoreApplication::applicationVersion();
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::VERSION, stored);
    store->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, postponed);
    QCoreApplication::setApplicationVersion(running);
    // Attached just before the check, so earlier signals do not count. One check may announce a
    // version at most once.
    QSignalSpy detected(m_controller, &Controller_::newVersionDetected);
    m_controller->checkFeatureUpdates();
    QCoreApplication::setApplicationVersion(saved);
    store->setCurrentState(HbCurrentState::FEATURE_UPDATES_POSTPONED, false);
    QCOMPARE(detected.count(), emitted ? 1 : 0);
}

// A period started from its menu action begins at once, unlike one started with the button, which
// waits a millisecond.
void tst_ControllerState::periodFromCommand()
{
    QSignalSpy minutes(m_controller, &Controller_::dndTimestampUpdated);
    // The clock stands still between this line and the checks, which is why the end can be
    // compared exactly with now plus 1800 seconds.
    const QDateTime now = HbClock::currentDateTime();
    triggerAction(HbAction::BREAK_ALERTS_DISABLE_30MIN);
    QVERIFY(doNotDisturbOn());
    QCOMPARE(state::MachineDoNotDisturb_::instance()->restoreTimestamp(), now.addSecs(30 * 60));
    QVERIFY(!alertsEnabled());
    // A full 30 minutes are reported as 31, and in the test at 23:00 a remainder of 59 minutes and
    // 59.998 seconds is reported as 60. Both fit whole minutes plus one.
    QCOMPARE(minutes.first().first().toInt(), 31);
    QVERIFY(action(HbAction::DO_NOT_DISTURB)->isChecked());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::DO_NOT_DISTURB));
    QVERIFY(shown(HbAction::DO_NOT_DISTURB_RESTORE));
    QVERIFY(enabled(HbAction::DO_NOT_DISTURB_RESTORE));
    // While a period runs the others cannot be chosen, so a period is ended before another is
    // started.
    QVERIFY(!enabled(HbAction::BREAK_ALERTS_DISABLE_60MIN));
    QVERIFY(!state::MachineMicropause_::instance()->alertsEnabled());

    // A second period changes nothing.
    state::MachineDoNotDisturb_::instance()->start(60);
    // Still the first period's end: start(60) went straight to the machine, past the disabled
    // action, and the machine itself ignores it.
    QCOMPARE(state::MachineDoNotDisturb_::instance()->restoreTimestamp(), now.addSecs(30 * 60));

    // Ending works at once as well, and has to undo each effect checked above: stored flag, check
    // mark, tray icon, restore action and the micro-break's alerts.
    triggerAction(HbAction::DO_NOT_DISTURB_RESTORE);
    QVERIFY(!doNotDisturbOn());
    QVERIFY(alertsEnabled());
    QVERIFY(!action(HbAction::DO_NOT_DISTURB)->isChecked());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::NORMAL));
    QVERIFY(!shown(HbAction::DO_NOT_DISTURB_RESTORE));
    QVERIFY(state::MachineMicropause_::instance()->alertsEnabled());
}

// Follows the minutes signal across the button's delayed start, with 8 as options so that the rest
// of the day is the one period on offer.
void tst_ControllerState::restOfDayAt2300()
{
    const QDateTime saved = HbClock::currentDateTime();
    // 23:00 leaves less than the 240 minutes first shown, so the first value and the corrected one
    // can be told apart.
    m_clock->set(QDateTime(saved.date(), QTime(23, 0)));
    apply(kAllAttributes, 8);
    QSignalSpy minutes(m_controller, &Controller_::dndTimestampUpdated);
    // The slot reads the button's check state to decide between starting and ending, so the state
    // has to be set before the call.
    m_controller->mainDialog()->setDoNotDisturbChecked(true);
    m_controller->onActionDoNotDisturb();
    QCOMPARE(minutes.count(), 1);
    // Shown at the click, before any period runs: 240, although one hour of the day is left. The
    // period that starts a millisecond later corrects it to 60.
    QCOMPARE(minutes.first().first().toInt(), 240);
    m_clock->advance(1);
    QVERIFY(doNotDisturbOn());
    // The period ends with the last millisecond of the day and does not run into the next one.
    QCOMPARE(state::MachineDoNotDisturb_::instance()->restoreTimestamp().time(), QTime(23, 59, 59, 999));
    QCOMPARE(minutes.constLast().first().toInt(), 60);
    state::MachineDoNotDisturb_::instance()->stop();
    // The clock stays here: moved back, the machines' next pulses would lie hours ahead.
}

// The button has to pick one period out of those offered. 15 has all four and gives 60 minutes. 13
// is 8 + 4 + 1, has no 60, and falls to 30. 4 has neither and gives 120.
void tst_ControllerState::buttonPeriod_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("minutesOn");

    QTest::newRow("13: 30 minutes") << 13 << 30 << 30;
    QTest::newRow("15: one hour") << 15 << 60 << 60;
    QTest::newRow("4: two hours") << 4 << 120 << 120;
}

// Covers the button's delayed start and delayed end, each of which takes effect one millisecond
// after the slot is called.
void tst_ControllerState::buttonPeriod()
{
    QFETCH(int, options);
    QFETCH(int, shownFirst);
    QFETCH(int, minutesOn);

    apply(kAllAttributes, options);
    QSignalSpy minutes(m_controller, &Controller_::dndTimestampUpdated);
    const QDateTime now = HbClock::currentDateTime();
    m_controller->mainDialog()->setDoNotDisturbChecked(true);
    m_controller->onActionDoNotDisturb();
    QCOMPARE(minutes.first().first().toInt(), shownFirst);
    QVERIFY(!doNotDisturbOn());   // a millisecond later
    m_clock->advance(1);
    QVERIFY(doNotDisturbOn());
    // Counted from the moment the period really starts, hence the extra millisecond. For options
    // 13 the end is now + 1 ms + 1800 s.
    QCOMPARE(state::MachineDoNotDisturb_::instance()->restoreTimestamp(), now.addMSecs(1).addSecs(minutesOn * 60));

    // The unchecked button ends it.
    m_controller->mainDialog()->setDoNotDisturbChecked(false);
    // Ending takes the same path as starting, so the state changes once the clock has moved and
    // not within this call.
    m_controller->onActionDoNotDisturb();
    m_clock->advance(1);
    QVERIFY(!doNotDisturbOn());
}

void tst_ControllerState::remoteSession_data()
{
    QTest::addColumn<int>("options");
    QTest::newRow("options 15") << 15;
    QTest::newRow("options 0") << 0;   // reminders still suspended, and resumed after
}

// A remote session is suspended through the do-not-disturb machine, but shown differently from a
// user's period: another tray icon, its own tool tip, and no restore action.
void tst_ControllerState::remoteSession()
{
    QFETCH(int, options);
    apply(kAllAttributes, options);
    HbSystemTrayIcon_ *tray = HbSystemTrayIcon_::instance();

    setRemote(true);
    QVERIFY(doNotDisturbOn());
    QVERIFY(!alertsEnabled());
    // The session's period has no natural end, so it is set about ten years ahead, 3649 days being
    // just short of that. Leaving the remote session is what ends it.
    QVERIFY(HbClock::currentDateTime().daysTo(state::MachineDoNotDisturb_::instance()->restoreTimestamp()) >= 3649);
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::DISABLED));
    QVERIFY(tray->toolTip().endsWith(QLatin1String("is suspended because this is a remote desktop session")));
    QVERIFY(!enabled(HbAction::BREAKS_DISABLE));
    // The one way out offered to the user meanwhile is enabling breaks. The restore action and the
    // periods are disabled, so the suspension cannot be mistaken for an ordinary period.
    QVERIFY(enabled(HbAction::BREAKS_ENABLE));
    QVERIFY(!enabled(HbAction::DO_NOT_DISTURB));
    QVERIFY(!enabled(HbAction::DO_NOT_DISTURB_RESTORE));
    QVERIFY(!enabled(HbAction::DISPLAY_STATUSPANEL));
    QVERIFY(!shown(HbAction::DISPLAY_STATUSPANEL));
    for (const int id : {HbAction::BREAK_ALERTS_DISABLE_30MIN, HbAction::BREAK_ALERTS_DISABLE_RESTOFDAY})
        QVERIFY(!enabled(id));

    // Back on a local desktop the suspension lifts without any clock step, also in the row with
    // options 0, where do-not-disturb is not offered at all.
    setRemote(false);
    QVERIFY(!doNotDisturbOn());
    QVERIFY(alertsEnabled());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::NORMAL));
    QCOMPARE(tray->toolTip(), QGuiApplication::applicationDisplayName());
    QVERIFY(enabled(HbAction::BREAKS_DISABLE));
    QVERIFY(!enabled(HbAction::BREAKS_ENABLE));
}

void tst_ControllerState::remoteSessionToolTipKeepsTheNamePlain()
{
    // The display name comes from the server: in a tool tip it is text, never markup.
    const QString name = QGuiApplication::applicationDisplayName();
    // Changed before the session turns remote, because the tool tip takes in the name when the
    // suspension is applied.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("<img src=\"x\"><font size=7>Q</font>"));
    setRemote(true);
    // Read while remote. Desktop and name are then put back before the checks, since a failing one
    // would return and leave the markup as the name for later tests.
    const QString tip = action(HbAction::DO_NOT_DISTURB)->toolTip();
    setRemote(false);
    QGuiApplication::setApplicationDisplayName(name);
    // The angle brackets arrive as entities and the quotes unchanged, followed by the fixed
    // wording.
    QVERIFY2(tip.contains(QLatin1String("&lt;img src=\"x\"&gt;&lt;font size=7&gt;Q&lt;/font&gt; is currently Suspended")),
             qPrintable(tip));
    QVERIFY(!tip.contains(QLatin1String("<img")));
    // The second half of the proof: rendered as HTML, the tool tip shows the name's tags as
    // readable characters, so it was escaped exactly once.
    QTextDocument shown;
    shown.setHtml(tip);
    QVERIFY(shown.toPlainText().startsWith(QStringLiteral("<img src=\"x\"><font size=7>Q</font> is currently")));
}

void tst_ControllerState::remoteSessionWithoutSuspension()
{
    // The setting goes first. With it still on, the next line would suspend at once.
    HbDataStore_::instance()->setSetting(HbSetting::SUSPEND_IN_REMOTE_SESSION, false);
    setRemote(true);
    QVERIFY(!doNotDisturbOn());
    QVERIFY(alertsEnabled());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::NORMAL));
    QVERIFY(enabled(HbAction::DO_NOT_DISTURB));
}

// Two reasons for do-not-disturb overlap here. The user's period keeps its own end, and when it
// runs out the session's period takes over without the reminders coming back in between.
void tst_ControllerState::userPeriodEndingWhileRemote()
{
    triggerAction(HbAction::BREAK_ALERTS_DISABLE_30MIN);
    QVERIFY(doNotDisturbOn());
    setRemote(true);
    // The user's period goes on, shown as the session's suspension.
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::DISABLED));
    const QDateTime userEnd = state::MachineDoNotDisturb_::instance()->restoreTimestamp();
    // Turning remote must not stretch the running period to the session's ten years.
    QVERIFY(HbClock::currentDateTime().secsTo(userEnd) <= 30 * 60);

    // One minute past the end of the 30-minute period, so its end has been handled and the
    // session's period has begun.
    m_clock->advanceSeconds(31 * 60);
    QVERIFY(doNotDisturbOn());
    // More than 3000 days after the user's end can only be the session's long period, not the old
    // one prolonged a little.
    QVERIFY(state::MachineDoNotDisturb_::instance()->restoreTimestamp() > userEnd.addDays(3000));
    QVERIFY(!alertsEnabled());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::DISABLED));

    setRemote(false);
    QVERIFY(!doNotDisturbOn());
    QVERIFY(alertsEnabled());
}

void tst_ControllerState::suspensionLiftedBySetting_data()
{
    QTest::addColumn<int>("options");
    QTest::newRow("options 15") << 15;
    QTest::newRow("options 0") << 0;   // nothing offered: the restore action stays disabled
}

// Unticking the remote-session setting during a remote session ends the session's period.
void tst_ControllerState::suspensionLiftedBySetting()
{
    QFETCH(int, options);
    apply(kAllAttributes, options);
    setRemote(true);
    QVERIFY(doNotDisturbOn());

    // Changed while the suspension is running. The desktop check that follows is what compares the
    // new setting with the session and ends the period.
    HbDataStore_::instance()->setSetting(HbSetting::SUSPEND_IN_REMOTE_SESSION, false);
    HbEnvironment_::instance()->checkDesktopType();   // as the preferences screen does
    QVERIFY(!doNotDisturbOn());
    QVERIFY(alertsEnabled());
    QCOMPARE(m_controller->trayIconState(), int(HbGuiSystemTrayIconState::NORMAL));
    QVERIFY(!enabled(HbAction::BREAKS_ENABLE));
}

// The icon follows the do-not-disturb action: disabled gives DISABLED, checked gives
// DO_NOT_DISTURB, and enabled but unchecked gives NORMAL. Options 0 therefore shows DISABLED even
// though reminders are on.
void tst_ControllerState::trayIconFromDoNotDisturbAction_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("promptBusy");
    QTest::addColumn<bool>("period");
    QTest::addColumn<int>("icon");

    QTest::newRow("everything") << 63 << 15 << false << false << int(HbGuiSystemTrayIconState::NORMAL);
    QTest::newRow("a period") << 63 << 15 << false << true << int(HbGuiSystemTrayIconState::DO_NOT_DISTURB);
    QTest::newRow("options 0") << 63 << 0 << false << false << int(HbGuiSystemTrayIconState::DISABLED);
    QTest::newRow("attributes 0") << 0 << 15 << false << false << int(HbGuiSystemTrayIconState::DISABLED);
    QTest::newRow("prompt insisting") << 63 << 15 << true << false << int(HbGuiSystemTrayIconState::DISABLED);
}

// The refresh takes the tray icon from the do-not-disturb action as it stands.
void tst_ControllerState::trayIconFromDoNotDisturbAction()
{
    QFETCH(int, attributes);
    QFETCH(int, options);
    QFETCH(bool, promptBusy);
    QFETCH(bool, period);
    QFETCH(int, icon);

    // Before apply(), so that the refresh in there already finds the prompt busy and disables the
    // action.
    if (promptBusy)
        state::MachineMicropause_::instance()->setCurrentStateId(HbBreakState::INSISTING);
    apply(attributes, options);
    // After apply(), which offers the periods the action needs.
    if (period)
        triggerAction(HbAction::BREAK_ALERTS_DISABLE_60MIN);
    m_controller->refreshFeatureState();
    test::deleteNotificationWindows();
    QCOMPARE(m_controller->trayIconState(), icon);
}

// An offered client version is noted in the log and nothing more: no download request, no record,
// no stored address and no dialog. Most checks expect nothing to happen, so the test also proves
// that the offer really arrived.
void tst_ControllerState::clientOfferGoesNoFurther()
{
    const auto updateDialogs = [this] {
        return m_controller->mainDialog()->findChildren<QWidget *>(QStringLiteral("DialogUpdate")).size();
    };
    test::TestServer *server = test::cloudService();
    QVERIFY(server);
    // Points at the test server itself, so that a download would turn up among its recorded
    // requests.
    const QString installer = server->url(QStringLiteral("downloads/quillmaren-2.2.0.710.deb"));
    server->clearRequests();
    // The offer names 2.2.0.710. The downloads rule would serve the installer if it were asked
    // for, so a missing download is not the result of a failed one.
    server->setRules({test::envelopeRule("GET", "/client-version*",
                                         {{"Url", installer}, {"Type", "1"}, {"Os", "1"}, {"Version", "2.2.0.710"},
                                          {"Hash", "0123456789abcdef0123456789abcdef01234567"}}),
                      test::TestServer::rule("GET", "/downloads/*", 200, {{"installer", true}}),
                      test::answerEverything()});
    const QString ownVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.700"));
    const int logLevel = HbLogger_::instance()->level();
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server->url());
    store->setSetting(HbSetting::AUTOMATIC_UPDATES_ENABLED, true);
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("test-access"));
    // Created just before the run, so its new lines are those of this synchronisation. The log
    // level was raised before it.
    const test::LogReader log;
    const int dialogsBefore = updateDialogs();

    triggerAction(HbAction::SYNCHRONIZE);
    QVERIFY(test::finishCloudRun());
    // Time for a download to start, were one started.
    QTest::qWait(300);

    // Shows that the answer was read and found newer. Without this the checks below would also
    // pass if the offer had never been received.
    QVERIFY(log.newLines().filter(QStringLiteral("[INFO] [network.SaaSApiController.GetVersionClient] Update "
                                                 "available => 2.2.0.710."))
                .size() == 1);
    for (const QJsonObject &request : server->requests())
        QVERIFY2(!request.value("target").toString().startsWith(QLatin1String("/downloads/")),
                 qPrintable(request.value("target").toString()));
    // The loop above would pass on an empty list, so this makes sure that the run did reach the
    // server.
    QVERIFY(server->requests().size() > 1);
    QCOMPARE(store->countRecords<HbDownloadRecord>(QString()), 0);
    QVERIFY(!HbDownloadManager_::instance()->contains(installer));
    QVERIFY(store->currentState<QString>(HbCurrentState::UPDATE_URL).isEmpty());
    QCOMPARE(updateDialogs(), dialogsBefore);
    // Even a download reported finished offers nothing for installing.
    m_controller->onUpdateDownloaded(installer);
    QCOMPARE(updateDialogs(), dialogsBefore);
    QVERIFY(store->currentState<QString>(HbCurrentState::UPDATE_URL).isEmpty());
    QVERIFY(!m_controller->isQuitting());
    QVERIFY(!m_controller->isRestarting());

    QCoreApplication::setApplicationVersion(ownVersion);
    HbLogger_::instance()->setLevel(logLevel);
    server->setRules({test::answerEverything()});
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
}

// Calls the slot with each status in turn and counts the dialogs under the main dialog.
void tst_ControllerState::gadgetLinkStatusOpensDialogs()
{
    const auto dialogs = [this] {
        return m_controller->mainDialog()->findChildren<QWidget *>(QStringLiteral("DialogGadgetLinking")).size();
    };
    // The slots directly: the gadget manager is connected at start.
    HbTessaron_ *gadgets = HbTessaron_::instance();
    m_controller->onGadgetLinkStatus(1);   // LINKED
    QCOMPARE(dialogs(), 0);
    m_controller->onGadgetLinkStatus(2);   // UNLINKED
    // The same status again opens a second dialog: the slot does not look for one already open, so
    // the count becomes 2.
    m_controller->onGadgetLinkStatus(2);
    QCOMPARE(dialogs(), 2);
    m_controller->onGadgetLinkStatus(0);   // NOT_EXIST
    QCOMPARE(dialogs(), 3);
    // The interruption closes them; they delete themselves.
    emit gadgets->tessaronLinkingCheckingLinkStatusInterrupted();
    // A dialog that called deleteLater() is still found as a child until its deferred delete event
    // is handled, so the events are sent before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(dialogs(), 0);
}

void tst_ControllerState::tessaronsWarning()
{
    HbNotificationManager_ *notices = HbNotificationManager_::instance();
    m_controller->onTessaronsAllowed();   // none shown: nothing happens
    m_controller->onTessaronsNotAllowed();
    QCOMPARE(notices->countDisplayed(HbNotificationType::TESSARONS_NOT_ALLOWED), 1);
    m_controller->onTessaronsAllowed();
    // A dismissed window may stay in the list until it has finished going away, so either state
    // counts as closed. The empty case is tested first because constFirst() needs an element.
    QVERIFY(notices->displayedWindows().isEmpty() || notices->displayedWindows().constFirst()->isDismissing());
}

// Logging out must clear what identifies the user and the saved machines, switch the client back
// on, and leave the program running.
void tst_ControllerState::logoutForgetsTheUser()
{
    HbDataStore_ *store = HbDataStore_::instance();
    const QList<HbCurrentState::Flag> forgotten{
        HbCurrentState::SERVER_URL,      HbCurrentState::CONFIGURATION_SETTINGS_URL, HbCurrentState::BREAK_SETTINGS_URL,
        HbCurrentState::SIT_STAND_SETTINGS_URL, HbCurrentState::ACCESS_TOKEN,         HbCurrentState::REFRESH_TOKEN,
        HbCurrentState::USER_FIRST_NAME, HbCurrentState::USER_LAST_NAME,             HbCurrentState::USER_EMAIL,
        HbCurrentState::RESTORE_SCREEN};
    // Each entry gets a text of its own built from its id, so an entry the logout misses is not
    // empty and its id appears in the failure message.
    for (const HbCurrentState::Flag id : forgotten)
        store->setCurrentState(id, QStringLiteral("x%1").arg(int(id)));
    // Set to the opposite of what logout should leave, so that the later check proves a change.
    store->setCurrentState(HbCurrentState::ENABLED, false);
    store->setCurrentState(HbCurrentState::STATE_MACHINES_DATA, QByteArray("{}"));

    triggerAction(HbAction::LOGOUT);
    for (const HbCurrentState::Flag id : forgotten)
        QVERIFY2(store->currentState<QString>(id).isEmpty(), qPrintable(QString::number(int(id))));
    QVERIFY(store->currentState<bool>(HbCurrentState::ENABLED));
    QVERIFY(store->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA).isEmpty());
    QVERIFY(!m_controller->isQuitting());
}

// The emptied machines are not saved again by anything that ends this run: the next start
// begins with fresh machines.
void tst_ControllerState::logoutMachinesStayForgotten()
{
    HbDataStore_ *store = HbDataStore_::instance();
    triggerAction(HbAction::LOGOUT);
    // Suspending and quitting are two moments at which machines could be saved. Both come after
    // the logout, and neither may fill the emptied entry again.
    emit HbEnvironment_::instance()->suspend();
    m_controller->onAboutToQuit();
    QVERIFY(store->currentState<QByteArray>(HbCurrentState::STATE_MACHINES_DATA).isEmpty());
}

// Three results are told apart: whether the earlier error time goes, whether the client is
// enabled, and whether it falls back to first run. A token, even one obtained during the run,
// keeps the client enabled when other requests fail.
void tst_ControllerState::synchronisationOutcome_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QJsonArray>("rules");
    QTest::addColumn<bool>("errorTimeCleared");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("firstRun");

    const QJsonObject signInPage = test::envelopeRule(
        "GET", "/authentication", {{"Token", "sign-1"}, {"AuthenticationURL", "https://sign.example.com/in"}});
    const QJsonObject confirmed =
        test::envelopeRule("POST", "/authentication", {{"Activated", 1}, {"AccessToken", "a-2"}, {"RefreshToken", "r-2"}});
    QTest::newRow("success with a token") << "a-1" << QJsonArray{test::answerEverything()} << true << true << false;
    QTest::newRow("signed in during the run")
        << "" << QJsonArray{signInPage, confirmed, test::answerEverything()} << true << true << false;
    // The rule confirming the sign-in is left out, so the run ends without a token. The client
    // stays disabled and is marked as on its first run again.
    QTest::newRow("sign-in not completed") << "" << QJsonArray{signInPage, test::answerEverything()} << false << false
                                           << true;
    // One failing address is enough to keep the earlier error time. The user is still signed in,
    // so the client is enabled and first run stays off.
    QTest::newRow("errors with a token")
        << "a-1" << QJsonArray{test::TestServer::rule("GET", "/user/settings/hashes", 500), test::answerEverything()}
        << false << true << false;
}

// Runs one cloud synchronisation to its end and compares the stored state with the row.
void tst_ControllerState::synchronisationOutcome()
{
    QFETCH(QString, token);
    QFETCH(QJsonArray, rules);
    QFETCH(bool, errorTimeCleared);
    QFETCH(bool, enabled);
    QFETCH(bool, firstRun);

    test::TestServer *server = test::cloudService();
    QVERIFY(server);
    server->setRules(rules);
    // Has to exist before the run, so that the sign-in page is recorded when it is opened.
    const test::RecordedLinks links;
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server->url());
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    // Starts disabled, so a row expecting true proves that the run enabled the client.
    store->setCurrentState(HbCurrentState::ENABLED, false);
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    state::MachineSynchronizeStatus_ *status = state::MachineSynchronizeStatus_::instance();
    // An earlier failure one hour back. A successful run clears it, which shows as an invalid
    // timestamp, and any other run leaves it valid.
    const QDateTime failedAt = HbClock::currentDateTime().addSecs(-3600);
    status->setErrorTimestamp(failedAt);

    triggerAction(HbAction::SYNCHRONIZE);
    QVERIFY(test::finishCloudRun());

    QCOMPARE(!status->errorTimestamp().isValid(), errorTimeCleared);
    QCOMPARE(store->currentState<bool>(HbCurrentState::ENABLED), enabled);
    QCOMPARE(store->currentState<bool>(HbCurrentState::APP_FIRST_RUN), firstRun);
    // The sign-in page goes to the browser through the one opener.
    QCOMPARE(links.urls().size(), token.isEmpty() ? 1 : 0);
    if (token.isEmpty())
        QCOMPARE(links.urls().first().host(), QStringLiteral("sign.example.com"));
    server->setRules({test::answerEverything()});
    store->setCurrentState(HbCurrentState::APP_FIRST_RUN, false);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
}

// Each row ends the legacy run in a different way and names the message that the engine must keep.
void tst_ControllerState::legacyRunWithoutSuccess_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QJsonArray>("rules");   // no health address: the legacy engine serves
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");

    QJsonObject withoutAddress = test::legacyHello({});
    withoutAddress.remove("BaseURL");
    QTest::newRow("no server address") << "a-1" << QJsonArray{test::legacyRule("Hello", withoutAddress)} << false
                                       << "Invalid Server URL.";
    // The last argument makes the server report protocol 4, below the 5 that is needed, and both
    // numbers appear in the message.
    QTest::newRow("old protocol") << "a-1" << QJsonArray{test::legacyRule("Hello", test::legacyHello({}), 0, 0, "4")}
                                  << false << "Invalid protocol version. Minimum expected is 5 but actual is 4.";
    // The answer has a token but no page address, so there is nowhere to send the user.
    QTest::newRow("no sign-in page") << "" << QJsonArray{test::legacyRule("authenticateClient", {{"Token", "auth-1"}})}
                                     << false << "Invalid synchronize endpoint.";
    QTest::newRow("sign-in refused with a text")
        << "" << QJsonArray{test::legacyRule("authenticateClient", {{"Info", "Licence expired"}})} << false
        << "Licence expired";
    // The full service is in place and could serve the whole run, so it is the cancelling alone
    // that keeps it from succeeding.
    QTest::newRow("cancelled") << "a-1" << test::legacyService() << true << "Synchronize canceled";
}

// A legacy run that failed on what the server answered, or was cancelled, is no success: the
// sync-status machine keeps the time of the earlier failure.
void tst_ControllerState::legacyRunWithoutSuccess()
{
    QFETCH(QString, token);
    QFETCH(QJsonArray, rules);
    QFETCH(bool, cancel);
    QFETCH(QString, message);

    test::TestServer *server = test::cloudService();
    QVERIFY(server);
    server->setRules(rules);
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server->url());
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    state::MachineSynchronizeStatus_ *status = state::MachineSynchronizeStatus_::instance();
    const QDateTime failedAt = HbClock::currentDateTime().addSecs(-3600);
    status->setErrorTimestamp(failedAt);
    HbSyncController_ *sync = HbSyncController_::instance();
    // Filled by the lambda below through references. The context object is declared after them and
    // so destroyed first, which drops the connection before the variables go.
    int ends = 0;
    bool errorsAtEnd = false;
    QObject context;
    // The error state is taken at the moment the signal arrives, as a listener would see it, and
    // the count shows that completion is reported once.
    connect(sync, &HbSyncController_::synchronizeComplete, &context, [&] {
        ++ends;
        errorsAtEnd = sync->hasErrors();
    });

    triggerAction(HbAction::SYNCHRONIZE);
    if (cancel) {
        // Lets the run get under way first, so that a started run is cancelled and not just a
        // pending request.
        m_clock->advance(1);
        sync->cancel();
    }
    QVERIFY(test::finishLegacyRun());

    HbLegacySyncController_ *legacy = HbLegacySyncController_::instance();
    QCOMPARE(legacy->message(), message);
    QCOMPARE(ends, 1);
    // Cancelling is not an error: no error code and no errors at the end. It is no success either,
    // so the error time below must stay in both cases.
    QCOMPARE(errorsAtEnd, !cancel);
    QCOMPARE(legacy->errorCode() != 0, !cancel);
    QCOMPARE(status->errorTimestamp(), failedAt);

    server->setRules({test::answerEverything()});
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    legacy->cancel();   // without a token: no automatic run left behind
}

// Both rows begin with a waiting run that the trace replaces. The second then makes another
// request, so the traced run is replaced as well.
void tst_ControllerState::diagnosticsTraceEndsWithItsOwnRun_data()
{
    QTest::addColumn<bool>("requestDuringTracedRun");

    QTest::newRow("a run going at the trace's start") << false;
    QTest::newRow("a request while the traced run goes on") << true;
}

// A diagnostics trace started while a legacy run waits for the sign-in replaces that run; the
// trace ends with the run that served its request, not with the end of the replaced one. A
// request made while the traced run goes on replaces that run in turn: the trace goes on to the
// end of the run replacing it.
void tst_ControllerState::diagnosticsTraceEndsWithItsOwnRun()
{
    QFETCH(bool, requestDuringTracedRun);

    test::TestServer *server = test::cloudService();
    QVERIFY(server);
    const QJsonObject signInPage =
        test::legacyRule("authenticateClient", {{"Token", "auth-1"}, {"AuthenticationURL", "https://sign.example.com/in"}});
    // Activated 0 keeps the sign-in open: the run goes on asking and cannot end by itself, which
    // holds it in place until the trace replaces it.
    server->setRules({signInPage, test::legacyRule("authenticationCheck", {{"Activated", 0}})});
    const test::RecordedLinks links;
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server->url());
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    HbSyncController_ *sync = HbSyncController_::instance();
    HbLegacySyncController_ *legacy = HbLegacySyncController_::instance();
    const auto traceEnds = [](const test::LogReader &log) {
        return log.newMessages(QStringLiteral("gui.Controller")).count(QStringLiteral("Diagnostics trace complete"));
    };

    triggerAction(HbAction::SYNCHRONIZE);
    // Thirty steps of 100 ms make three seconds, taken in small steps so that timers started on
    // the way also get their turn.
    for (int i = 0; i < 30; ++i)
        HbClock::advance(100);
    QVERIFY(sync->isSynchronizing());   // polling for the sign-in

    const test::LogReader log;
    // From here on the sign-in is confirmed and the full legacy service answers, so the run
    // started for the trace can complete.
    QJsonArray rules{signInPage, test::legacyRule("authenticationCheck", {{"Activated", 1}, {"SyncToken", "sync-1"}})};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    server->setRules(rules);
    QAction *trace = actionById(HbAction::DIAGNOSTICS_TRACE);
    QVERIFY(trace);
    // Offered as the troubleshooting screen's shortcut offers it: a trace, or that screen,
    // hides it again.
    showAction(HbAction::DIAGNOSTICS_TRACE);
    trace->setEnabled(true);
    // Taken before the trigger, so that the trace can be shown to add exactly one request of its
    // own.
    const quint64 requests = sync->requests();
    triggerAction(HbAction::DIAGNOSTICS_TRACE);
    QVERIFY(test::finishLegacyRun());   // the replaced run has ended
    QVERIFY(legacy->state() == HbSyncState::IDLE);
    QCOMPARE(sync->requests(), requests + 1);   // the trace's own
    // The replaced run has just ended, and that end must not be taken for the trace's.
    QCOMPARE(traceEnds(log), 0);
    QVERIFY(!trace->isEnabled());

    // A run replacing another begins 200 ms after the request.
    const auto awaitRun = [sync] {
        // At most 500 ms in steps of 100, more than the 200 ms needed. It stops as soon as a run
        // is going, so the caller can still act in the middle of it.
        for (int i = 0; i < 5 && !sync->isSynchronizing(); ++i)
            HbClock::advance(100);
        return sync->isSynchronizing();
    };
    QVERIFY(awaitRun());   // the traced run
    if (requestDuringTracedRun) {
        // Arrives while the traced run is going and replaces it, so the next end belongs to a run
        // that did not complete the trace's request.
        triggerAction(HbAction::SYNCHRONIZE_DATA);
        QVERIFY(test::finishLegacyRun());   // the traced run, replaced, has ended
        QCOMPARE(traceEnds(log), 0);
        QVERIFY(awaitRun());
    }
    QVERIFY(test::finishLegacyRun());
    // Exactly one completion line across the replaced runs and the last one.
    QCOMPARE(traceEnds(log), 1);
    QCOMPARE(legacy->errorCode(), 0);
    // No request is left waiting: the last run answered for those made before it as well.
    QCOMPARE(sync->servedRequests(), sync->requests());

    HbClock::advance(1);   // the e-mail, on the next pass
    server->setRules({test::answerEverything()});
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    store->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    legacy->cancel();   // without a token: no automatic run left behind
}

// Each case runs with the notification window and with the dialog, because the two build their
// texts separately. Level 502 reads as Good and 503 as Fair.
void tst_ControllerState::ratingNotice_data()
{
    QTest::addColumn<bool>("toasts");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("rating");

    for (const bool toasts : {true, false}) {
        const char *mode = toasts ? "window" : "dialog";
        QTest::addRow("first rating, %s", mode) << toasts << 0 << 0 << "<b>Good</b>";
        QTest::addRow("improved from 503, %s", mode) << toasts << 1 << 503 << "<b>Good</b> (was <b>Fair</b>)";
    }
}

// Whichever form the notice takes, it is a new top-level widget, so the test finds it by comparing
// the widgets before and after the call.
void tst_ControllerState::ratingNotice()
{
    QFETCH(bool, toasts);
    QFETCH(int, status);
    QFETCH(int, previous);
    QFETCH(QString, rating);

    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, toasts);
    auto ratings = QSharedPointer<HbCategoryRatings>::create();
    ratings->overallLevel = 502;
    ratings->overallScore = 7.25;
    store->saveCategoryRatings(ratings);
    // Has to come before the update, which uses the remembered level for the part in brackets. A
    // row with 0 sends none, and no earlier rating is expected in the text.
    if (previous)
        m_controller->onSynchronizePreviousRatingUpdated(previous);
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    m_controller->onSynchronizeCategoryRatingsUpdate(status);

    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget))
            continue;
        for (const QLabel *label : widget->findChildren<QLabel *>())
            texts << label->text();
        // Deferred, because the loop is still looking at widgets. The events are sent after it, so
        // nothing of this row remains for the next snapshot.
        widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Put back before the checks, which may return early and would otherwise leave the dialog form
    // switched on.
    store->setSetting(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    // The separator keeps texts of different labels apart, so the ordered text expected of the
    // dialog can match only within a single label.
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(all.contains(rating), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("<b>7.25</b>")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Overall wellbeing rating:")), qPrintable(all));
    if (!toasts) {
        // One text in the dialog: headline, score, rating and advice in that order.
        QVERIFY2(all.contains(QStringLiteral("<br><br>Overall wellbeing score: <b>7.25</b><br>Overall wellbeing rating: ")
                              + rating + QStringLiteral("<br><br>View dashboard")),
                 qPrintable(all));
    }
}

// 62 has every bit but that of breaks, and without breaks the rating brings neither window nor
// dialog.
void tst_ControllerState::noRatingNoticeWithoutBreaks()
{
    apply(62, 15);
    const int before = QApplication::topLevelWidgets().size();
    m_controller->onSynchronizeCategoryRatingsUpdate(0);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void tst_ControllerState::quitStoresRemindersOn()
{
    // Last: the controller is quitting afterwards.
    triggerAction(HbAction::BREAK_ALERTS_DISABLE_60MIN);
    // Both stored flags are off first, so that finding them on after quitting proves they were
    // restored and had not simply stayed on.
    QVERIFY(!alertsEnabled());
    QVERIFY(!state::MachineWeeklyLimit_::instance()->alertsEnabled());
    // Quitting ends the running hour before the state is kept. Otherwise the next start would find
    // reminders off with no period left to switch them on again.
    m_controller->onActionQuit();
    QVERIFY(!doNotDisturbOn());
    // The next start runs outside do-not-disturb: the stored reminders are on, the weekly
    // limit's too (its restore leaves them as stored).
    QVERIFY(alertsEnabled());
    QVERIFY(state::MachineWeeklyLimit_::instance()->alertsEnabled());
    QVERIFY(state::MachineMicropause_::instance()->alertsEnabled());
    // While quitting the synchronise button keeps its normal look, whatever the status.
    m_controller->mainDialog()->setSynchronizeButtonVisible(false);
    m_controller->onSynchronizeStatusStateChanged();
    QVERIFY(m_controller->mainDialog()->isSynchronizeButtonVisible());
}

// Supplies the program's main function for this class. The moc output is included after it because
// a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QM_TEST_WIDGETS_MAIN(tst_ControllerState)
#include "tst_ControllerState.moc"
