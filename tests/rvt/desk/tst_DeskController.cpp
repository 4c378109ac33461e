// SPDX-License-Identifier: MIT
// The desk controller on the test clock: which driver its tick makes current, the delayed
// connected and disconnected signals, forwarding to a desk behind our simulated gadget that
// the link manager has linked, and its answers without a driver.
#include "rvt/desk/Controller.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "network/SyncRun.h"
#include "rvt/desk/SimulatedDesk.h"
#include "rvt/desk/driver/QuillmarenDesk.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace desk;

namespace {

const QString kCategory = QStringLiteral("rvt.desk.Controller");

struct Answers {
    int success = 0;
    int failure = 0;
    Controller_::Callback onSuccess() { return [this] { ++success; }; }
    Controller_::Callback onFailure() { return [this] { ++failure; }; }
};

using Command = std::function<void(Controller_ &, Answers &)>;

// The controller's signals, in the order they came.
struct Heard : QObject
{
    QStringList signals_;
    explicit Heard(Controller_ *controller)
    {
        connect(controller, &Controller_::driverChanged, this, [this] { signals_ << "driverChanged"; });
        connect(controller, &Controller_::connected, this, [this] { signals_ << "connected"; });
        connect(controller, &Controller_::disconnected, this, [this] { signals_ << "disconnected"; });
    }
    QStringList take() { return std::exchange(signals_, QStringList()); }
};

// Whether the 500 ms query tick is due to run: it runs only while it has work.
bool queryTickRunning(const Controller_ &controller)
{
    const auto timers = controller.findChildren<HbSignal *>(Qt::FindDirectChildrenOnly);
    return std::any_of(timers.begin(), timers.end(),
                       [](const HbSignal *timer) { return timer->interval() == 500 && timer->isActive(); });
}

} // namespace

Q_DECLARE_METATYPE(Command)

class tst_DeskController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void firstTickLoadsManualDriver();
    void linkedDeskWinsInOneTick();
    void withoutDriver_data();
    void withoutDriver();
    void forbiddingManualDriverDropsIt();
    void reactivationKeepsManualPosition();
    void deskComingOnWakesTheTick();
    void handMoveAfterOursIsHardware();

private:
    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_DeskController::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::SimulatedDesk::prepare());
}

void tst_DeskController::cleanupTestCase()
{
    QVERIFY(test::finishCloudRun());
}

