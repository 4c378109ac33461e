// SPDX-License-Identifier: MIT
// The sit-stand GUI controller on a fake desk loaded into the client's desk controller:
// when activation needs the configuration, monitor-only mode, the settings it copies, the
// desk, desktop and hotkey wiring, the prompt and dialog each machine state shows, and
// the modal wizards.
#include "rvt/gui/Controller.h"

#include "common/Configuration.h"
#include "common/FakeDeskOnController.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "data/HbSettingChangeRecord.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbNotificationManager.h"
#include "platform/HbSystemSignalsScripted.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "rvt/gui/dialog/DeskError.h"
#include "rvt/gui/dialog/NoDesk.h"
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"
#include "rvt/gui/dialog/WrongPosition.h"
#include "rvt/gui/wizard/Configuration.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/HbSitStandTimer.h"
#include "rvt/state/HbSitStandTimerMode.h"
#include "rvt/state/SitStandMachine.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

using rvt::gui::Controller_;
using S = HbSitStandState;
using P = HbSitStandDeskPosition;

namespace {

// What is written here outlasts the test, so init() writes back the values that activation and the
// prompts depend on.
HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// The recorder's receivers of a signal, which QObject keeps to itself.
struct RecorderReceivers : public HbRecorder_
{
    // Takes the signal in its SIGNAL() form. The count includes listeners other than the
    // controller, so it is of use only as a difference between two moments.
    static int of(const char *signal)
    {
        // Reached through a member pointer: the recorder is no RecorderReceivers.
        int (QObject::*count)(const char *) const = &RecorderReceivers::receivers;
        return (HbRecorder_::instance()->*count)(signal);
    }
};

// Ends inside the [SitStand] section, so tests append further keys to it directly, such as
// "ReminderLevel=0\n".
const QByteArray kNotForced = "[SitStand]\nForceConfiguration=false\n";

// One of the machine's values, as the settings set it.
using MachineValue = int (state::SitStandMachine_::*)() const;

} // namespace

// QTest::addColumn needs the member pointer as a metatype, and the macro has to stand at global
// scope, hence outside the namespace above.
Q_DECLARE_METATYPE(MachineValue)

class tst_SitStandGuiController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Activation
    void activationNeedsConfiguration_data();
    void activationNeedsConfiguration();
    void activateTwiceDeactivateInactive();
    void forcedConfigurationWizard_data();
    void forcedConfigurationWizard();
    void secondConfigurationWizardRefused();
    void deviceActivityCountedOnce();
    void displayUnitsStoredOncePerChange();

    // Settings
    void monitorOnly_data();
    void monitorOnly();
    void monitorOnlyRecordsOneMovePerRest();
    void lockedSettingsOverwriteEveryLoad();
    void timerModeAboveOneIsElapsed();
    void settingsReachTheMachine_data();
    void settingsReachTheMachine();
    void startPositionStandingWhileSitting();

    // Desk, desktop and hotkey
    void deskReportsWhileTaking();
    void disconnectDuringRemoteDesktopRecordsNothing();
    void hotkey_data();
    void hotkey();
    void hotkeyDuringResetOpensDeskErrorDialog();

    // Prompts and dialogs
    void warningWithAlertsDisabledShowsNothing();
    void wrongWithAlertsDisabledStartsOver();
    void warningToTakingKeepsThePrompt();
    void takingPromptLook_data();
    void takingPromptLook();
    void promptMaximiseButtonsStoreTheDefaultLook();
    void wrongMidpoint_data();
    void wrongMidpoint();
    void wrongPositionKeptUntilAnswered_data();
    void wrongPositionKeptUntilAnswered();
    void errorDialogs_data();
    void errorDialogs();
    void notificationsResumeOnlyAfterOwnPause();

private:
    QList<int> recordDeskEvents(const std::function<void()> &work);
    // Active with a gadget desk sitting, saved heights 700 and 1100, the machine in SITTING.
    void activateSitting();
    // Runs `act` on the wizard as soon as the parent shows one.
    void onWizard(const std::function<void(QWizard *)> &act);

    std::unique_ptr<test::ManualClock> m_clock;
    std::unique_ptr<test::FakeDeskOnController> m_desk;
    // Owned by the system signals; the factory in initTestCase() notes it here, and it is null
    // until then.
    HbSystemSignalsScripted *m_system = nullptr;
    // Parent of the controller and of the wizards; owned here and deleted in cleanupTestCase().
    QWidget *m_window = nullptr;
    Controller_ *m_controller = nullptr;
    state::SitStandMachine_ *m_machine = nullptr;
};

void tst_SitStandGuiController::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    // The factory has to be in place before anything asks for the system signals, or they would
    // come with another backend and m_system would stay null.
    HbSystemSignalsBackend::setFactory([this] {
        auto backend = std::make_unique<HbSystemSignalsScripted>();
        // The plain pointer is taken before the ownership leaves with the return value.
        m_system = backend.get();
        return backend;
    });
    QVERIFY(test::scriptedRecorder());
    HbEnvironment_::instance()->checkDesktopType();
    QVERIFY(m_system);
    // Every test starts from a local desktop; cleanup() goes back to it after a remote session.
    QVERIFY(!HbEnvironment_::instance()->isDesktopRemote());
    m_machine = state::SitStandMachine_::instance();
    m_machine->initialize();
    m_controller = Controller_::instance();
    m_window = new QWidget;
    m_window->setObjectName(QStringLiteral("MainDialog"));
    // Without a parent the controller shows no error dialog, as the last row of errorDialogs() has
    // it.
    m_controller->setParent(m_window);
}

