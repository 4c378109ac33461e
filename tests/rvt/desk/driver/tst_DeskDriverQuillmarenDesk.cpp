// SPDX-License-Identifier: MIT
// The gadget desk driver on a desk behind our simulated gadget, linked by the link manager:
// the mapping of the gadget's values, commands as the gadget receives them, events as driver
// signals, and the facade taken from the link manager.
#include "rvt/desk/driver/QuillmarenDesk.h"

#include "core/HbLogger.h"
#include "tessaron/HbTessaron.h"

#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "network/SyncRun.h"
#include "rvt/desk/SimulatedDesk.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace desk;

namespace {

// Lifts the command methods into public access, so that the tests can call them directly with
// their own callbacks. It adds no behaviour.
class Driver : public driver::QuillmarenDesk
{
public:
    using QuillmarenDesk::doMoveDown;
    using QuillmarenDesk::doMoveReset;
    using QuillmarenDesk::doMoveToSitting;
    using QuillmarenDesk::doMoveToStanding;
    using QuillmarenDesk::doMoveUp;
    using QuillmarenDesk::doRespondToSave;
    using QuillmarenDesk::doSetDisplayUnits;
    using QuillmarenDesk::doSetSittingHeight;
    using QuillmarenDesk::doSetStandingHeight;
    using QuillmarenDesk::doShowUpdownControls;
    using QuillmarenDesk::doStop;
};

// Counts answers that, with a desk linked, come only once the event loop runs. The callbacks point
// back to this object, so it has to outlive each wait in which one may still arrive.
struct Answers {
    int success = 0;
    int failure = 0;
    driver::Base::Callback onSuccess() { return [this] { ++success; }; }
    driver::Base::Callback onFailure() { return [this] { ++failure; }; }
};

using Command = std::function<void(Driver &, Answers &)>;

// Builds the message text the gadget should receive. The value goes in as raw JSON, so a string
// brings its own quotes: "\"up\"" ends as "value":"up", while 700 stays a bare number.
// SimulatedDesk::received compares whole texts, so the order of the keys and the lack of spaces
// matter.
QString set(const QString &argument, const QString &value)
{
    return QStringLiteral(R"({"argument":"%1","command":"set_parameter","value":%2})").arg(argument, value);
}

// Scripted desk events come this long after the key exchange: after the link is made.
constexpr int kEventsAfter = 2500;

// Builds a DeskHeightsSavable value whose flags always agree with its reasons: a height is savable
// exactly when its reason is "none". For example, savable("none", "too_close") gives standing true
// and sitting false. Standing comes first in the arguments.
QJsonObject savable(const char *standingReason, const char *sittingReason)
{
    // The wrapping in QLatin1String compares the text; two bare char pointers would be compared by
    // address.
    return {{"standing", QLatin1String(standingReason) == QLatin1String("none")},
            {"sitting", QLatin1String(sittingReason) == QLatin1String("none")},
            {"standing_reason", standingReason},
            {"sitting_reason", sittingReason}};
}

} // namespace

// Needed to pass the std::function through the test data, and placed outside the unnamed namespace
// because it specializes a Qt template.
Q_DECLARE_METATYPE(Command)

class tst_DeskDriverQuillmarenDesk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void construction();
    void commandsWithoutDeskFail_data();
    void commandsWithoutDeskFail();
    void mapping_data();
    void mapping();
    void heightsHeldToTheWireRange_data();
    void heightsHeldToTheWireRange();
    void loadTakesLinkedDeskSilently();
    void followsTheLinkManager();
    void repeatedStatusAnnouncedAgain();
    void commandsReachTheGadget_data();
    void commandsReachTheGadget();
    void refusedCommandFails();
    void valuesWithoutKeyFailAtOnce();
    void eventsBecomeSignals();
    void replacedDeskIsNotHeard();

private:
    // Starts the gadget and has the link manager link it.
    bool linkDesk(test::SimulatedDesk &desk, const QJsonObject &parameters = QJsonObject(),
                  const QJsonArray &events = QJsonArray());

    // One clock for the process: the link manager's timers run on it from its first use.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_DeskDriverQuillmarenDesk::initTestCase()
{
    // Process-wide setup, run once before the first test function. The clock is made before
    // anything touches the link manager, since linkDesk moves this same clock to bring on the poll
    // that finds the gadget. prepare() has to come before the first link.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_clock = std::make_unique<test::ManualClock>();
    QVERIFY(test::SimulatedDesk::prepare());
}