void tst_DeskController::cleanup()
{
    QVERIFY(!test::SimulatedDesk::desk().isValid());
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_DeskController::firstTickLoadsManualDriver()
{
    test::ManualClock &clock = *m_clock;
    const test::LogReader log;
    Controller_ controller;
    controller.initialize();
    Heard heard(&controller);
    QCOMPARE(controller.driverType(), HbDeskDrivers::NONE);

    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    QVERIFY(controller.isManualDriver());
    QVERIFY(controller.isConnected());
    QCOMPARE(controller.driverName(), QStringLiteral("Manual desk"));
    clock.advance(249);
    QVERIFY(heard.take().isEmpty());
    clock.advance(1);
    QCOMPARE(heard.take(), QStringList {"connected"});
    QCOMPARE(log.newMessages(kCategory),
             (QStringList {"Initializing desk drivers.", "Adding desk driver Manual desk.",
                           "Adding desk driver Quillmaren Desk.", "Activating desk controller.",
                           "Loading desk driver Manual desk.", "Emitting connected signal."}));

    // Nothing left to do: no tick wakes the process, and the driver stays.
    QVERIFY(!queryTickRunning(controller));
    clock.advance(5000);
    QVERIFY(heard.take().isEmpty());
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
}

void tst_DeskController::linkedDeskWinsInOneTick()
{
    test::ManualClock &clock = *m_clock;
    test::SimulatedDesk desk;
    QVERIFY(desk.start());
    Controller_ controller;
    controller.initialize();
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    const qint64 activated = clock.now().toMSecsSinceEpoch();
    controller.activate();
    clock.advance(250);
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    Heard heard(&controller);
    QSignalSpy height(&controller, &Controller_::heightChanged);
    QSignalSpy action(&controller, &Controller_::sitStandActionChanged);

    // The serial poll that finds the gadget falls within the next 2000 ms; the link is made
    // while the clock stands, between two ticks.
    QVERIFY(!queryTickRunning(controller));
    QVERIFY(desk.link(clock));
    QVERIFY(test::SimulatedDesk::desk().isValid());
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    QVERIFY(queryTickRunning(controller));   // the linked desk gave it work
    QVERIFY(heard.take().isEmpty());   // until the next tick, 2500 ms after the activation
    clock.advance(249);
    QVERIFY(heard.take().isEmpty());
    clock.advance(1);
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::QUILLMAREN_DESK);
    QCOMPARE(controller.driverName(), QStringLiteral("Quillmaren Desk"));
    QVERIFY(controller.isConnected());
    QVERIFY(controller.hasFeature(HbFeature::POSITION_CONTROL | HbFeature::CALIBRATED));
    QVERIFY(!controller.hasFeature(HbFeature::POSITION_CONTROL | HbFeature::SPEED_CONTROL));
    QCOMPARE(controller.moveMethod(), HbMoveMethod::HARDWARE);
    QCOMPARE(controller.height(), 720);
    QVERIFY(controller.isSitting());
    QVERIFY(!queryTickRunning(controller));
    clock.advance(250);
    QCOMPARE(heard.take(), (QStringList {"disconnected", "connected"}));
    clock.advance(2000);
    QVERIFY(heard.take().isEmpty());

    Answers answers;
    controller.moveToSitting(answers.onSuccess(), answers.onFailure());
    QCOMPARE(controller.moveMethod(), HbMoveMethod::SOFTWARE);
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskSitting","command":"set_parameter","value":true})")));
    controller.respondToSave(HbSitStandSaveResponse::SAVE_SITTING, answers.onSuccess(), answers.onFailure());
    QVERIFY(desk.received(QStringLiteral(R"({"argument":"DeskSitstandSave","command":"set_parameter","value":"sitting"})")));
    QTRY_COMPARE(answers.success, 2);

    // Driver signals reach the controller's listeners.
    controller.moveToStanding(answers.onSuccess(), answers.onFailure());
    QTRY_VERIFY(controller.isStanding());
    QVERIFY(!height.isEmpty());
    QVERIFY(!action.isEmpty());
    QCOMPARE(answers.failure, 0);

    // The gadget goes: the driver says so at once; the next tick goes back to the manual one.
    const qint64 sinceTick = (clock.now().toMSecsSinceEpoch() - activated) % 500;
    desk.unlink();
    QCOMPARE(heard.take(), QStringList {"disconnected"});
    QVERIFY(!controller.isConnected());
    clock.advance(499 - sinceTick);
    QVERIFY(heard.take().isEmpty());
    clock.advance(1);   // the ticks fall on 500 ms steps of the common phase
    QCOMPARE(heard.take(), (QStringList {"driverChanged", "driverChanged"}));
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    QVERIFY(!queryTickRunning(controller));
    clock.advance(250);
    QCOMPARE(heard.take(), (QStringList {"disconnected", "connected"}));
}

void tst_DeskController::withoutDriver_data()
{
    QTest::addColumn<Command>("command");

    const auto row = [](const char *name, Command command) { QTest::newRow(name) << command; };
    row("moveUp", [](Controller_ &c, Answers &a) { c.moveUp(a.onSuccess(), a.onFailure()); });
    row("moveDown", [](Controller_ &c, Answers &a) { c.moveDown(a.onSuccess(), a.onFailure()); });
    row("moveReset", [](Controller_ &c, Answers &a) { c.moveReset(a.onSuccess(), a.onFailure()); });
    row("moveToStanding", [](Controller_ &c, Answers &a) { c.moveToStanding(a.onSuccess(), a.onFailure()); });
    row("moveToSitting", [](Controller_ &c, Answers &a) { c.moveToSitting(a.onSuccess(), a.onFailure()); });
    row("stop", [](Controller_ &c, Answers &a) { c.stop(a.onSuccess(), a.onFailure()); });
    row("setSittingHeight", [](Controller_ &c, Answers &a) { c.setSittingHeight(700, a.onSuccess(), a.onFailure()); });
    row("setStandingHeight",
        [](Controller_ &c, Answers &a) { c.setStandingHeight(1100, a.onSuccess(), a.onFailure()); });
    row("showUpdownControls",
        [](Controller_ &c, Answers &a) { c.showUpdownControls(true, a.onSuccess(), a.onFailure()); });
    row("setDisplayUnits", [](Controller_ &c, Answers &a) {
        c.setDisplayUnits(HbHeightDisplayUnits::CM, a.onSuccess(), a.onFailure());
    });
    row("respondToSave", [](Controller_ &c, Answers &a) {
        c.respondToSave(HbSitStandSaveResponse::SAVE_SITTING, a.onSuccess(), a.onFailure());
    });
}