void tst_SitStandGuiController::cleanupTestCase()
{
    // A QObject deletes its children, so the controller, a singleton, has to leave the window
    // before the window goes.
    m_controller->setParent(nullptr);
    delete m_window;
}

void tst_SitStandGuiController::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::writeConfiguration(kNotForced));
    m_desk = std::make_unique<test::FakeDeskOnController>();
    // Progress 100 with both heights saved is a finished configuration, so activate() succeeds
    // without a wizard unless a test takes something away.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store()->setSetting(HbSetting::SITTING_POSITION, 700);
    store()->setSetting(HbSetting::STANDING_POSITION, 1100);
    // The display heights are what counts with a manual desk; the two above are for a gadget desk.
    // Both pairs are set so that a test can switch the desk without further setup.
    store()->setSetting(HbSetting::SITTING_POSITION_DISPLAY, 70);
    store()->setSetting(HbSetting::STANDING_POSITION_DISPLAY, 110);
    store()->setSetting(HbSetting::CONNECTED_DESK, false);
    store()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, false);
    store()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, false);
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, int(HbSitStandSettingsDeskAutoAdjust::DISABLED));
    store()->setSetting(HbSetting::START_POSITION, int(HbSitStandSettingsStartPosition::LAST));
    m_machine->setEnabled(true);
    m_machine->setAlertsEnabled(true);
    // Puts the machine in the state directly. Tests use switchTo() where the controller is to
    // respond with a prompt or a dialog.
    m_machine->setCurrentStateId(S::START);
}

void tst_SitStandGuiController::cleanup()
{
    // First of all, so that the controller no longer responds to the changes made below.
    m_controller->deactivate();
    m_controller->closeDeskErrorDialog();
    m_controller->closeResetDeskDialog();
    // Null if no test has registered the actions yet. Otherwise the action goes back to its start
    // state, disabled and hidden, after a test that brought it up.
    if (QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK)) {
        reset->setEnabled(false);
        reset->setVisible(false);
    }
    // Reached with a remote session only if a test stopped before going back to the local desktop
    // itself.
    if (m_system->isRemoteSession()) {
        m_system->setRemoteSession(false);
        HbEnvironment_::instance()->checkDesktopType();
    }
    // The desk's disconnection follows while the clock is ours.
    m_desk.reset();
    m_clock->advance(3000);
    m_clock.reset();
    // Dialogs and wizards that delete themselves later go now, so that the next test does not find
    // them among the window's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::TemporaryProfile::current()->noteTestResult();
}

// Returns the codes of the desk events recorded while `work` runs, in order. Events that are due
// later count only if `work` itself advances the clock far enough.
QList<int> tst_SitStandGuiController::recordDeskEvents(const std::function<void()> &work)
{
    QList<int> codes;
    const auto connection =
        connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), this,
                [&codes](const HbRecorderEventDeskPtr &e) { codes << e->eventType(); });
    work();
    // The lambda refers to the local list, so the connection must not outlive this call.
    disconnect(connection);
    return codes;
}

void tst_SitStandGuiController::activateSitting()
{
    QVERIFY(m_controller->activate());
    // 100 ms for the start completion and 150 more for the desk's connection, the two steps that
    // monitorOnlyRecordsOneMovePerRest() takes one by one.
    m_clock->advance(250);   // start completion and the desk's connection
    QVERIFY(m_machine->isEnabled());
    m_machine->switchTo(S::SITTING);
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
}

// Has to be called before the call that opens the wizard, because that one returns only when the
// wizard is closed. The timer fires in the wizard's own event loop, so `act` must end the wizard
// or the test hangs.
void tst_SitStandGuiController::onWizard(const std::function<void(QWizard *)> &act)
{
    // A real timer and not the manual clock, which nobody could advance while the wizard blocks
    // the test.
    QTimer::singleShot(0, this, [this, act] {
        const QList<QWizard *> wizards = m_window->findChildren<QWizard *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(!wizards.isEmpty());
        act(wizards.last());
    });
}

// --- Activation ----------------------------------------------------------------------------

void tst_SitStandGuiController::activationNeedsConfiguration_data()
{
    // A gadget desk needs progress 100 or 102 and two saved heights above 0. Progress 101 is
    // enough for a manual desk only, which is judged by its display heights.
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("sitting");          // SITTING_POSITION, or the display value with the manual desk
    QTest::addColumn<int>("standing");
    QTest::addColumn<bool>("activated");

    QTest::newRow("100, gadget desk set up") << 100 << false << 700 << 1100 << true;
    QTest::newRow("100, gadget desk without standing height") << 100 << false << 700 << 0 << false;
    // A negative height counts as not saved, the same as 0 in the row before.
    QTest::newRow("100, gadget desk with sitting below 0") << 100 << false << -1 << 1100 << false;
    QTest::newRow("102, gadget desk set up") << 102 << false << 700 << 1100 << true;
    QTest::newRow("101, gadget desk") << 101 << false << 700 << 1100 << false;
    // Same progress as the row before; only the kind of desk makes the difference.
    QTest::newRow("101, manual desk set up") << 101 << true << 70 << 110 << true;
    QTest::newRow("101, manual desk without sitting display") << 101 << true << 0 << 110 << false;
    QTest::newRow("100, manual desk without standing display") << 100 << true << 70 << 0 << false;
    QTest::newRow("0") << 0 << false << 700 << 1100 << false;
    // An unfinished configuration is not made good by saved heights.
    QTest::newRow("7") << 7 << false << 700 << 1100 << false;
}

