// SPDX-License-Identifier: MIT
// The sit-stand GUI controller with the desk behind our simulated gadget, linked as the
// client links one: a gadget desk without saved heights needs the configuration, an
// activation pushes the saved heights to the desk, and a start finds the machine's state
// from a desk at rest, whether or not the gadget reports back heights it already held, and a
// prompt on screen stays while the desk moves from it; the machine's pulse before the start
// has completed decides nothing; a desk that links after the start is waited for, and the
// position class follows a desk moved with its own controls.
#include "rvt/gui/Controller.h"

#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "common/ScriptedRecorder.h"
#include "common/TemporaryProfile.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingValues.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/DeskEvent.h"
#include "rvt/common/SitStandOnSimulatedDesk.h"
#include "rvt/desk/SimulatedDesk.h"
#include "rvt/desk/driver/QuillmarenDesk.h"
#include "rvt/gui/dialog/Taking.h"
#include "rvt/gui/dialog/WarningTaking.h"
#include "rvt/gui/dialog/WrongPosition.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/state/HbSitStandDeskPosition.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using rvt::gui::Controller_;
using S = HbSitStandState;

namespace {
// The desk events of a run: code, position class and height.
struct DeskEvent
{
    int code = 0;
    int position = 0;
    int height = 0;
};
} // namespace

class tst_SitStandGuiControllerGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void gadgetDeskNeedsItsHeights();
    void startWithDeskAtRest_data();
    void startWithDeskAtRest();
    void promptStaysWhileTheDeskMoves_data();
    void promptStaysWhileTheDeskMoves();
    void pulseBeforeTheStartCompletes_data();
    void pulseBeforeTheStartCompletes();
    void deskLinksAfterTheStart_data();
    void deskLinksAfterTheStart();
    void classFollowsTheDeskMovedWithItsControls();

private:
    // The user's settings of a gadget desk set up with the saved heights 700 and 1100.
    void setUpGadgetDesk();
    // Links a gadget whose desk rests at `height` with the saved heights 700 and 1100, on
    // the gadget and in the settings, and activates the feature; the desk events recorded
    // from then on go to m_events. `moves`: the desk's moves with its own controls. False
    // when a step failed.
    bool startAt(test::SimulatedDesk &desk, int height, const QString &reportWrites,
                 const QJsonArray &moves = QJsonArray());
    // The gadget's parameters of a desk at rest at `height`, holding the given saved heights.
    static QJsonObject deskAt(int height, int sitting = 700, int standing = 1100);
    // Notes the machine's states from now on, and whether a wrong-position dialog was there
    // at any of them, until `scope` goes.
    void watchStates(QObject *scope, QList<int> *states, bool *wrongPositionBuilt) const;
    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
    QList<DeskEvent> m_events;   // recorded since the last start
};

void tst_SitStandGuiControllerGadget::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::prepareSitStandOnSimulatedDesk());
    // After prepare(), which starts from an empty file.
    QVERIFY(test::declineSitStandWizard());
    connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), this,
            [this](const HbRecorderEventDeskPtr &e) { m_events.append({e->eventType(), e->position(), e->positionHeight()}); });
}

void tst_SitStandGuiControllerGadget::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

void tst_SitStandGuiControllerGadget::cleanup()
{
    // Also after a failure: the next start begins inactive.
    QVERIFY(Controller_::instance()->deactivate());
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_SitStandGuiControllerGadget::gadgetDeskNeedsItsHeights()
{
    test::SimulatedDesk desk;
    QVERIFY(desk.start());
    QVERIFY(desk.link(*m_clock));
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store->setSetting(HbSetting::CONNECTED_DESK, false);
    store->setSetting(HbSetting::SITTING_POSITION, 700);
    store->setSetting(HbSetting::STANDING_POSITION, 0);
    Controller_ *controller = Controller_::instance();
    desk::Controller_ *deskController = desk::Controller_::instance();

    // The activation's first tick chooses the linked desk, which has no standing height yet.
    QVERIFY(!controller->activate());
    QVERIFY(!controller->isActive());
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::QUILLMAREN_DESK);

    store->setSetting(HbSetting::STANDING_POSITION, 1100);
    QVERIFY(controller->activate());
    QVERIFY(controller->isActive());
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskSittingHeight","command":"set_parameter","value":700})")));
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskStandingHeight","command":"set_parameter","value":1100})")));
    // The start completion finds the desk connected.
    QList<int> codes;
    // Scoped to this function: a later test's desk events must not reach its ended locals.
    QObject scope;
    connect(HbRecorder_::instance(), qOverload<const HbRecorderEventDeskPtr &>(&HbRecorder_::eventDesk), &scope,
            [&codes](const HbRecorderEventDeskPtr &e) { codes << e->eventType(); });
    m_clock->advance(100);
    QVERIFY(codes.contains(131));

    QVERIFY(controller->deactivate());
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::NONE);
    desk.unlink();
}