void tst_DeskDriverQuillmarenDesk::cleanupTestCase()
{
    // Checked here so that a false result fails the test program even if each test function
    // passed.
    QVERIFY(test::finishCloudRun());
}

void tst_DeskDriverQuillmarenDesk::cleanup()
{
    // By now the test function has returned and its local SimulatedDesk has pulled the cable in
    // its destructor. A desk still handed out at this point would leak into the next test, whose
    // checks for a missing desk would then fail for no reason of their own.
    QVERIFY(!test::SimulatedDesk::desk().isValid());
    test::TemporaryProfile::current()->noteTestResult();
}

// The gadget has to be started before it is plugged in, and the && skips the link if the start
// fails. Each successful call moves the clock on by kSerialPoll. Callers wrap it in QVERIFY, as
// there is nothing to test without a link.
bool tst_DeskDriverQuillmarenDesk::linkDesk(test::SimulatedDesk &desk, const QJsonObject &parameters,
                                            const QJsonArray &events)
{
    return desk.start(parameters, events) && desk.link(*m_clock);
}

void tst_DeskDriverQuillmarenDesk::construction()
{
    Driver driver;
    QCOMPARE(driver.driverType(), HbDeskDrivers::QUILLMAREN_DESK);
    QCOMPARE(driver.displayName(), QStringLiteral("Quillmaren Desk"));
    // 31 is 1 + 2 + 4 + 8 + 16, which is each HbFeature bit except SPEED_CONTROL (32).
    QCOMPARE(int(driver.features()), 31);
    QVERIFY(!driver.features().testFlag(HbFeature::SPEED_CONTROL));
    QCOMPARE(driver.moveMethod(), HbMoveMethod::HARDWARE);
    QVERIFY(!driver.isLoaded());
    QVERIFY(!driver.isConnected());
    // A static question about the desk the link manager holds, not about this driver: it can be
    // true while a driver is not connected, as followsTheLinkManager shows.
    QVERIFY(!driver::QuillmarenDesk::isDeskAvailable());

    // No desk: the facade's gone values.
    QCOMPARE(driver.height(), -1);
    QCOMPARE(driver.sittingHeight(), -1);
    QCOMPARE(driver.standingHeight(), -1);
    QCOMPARE(driver.position(), HbPosition::INVALID_VALUE);
    QCOMPARE(driver.motion(), HbMotion::INVALID_VALUE);
    QCOMPARE(driver.sitStandAction(), HbSitStandAction::INVALID_VALUE);
    QCOMPARE(driver.collisionDetected(), HbCollision::INVALID_VALUE);
    QCOMPARE(driver.displayUnits(), HbHeightDisplayUnits::INVALID_VALUE);
    QVERIFY(!driver.sittingHeightSavable());
    QVERIFY(!driver.standingHeightSavable());
    // The reason says that there is no desk, so the interface can tell this from a height that is
    // merely out of range.
    QCOMPARE(driver.sittingHeightSaveReason(), HbSitStandSaveReason::DISCONNECTED);
    QCOMPARE(driver.standingHeightSaveReason(), HbSitStandSaveReason::DISCONNECTED);
}