void tst_SitStandGuiController::activationNeedsConfiguration()
{
    QFETCH(int, progress);
    QFETCH(bool, manual);
    QFETCH(int, sitting);
    QFETCH(int, standing);
    QFETCH(bool, activated);
    m_desk->setManual(manual);
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, progress);
    // Only the pair that this kind of desk is judged by is changed. The other pair keeps its good
    // values from init(), so a refused row also shows that they are not used in its place.
    store()->setSetting(manual ? HbSetting::SITTING_POSITION_DISPLAY : HbSetting::SITTING_POSITION, sitting);
    store()->setSetting(manual ? HbSetting::STANDING_POSITION_DISPLAY : HbSetting::STANDING_POSITION, standing);
    QCOMPARE(m_controller->activate(), activated);
    QCOMPARE(m_controller->isActive(), activated);
    if (!activated) {
        // Declined, not busy: the next attempt decides afresh.
        store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 102);
        // All four heights are written, since the row may have spoiled either pair.
        store()->setSetting(HbSetting::SITTING_POSITION, 700);
        store()->setSetting(HbSetting::STANDING_POSITION, 1100);
        store()->setSetting(HbSetting::SITTING_POSITION_DISPLAY, 70);
        store()->setSetting(HbSetting::STANDING_POSITION_DISPLAY, 110);
        QVERIFY(m_controller->activate());
    }
}

void tst_SitStandGuiController::activateTwiceDeactivateInactive()
{
    QVERIFY(m_controller->deactivate());
    QVERIFY(m_controller->activate());
    // The clock has not moved since the first activation, so its start completion falls into this
    // recording. A second one would show up beside it if activating an active controller started
    // anything again.
    const QList<int> codes = recordDeskEvents([this] {
        QVERIFY(m_controller->activate());
        m_clock->advance(100);
    });
    // One start completion only.
    QCOMPARE(codes, QList<int>{131});
    QVERIFY(m_controller->deactivate());
    QVERIFY(!m_controller->isActive());
    QVERIFY(!m_machine->isEnabled());
    QVERIFY(m_controller->deactivate());
}

void tst_SitStandGuiController::forcedConfigurationWizard_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("progressAfter");
    QTest::addColumn<bool>("activated");

    QTest::newRow("accepted, progress 100") << true << 100 << true;
    // Accepting is not enough: progress 101 does not suit the gadget desk, just as in
    // activationNeedsConfiguration_data().
    QTest::newRow("accepted, fixed height") << true << 101 << false;
    // Progress and heights would do for activation here, so the refusal comes from the rejected
    // wizard alone.
    QTest::newRow("rejected") << false << 100 << false;
}

void tst_SitStandGuiController::forcedConfigurationWizard()
{
    QFETCH(bool, accept);
    QFETCH(int, progressAfter);
    QFETCH(bool, activated);
    QVERIFY(test::writeConfiguration("[SitStand]\nForceConfiguration=true\n"));
    // Makes the configuration necessary, so that activate() has a reason to open the wizard.
    store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 0);
    m_machine->setCurrentStateId(S::SITTING);
    int stateDuringWizard = -1;
    // Set up before activate(), which stays in the wizard until this lambda ends it.
    onWizard([&](QWizard *wizard) {
        QVERIFY(qobject_cast<rvt::gui::wizard::Configuration *>(wizard));
        QVERIFY(wizard->isModal());
        stateDuringWizard = m_machine->currentStateId();
        // Stands for the user's way through the pages: only the stored progress matters to the
        // activation that follows.
        store()->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, progressAfter);
        // done() is protected in QWizard but public in QDialog, hence the cast.
        static_cast<QDialog *>(wizard)->done(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    QCOMPARE(m_controller->activate(), activated);
    QCOMPARE(stateDuringWizard, int(S::DESK_CONFIGURATION));
    QCOMPARE(m_controller->isActive(), activated);
    // The wizard deletes itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Also shows that no second wizard was opened and left behind.
    QVERIFY(m_window->findChildren<QWizard *>().isEmpty());
}

void tst_SitStandGuiController::secondConfigurationWizardRefused()
{
    m_machine->setCurrentStateId(S::SITTING);
    int second = 0;
    int stateAfterSecond = -1;
    onWizard([&](QWizard *wizard) {
        // Called while the first wizard is up. It has to return at once: a second modal loop in
        // here would keep the first wizard from being closed on the next lines.
        second = m_controller->showConfigurationWizard();
        stateAfterSecond = m_machine->currentStateId();
        static_cast<QDialog *>(wizard)->done(QDialog::Rejected);
    });
    // 0 is QDialog::Rejected. The refused call gives -1, so a caller can tell "not shown" from
    // "shown and rejected".
    QCOMPARE(m_controller->showConfigurationWizard(), 0);
    QCOMPARE(second, -1);
    QCOMPARE(stateAfterSecond, int(S::DESK_CONFIGURATION));
    // Rejected with saved heights: the machine goes back.
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
}

void tst_SitStandGuiController::deviceActivityCountedOnce()
{
    // In the form that QObject::receivers() compares by text; a change of the signal's signature
    // has to be made here too.
    const char *signal = SIGNAL(eventDevice(HbRecorderEventDevicePtr));
    // Counted while the controller is inactive. One round of activating and deactivating must come
    // back to this number, and two activations in a row must add 1 to it, not 2.
    const int before = RecorderReceivers::of(signal);
    QVERIFY(m_controller->activate());
    QVERIFY(m_controller->deactivate());
    QCOMPARE(RecorderReceivers::of(signal), before);
    QVERIFY(m_controller->activate());
    QVERIFY(m_controller->activate());
    QCOMPARE(RecorderReceivers::of(signal), before + 1);
    // And the machine hears the input.
    m_clock->advance(100);
    // A count of one says nothing about where the signal leads, so a real press is sent through
    // the recorder as well.
    test::scriptedRecorder()->sendMouse(HbInputBackend::LeftDown);
    QVERIFY(m_machine->hasActivity());
}

void tst_SitStandGuiController::displayUnitsStoredOncePerChange()
{
    // If deactivating left the connection in place, the four activations would add up and one
    // change of units would be reported four times.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_controller->activate());
        QVERIFY(m_controller->deactivate());
    }
    QVERIFY(m_controller->activate());
    QSignalSpy updated(m_controller, &Controller_::settingsUpdated);
    emit m_desk->desk->displayUnitsChanged(desk::HbHeightDisplayUnits::INCH);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(store()->setting<int>(HbSetting::DISPLAY_UNIT), int(HbSitStandSettingsDisplayUnit::IMPERIAL));
    // The way back counts as a change of its own, so the total goes from 1 to 2.
    emit m_desk->desk->displayUnitsChanged(desk::HbHeightDisplayUnits::CM);
    QCOMPARE(updated.count(), 2);
    QCOMPARE(store()->setting<int>(HbSetting::DISPLAY_UNIT), int(HbSitStandSettingsDisplayUnit::METRIC));
}