void tst_SitStandGuiControllerGadget::setUpGadgetDesk()
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store->setSetting(HbSetting::CONNECTED_DESK, true);
    store->setSetting(HbSetting::SITTING_POSITION, 700);
    store->setSetting(HbSetting::STANDING_POSITION, 1100);
    store->setSetting(HbSetting::START_POSITION, int(HbSitStandSettingsStartPosition::LAST));
    m_events.clear();
    // As every restore leaves it: warnings on.
    state::SitStandMachine_::instance()->setAlertsEnabled(true);
}

QJsonObject tst_SitStandGuiControllerGadget::deskAt(int height, int sitting, int standing)
{
    const QString position = height == sitting    ? QStringLiteral("sitting")
                             : height == standing ? QStringLiteral("standing")
                                                  : QStringLiteral("in_between");
    return {{"DeskHeight", height},
            {"DeskSittingHeight", sitting},
            {"DeskStandingHeight", standing},
            {"DeskPosition", position},
            {"DeskSitstandAction", height * 2 < sitting + standing ? "to_standing" : "to_sitting"}};
}

void tst_SitStandGuiControllerGadget::watchStates(QObject *scope, QList<int> *states, bool *wrongPositionBuilt) const
{
    // After the controller's own connection, so that a dialog the change brought is there.
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    connect(machine, &state::SitStandMachine_::stateChanged, scope, [=] {
        states->append(machine->currentStateId());
        if (Controller_::instance()->wrongPositionDialog())
            *wrongPositionBuilt = true;
    });
}

bool tst_SitStandGuiControllerGadget::startAt(test::SimulatedDesk &desk, int height, const QString &reportWrites,
                                              const QJsonArray &moves)
{
    // Slow enough that a move lasts a few seconds.
    if (!desk.start(deskAt(height), {}, {{"reportWrites", reportWrites}, {"step", 10}, {"interval", 100}, {"moves", moves}})
        || !desk.link(*m_clock)) {
        return false;
    }
    setUpGadgetDesk();
    desk::Controller_ *deskController = desk::Controller_::instance();
    QSignalSpy reported(deskController, &desk::Controller_::standingHeightChanged);
    if (!Controller_::instance()->activate())
        return false;
    // Reported back or not, the heights the desk accepted are known; a report, which
    // follows the answer, is in as well.
    return QTest::qWaitFor([&] {
        return deskController->heightsKnown() && deskController->sittingHeight() == 700
               && deskController->standingHeight() == 1100
               && (reportWrites != QLatin1String("always") || !reported.isEmpty());
    });
}

void tst_SitStandGuiControllerGadget::startWithDeskAtRest_data()
{
    QTest::addColumn<QString>("reportWrites");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("deskPosition");    // the machine's
    QTest::addColumn<int>("positionClass");   // carried by desk and input events
    QTest::addColumn<bool>("wrongPosition");  // the dialog that offers to move the desk back

    for (const char *reports : {"always", "changes"}) {
        QTest::addRow("%s: at the sitting height", reports)
            << QString::fromLatin1(reports) << 700 << int(S::SITTING) << int(HbSitStandDeskPosition::SITTING)
            << int(HbDeskPosition::SITTING) << false;
        QTest::addRow("%s: at the standing height", reports)
            << QString::fromLatin1(reports) << 1100 << int(S::STANDING) << int(HbSitStandDeskPosition::STANDING)
            << int(HbDeskPosition::STANDING) << false;
        // Halfway counts as the sitting side.
        QTest::addRow("%s: between the two", reports)
            << QString::fromLatin1(reports) << 900 << int(S::WRONG) << int(HbSitStandDeskPosition::SITTING)
            << int(HbDeskPosition::INBETWEEN) << true;
    }
}

