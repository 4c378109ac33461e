// SPDX-License-Identifier: MIT
// The gadget manager: merging the controllers' lists, discovery on and off, and whole
// connections to our simulated gadget over TCP and over a pty.
#include "HbHardware/HbGadgetManager.h"

#include "core/HbLogger.h"
#include "platform/HbSerialPortSourceScripted.h"

#include "GadgetSimulator.h"
#include "common/Configuration.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

using Address = HbGadgetInfo::Address;

// The address of the simulated gadget. virtualScenario() makes the simulator report it and
// tcpGadget() carries it too, so a USB or Bluetooth descriptor built with it stands for the same
// gadget.
const QString kVirtualId = QStringLiteral("11:22:33:44:55:66");

// The result is dereferenced unchecked, so the text must be a well-formed address.
Address address(const QString &text)
{
    return *HbGadgetInfo::addressFromString(text);
}

// A USB gadget's descriptor: its serial number carries the address and statusFlag4.
HbGadgetInfo serialGadget(const QString &text, bool flag4 = false, const QString &device = QStringLiteral("/dev/ttyACM0"))
{
    // For C0:FF:EE:00:00:01 without the flag this gives 0001C0FFEE000001309EFF01030F00; with the
    // flag the last two digits are 01. The text is copied first because remove() changes the
    // string it is called on.
    const QString serial = QStringLiteral("0001") + QString(text).remove(QLatin1Char(':'))
                           + QStringLiteral("309EFF01030F") + (flag4 ? QStringLiteral("01") : QStringLiteral("00"));
    return HbGadgetInfo(HbSerialPortSource::Port {device, serial});
}

HbGadgetInfo bluetoothGadget(const QString &text)
{
    QBluetoothDeviceInfo info(QBluetoothAddress(text), QStringLiteral("gadget"), 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    info.setManufacturerData(HbGadgetInfo::kCompanyIdentifier, QByteArray::fromHex("0100000000"));
    return HbGadgetInfo(info);
}

// Has no socket behind it, so it serves for merging lists only and not for connecting. Its address
// comes out as kVirtualId, which the merge rows rely on.
HbGadgetInfo tcpGadget()
{
    return HbGadgetInfo(1234, nullptr);
}

// Asking for port 0 lets the system pick a free port. The server is destroyed on return, so
// nothing listens there and a manager given this port finds no gadget over TCP.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A failed QVERIFY marks the test as failed but returns from this helper only; the caller carries
// on.
void allowVirtualGadget(bool allow)
{
    QVERIFY(test::writeConfiguration(allow ? "AllowVirtualGadget=true\n" : "AllowVirtualGadget=false\n"));
}

// The manager's found and lost notices as text, in order.
struct Notices : QObject
{
    QStringList lines;
    // Create it before the first update, since earlier notices are not recorded. The connections
    // have this object as their context and end with it.
    explicit Notices(HbGadgetManager_ *manager)
    {
        connect(manager, &HbGadgetManager_::gadgetDiscovered, this, [this](const HbGadgetInfo &info) {
            // Indexed by connectionType(), so the texts must stay in the order of the enum's
            // values. The same holds for the array in merge().
            static const char *const types[] = {"SERIAL", "BLUETOOTH", "TCP"};
            lines << QStringLiteral("found %1 %2").arg(HbGadgetInfo::addressToString(info.address()),
                                                       QLatin1String(types[info.connectionType()]));
        });
        connect(manager, &HbGadgetManager_::gadgetLost, this,
                [this](Address lost) { lines << QStringLiteral("lost %1").arg(HbGadgetInfo::addressToString(lost)); });
        connect(manager, &HbGadgetManager_::discoveryFinished, this, [this] { lines << QStringLiteral("finished"); });
    }
};

// Module arguments the gadget received, in order.
QStringList arguments(const test::GadgetSimulator &simulator)
{
    // A line without an argument still adds an empty string, so the list keeps one entry for each
    // line received.
    QStringList arguments;
    for (const QString &line : simulator.plain(QStringLiteral("rx")))
        arguments << QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("argument")).toString();
    return arguments;
}

// Sets only the address and leaves the other parameters to the simulator. Each fault names a
// command and an argument, and what is to happen to the answer.
QJsonObject virtualScenario(const QJsonArray &faults = QJsonArray())
{
    return {{"parameters", QJsonObject {{"CoreGadgetID", kVirtualId}}}, {"faults", faults}};
}