// One row for each of the eleven commands, with arguments that would be valid if a desk were
// there, so that the missing desk is what makes them fail.
void tst_DeskDriverQuillmarenDesk::commandsWithoutDeskFail_data()
{
    QTest::addColumn<Command>("command");

    QTest::newRow("doMoveUp") << Command([](Driver &d, Answers &a) { d.doMoveUp(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveDown") << Command([](Driver &d, Answers &a) { d.doMoveDown(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveReset")
        << Command([](Driver &d, Answers &a) { d.doMoveReset(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doStop") << Command([](Driver &d, Answers &a) { d.doStop(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveToSitting")
        << Command([](Driver &d, Answers &a) { d.doMoveToSitting(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doMoveToStanding")
        << Command([](Driver &d, Answers &a) { d.doMoveToStanding(a.onSuccess(), a.onFailure()); });
    QTest::newRow("doSetSittingHeight")
        << Command([](Driver &d, Answers &a) { d.doSetSittingHeight(700, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doSetStandingHeight")
        << Command([](Driver &d, Answers &a) { d.doSetStandingHeight(1100, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doShowUpdownControls")
        << Command([](Driver &d, Answers &a) { d.doShowUpdownControls(true, a.onSuccess(), a.onFailure()); });
    QTest::newRow("doSetDisplayUnits") << Command([](Driver &d, Answers &a) {
        d.doSetDisplayUnits(HbHeightDisplayUnits::CM, a.onSuccess(), a.onFailure());
    });
    QTest::newRow("doRespondToSave") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::SAVE_SITTING, a.onSuccess(), a.onFailure());
    });
}

void tst_DeskDriverQuillmarenDesk::commandsWithoutDeskFail()
{
    QFETCH(Command, command);

    Driver driver;
    // Loading succeeds without a desk: a loaded driver may wait for one to be linked, so load()
    // returning true does not mean isConnected().
    QVERIFY(driver.load());
    Answers answers;
    command(driver, answers);
    // No wait comes before this check: without a desk the failure callback must run inside the
    // command itself, exactly once.
    QCOMPARE(answers.failure, 1);
    QCOMPARE(answers.success, 0);
}

void tst_DeskDriverQuillmarenDesk::mapping_data()
{
    // The parameters override the simulator's defaults, and what a row leaves out keeps its
    // default: motion and collision then read STOP and NONE, and both heights are savable. The
    // expected values are plain integers so that -1 can stand for a text the driver does not know.
    QTest::addColumn<QJsonObject>("parameters");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("motion");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("collision");
    QTest::addColumn<QList<int>>("savable");   // standing, sitting, their reasons

    // The same word maps to different numbers: "up" is 1 as a motion (UP) but 2 as a collision
    // (GOING_UP), so each parameter needs its own mapping.
    QTest::newRow("above standing")
        << QJsonObject {{"DeskPosition", "above_standing"}, {"DeskMotion", "up"}, {"DeskSitstandAction", "manual_control"},
                        {"DeskCollision", "up"}, {"DeskHeightsSavable", savable("above_max", "wrong_side")}}
        << int(HbPosition::ABOVESTANDING) << int(HbMotion::UP) << int(HbSitStandAction::MANUAL_CONTROL)
        << int(HbCollision::GOING_UP) << QList<int> {0, 0, HbSitStandSaveReason::ABOVE_MAX, HbSitStandSaveReason::WRONG_SIDE};
    QTest::newRow("standing")
        << QJsonObject {{"DeskPosition", "standing"}, {"DeskMotion", "down"}, {"DeskSitstandAction", "to_sitting"},
                        {"DeskCollision", "down"}, {"DeskHeightsSavable", savable("none", "too_close")}}
        << int(HbPosition::STANDING) << int(HbMotion::DOWN) << int(HbSitStandAction::TO_SITTING)
        << int(HbCollision::GOING_DOWN) << QList<int> {1, 0, HbSitStandSaveReason::NONE, HbSitStandSaveReason::TOO_CLOSE};
    // Here standing is refused and sitting allowed, the reverse of the row before, so a driver
    // that swapped the two would fail one of them.
    QTest::newRow("in between")
        << QJsonObject {{"DeskPosition", "in_between"}, {"DeskMotion", "reset"}, {"DeskSitstandAction", "reset_desk"},
                        {"DeskHeightsSavable", savable("below_min", "none")}}
        << int(HbPosition::INBETWEEN) << int(HbMotion::RESET) << int(HbSitStandAction::RESET_DESK)
        << int(HbCollision::NONE) << QList<int> {0, 1, HbSitStandSaveReason::BELOW_MIN, HbSitStandSaveReason::NONE};
    QTest::newRow("sitting")
        << QJsonObject {{"DeskPosition", "sitting"}, {"DeskSitstandAction", "save_standing"}}
        << int(HbPosition::SITTING) << int(HbMotion::STOP) << int(HbSitStandAction::SAVE_STANDING)
        << int(HbCollision::NONE) << QList<int> {1, 1, HbSitStandSaveReason::NONE, HbSitStandSaveReason::NONE};
    QTest::newRow("below sitting")
        << QJsonObject {{"DeskPosition", "below_sitting"}, {"DeskSitstandAction", "none"}}
        << int(HbPosition::BELOWSITTING) << int(HbMotion::STOP) << int(HbSitStandAction::NONE)
        << int(HbCollision::NONE) << QList<int> {1, 1, HbSitStandSaveReason::NONE, HbSitStandSaveReason::NONE};
    // Texts without a matching key must become INVALID_VALUE (-1), not the zero value, which would
    // read as a stopped desk without a collision. The savable values are left at their defaults.
    QTest::newRow("values without a key")
        << QJsonObject {{"DeskPosition", "floating"}, {"DeskMotion", "spinning"}, {"DeskSitstandAction", "dance"},
                        {"DeskCollision", "sideways"}}
        << -1 << -1 << -1 << -1 << QList<int> {1, 1, HbSitStandSaveReason::NONE, HbSitStandSaveReason::NONE};
}

void tst_DeskDriverQuillmarenDesk::mapping()
{
    QFETCH(QJsonObject, parameters);
    QFETCH(int, position);
    QFETCH(int, motion);
    QFETCH(int, action);
    QFETCH(int, collision);
    QFETCH(QList<int>, savable);

    // The desk is declared before the driver, so at the end of the test the driver is destroyed
    // first and the cable is pulled after it.
    test::SimulatedDesk desk;
    QVERIFY(linkDesk(desk, parameters));
    Driver driver;
    // The desk is linked already, so loading takes its present state and the values can be read at
    // once, without waiting for an event.
    QVERIFY(driver.load());

    QCOMPARE(int(driver.position()), position);
    QCOMPARE(int(driver.motion()), motion);
    QCOMPARE(int(driver.sitStandAction()), action);
    QCOMPARE(int(driver.collisionDetected()), collision);
    QCOMPARE(int(driver.standingHeightSavable()), savable.at(0));
    QCOMPARE(int(driver.sittingHeightSavable()), savable.at(1));
    QCOMPARE(int(driver.standingHeightSaveReason()), savable.at(2));
    QCOMPARE(int(driver.sittingHeightSaveReason()), savable.at(3));
    // Heights pass unchanged; the units are not asked for, so the module's first value.
    QCOMPARE(driver.height(), 720);
    QCOMPARE(driver.displayUnits(), HbHeightDisplayUnits::CM);
}

// Reported heights are held to 0 to 65535: -20 becomes 0, 65536 becomes 65535, and 65535 passes as
// it is. The extreme rows use the ends of the signed 32-bit range, where a plain cut to 16 bits
// would give other results: 2147483648 below zero would end as 0, but 2147483647 would wrap.
void tst_DeskDriverQuillmarenDesk::heightsHeldToTheWireRange_data()
{
    QTest::addColumn<double>("reported");
    QTest::addColumn<int>("height");

    QTest::newRow("lowest 32-bit number") << -2147483648.0 << 0;
    QTest::newRow("below 0") << -20.0 << 0;
    QTest::newRow("highest 32-bit number") << 2147483647.0 << 65535;
    QTest::newRow("above 16 bits") << 65536.0 << 65535;
    QTest::newRow("top of 16 bits") << 65535.0 << 65535;
}

void tst_DeskDriverQuillmarenDesk::heightsHeldToTheWireRange()
{
    QFETCH(double, reported);
    QFETCH(int, height);

    // The height as the link reads it first, and every height as the gadget reports it later.
    QJsonArray events;
    // DeskHeight is last because the test waits for its signal only, then reads the sitting and
    // standing heights without a further wait.
    for (const char *argument : {"DeskSittingHeight", "DeskStandingHeight", "DeskHeight"})
        events.append(QJsonObject {{"after", kEventsAfter}, {"argument", argument}, {"value", reported}});
    test::SimulatedDesk desk;
    // The same number is also the starting height, so that the value read while linking is checked
    // as well as the one that comes as an event.
    QVERIFY(linkDesk(desk, {{"DeskHeight", reported}}, events));
    Driver driver;
    QVERIFY(driver.load());
    QCOMPARE(driver.height(), height);

    QSignalSpy heightChanged(&driver, &driver::Base::heightChanged);
    // The signal comes although height() already had this value: the driver passes on a report
    // whose height has not changed.
    QTRY_COMPARE(heightChanged.count(), 1);
    QCOMPARE(driver.sittingHeight(), height);
    QCOMPARE(driver.standingHeight(), height);
    QCOMPARE(driver.height(), height);
    // Pulls the cable while the driver is still loaded. The destructor's own unlink() then finds
    // nothing plugged in and returns at once.
    desk.unlink();
}

void tst_DeskDriverQuillmarenDesk::loadTakesLinkedDeskSilently()
{
    test::SimulatedDesk desk;
    QVERIFY(!driver::QuillmarenDesk::isDeskAvailable());
    QVERIFY(linkDesk(desk));
    // True before any driver exists, since only the link matters here.
    QVERIFY(driver::QuillmarenDesk::isDeskAvailable());

    Driver driver;
    QSignalSpy connected(&driver, &driver::Base::connected);
    QSignalSpy disconnected(&driver, &driver::Base::disconnected);
    QVERIFY(driver.load());
    QVERIFY(driver.isLoaded());
    QVERIFY(driver.isConnected());
    QVERIFY(driver.load());   // already loaded
    // A desk that was there before load() is not announced, and the second load() neither fails
    // nor takes it anew. A caller has to ask isConnected() after loading instead of waiting for
    // the signal.
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 0);

    // Unloading a connected desk: disconnected once, before unload returns.
    driver.unload();
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!driver.isConnected());
    QVERIFY(!driver.isLoaded());
    QCOMPARE(driver.height(), -1);
    // A second unload() has no desk to let go and must not announce the loss again.
    driver.unload();
    QCOMPARE(disconnected.count(), 1);
}

void tst_DeskDriverQuillmarenDesk::followsTheLinkManager()
{
    test::SimulatedDesk desk;
    // Started but not plugged in, so the driver is loaded with no desk and has to get it later
    // from the link manager.
    QVERIFY(desk.start());
    Driver driver;
    QSignalSpy connected(&driver, &driver::Base::connected);
    QSignalSpy disconnected(&driver, &driver::Base::disconnected);
    // What a listener learns when it asks the driver while it hears that the desk went.
    QList<bool> connectedWhenHeard;
    // The lambda runs directly inside the signal, so it records what isConnected() says at that
    // very moment, not what it says once unlink() has returned.
    connect(&driver, &driver::Base::disconnected, this,
            [&driver, &connectedWhenHeard] { connectedWhenHeard << driver.isConnected(); });
    QVERIFY(driver.load());
    QVERIFY(!driver.isConnected());

    QVERIFY(desk.link(*m_clock));
    QVERIFY(driver.isConnected());
    QCOMPARE(driver.height(), 720);
    // The driver took the desk during link(), yet connected stays silent here too; in
    // repeatedStatusAnnouncedAgain it comes from the gadget's DeskStatus reports.
    QCOMPARE(connected.count(), 0);

    // The cable is pulled: the link manager's empty desk reaches the driver at once.
    desk.unlink();
    QVERIFY(!driver.isConnected());
    QCOMPARE(disconnected.count(), 1);
    // The driver has to drop its desk before it emits disconnected. In the opposite order a
    // listener that asks back would still read true and act on a desk that is gone.
    QCOMPARE(connectedWhenHeard, QList<bool> {false});
    QCOMPARE(driver.height(), -1);

    // Unloaded, it no longer listens.
    driver.unload();
    // The same gadget can be plugged in again after unlink(). The link manager now has a desk, but
    // the unloaded driver must not take it, so availability and connection differ.
    QVERIFY(desk.link(*m_clock));
    QVERIFY(driver::QuillmarenDesk::isDeskAvailable());
    QVERIFY(!driver.isConnected());
    QCOMPARE(driver.height(), -1);
    QCOMPARE(disconnected.count(), 1);
}

void tst_DeskDriverQuillmarenDesk::repeatedStatusAnnouncedAgain()
{
    const QJsonObject on {{"connected", true}, {"controller", "SimDesk"}, {"max_height", 1250}, {"min_height", 620}};
    QJsonObject off = on;
    off.insert("connected", false);
    test::SimulatedDesk desk;
    // Three status events, 2500, 2600 and 2700 ms after the key exchange: connected, the same
    // again, then no longer connected. The limits stay the same in all three, so only the flag
    // tells them apart.
    QVERIFY(desk.start(QJsonObject(),
                       QJsonArray {QJsonObject {{"after", kEventsAfter}, {"argument", "DeskStatus"}, {"value", on}},
                                   QJsonObject {{"after", kEventsAfter + 100}, {"argument", "DeskStatus"}, {"value", on}},
                                   QJsonObject {{"after", kEventsAfter + 200}, {"argument", "DeskStatus"}, {"value", off}}}));
    // Loaded before the link, the driver takes the desk as the link manager hands it out.
    Driver driver;
    QSignalSpy connected(&driver, &driver::Base::connected);
    QSignalSpy disconnected(&driver, &driver::Base::disconnected);
    QVERIFY(driver.load());
    QVERIFY(desk.link(*m_clock));
    QVERIFY(driver.isConnected());
    QVERIFY(connected.isEmpty());   // the events come a while after the link
    // Waits for the last of the three events, so both connected reports must have been handled
    // when they are counted.
    QTRY_COMPARE(disconnected.count(), 1);
    // Two signals for two equal reports, although the driver was connected before the first:
    // reports are not compared with the known state, so a listener must cope with repeats.
    QCOMPARE(connected.count(), 2);
    QVERIFY(!driver.isConnected());
    QVERIFY(!driver::QuillmarenDesk::isDeskAvailable());
    QVERIFY(test::SimulatedDesk::desk().isValid());   // still linked, its desk gone
}

void tst_DeskDriverQuillmarenDesk::commandsReachTheGadget_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("sent");
    // How often the success callback is expected in the end. The failure callback is expected in
    // no row.
    QTest::addColumn<int>("successes");

    QTest::newRow("to sitting") << Command([](Driver &d, Answers &a) { d.doMoveToSitting(a.onSuccess(), a.onFailure()); })
                                << set("DeskSitting", "true") << 1;
    QTest::newRow("to standing")
        << Command([](Driver &d, Answers &a) { d.doMoveToStanding(a.onSuccess(), a.onFailure()); })
        << set("DeskStanding", "true") << 1;
    // The one row that expects no success: the message must reach the gadget and neither callback
    // is called, whereas doMoveDown is answered once. A caller cannot wait for an answer to this
    // command.
    QTest::newRow("up, success not reported")
        << Command([](Driver &d, Answers &a) { d.doMoveUp(a.onSuccess(), a.onFailure()); })
        << set("DeskMotion", "\"up\"") << 0;
    QTest::newRow("down") << Command([](Driver &d, Answers &a) { d.doMoveDown(a.onSuccess(), a.onFailure()); })
                          << set("DeskMotion", "\"down\"") << 1;
    QTest::newRow("reset") << Command([](Driver &d, Answers &a) { d.doMoveReset(a.onSuccess(), a.onFailure()); })
                           << set("DeskMotion", "\"reset\"") << 1;
    QTest::newRow("stop") << Command([](Driver &d, Answers &a) { d.doStop(a.onSuccess(), a.onFailure()); })
                          << set("DeskMotion", "\"stop\"") << 1;
    // Heights go out as bare JSON numbers, unlike motions and units, which are quoted words.
    QTest::newRow("sitting height")
        << Command([](Driver &d, Answers &a) { d.doSetSittingHeight(700, a.onSuccess(), a.onFailure()); })
        << set("DeskSittingHeight", "700") << 1;
    QTest::newRow("standing height")
        << Command([](Driver &d, Answers &a) { d.doSetStandingHeight(1150, a.onSuccess(), a.onFailure()); })
        << set("DeskStandingHeight", "1150") << 1;
    QTest::newRow("up/down controls")
        << Command([](Driver &d, Answers &a) { d.doShowUpdownControls(true, a.onSuccess(), a.onFailure()); })
        << set("DeskShowUpdownControls", "true") << 1;
    QTest::newRow("units") << Command([](Driver &d, Answers &a) {
        d.doSetDisplayUnits(HbHeightDisplayUnits::INCH, a.onSuccess(), a.onFailure());
    }) << set("DeskDisplayUnits", "\"inch\"") << 1;
    // The gadget numbers sitting and standing the other way round.
    QTest::newRow("save sitting") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::SAVE_SITTING, a.onSuccess(), a.onFailure());
    }) << set("DeskSitstandSave", "\"sitting\"") << 1;
    QTest::newRow("save standing") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::SAVE_STANDING, a.onSuccess(), a.onFailure());
    }) << set("DeskSitstandSave", "\"standing\"") << 1;
    // Responses are sent as words, not as their numbers, so the text depends on the driver's
    // mapping and not on the value CANCEL_SAVE has.
    QTest::newRow("cancel save") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::CANCEL_SAVE, a.onSuccess(), a.onFailure());
    }) << set("DeskSitstandSave", "\"cancel\"") << 1;
    QTest::newRow("toggle") << Command([](Driver &d, Answers &a) {
        d.doRespondToSave(HbSitStandSaveResponse::TOGGLE_SETTING, a.onSuccess(), a.onFailure());
    }) << set("DeskSitstandSave", "\"toggle\"") << 1;
}