// A start with the desk at rest: the machine enters the state of where the desk is, with no
// dialog unless the desk stands between its saved heights; desk and input events carry the
// position class of that height.
void tst_SitStandGuiControllerGadget::startWithDeskAtRest()
{
    QFETCH(QString, reportWrites);
    QFETCH(int, height);
    QFETCH(int, state);
    QFETCH(int, deskPosition);
    QFETCH(int, positionClass);
    QFETCH(bool, wrongPosition);

    test::SimulatedDesk desk;
    QVERIFY(startAt(desk, height, reportWrites));
    Controller_ *controller = Controller_::instance();
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    m_clock->advance(100);    // the start completion
    m_clock->advance(1000);   // a pulse of the machine

    QCOMPARE(machine->currentStateId(), state);
    QCOMPARE(machine->deskPosition(), deskPosition);
    const bool dialogShown = controller->wrongPositionDialog() && controller->wrongPositionDialog()->isVisible();
    QCOMPARE(dialogShown, wrongPosition);
    QCOMPARE(int(desk::currentDeskPosition()), positionClass);
    QCOMPARE(HbRecorder_::instance()->deskListener()->position(), positionClass);
    const auto started = std::find_if(m_events.cbegin(), m_events.cend(), [](const DeskEvent &e) { return e.code == 131; });
    QVERIFY(started != m_events.cend());
    QCOMPARE(started->position, positionClass);
    QCOMPARE(started->height, height);

    QVERIFY(controller->deactivate());
    desk.unlink();
}

void tst_SitStandGuiControllerGadget::promptStaysWhileTheDeskMoves_data()
{
    QTest::addColumn<QString>("reportWrites");
    QTest::addColumn<bool>("smallPrompt");

    for (const char *reports : {"always", "changes"}) {
        QTest::addRow("%s: Space in the full prompt", reports) << QString::fromLatin1(reports) << false;
        QTest::addRow("%s: the small prompt's button", reports) << QString::fromLatin1(reports) << true;
    }
}

// The user asks the desk to move from a prompt: the prompt on screen stays while the desk
// runs, and the machine stays in TAKING.
void tst_SitStandGuiControllerGadget::promptStaysWhileTheDeskMoves()
{
    QFETCH(QString, reportWrites);
    QFETCH(bool, smallPrompt);

    test::SimulatedDesk desk;
    QVERIFY(startAt(desk, 700, reportWrites));
    HbDataStore_::instance()->setSetting(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, smallPrompt);
    Controller_ *controller = Controller_::instance();
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    m_clock->advance(100);
    m_clock->advance(1000);
    QCOMPARE(machine->currentStateId(), int(S::SITTING));

    // Asked to change position: the prompt of the user's choice.
    machine->take();
    QCOMPARE(machine->currentStateId(), int(S::TAKING));
    const QPointer<QWidget> prompt = smallPrompt ? static_cast<QWidget *>(controller->warningPrompt())
                                                 : static_cast<QWidget *>(controller->takingPrompt());
    QVERIFY(prompt && prompt->isVisible());
    // From here on the machine stays where it is: no way through SITTING and back.
    QSignalSpy changes(machine, &state::SitStandMachine_::stateChanged);
    if (smallPrompt) {
        auto *button = prompt->findChild<rvt::gui::widget::ChangeDeskPosition *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QTest::keyClick(prompt, Qt::Key_Space);
    }
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskStanding","command":"set_parameter","value":true})")));
    QTRY_COMPARE(rvt::gui::utility::DeskHelper_::instance()->sitStandAction(), desk::HbSitStandAction::PAUSE);

    QCOMPARE(machine->currentStateId(), int(S::TAKING));
    QCOMPARE(changes.count(), 0);
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(smallPrompt ? static_cast<QWidget *>(controller->warningPrompt())
                         : static_cast<QWidget *>(controller->takingPrompt()),
             prompt.data());
    // and no full prompt was built beside the small one
    QVERIFY(!controller->takingPrompt() || !smallPrompt);

    QVERIFY(controller->deactivate());
    desk.unlink();
}