// Ticks the discovery controllers until something is found (`count` times in all): the
// virtual gadget turns up on the controller's tick once its socket is up.
void tickUntilDiscovered(test::ManualClock &clock, const QSignalSpy &discovered, int count = 1)
{
    // Two kinds of time are at work: the real wait lets sockets make progress in the event loop,
    // then the manual clock fires the controllers' timers. It stops at the first success, so a
    // connection begun by the find is not run into its command time-out. After 100 rounds, about 2
    // real seconds, it gives up silently; callers must check the result themselves.
    for (int tick = 0; tick < 100 && discovered.count() < count; ++tick) {
        QTest::qWait(20);
        clock.advance(1000);
    }
}

} // namespace

// With the inner list declared, Qt can also handle a list of such lists, which the updates column
// of merge_data() needs.
Q_DECLARE_METATYPE(QList<HbGadgetInfo>)

class tst_HbGadgetManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void merge_data();
    void merge();
    void startAndStop();
    void connectingToUnknownDoesNothing();
    void endToEnd_data();
    void endToEnd();
    void disconnectInvalidatesFacades();
    void destroyedWhileConnected();
    void connectingGadgetIsNotYetConnected();
    void failedInitialisationReportedOnce();
    void reconnectionAfterTimeoutKeepsItsConnection();
    void lateKeyExchangeIsFoundAgain();
};

// Runs once before all tests. endToEnd() searches the log for a time-out message, which a stricter
// level could hold back.
void tst_HbGadgetManager::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

// Runs before each test and before each row of a table, so the setting is in place before a
// manager is built.
void tst_HbGadgetManager::init()
{
    allowVirtualGadget(true);
}

// types and updates run in parallel: entry n of one belongs to entry n of the other, so both must
// have the same length. The finally column is what remains discovered after the last step.
void tst_HbGadgetManager::merge_data()
{
    // Each step: the reporting controller and its list; then the notices expected.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<QList<HbGadgetInfo>>>("updates");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("finally");

    const QString a = QStringLiteral("C0:FF:EE:00:00:01");
    const QString b = QStringLiteral("C0:FF:EE:00:00:02");
    const int serial = HbGadgetInfoConnectionType::SERIAL;
    const int bluetooth = HbGadgetInfoConnectionType::BLUETOOTH;
    const int tcp = HbGadgetInfoConnectionType::TCP;

    // An unchanged descriptor causes no notice, so polling again and again stays quiet.
    QTest::newRow("same list twice: nothing new")
        << QList<int> {serial, serial} << QList<QList<HbGadgetInfo>> {{serialGadget(a)}, {serialGadget(a)}}
        << QStringList {"found " + a + " SERIAL"} << QStringList {a + " SERIAL"};
    // A gadget that changes its connection is announced as lost and then found, so that a listener
    // drops the old descriptor before it gets the new one.
    QTest::newRow("usb wins over bluetooth")
        << QList<int> {bluetooth, serial} << QList<QList<HbGadgetInfo>> {{bluetoothGadget(a)}, {serialGadget(a)}}
        << QStringList {"found " + a + " BLUETOOTH", "lost " + a, "found " + a + " SERIAL"} << QStringList {a + " SERIAL"};
    // Neither the Bluetooth report of the same address nor the empty Bluetooth list after it
    // touches the USB entry.
    QTest::newRow("bluetooth report changes a usb gadget not")
        << QList<int> {serial, bluetooth, bluetooth}
        << QList<QList<HbGadgetInfo>> {{serialGadget(a)}, {bluetoothGadget(a)}, {}}
        << QStringList {"found " + a + " SERIAL"} << QStringList {a + " SERIAL"};
    // The Bluetooth descriptor is not kept in reserve while USB has the gadget. The empty serial
    // list only loses it, and it is found again when Bluetooth next reports it.
    QTest::newRow("unplugged: lost, then bluetooth again")
        << QList<int> {bluetooth, serial, serial, bluetooth}
        << QList<QList<HbGadgetInfo>> {{bluetoothGadget(a)}, {serialGadget(a)}, {}, {bluetoothGadget(a)}}
        << QStringList {"found " + a + " BLUETOOTH", "lost " + a, "found " + a + " SERIAL", "lost " + a,
                        "found " + a + " BLUETOOTH"}
        << QStringList {a + " BLUETOOTH"};
    // The address is the same in all three steps but the flag changes the descriptor, which counts
    // as a new find. The third list equals the second and adds nothing.
    QTest::newRow("usb flag changes: announced again")
        << QList<int> {serial, serial, serial}
        << QList<QList<HbGadgetInfo>> {{serialGadget(a)}, {serialGadget(a, true)}, {serialGadget(a, true)}}
        << QStringList {"found " + a + " SERIAL", "lost " + a, "found " + a + " SERIAL"} << QStringList {a + " SERIAL"};
    // Same address, different descriptor, but this time the reporter is Bluetooth: it does not
    // displace the TCP entry.
    QTest::newRow("bluetooth differing descriptor: kept as it was")
        << QList<int> {tcp, bluetooth} << QList<QList<HbGadgetInfo>> {{tcpGadget()}, {bluetoothGadget(kVirtualId)}}
        << QStringList {"found " + kVirtualId + " TCP"} << QStringList {kVirtualId + " TCP"};
    // Finds follow the order of the reported list, here b before a, while losses follow the order
    // of the addresses.
    QTest::newRow("stale ones lost in ascending order")
        << QList<int> {serial, serial}
        << QList<QList<HbGadgetInfo>> {{serialGadget(b, false, "/dev/ttyACM1"), serialGadget(a)}, {}}
        << QStringList {"found " + b + " SERIAL", "found " + a + " SERIAL", "lost " + a, "lost " + b} << QStringList();
    // An empty TCP list clears TCP entries only; the USB gadget stays although that list does not
    // name it.
    QTest::newRow("only the reporter's own type goes stale")
        << QList<int> {serial, tcp, tcp} << QList<QList<HbGadgetInfo>> {{serialGadget(a)}, {tcpGadget()}, {}}
        << QStringList {"found " + a + " SERIAL", "found " + kVirtualId + " TCP", "lost " + kVirtualId}
        << QStringList {a + " SERIAL"};
}