// --- Settings ------------------------------------------------------------------------------

void tst_SitStandGuiController::monitorOnly_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("endInDays");   // relative to today; 1000: no end date
    QTest::addColumn<bool>("monitorOnly");

    QTest::newRow("none, no end date") << 0 << 1000 << true;
    QTest::newRow("none, ends tomorrow") << 0 << 1 << true;
    // The end date is exclusive: on the day itself monitor-only mode is already over.
    QTest::newRow("none, ends today") << 0 << 0 << false;
    QTest::newRow("none, ended yesterday") << 0 << -1 << false;
    QTest::newRow("normal, no end date") << 1 << 1000 << false;
}

void tst_SitStandGuiController::monitorOnly()
{
    QFETCH(int, level);
    QFETCH(int, endInDays);
    QFETCH(bool, monitorOnly);
    QByteArray text = "[SitStand]\nForceConfiguration=false\nReminderLevel=" + QByteArray::number(level) + "\n";
    // Without an end date the key is left out altogether. Otherwise the date is reckoned from
    // HbClock, so the rows do not depend on the day of the run.
    if (endInDays != 1000)
        text += "MonitorOnlyEndDate=" + HbClock::currentDate().addDays(endInDays).toString(Qt::ISODate).toLatin1() + "\n";
    QVERIFY(test::writeConfiguration(text));
    QCOMPARE(m_controller->isMonitorOnly(), monitorOnly);
    // Activation succeeds in both modes; the difference is that monitor-only mode leaves the
    // machine disabled.
    QVERIFY(m_controller->activate());
    m_clock->advance(100);
    QCOMPARE(m_machine->isEnabled(), !monitorOnly);
}

void tst_SitStandGuiController::monitorOnlyRecordsOneMovePerRest()
{
    QVERIFY(test::writeConfiguration(kNotForced + "ReminderLevel=0\n"));
    QVERIFY(m_controller->activate());
    // Start completion, and the desk's connection (recorded as such in this mode).
    m_clock->advance(100);
    // The connection comes within the 150 ms after the start completion, and apart from it, so
    // this list holds one code.
    QCOMPARE(recordDeskEvents([this] { m_clock->advance(150); }), QList<int>{141});
    QVERIFY(!m_machine->isEnabled());
    const QList<int> codes = recordDeskEvents([this] {
        // The second change comes 1500 ms after the first and starts the wait again. At the end of
        // this block the first is 3499 ms old and the second 1999 ms, and still nothing is
        // recorded.
        m_desk->desk->setHeight(800, desk::HbPosition::INBETWEEN);
        m_clock->advance(1500);
        m_desk->desk->setHeight(900, desk::HbPosition::INBETWEEN);
        m_clock->advance(1999);
        QCOMPARE(m_machine->currentStateId(), int(S::START));
    });
    QCOMPARE(codes, QList<int>{});
    // Now the desk has rested for 2000 ms since the last change: two changes give one recorded
    // move.
    QCOMPARE(recordDeskEvents([this] { m_clock->advance(1); }), QList<int>{152});
    // The rest is reported once and not again every two seconds.
    QVERIFY(recordDeskEvents([this] { m_clock->advance(5000); }).isEmpty());
}

void tst_SitStandGuiController::lockedSettingsOverwriteEveryLoad()
{
    QVERIFY(test::writeConfiguration(kNotForced + "SettingsLocked=true\nSittingDuration=45\nStandingDuration=15\n"));
    m_controller->loadSettings();
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_DURATION), 45);
    QCOMPARE(store()->setting<int>(HbSetting::STANDING_DURATION), 15);
    const QString condition = QStringLiteral("Setting = %1").arg(int(HbSetting::SITTING_DURATION));
    // Counted after the first load, which may have recorded a change of its own.
    const int changes = store()->countRecords<HbSettingChangeRecord>(condition);
    // Changes within one millisecond are one change.
    m_clock->advance(1);
    store()->setSetting(HbSetting::SITTING_DURATION, 30);
    m_clock->advance(1);
    m_controller->loadSettings();
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_DURATION), 45);
    // Two changes: the user's from 45 to 30 and the load's from 30 back to 45.
    QCOMPARE(store()->countRecords<HbSettingChangeRecord>(condition), changes + 2);

    // Writable with positive durations: the user's value stays.
    QVERIFY(test::writeConfiguration(kNotForced + "SittingDuration=45\nStandingDuration=15\n"));
    store()->setSetting(HbSetting::SITTING_DURATION, 30);
    m_controller->loadSettings();
    QCOMPARE(store()->setting<int>(HbSetting::SITTING_DURATION), 30);
}