void tst_DeskDriverQuillmarenDesk::commandsReachTheGadget()
{
    QFETCH(Command, command);
    QFETCH(QString, sent);
    QFETCH(int, successes);

    test::SimulatedDesk desk;
    QVERIFY(linkDesk(desk));
    Driver driver;
    QVERIFY(driver.load());
    Answers answers;
    command(driver, answers);
    // With a desk linked, no callback may run inside the command, unlike without a desk, where the
    // failure comes at once. Callers have to cope with both.
    QCOMPARE(answers.success + answers.failure, 0);   // the gadget answers later
    // Waits for the exact text; on failure the message lists what the gadget did receive.
    QVERIFY2(desk.received(sent), qPrintable(desk.receivedLines().join('\n')));
    // With 0 expected, the wait would be met immediately and prove nothing; the pause below then
    // does the checking, and for the other rows it catches a second answer.
    if (successes > 0)
        QTRY_COMPARE(answers.success, successes);
    QTest::qWait(100);   // nothing more comes
    QCOMPARE(answers.success, successes);
    QCOMPARE(answers.failure, 0);
}

void tst_DeskDriverQuillmarenDesk::refusedCommandFails()
{
    test::SimulatedDesk desk;
    // The link to the gadget is made, but the gadget reports that no desk is connected to it. That
    // differs from having no link: there is a module to command, so this failure is waited for
    // instead of expected within the call.
    QVERIFY(linkDesk(desk, {{"DeskStatus", QJsonObject {{"connected", false}}}}));
    QVERIFY(!driver::QuillmarenDesk::isDeskAvailable());
    Driver driver;
    QVERIFY(driver.load());
    QVERIFY(!driver.isConnected());
    Answers answers;
    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    QTRY_COMPARE(answers.failure, 1);
    // Leaves time for a second answer, which the exact counts below would show.
    QTest::qWait(50);
    QCOMPARE(answers.failure, 1);
    QCOMPARE(answers.success, 0);
}