void tst_HbGadgetManager::merge()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<QList<HbGadgetInfo>>, updates);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, finally);

    // Discovery is never started here, so the lists passed in below are the manager's only input.
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), closedPort());
    Notices notices(&manager);
    for (int step = 0; step < types.size(); ++step) {
        if (types.at(step) == HbGadgetInfoConnectionType::SERIAL)
            manager.onSerialDiscoveryUpdate(updates.at(step));
        else if (types.at(step) == HbGadgetInfoConnectionType::BLUETOOTH)
            manager.onBluetoothDiscoveryUpdate(updates.at(step));
        else
            manager.onTcpDiscoveryUpdate(updates.at(step));
    }
    // Compared without running the event loop: the notices must have been sent during the update
    // calls.
    QCOMPARE(notices.lines, expected);
    QStringList discovered;
    static const char *const names[] = {"SERIAL", "BLUETOOTH", "TCP"};
    for (const HbGadgetInfo &info : manager.getDiscoveredGadgets())
        discovered << HbGadgetInfo::addressToString(info.address()) + " " + QLatin1String(names[info.connectionType()]);
    QCOMPARE(discovered, finally);
}

void tst_HbGadgetManager::startAndStop()
{
    test::ManualClock clock;
    HbSerialPortSourceScripted ports;
    // Plugged in with the higher address first, so that the ascending order of the losses at the
    // end does not simply follow this order. serialGadget() is used only to build the serial
    // number.
    ports.plug(QStringLiteral("/dev/ttyACM1"), serialGadget(QStringLiteral("C0:FF:EE:00:00:02")).serialPort().serialNumber);
    ports.plug(QStringLiteral("/dev/ttyACM0"), serialGadget(QStringLiteral("C0:FF:EE:00:00:01")).serialPort().serialNumber);
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(ports), closedPort());
    Notices notices(&manager);
    QSignalSpy started(&manager, &HbGadgetManager_::discoveryStarted);

    manager.stopGadgetDiscovery();   // not discovering: nothing
    QVERIFY(notices.lines.isEmpty());

    // Serial ports are polled even with both arguments false.
    manager.startGadgetDiscovery(false, false);
    QCOMPARE(started.count(), 1);
    QCOMPARE(notices.lines.size(), 2);   // the serial poll at start, before the call returned
    // A second start is ignored while discovery runs, even with different arguments; the spy still
    // shows one start.
    manager.startGadgetDiscovery(true, true);
    QCOMPARE(started.count(), 1);
    QVERIFY(manager.isDiscovered(address(QStringLiteral("C0:FF:EE:00:00:01"))));
    QVERIFY(!manager.getDisplayName(address(QStringLiteral("C0:FF:EE:00:00:01"))).isEmpty());

    notices.lines.clear();
    // Stopping reports each gadget as lost before it reports the end, so no listener is left with
    // a find from a finished discovery.
    manager.stopGadgetDiscovery();
    QCOMPARE(notices.lines,
             (QStringList {"lost C0:FF:EE:00:00:01", "lost C0:FF:EE:00:00:02", "finished"}));
    QVERIFY(manager.getDiscoveredGadgets().isEmpty());
    // The count stays at 3, two losses and the end. A controller still polling would find both
    // ports again.
    clock.advance(10000);   // the controllers are stopped
    QCOMPARE(notices.lines.size(), 3);
}