void tst_SitStandGuiControllerGadget::pulseBeforeTheStartCompletes_data()
{
    QTest::addColumn<int>("height");   // of the desk at rest; 0: no desk
    QTest::addColumn<int>("state");

    QTest::newRow("no desk") << 0 << int(S::ERROR);
    QTest::newRow("at the sitting height") << 700 << int(S::SITTING);
    QTest::newRow("at the standing height") << 1100 << int(S::STANDING);
}

// On a loaded machine the machine's first pulse may come before the start completes, and
// before the desk has taken the saved heights its position is measured from: the start waits
// for both, so a desk at a saved height or none at all never brings the wrong-position dialog.
void tst_SitStandGuiControllerGadget::pulseBeforeTheStartCompletes()
{
    QFETCH(int, height);
    QFETCH(int, state);

    test::SimulatedDesk desk;
    if (height > 0)
        QVERIFY(desk.start(deskAt(height)) && desk.link(*m_clock));
    setUpGadgetDesk();
    Controller_ *controller = Controller_::instance();
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    // The machine joins the common pulse on activation: its first pulse 50 ms later, the start
    // completion 100 ms later.
    m_clock->advanceToPhase(1000);
    m_clock->advance(950);
    QVERIFY(controller->activate());
    QObject scope;
    QList<int> states;
    bool wrongPositionBuilt = false;
    watchStates(&scope, &states, &wrongPositionBuilt);
    QVERIFY2(machine->nextPulseIn() >= 0 && machine->nextPulseIn() < 100, qPrintable(QString::number(machine->nextPulseIn())));
    // Both before the desk's answers to the push of the heights are read.
    m_clock->advance(100);
    QVERIFY2(QTest::qWaitFor([&] { return machine->currentStateId() == state; }),
             qPrintable(QString::number(machine->currentStateId())));
    m_clock->advance(1000);   // and a pulse more

    QCOMPARE(machine->currentStateId(), state);
    QVERIFY2(!states.contains(S::WRONG), qPrintable(QString::number(states.size())));
    QVERIFY(!wrongPositionBuilt);
    QVERIFY(!controller->wrongPositionDialog());

    QVERIFY(controller->deactivate());
    desk.unlink();
}

void tst_SitStandGuiControllerGadget::deskLinksAfterTheStart_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("gadgetSitting");    // the saved heights the gadget holds when it links
    QTest::addColumn<int>("gadgetStanding");
    QTest::addColumn<int>("state");

    QTest::newRow("at the sitting height, the user's heights held") << 700 << 700 << 1100 << int(S::SITTING);
    QTest::newRow("at the standing height, the user's heights held") << 1100 << 700 << 1100 << int(S::STANDING);
    // Until the user's heights are pushed, the gadget's position is measured from its own
    // (between them here).
    QTest::newRow("at the sitting height, heights of its own held") << 700 << 680 << 1050 << int(S::SITTING);
    QTest::newRow("between the two") << 900 << 700 << 1100 << int(S::WRONG);
}