void tst_DeskDriverQuillmarenDesk::valuesWithoutKeyFailAtOnce()
{
    test::SimulatedDesk desk;
    QVERIFY(linkDesk(desk));
    Driver driver;
    QVERIFY(driver.load());
    // Counts only lines that name a desk parameter, so that other messages to the gadget do not
    // disturb the comparison at the end.
    const qsizetype before = desk.receivedLines().filter(QStringLiteral("\"Desk")).size();
    Answers answers;
    driver.doSetDisplayUnits(HbHeightDisplayUnits::INVALID_VALUE, answers.onSuccess(), answers.onFailure());
    // 4 is one past TOGGLE_SETTING (3), the last valid response, so it has no key and no word to
    // send.
    driver.doRespondToSave(HbSitStandSaveResponse::Flag(4), answers.onSuccess(), answers.onFailure());
    driver.doRespondToSave(HbSitStandSaveResponse::INVALID_VALUE, answers.onSuccess(), answers.onFailure());
    // All three fail inside the call although a desk is linked: the value is rejected before there
    // is anything to wait for.
    QCOMPARE(answers.failure, 3);
    QCOMPARE(answers.success, 0);
    QTest::qWait(100);
    // After a pause in which a message would have arrived, the count is the same, so none of the
    // three values was sent.
    QCOMPARE(desk.receivedLines().filter(QStringLiteral("\"Desk")).size(), before);
}