void tst_DeskController::withoutDriver()
{
    QFETCH(Command, command);

    test::ManualClock &clock = *m_clock;
    Controller_ controller;
    controller.initialize();
    controller.setAllowManualDriver(false);
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    clock.advance(1000);

    QCOMPARE(controller.driverType(), HbDeskDrivers::NONE);
    QCOMPARE(int(controller.driverType()), 101);
    QVERIFY(!controller.hasDriver());
    QCOMPARE(controller.driverName(), QStringLiteral("Workstation connection required"));
    QVERIFY(!controller.isConnected());
    QVERIFY(!controller.isManualDriver());
    QVERIFY(!controller.hasFeature(HbFeature::POSITION_DISPLAY));
    QCOMPARE(controller.moveMethod(), HbMoveMethod::NONE);
    QCOMPARE(controller.height(), -1);
    QCOMPARE(controller.position(), HbPosition::INVALID_VALUE);
    QVERIFY(!controller.isSitting());
    QVERIFY(!controller.isStanding());
    QCOMPARE(controller.motion(), HbMotion::INVALID_VALUE);
    QCOMPARE(controller.sittingHeight(), 0);
    QCOMPARE(controller.standingHeight(), 0);
    QVERIFY(!controller.sittingHeightSavable());
    QVERIFY(!controller.standingHeightSavable());
    QCOMPARE(int(controller.sittingHeightSaveReason()), 5);
    QCOMPARE(controller.standingHeightSaveReason(), HbSitStandSaveReason::DISCONNECTED);
    QCOMPARE(controller.sitStandAction(), HbSitStandAction::INVALID_VALUE);
    QCOMPARE(controller.collisionDetected(), HbCollision::INVALID_VALUE);

    Answers answers;
    command(controller, answers);
    clock.advance(1000);
    QCOMPARE(answers.success, 0);
    QCOMPARE(answers.failure, 0);
}

void tst_DeskController::forbiddingManualDriverDropsIt()
{
    test::ManualClock &clock = *m_clock;
    Controller_ controller;
    controller.initialize();
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    clock.advance(250);
    Heard heard(&controller);

    QVERIFY(!queryTickRunning(controller));
    controller.setAllowManualDriver(false);
    QVERIFY(queryTickRunning(controller));
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);   // until the next tick, at 500 ms
    clock.advance(250);
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::NONE);
    QCOMPARE(controller.height(), -1);
    QVERIFY(!queryTickRunning(controller));   // no driver and no candidate: nothing to do
    clock.advance(250);
    QCOMPARE(heard.take(), QStringList {"disconnected"});

    controller.setAllowManualDriver(true);
    clock.advance(250);
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    QVERIFY(!queryTickRunning(controller));

    controller.deactivate();
    controller.setAllowManualDriver(false);
    controller.setAllowManualDriver(true);
    QVERIFY(!queryTickRunning(controller));   // an inactive controller has no tick
}

void tst_DeskController::deskComingOnWakesTheTick()
{
    // Linked with no desk on the gadget's cable, which comes on a while later.
    const QJsonObject on {{"connected", true}, {"controller", "SimDesk"}, {"max_height", 1250}, {"min_height", 620}};
    QJsonObject off = on;
    off.insert("connected", false);
    test::ManualClock &clock = *m_clock;
    test::SimulatedDesk desk;
    QVERIFY(desk.start(QJsonObject {{"DeskStatus", off}},
                       QJsonArray {QJsonObject {{"after", 2500}, {"argument", "DeskStatus"}, {"value", on}}}));
    Controller_ controller;
    controller.initialize();
    controller.setAllowManualDriver(false);
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    Heard heard(&controller);
    QVERIFY(desk.link(clock));
    QVERIFY(test::SimulatedDesk::desk().isValid());
    QVERIFY(!driver::QuillmarenDesk::isDeskAvailable());
    QVERIFY(!queryTickRunning(controller));   // a gadget without a desk is nothing to drive

    QTRY_VERIFY(driver::QuillmarenDesk::isDeskAvailable());
    QVERIFY(queryTickRunning(controller));
    QCOMPARE(controller.driverType(), HbDeskDrivers::NONE);   // until the next tick
    clock.advance(500);
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::QUILLMAREN_DESK);
    QVERIFY(!queryTickRunning(controller));
}