// The stored timer mode is not passed on as it is: 1 means usage, while 5, which is above the
// known range, is taken as elapsed time. The duration goes from minutes to seconds, 40 * 60 =
// 2400.
void tst_SitStandGuiController::timerModeAboveOneIsElapsed()
{
    store()->setSetting(HbSetting::TIMER_MODE, 5);
    store()->setSetting(HbSetting::SITTING_DURATION, 40);
    store()->setSetting(HbSetting::POSTPONES, 2);
    m_controller->applyStateMachineSettings();
    QCOMPARE(m_machine->timerMode(), int(HbSitStandTimerMode::ELAPSED));
    QCOMPARE(m_machine->sittingDuration(), 2400);
    QCOMPARE(m_machine->maximumPostpones(), 2);
    store()->setSetting(HbSetting::TIMER_MODE, 1);
    m_controller->applyStateMachineSettings();
    QCOMPARE(m_machine->timerMode(), int(HbSitStandTimerMode::USAGE));
}

void tst_SitStandGuiController::settingsReachTheMachine_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("value");
    // The getter is part of the row, so one test body can check any of the settings. The cast
    // gives the pointer the exact type of the column, which QTest insists on.
    QTest::addColumn<MachineValue>("read");
    QTest::addColumn<int>("expected");

    // Durations are minutes in the settings and seconds (pulses) in the machine.
    QTest::newRow("sitting duration") << int(HbSetting::SITTING_DURATION) << 41
                                      << MachineValue(&state::SitStandMachine_::sittingDuration) << 41 * 60;
    QTest::newRow("standing duration") << int(HbSetting::STANDING_DURATION) << 17
                                       << MachineValue(&state::SitStandMachine_::standingDuration) << 17 * 60;
    QTest::newRow("postpone duration") << int(HbSetting::POSTPONE_DURATION) << 7
                                       << MachineValue(&state::SitStandMachine_::postponeDuration) << 7 * 60;
    QTest::newRow("postpones") << int(HbSetting::POSTPONES) << 3
                               << MachineValue(&state::SitStandMachine_::maximumPostpones) << 3;
    QTest::newRow("start position") << int(HbSetting::START_POSITION) << int(HbSitStandSettingsStartPosition::STANDING)
                                    << MachineValue(&state::SitStandMachine_::startPosition)
                                    << int(HbSitStandSettingsStartPosition::STANDING);
}

void tst_SitStandGuiController::settingsReachTheMachine()
{
    QFETCH(int, setting);
    QFETCH(int, value);
    QFETCH(MachineValue, read);
    QFETCH(int, expected);
    // The table holds plain integers, so the setting is turned back into its flag type here.
    store()->setSetting(HbSetting::Flag(setting), value);
    m_controller->applyStateMachineSettings();
    // The inner brackets are needed because a call binds tighter than ->*.
    QCOMPARE((m_machine->*read)(), expected);
}

// The configured start position is standing, but the desk reports sitting. The desk wins: the
// machine goes to SITTING and runs the sitting timer.
void tst_SitStandGuiController::startPositionStandingWhileSitting()
{
    store()->setSetting(HbSetting::START_POSITION, int(HbSitStandSettingsStartPosition::STANDING));
    store()->setSetting(HbSetting::SITTING_DURATION, 40);
    m_controller->applyStateMachineSettings();
    m_machine->setEnabled(true);
    m_machine->setCurrentStateId(S::START);
    m_controller->checkDeskPosition();
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
    QCoreApplication::processEvents();
    // 40 minutes are 2400 ticks, and the first is used up once the pending events have run.
    QCOMPARE(m_machine->timerTicks(HbSitStandTimer::SITTING_ACTIVITY), 2400 - 1);
}

// --- Desk, desktop and hotkey ------------------------------------------------------------------

void tst_SitStandGuiController::deskReportsWhileTaking()
{
    activateSitting();
    // Without a prompt: the report moves the machine.
    m_machine->setCurrentStateId(S::TAKING);
    // setCurrentStateId() above brought up no prompt, so nothing stands between the desk's report
    // and the machine.
    m_desk->desk->setHeight(700, desk::HbPosition::SITTING);
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
    QSignalSpy changed(m_machine, &HbStateMachine::stateChanged);
    // Another height but the same position, so the machine has no reason to change its state.
    m_desk->desk->setHeight(701, desk::HbPosition::SITTING);
    QCOMPARE(changed.count(), 0);
    // With the taking prompt on screen the report changes nothing here.
    m_machine->switchTo(S::TAKING);
    QVERIFY(m_controller->takingPrompt() && m_controller->takingPrompt()->isVisible());
    m_desk->desk->setHeight(700, desk::HbPosition::SITTING);
    QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
}