// A user set up with a gadget desk whose gadget has not linked yet when the feature starts:
// no set-up is asked, the manual desk is never loaded, the machine waits for the desk, and
// once it links the machine takes its position as at a start with the desk.
void tst_SitStandGuiControllerGadget::deskLinksAfterTheStart()
{
    QFETCH(int, height);
    QFETCH(int, gadgetSitting);
    QFETCH(int, gadgetStanding);
    QFETCH(int, state);

    setUpGadgetDesk();
    Controller_ *controller = Controller_::instance();
    desk::Controller_ *deskController = desk::Controller_::instance();
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    QSignalSpy drivers(deskController, &desk::Controller_::driverChanged);
    // Set up: active without the wizard (which this test's configuration would decline).
    QVERIFY(controller->activate());
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::NONE);
    m_clock->advance(100);   // the start completion, without a desk
    QCOMPARE(machine->currentStateId(), int(S::ERROR));
    QCOMPARE(drivers.count(), 0);

    test::SimulatedDesk desk;
    QVERIFY(desk.start(deskAt(height, gadgetSitting, gadgetStanding), {}, {{"reportWrites", "changes"}}));
    QVERIFY(desk.link(*m_clock));
    QVERIFY(QTest::qWaitFor([] { return desk::driver::QuillmarenDesk::isDeskAvailable(); }));
    // The next tick loads the gadget's driver; its connected signal follows 250 ms later.
    for (int i = 0; i < 4 && deskController->driverType() != desk::HbDeskDrivers::QUILLMAREN_DESK; ++i)
        m_clock->advance(250);
    QCOMPARE(deskController->driverType(), desk::HbDeskDrivers::QUILLMAREN_DESK);
    QObject scope;
    QList<int> states;
    bool wrongPositionBuilt = false;
    watchStates(&scope, &states, &wrongPositionBuilt);
    m_clock->advance(250);
    // A pulse of the machine before the gadget's answers to the push of the heights are read:
    // until then the position it reports is not measured from heights known to be the user's.
    m_clock->advance(1000);
    // The user's heights reach the gadget, whose answers come in real time.
    QVERIFY2(QTest::qWaitFor([&] { return machine->currentStateId() == state; }),
             qPrintable(QString::number(machine->currentStateId())));
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskStandingHeight","command":"set_parameter","value":1100})")));
    const bool dialogShown = controller->wrongPositionDialog() && controller->wrongPositionDialog()->isVisible();
    QCOMPARE(dialogShown, state == S::WRONG);
    QCOMPARE(wrongPositionBuilt, state == S::WRONG);
    QCOMPARE(states.contains(S::WRONG), state == S::WRONG);
    QVERIFY(!controller->isPromptVisible());
    const auto found = std::find_if(m_events.cbegin(), m_events.cend(), [](const DeskEvent &e) { return e.code == 141; });
    QVERIFY(found != m_events.cend());
    QCOMPARE(found->height, height);

    QVERIFY(controller->deactivate());
    desk.unlink();
}

// The desk moved with its own controls from the standing height to one between the saved
// heights: the machine stays where it is, but input is tagged with where the desk now rests.
void tst_SitStandGuiControllerGadget::classFollowsTheDeskMovedWithItsControls()
{
    test::SimulatedDesk desk;
    // Late enough that the start has found the desk standing.
    QVERIFY(startAt(desk, 1100, QStringLiteral("changes"), {QJsonObject{{"after", 4000}, {"to", 900}}}));
    state::SitStandMachine_ *machine = state::SitStandMachine_::instance();
    desk::Controller_ *deskController = desk::Controller_::instance();
    HbRecorderListenerDesk *listener = HbRecorder_::instance()->deskListener();
    m_clock->advance(100);
    m_clock->advance(1000);
    QCOMPARE(machine->currentStateId(), int(S::STANDING));
    QCOMPARE(listener->position(), int(HbDeskPosition::STANDING));

    QVERIFY(QTest::qWaitFor([&] { return deskController->sitStandAction() == desk::HbSitStandAction::MANUAL_CONTROL; },
                            15000));
    QVERIFY(QTest::qWaitFor([&] { return deskController->sitStandAction() == desk::HbSitStandAction::TO_SITTING; }, 15000));
    QCOMPARE(deskController->height(), 900);
    QCOMPARE(deskController->moveMethod(), desk::HbMoveMethod::HARDWARE);
    QCOMPARE(machine->currentStateId(), int(S::STANDING));
    QCOMPARE(listener->position(), int(HbDeskPosition::INBETWEEN));

    QVERIFY(Controller_::instance()->deactivate());
    desk.unlink();
}

QM_TEST_WIDGETS_MAIN(tst_SitStandGuiControllerGadget)
#include "tst_SitStandGuiControllerGadget.moc"