void tst_DeskController::handMoveAfterOursIsHardware()
{
    // A while after the link, someone takes the desk down with its own controls.
    constexpr int kHandMove = 4000;
    QJsonArray handMove;
    const QList<QPair<QString, QJsonValue>> steps {
        {"DeskSitstandAction", "manual_control"}, {"DeskMotion", "down"}, {"DeskHeight", 1000}, {"DeskHeight", 850},
        {"DeskHeight", 720},   {"DeskMotion", "stop"}, {"DeskPosition", "sitting"}, {"DeskSitstandAction", "to_standing"}};
    for (qsizetype i = 0; i < steps.size(); ++i)
        handMove.append(QJsonObject {{"after", kHandMove + 20 * int(i)}, {"argument", steps[i].first}, {"value", steps[i].second}});
    test::SimulatedDesk desk;
    QVERIFY(desk.start(QJsonObject(), handMove, {{"step", 50}, {"interval", 20}}));
    QVERIFY(desk.link(*m_clock));
    Controller_ controller;
    controller.initialize();
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    QCOMPARE(controller.driverType(), HbDeskDrivers::QUILLMAREN_DESK);
    QCOMPARE(controller.moveMethod(), HbMoveMethod::HARDWARE);

    // The stop of the sit-stand start moves nothing.
    Answers answers;
    controller.stop(answers.onSuccess(), answers.onFailure());
    QCOMPARE(controller.moveMethod(), HbMoveMethod::HARDWARE);

    // Ours: the client stands the desk up, and it stays ours after it came to rest.
    controller.moveToStanding(answers.onSuccess(), answers.onFailure());
    QCOMPARE(controller.moveMethod(), HbMoveMethod::SOFTWARE);
    QTRY_VERIFY(controller.isStanding() && controller.sitStandAction() == HbSitStandAction::TO_SITTING);
    QCOMPARE(controller.moveMethod(), HbMoveMethod::SOFTWARE);

    // The hand move is the desk's own.
    QTRY_VERIFY_WITH_TIMEOUT(controller.isSitting(), 10000);
    QCOMPARE(controller.height(), 720);
    QCOMPARE(controller.moveMethod(), HbMoveMethod::HARDWARE);
    QCOMPARE(answers.failure, 0);
    controller.deactivate();
    desk.unlink();
}

void tst_DeskController::reactivationKeepsManualPosition()
{
    test::ManualClock &clock = *m_clock;
    Controller_ controller;
    controller.initialize();
    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    Answers answers;
    controller.setStandingHeight(1100, answers.onSuccess(), answers.onFailure());
    QCOMPARE(controller.moveMethod(), HbMoveMethod::HARDWARE);
    controller.moveToStanding(answers.onSuccess(), answers.onFailure());
    QCOMPARE(answers.success, 2);
    QCOMPARE(controller.moveMethod(), HbMoveMethod::SOFTWARE);
    QVERIFY(controller.isStanding());
    clock.advance(250);

    Heard heard(&controller);
    controller.deactivate();
    QCOMPARE(heard.take(), QStringList {"driverChanged"});
    QCOMPARE(controller.driverType(), HbDeskDrivers::NONE);
    clock.advance(5000);   // no ticks while inactive
    QCOMPARE(heard.take(), QStringList {"disconnected"});

    m_clock->advanceToPhase(500);   // the query ticks fall on the common phase
    controller.activate();
    QCOMPARE(controller.driverType(), HbDeskDrivers::MANUAL);
    QVERIFY(controller.isStanding());
    QCOMPARE(controller.height(), 1100);
    QCOMPARE(controller.sitStandAction(), HbSitStandAction::TO_SITTING);
    QCOMPARE(controller.moveMethod(), HbMoveMethod::SOFTWARE);
}

QM_TEST_GUILESS_MAIN(tst_DeskController)
#include "tst_DeskController.moc"