void tst_SitStandGuiController::disconnectDuringRemoteDesktopRecordsNothing()
{
    activateSitting();
    m_system->setRemoteSession(true);
    // The scripted backend does not announce the new session by itself; asking for the desktop
    // type again is what makes the change known.
    const QList<int> remote = recordDeskEvents([] { HbSystemSignals_::instance()->onCheckDesktopType(); });
    QCOMPARE(remote, QList<int>{121});
    QCOMPARE(m_machine->currentStateId(), int(S::REMOTE_DESKTOP));
    QVERIFY(!m_machine->isEnabled());
    // The desk is marked as connected, so that the silence below comes from the remote session and
    // not from there being no desk to lose.
    store()->setSetting(HbSetting::CONNECTED_DESK, true);
    QVERIFY(recordDeskEvents([] { emit desk::Controller_::instance()->disconnected(); }).isEmpty());
    QCOMPARE(m_machine->currentStateId(), int(S::REMOTE_DESKTOP));
    // The local desktop starts over and looks at the desk.
    m_system->setRemoteSession(false);
    const QList<int> local = recordDeskEvents([] { HbSystemSignals_::instance()->onCheckDesktopType(); });
    QCOMPARE(local, QList<int>{120});
    QCOMPARE(m_machine->currentStateId(), int(S::SITTING));
}

void tst_SitStandGuiController::hotkey_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("autoAdjust");
    QTest::addColumn<int>("triggered");   // the action id, 0 none

    QTest::newRow("sitting") << int(S::SITTING) << int(HbSitStandSettingsDeskAutoAdjust::DISABLED)
                             << int(HbAction::SITSTAND_TAKE);
    // Confirming still begins with the ordinary take action; only the setting MOVE chooses the one
    // that adjusts the desk by itself.
    QTest::newRow("sitting, confirm") << int(S::SITTING) << int(HbSitStandSettingsDeskAutoAdjust::CONFIRM)
                                      << int(HbAction::SITSTAND_TAKE);
    QTest::newRow("sitting, move") << int(S::SITTING) << int(HbSitStandSettingsDeskAutoAdjust::MOVE)
                                   << int(HbAction::SITSTAND_TAKE_AUTOADJUSTDESK);
    // With the machine already in TAKING the hotkey triggers neither action, whatever the
    // auto-adjust setting is.
    QTest::newRow("taking") << int(S::TAKING) << int(HbSitStandSettingsDeskAutoAdjust::MOVE) << 0;
}

void tst_SitStandGuiController::hotkey()
{
    QFETCH(int, state);
    QFETCH(int, autoAdjust);
    QFETCH(int, triggered);
    activateSitting();
    store()->setSetting(HbSetting::DESK_AUTO_ADJUST, autoAdjust);
    // Set after the activation, which ends in SITTING, so that the row decides the state in which
    // the hotkey arrives.
    m_machine->setCurrentStateId(state);
    QList<int> ids;
    for (const int id : {HbAction::SITSTAND_TAKE, HbAction::SITSTAND_TAKE_AUTOADJUSTDESK})
        connect(actionById(id), &QAction::triggered, this, [&ids, id] { ids << id; });
    emit HbRecorder_::instance()->deviceListener()->hotkey();
    // The action is not triggered inside the hotkey signal but afterwards, so the list is still
    // empty until the clock moves by 1 ms.
    QVERIFY(ids.isEmpty());
    m_clock->advance(1);
    // Disconnected before the checks, because a failed one leaves the function while the lambdas
    // still refer to the local list.
    for (const int id : {HbAction::SITSTAND_TAKE, HbAction::SITSTAND_TAKE_AUTOADJUSTDESK})
        disconnect(actionById(id), &QAction::triggered, this, nullptr);
    // Comparing the whole list also catches both actions firing or one firing twice.
    QCOMPARE(ids, triggered ? QList<int>{triggered} : QList<int>{});
    if (triggered)
        QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
}

void tst_SitStandGuiController::hotkeyDuringResetOpensDeskErrorDialog()
{
    activateSitting();
    m_desk->desk->setAction(desk::HbSitStandAction::RESET_DESK);
    QAction *reset = actionById(HbAction::SITSTAND_RESET_DESK);
    // The machine goes to ERROR, whose dialog holds the reset action back while it is up.
    QVERIFY(reset->isVisible());
    QCOMPARE(m_machine->currentStateId(), int(S::ERROR));
    // A guarded pointer, since the dialog may be deleted once it is dismissed; it is needed again
    // at the end to tell the new dialog from the old.
    QPointer<rvt::gui::dialog::DeskError> first = m_controller->deskErrorDialog();
    QVERIFY(first && first->isVisible());
    QVERIFY(!reset->isEnabled());
    // Dismissed: the reset action comes back, the dialog stays away.
    first->onButtonCloseClicked();
    QVERIFY(!first->isVisible());
    QVERIFY(reset->isEnabled());
    // Back to SITTING without any dialogs, so that the switch to ERROR is a real change and would
    // open the dialog again if the dismissal had been forgotten.
    m_machine->setCurrentStateId(S::SITTING);
    m_machine->switchTo(S::ERROR);
    QVERIFY(!m_controller->deskErrorDialog() || !m_controller->deskErrorDialog()->isVisible());
    // The hotkey opens it again.
    emit HbRecorder_::instance()->deviceListener()->hotkey();
    QVERIFY(m_controller->deskErrorDialog() && m_controller->deskErrorDialog()->isVisible());
    // The hotkey brings a new dialog and does not show the dismissed one again.
    QVERIFY(m_controller->deskErrorDialog() != first);
}

// --- Prompts and dialogs ---------------------------------------------------------------------

void tst_SitStandGuiController::warningWithAlertsDisabledShowsNothing()
{
    activateSitting();
    m_machine->setAlertsEnabled(false);
    m_machine->switchTo(S::WARNING);
    // Disabled alerts stop the display only: the machine itself still goes to WARNING.
    QCOMPARE(m_machine->currentStateId(), int(S::WARNING));
    QVERIFY(!m_controller->isPromptVisible());
    QVERIFY(!m_controller->warningPrompt());
}