void tst_DeskDriverQuillmarenDesk::eventsBecomeSignals()
{
    test::SimulatedDesk desk;
    // The desk starts standing at 1100, so that the later move to sitting has a way to go. The
    // events come 50 ms apart, and a value with a known meaning is followed by an unknown one:
    // "up" by "bump", and the savable heights by the unit "yard".
    QVERIFY(desk.start({{"DeskHeight", 1100}, {"DeskPosition", "standing"}, {"DeskSitstandAction", "to_sitting"}},
                       QJsonArray {QJsonObject {{"after", kEventsAfter}, {"argument", "DeskCollision"}, {"value", "up"}},
                                   QJsonObject {{"after", kEventsAfter + 50}, {"argument", "DeskCollision"}, {"value", "bump"}},
                                   QJsonObject {{"after", kEventsAfter + 100}, {"argument", "DeskHeightsSavable"},
                                                {"value", savable("too_close", "none")}},
                                   QJsonObject {{"after", kEventsAfter + 150}, {"argument", "DeskDisplayUnits"}, {"value", "yard"}}}));
    // Loaded before the link, the driver takes the desk as the link manager hands it out.
    Driver driver;
    QVERIFY(driver.load());
    QSignalSpy height(&driver, &driver::Base::heightChanged);
    QSignalSpy action(&driver, &driver::Base::sitStandActionChanged);
    QSignalSpy sitting(&driver, &driver::Base::sittingHeightChanged);
    QSignalSpy standing(&driver, &driver::Base::standingHeightChanged);
    QSignalSpy collision(&driver, &driver::Base::deskCollisionDetectedChanged);
    QSignalSpy savableSpy(&driver, &driver::Base::heightsSavableChanged);
    QSignalSpy units(&driver, &driver::Base::displayUnitsChanged);
    // The spies were set up before the link, so they would also catch signals sent while the desk
    // is taken over.
    QVERIFY(desk.link(*m_clock));

    QVERIFY(collision.isEmpty());   // the events come a while after the link
    // The savable event comes 50 ms after "bump", so once it is here both collision events have
    // been handled and can be counted. The pause after it covers the units event, another 50 ms
    // later.
    QTRY_COMPARE(savableSpy.count(), 1);
    QTest::qWait(150);
    QCOMPARE(collision.count(), 1);   // the unknown collision is not passed on
    QCOMPARE(collision.at(0).at(0).value<HbCollision::Flag>(), HbCollision::GOING_UP);
    // "yard" has no key, so it is dropped without a signal and not passed on as an invalid unit.
    QCOMPARE(units.count(), 0);
    QVERIFY(!driver.standingHeightSavable());
    QCOMPARE(driver.standingHeightSaveReason(), HbSitStandSaveReason::TOO_CLOSE);

    Answers answers;
    driver.doSetSittingHeight(700, answers.onSuccess(), answers.onFailure());
    driver.doSetStandingHeight(1150, answers.onSuccess(), answers.onFailure());
    driver.doSetDisplayUnits(HbHeightDisplayUnits::INCH, answers.onSuccess(), answers.onFailure());
    // The units are set last, so their signal is the one to wait for; the sitting and standing
    // heights set before them are then counted without a wait of their own.
    QTRY_COMPARE(units.count(), 1);
    QCOMPARE(units.at(0).at(0).value<HbHeightDisplayUnits::Flag>(), HbHeightDisplayUnits::INCH);
    QCOMPARE(driver.displayUnits(), HbHeightDisplayUnits::INCH);
    QCOMPARE(sitting.count(), 1);
    QCOMPARE(standing.count(), 1);
    QCOMPARE(driver.sittingHeight(), 700);
    QCOMPARE(driver.standingHeight(), 1150);

    driver.doMoveToSitting(answers.onSuccess(), answers.onFailure());
    // The move takes time, so the position is polled until the desk arrives. It must stop at the
    // 700 just saved, not at the height the gadget started with.
    QTRY_COMPARE(driver.position(), HbPosition::SITTING);
    QCOMPARE(driver.height(), 700);
    // On the way from 1100 to 700 the gadget reports heights in between, so there is more than one
    // signal; the exact number depends on the desk's speed and is not fixed here.
    QVERIFY(height.count() > 1);
    QVERIFY(action.count() >= 2);   // pause while moving, then the step offered at rest
    QCOMPARE(driver.sitStandAction(), HbSitStandAction::TO_STANDING);
    QCOMPARE(answers.failure, 0);
}