// An address that was never discovered is ignored by connect and disconnect alike, with no signal.
// Asking for its desk gives an invalid facade that can still be queried.
void tst_HbGadgetManager::connectingToUnknownDoesNothing()
{
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), closedPort());
    Notices notices(&manager);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.connectToGadget(address(kVirtualId));
    manager.disconnectFromGadget(address(kVirtualId));
    QVERIFY(notices.lines.isEmpty());
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(!manager.isConnected(address(kVirtualId)));
    QVERIFY(!manager.getDeskModule(address(kVirtualId)).isValid());
}

// The same course runs over both transports. The time-out is in milliseconds on the manual clock
// and differs by transport: 1000 for TCP, 5000 for serial.
void tst_HbGadgetManager::endToEnd_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<int>("timeout");

    QTest::newRow("tcp") << false << 1000;
    QTest::newRow("pty") << true << 5000;
}

void tst_HbGadgetManager::endToEnd()
{
    QFETCH(bool, serial);
    QFETCH(int, timeout);

    // Only the answer to a later motion command is held back. Initialisation reads DeskMotion with
    // get_parameter, which this fault does not match, so the connection still comes up.
    const QJsonObject withhold {{"command", "set_parameter"}, {"argument", "DeskMotion"}, {"kind", "withhold"}};
    // Locals are destroyed in reverse order. Simulator, pty and clock are declared before the
    // manager so that they outlive it and its link can close against a living peer.
    test::GadgetSimulator simulator;
    test::PtyPair pty;
    HbSerialPortSourceScripted ports;
    if (serial) {
        // The simulator holds one end of the pty, and the other end is plugged in as a serial
        // port. The serial number carries the address that the simulator will report.
        QVERIFY(pty.start());
        QVERIFY(simulator.startSerial(virtualScenario({withhold}), pty.first()));
        ports.plug(pty.second(), serialGadget(kVirtualId).serialPort().serialNumber);
    } else {
        QVERIFY(simulator.startTcp(virtualScenario({withhold})));
    }
    test::ManualClock clock;
    // The serial row gets a closed port, so the gadget cannot turn up over TCP as well.
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(ports),
                             serial ? closedPort() : simulator.port());
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy lost(&manager, &HbGadgetManager_::gadgetLost);
    QSignalSpy connected(&manager, &HbGadgetManager_::gadgetConnected);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.startGadgetDiscovery(false, !serial);
    tickUntilDiscovered(clock, discovered);
    QVERIFY(manager.isDiscovered(address(kVirtualId)));

    manager.connectToGadget(address(kVirtualId));
    // Connecting takes the gadget out of the discovered list at once, before the link is up; its
    // display name goes with it.
    QCOMPARE(lost.count(), 1);
    QVERIFY(manager.getDisplayName(address(kVirtualId)).isEmpty());
    // The event loop runs in real time while the manual clock stands still, so a slow machine
    // cannot trigger a command time-out here.
    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).value<HbGadgetInfo>().address(), address(kVirtualId));
    QVERIFY(manager.isConnected(address(kVirtualId)));
    // The address is the same in both rows, so being virtual depends on the TCP connection and not
    // on the address.
    QCOMPARE(manager.isVirtualGadget(address(kVirtualId)), !serial);
    QCOMPARE(manager.getConnectedGadgets().size(), 1);

    // The Core chain, then the desk chain.
    const QStringList asked = arguments(simulator);
    // Requests before CoreGadgetID are left out; from there the order must match exactly, 5 for
    // the Core and 8 for the desk. Each chain is a sequence, so a new query in either one changes
    // this list.
    QCOMPARE(asked.mid(asked.indexOf(QStringLiteral("CoreGadgetID"))),
             (QStringList {"CoreGadgetID", "CoreEncryptionKey", "CoreFirmwareVersion", "CoreModules",
                           "CoreManufactureCertificate", "DeskStatus", "DeskHeight", "DeskPosition", "DeskMotion",
                           "DeskErrors", "DeskSitstandAction", "DeskCollision", "DeskHeightsSavable"}));

    // A withheld answer: the link closes after the command time-out.
    const HbGadgetModuleDesk desk = manager.getDeskModule(address(kVirtualId));
    QVERIFY(desk.isValid());
    QCOMPARE(desk.height(), 720);
    const test::LogReader log;
    int calls = 0;
    // Both callbacks raise the same counter, so a count of 0 at the end shows that neither was
    // called.
    desk.setMotion(HbGadgetModuleDeskMotion::UP, [&calls] { ++calls; }, [&calls](HbGadgetModuleDeskError::Flag) { ++calls; });
    // The request must have reached the simulator before the clock moves; otherwise the advance
    // could come before the command whose time-out is tested.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("DeskMotion");
    }));
    // Tests the exact limit: over TCP the link still stands at 999 ms and ends at 1000.
    clock.advance(timeout - 1);
    QCOMPARE(disconnected.count(), 0);
    clock.advance(1);
    // No waiting here: the signal is sent while the clock advances.
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.at(0).at(0).value<Address>(), address(kVirtualId));
    QVERIFY(log.newMessages(QStringLiteral("hardware.detail.HardwareProtocol")).contains(QStringLiteral("HbHardwareProtocol::onTimeout ()"))
            || log.contains(QStringLiteral("HbHardwareProtocol::onTimeout ()")));
    QVERIFY(!manager.isConnected(address(kVirtualId)));
    QTest::qWait(50);   // the connection object goes on the next turn
    QCOMPARE(disconnected.count(), 1);
    // A command pending when the link ends is dropped without calling either callback. A caller
    // that needs to know must watch gadgetDisconnected.
    QCOMPARE(calls, 0);
    QVERIFY(!desk.isValid());
    QList<int> errors;
    // A command given to a facade after its link has gone fails at once with DISCONNECTED, before
    // the call returns. The success callback may be null.
    desk.goToSitting(nullptr, [&errors](HbGadgetModuleDeskError::Flag error) { errors << int(error); });
    QCOMPARE(errors, QList<int> {int(HbGadgetModuleDeskError::DISCONNECTED)});
    manager.stopGadgetDiscovery();
}