void tst_SitStandGuiController::wrongWithAlertsDisabledStartsOver()
{
    activateSitting();
    m_machine->setAlertsEnabled(false);
    m_desk->desk->setHeight(900, desk::HbPosition::INBETWEEN);
    m_machine->switchTo(S::WRONG);
    // Without alerts nobody could answer the wrong-position dialog, so the machine does not wait
    // in WRONG but goes on to START at once.
    QCOMPARE(m_machine->currentStateId(), int(S::START));
    QVERIFY(!m_controller->wrongPositionDialog());
}

void tst_SitStandGuiController::warningToTakingKeepsThePrompt()
{
    activateSitting();
    const QList<int> codes = recordDeskEvents([this] { m_machine->switchTo(S::WARNING); });
    QCOMPARE(codes, QList<int>{157});
    QVERIFY(m_machine->isOverdue());
    QPointer<rvt::gui::dialog::WarningTaking> warning = m_controller->warningPrompt();
    QVERIFY(warning && warning->isVisible());
    m_machine->take();
    QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
    // The same object, although the default look set in init() is the large prompt. The default
    // counts for a TAKING that finds no prompt on screen; a pop-up the user already has is kept.
    QCOMPARE(m_controller->warningPrompt(), warning.data());
    QVERIFY(warning->isVisible());
    QVERIFY(!m_controller->takingPrompt());
}

void tst_SitStandGuiController::takingPromptLook_data()
{
    QTest::addColumn<bool>("warningLook");   // SITSTAND_DEFAULT_DIALOG_WARNING
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("taking");

    QTest::newRow("taking look") << false << false << true;
    QTest::newRow("warning look, gadget desk") << true << false << false;
    // A manual desk gets the large prompt even if the pop-up is the stored look.
    QTest::newRow("warning look, manual desk") << true << true << true;
}

void tst_SitStandGuiController::takingPromptLook()
{
    QFETCH(bool, warningLook);
    QFETCH(bool, manual);
    QFETCH(bool, taking);
    m_desk->setManual(manual);
    store()->setSetting(HbSetting::SITTING_POSITION_DISPLAY, 70);
    activateSitting();
    // Changed after the activation, so the look has to be read when the prompt is made and not
    // when the controller starts.
    store()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, warningLook);
    m_machine->switchTo(S::TAKING);
    QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
    QVERIFY(m_controller->isPromptVisible());
    QCOMPARE(bool(m_controller->takingPrompt()), taking);
    // Checked together with the line above: one prompt exists and the other does not.
    QCOMPARE(bool(m_controller->warningPrompt()), !taking);
}

// The look chosen with a prompt's maximise button becomes the look of the next TAKING.
void tst_SitStandGuiController::promptMaximiseButtonsStoreTheDefaultLook()
{
    activateSitting();
    m_machine->switchTo(S::WARNING);
    QPointer<rvt::gui::dialog::WarningTaking> warning = m_controller->warningPrompt();
    QVERIFY(warning && warning->isVisible());
    // Set against the expected result, so the false read below can only have been written by the
    // button.
    store()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, true);

    warning->maximizeClickedEvent();
    QVERIFY(m_controller->takingPrompt() && m_controller->takingPrompt()->isVisible());
    QVERIFY(!m_controller->warningPrompt());
    QVERIFY(!store()->setting<bool>(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING));
    // Swapping the prompts is a matter of looks: the machine stays in WARNING both ways and
    // nothing is recorded as taken or postponed.
    QCOMPARE(m_machine->currentStateId(), int(S::WARNING));

    m_controller->takingPrompt()->maximizeClickedEvent();
    QVERIFY(m_controller->warningPrompt() && m_controller->warningPrompt()->isVisible());
    QVERIFY(!m_controller->takingPrompt());
    QVERIFY(store()->setting<bool>(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING));
    QCOMPARE(m_machine->currentStateId(), int(S::WARNING));
}

void tst_SitStandGuiController::wrongMidpoint_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("known");   // the saved heights
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("state");

    // The midpoint is (700 + 1100) / 2 = 900. One step above it the desk counts as standing; at
    // 900 itself, in the next row, it still counts as sitting.
    QTest::newRow("901") << 901 << false << true << int(P::STANDING) << int(S::WRONG);
    QTest::newRow("900") << 900 << false << true << int(P::SITTING) << int(S::WRONG);
    // A manual desk does not stay in WRONG: the side is settled by the same midpoint, then the
    // machine goes to TAKING without the dialog.
    QTest::newRow("manual desk") << 1000 << true << true << int(P::STANDING) << int(S::TAKING);
    // Not a side of nothing: the position stays unknown.
    QTest::newRow("saved heights not known") << 700 << false << false << int(P::WRONG) << int(S::WRONG);
}

void tst_SitStandGuiController::wrongMidpoint()
{
    QFETCH(int, height);
    QFETCH(bool, manual);
    QFETCH(bool, known);
    QFETCH(int, position);
    QFETCH(int, state);
    m_desk->setManual(manual);
    activateSitting();
    // With both heights unknown there is no midpoint, so even 700, the sitting height used
    // elsewhere here, gives no side.
    if (!known)
        m_desk->desk->setHeights(-1, -1);
    m_desk->desk->setHeight(height, desk::HbPosition::INBETWEEN);
    m_machine->switchTo(S::WRONG);
    QCOMPARE(m_machine->deskPosition(), position);
    QCOMPARE(m_machine->currentStateId(), state);
    // The gadget desk gets the dialog in each row, also where the side is known, because the
    // machine stays in WRONG.
    QCOMPARE(bool(m_controller->wrongPositionDialog()), !manual);
    if (!manual)
        QVERIFY(m_controller->wrongPositionDialog()->isVisible());
}