void tst_DeskDriverQuillmarenDesk::replacedDeskIsNotHeard()
{
    test::SimulatedDesk desk;
    QVERIFY(linkDesk(desk));
    Driver driver;
    QVERIFY(driver.load());
    // The link manager announces another desk while the old one still reports (a replaced
    // connection ends a turn later).
    const HbGadgetModuleDesk old = test::SimulatedDesk::desk();
    // Calls the slot directly with an empty module, as if the link manager had let the desk go,
    // while the real link stays up. This way the old desk can still report.
    driver.onTessaronDeskChanged(HbGadgetModuleDesk());
    QVERIFY(!driver.isConnected());
    QSignalSpy height(&driver, &driver::Base::heightChanged);
    QSignalSpy sitting(&driver, &driver::Base::sittingHeightChanged);

    // The old desk still lives and reports, but the driver no longer holds it.
    int answered = 0;
    // These commands go to the old module itself, past the driver. The callbacks refer to a local
    // counter, so the test has to wait for both before it ends.
    old.setSittingHeight(700, [&answered] { ++answered; }, nullptr);
    old.goToStanding([&answered] { ++answered; }, nullptr);
    // Both answers prove that the old desk is alive and obeys. Without them the silence checked
    // below could just mean that nothing happened.
    QTRY_COMPARE(answered, 2);
    // Gives the height reports of the move time to arrive; if the driver were still listening to
    // the old desk, they would show up in the spies.
    QTest::qWait(300);
    QCOMPARE(sitting.count(), 0);
    QCOMPARE(height.count(), 0);
}

QM_TEST_GUILESS_MAIN(tst_DeskDriverQuillmarenDesk)
#include "tst_DeskDriverQuillmarenDesk.moc"