void tst_HbGadgetManager::disconnectInvalidatesFacades()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario()));
    test::ManualClock clock;
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy connected(&manager, &HbGadgetManager_::gadgetConnected);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    manager.connectToGadget(address(kVirtualId));
    QTRY_COMPARE(connected.count(), 1);
    // Both facades are taken while connected and kept past the end of the connection, to show that
    // they turn invalid by themselves.
    const HbGadgetModuleDesk desk = manager.getDeskModule(address(kVirtualId));
    const HbGadgetModuleRecorder recorder = manager.getRecorderModule(address(kVirtualId));
    QVERIFY(desk.isValid() && recorder.isValid());

    manager.disconnectFromGadget(address(kVirtualId));
    // A requested disconnect is also reported by signal, once and before the call returns.
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!manager.isConnected(address(kVirtualId)));
    // A newly requested facade is invalid immediately. The ones taken earlier are checked only
    // after the wait, when the connection object is gone.
    QVERIFY(!manager.getDeskModule(address(kVirtualId)).isValid());
    QTest::qWait(50);   // deleted on the next turn; its own end reports find no entry
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!desk.isValid());
    // Collects errors from two modules with separate error enums, hence the conversion to int.
    QList<int> errors;
    desk.setStandingHeight(1100, [] { QFAIL("no success from a gone desk"); },
                           [&errors](HbGadgetModuleDeskError::Flag error) { errors << int(error); });
    recorder.acknowledgeRecord(1, nullptr, [&errors](HbGadgetModuleRecorderError::Flag error) { errors << int(error); });
    // One error from the desk and one from the recorder, each delivered during its call.
    QCOMPARE(errors, (QList<int> {0, 0}));
}