void tst_SitStandGuiController::wrongPositionKeptUntilAnswered_data()
{
    QTest::addColumn<int>("action");     // what the desk offers next
    QTest::addColumn<bool>("kept");      // the wrong-position dialog stays, the machine in WRONG

    QTest::newRow("at rest, offering nothing") << int(desk::HbSitStandAction::NONE) << true;
    QTest::newRow("moving, offering to pause") << int(desk::HbSitStandAction::PAUSE) << false;
}

// The desk at rest between its saved heights: the dialog meant for it stays while the desk
// offers nothing (as a gadget does once stopped there, and again when it connects), until the
// user answers it; a desk that moves brings the taking prompt, which follows the move.
void tst_SitStandGuiController::wrongPositionKeptUntilAnswered()
{
    QFETCH(int, action);
    QFETCH(bool, kept);
    activateSitting();
    m_desk->desk->setHeight(900, desk::HbPosition::INBETWEEN);
    m_machine->switchTo(S::WRONG);
    // Guarded, because the dialog may be deleted when the desk moves. A null pointer then counts
    // as "not visible" in the comparison below.
    const QPointer<QDialog> dialog = m_controller->wrongPositionDialog();
    QVERIFY(dialog && dialog->isVisible());

    m_desk->desk->setAction(desk::HbSitStandAction::Flag(action));
    // Makes the controller look at the desk again with the action set above, as it does when a
    // gadget connects.
    desk::Controller_::instance()->onConnected();
    QCOMPARE(m_machine->currentStateId(), int(kept ? S::WRONG : S::TAKING));
    QCOMPARE(dialog && dialog->isVisible(), kept);
    // The dialog and a prompt exclude each other: either the old question stays or the taking
    // prompt replaces it.
    QCOMPARE(m_controller->isPromptVisible(), !kept);
    if (!kept)
        return;

    // Answered: the desk is to go back, and the taking prompt follows its move.
    auto *adjust = dialog->findChild<QPushButton *>(QStringLiteral("ButtonAdjust"));
    // Found by its object name, so renaming the button in the dialog has to be followed here.
    QVERIFY(adjust);
    adjust->click();
    QCOMPARE(m_machine->currentStateId(), int(S::TAKING));
    QVERIFY(m_controller->takingPrompt() && m_controller->takingPrompt()->isVisible());
}

void tst_SitStandGuiController::errorDialogs_data()
{
    QTest::addColumn<bool>("alwaysIgnore");
    QTest::addColumn<bool>("parent");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("noDesk");

    // The user's choice to ignore desk errors leads to a state of its own, ERROR_STANDBY, and no
    // dialog. Without a window the machine does stay in ERROR, just with nothing shown.
    QTest::newRow("always ignored") << true << true << int(S::ERROR_STANDBY) << false;
    QTest::newRow("no-desk dialog") << false << true << int(S::ERROR) << true;
    QTest::newRow("without a window") << false << false << int(S::ERROR) << false;
}

void tst_SitStandGuiController::errorDialogs()
{
    QFETCH(bool, alwaysIgnore);
    QFETCH(bool, parent);
    QFETCH(int, state);
    QFETCH(bool, noDesk);
    activateSitting();
    store()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, alwaysIgnore);
    // The controller is without its window only during the switch.
    if (!parent)
        m_controller->setParent(nullptr);
    m_machine->switchTo(S::ERROR);
    // Given back before the checks: a failed one leaves the function, and the tests after it would
    // then have no window for their dialogs.
    m_controller->setParent(m_window);
    QCOMPARE(m_machine->currentStateId(), state);
    QCOMPARE(bool(m_controller->noDeskDialog()), noDesk);
    // In no row does the other error dialog appear; that one belongs to a desk that has to be
    // reset.
    QVERIFY(!m_controller->deskErrorDialog());
}

void tst_SitStandGuiController::notificationsResumeOnlyAfterOwnPause()
{
    HbNotificationManager_ *notifications = HbNotificationManager_::instance();
    if (!notifications->isNotificationWindowEnabled())
        QSKIP("notification windows are off here");
    activateSitting();
    // Somebody else holds a pause.
    notifications->pauseNotifications();
    // The controller's pauses are measured against this number and not against 0, as others may
    // hold pauses too.
    const int held = notifications->pauseCount();
    m_machine->switchTo(S::WARNING);
    QCOMPARE(notifications->pauseCount(), held + 1);
    m_machine->take();
    // Going from WARNING to TAKING keeps the one pause and does not add a second, which nobody
    // would take back.
    QCOMPARE(notifications->pauseCount(), held + 1);
    m_machine->switchTo(S::SITTING);
    QCOMPARE(notifications->pauseCount(), held);
    // A warning the controller did not show paused nothing, so leaving it resumes nothing.
    m_machine->setAlertsEnabled(false);
    m_machine->switchTo(S::WARNING);
    // Enabled again before the state is left, so that leaving looks like the end of any warning.
    // The controller still has to know that it paused nothing; a resume here would take the other
    // holder's pause and give held - 1.
    m_machine->setAlertsEnabled(true);
    m_machine->switchTo(S::SITTING);
    QCOMPARE(notifications->pauseCount(), held);
    // Gives back the pause taken at the start, since the manager is shared with the tests that
    // follow.
    notifications->resumeNotifications();
}

QM_TEST_WIDGETS_MAIN(tst_SitStandGuiController)
#include "tst_SitStandGuiController.moc"