void tst_HbGadgetManager::destroyedWhileConnected()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario()));
    test::ManualClock clock;
    // Held by pointer so that the test can destroy it midway, while simulator, clock and facade
    // live on.
    auto manager = std::make_unique<HbGadgetManager_>(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    QSignalSpy discovered(manager.get(), &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy connected(manager.get(), &HbGadgetManager_::gadgetConnected);
    manager->startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    manager->connectToGadget(address(kVirtualId));
    QTRY_COMPARE(connected.count(), 1);
    const HbGadgetModuleDesk desk = manager->getDeskModule(address(kVirtualId));

    // The connection goes with the manager: its link closes, and a kept facade is invalid.
    manager.reset();
    // The facade must notice that its connection is gone without touching the destroyed manager.
    QVERIFY(!desk.isValid());
    // The simulator's record has to end with a close entry: destroying the manager must really end
    // the link, not just forget it.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("dir").toString() == QLatin1String("close");
    }));
    // Lets events still in the queue run now that the manager is gone.
    QTest::qWait(50);
}

void tst_HbGadgetManager::connectingGadgetIsNotYetConnected()
{
    // DeskStatus is the first query of the desk chain. Holding back its answer freezes the
    // connection with the Core chain done and the desk chain just begun.
    const QJsonObject withhold {{"command", "get_parameter"}, {"argument", "DeskStatus"}, {"kind", "withhold"}};
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario({withhold})));
    test::ManualClock clock;
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    manager.startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    manager.connectToGadget(address(kVirtualId));
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("DeskStatus");
    }));
    // In between, the gadget is neither discovered nor connected, yet isVirtualGadget() already
    // knows it.
    QVERIFY(!manager.isConnected(address(kVirtualId)));
    QVERIFY(manager.isVirtualGadget(address(kVirtualId)));
    QVERIFY(!manager.isDiscovered(address(kVirtualId)));
    QVERIFY(manager.getConnectedGadgets().isEmpty());
    QVERIFY(!manager.getDeskModule(address(kVirtualId)).isValid());
    // Even the Core facade is withheld, although the Core chain has been answered: modules are
    // given out only once the whole initialisation is done.
    QVERIFY(!manager.getCoreModule(address(kVirtualId)).isValid());
    // Disconnecting also works on an attempt that is still under way. The short wait lets its
    // deletion run before the test ends.
    manager.disconnectFromGadget(address(kVirtualId));
    QTest::qWait(20);
}

void tst_HbGadgetManager::failedInitialisationReportedOnce()
{
    // DeskPosition is the third desk query, so the refusal comes in the middle of the chain.
    const QJsonObject refuse {{"command", "get_parameter"}, {"argument", "DeskPosition"}, {"kind", "refuse"}};
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario({refuse})));
    test::ManualClock clock;
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy connected(&manager, &HbGadgetManager_::gadgetConnected);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    manager.connectToGadget(address(kVirtualId));
    // A failed attempt is reported with the same signal as a lost connection, although
    // gadgetConnected was never sent. Listeners cannot assume that the two come in pairs.
    QTRY_COMPARE(disconnected.count(), 1);
    QTest::qWait(100);   // the connection object reports again while it is deleted
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(connected.count(), 0);
}

void tst_HbGadgetManager::reconnectionAfterTimeoutKeepsItsConnection()
{
    // The fault applies to the first motion command only.
    const QJsonObject withhold {{"command", "set_parameter"}, {"argument", "DeskMotion"}, {"kind", "withhold"},
                                {"occurrence", 1}};
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario({withhold})));
    test::ManualClock clock;
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    // As the link manager does: connect what is found, stop looking once connected, look
    // again when the connection ends.
    connect(&manager, &HbGadgetManager_::gadgetDiscovered, &manager,
            [&manager](const HbGadgetInfo &info) { manager.connectToGadget(info.address()); });
    connect(&manager, &HbGadgetManager_::gadgetConnected, &manager, [&manager] { manager.stopGadgetDiscovery(); });
    // Discovery restarts from inside the signal, when the ended connection object has not been
    // deleted yet. This overlap of the old link and the new attempt is what the test is about.
    connect(&manager, &HbGadgetManager_::gadgetDisconnected, &manager,
            [&manager] { manager.startGadgetDiscovery(false, true); });
    // Direct connections run in the order they were made, so connectToGadget() has already been
    // called by the time this spy counts the find.
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy connected(&manager, &HbGadgetManager_::gadgetConnected);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    QTRY_COMPARE(connected.count(), 1);

    // Counts the simulator's transcript entries of one kind, here accepted and closed connections.
    const auto count = [&simulator](const QString &direction) {
        int n = 0;
        for (const QJsonObject &line : simulator.transcript())
            n += line.value("dir").toString() == direction ? 1 : 0;
        return n;
    };
    manager.getDeskModule(address(kVirtualId)).setMotion(HbGadgetModuleDeskMotion::UP, [] {},
                                                        [](HbGadgetModuleDeskError::Flag) {});
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("DeskMotion");
    }));
    clock.advance(1000);   // the TCP command time-out ends the link; discovery starts again
    QCOMPARE(disconnected.count(), 1);
    // The new attempt reaches the gadget, and the first tick after it finds it connected:
    // the ended link's transport does not close the socket its controller reuses.
    QVERIFY(simulator.waitFor([&count](const QList<QJsonObject> &) { return count("accept") == 2; }));
    // Real time for the new attempt to go on, and for the old connection object to be deleted,
    // before the next discovery tick.
    QTest::qWait(100);
    clock.advance(1000);
    QTRY_COMPARE(connected.count(), 2);
    QTest::qWait(100);
    QCOMPARE(disconnected.count(), 1);
    // Two accepted and one closed: the first link has ended and the second is still open. A second
    // close would mean that cleaning up the old link had shut the new one.
    QCOMPARE(count("accept"), 2);
    QCOMPARE(count("close"), 1);
    QVERIFY(manager.isConnected(address(kVirtualId)));
    manager.disconnectFromGadget(address(kVirtualId));
    QTest::qWait(20);
}

// The virtual gadget answers its first key exchange after the client's wait: the link
// closes while discovery runs, and the next round reports the gadget again, so that it can
// be connected once it answers in time.
void tst_HbGadgetManager::lateKeyExchangeIsFoundAgain()
{
    // The delay of 1500 is longer than the 1000 the client waits over TCP. With occurrence 1 only
    // the first key exchange is late, so the second attempt can succeed.
    const QJsonObject lateKey {{"command", "set_parameter"}, {"argument", "CoreEncryptionKey"}, {"kind", "delay"},
                               {"after", 1500}, {"occurrence", 1}};
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(virtualScenario({lateKey})));
    test::ManualClock clock;
    HbGadgetManager_ manager(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
    // As the link manager does: connect what is found.
    connect(&manager, &HbGadgetManager_::gadgetDiscovered, &manager,
            [&manager](const HbGadgetInfo &info) { manager.connectToGadget(info.address()); });
    QSignalSpy discovered(&manager, &HbGadgetManager_::gadgetDiscovered);
    QSignalSpy connected(&manager, &HbGadgetManager_::gadgetConnected);
    QSignalSpy disconnected(&manager, &HbGadgetManager_::gadgetDisconnected);
    manager.startGadgetDiscovery(false, true);
    tickUntilDiscovered(clock, discovered);
    // The key request has to be on its way before the clock moves, so that it is this command that
    // times out.
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("CoreEncryptionKey");
    }));
    clock.advance(1000);   // the TCP command time-out: no answer yet
    QCOMPARE(disconnected.count(), 1);
    // The attempt ended during the Core chain, so it must never have counted as connected.
    QCOMPARE(connected.count(), 0);

    // The count is a total, so this waits for one more find after the first. That find starts the
    // second attempt through the connection made above.
    tickUntilDiscovered(clock, discovered, 2);
    QCOMPARE(discovered.count(), 2);
    QTRY_COMPARE(connected.count(), 1);
    // Still the one from the first attempt: its late answer and its cleanup must not disturb the
    // new link.
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(manager.isConnected(address(kVirtualId)));
    manager.disconnectFromGadget(address(kVirtualId));
    QTest::qWait(20);
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetManager)
#include "tst_HbGadgetManager.moc"
