// SPDX-License-Identifier: MIT
// The gadget connection object against our simulated gadget over TCP: Core first, one
// module per reported bit, the desk last and waited for, and the two outcomes.
#include "HbHardware/detail/HbGadget.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "core/HbLogger.h"

#include "GadgetSimulator.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using detail::HbGadget;

namespace {

// The simulator reports this as CoreGadgetID, and modulesInOrder() expects it in the connected
// signal. It equals the address HbGadgetInfo gives a gadget built from a port and a socket, so the
// two must change together.
const QString kVirtualId = QStringLiteral("11:22:33:44:55:66");

// The virtual gadget as its controller would hand it over: a connected socket.
struct VirtualGadget
{
    // Members are destroyed in reverse order: gadget first, then the socket it was given by
    // pointer, then the simulator at the other end. Reordering them would leave the gadget with a
    // dangling socket.
    test::GadgetSimulator simulator;
    QTcpSocket socket;
    std::unique_ptr<HbGadget> gadget;

    // Returns with the gadget built but not opened, so a test can attach its spies before open().
    // On false, gadget is still null, hence the QVERIFY around each call before the pointer is
    // used.
    bool start(QJsonObject scenario, const QJsonArray &modules = QJsonArray())
    {
        // A scenario without parameters yields an empty object here. The object is a copy, so it
        // has to be inserted into the scenario again once it is filled.
        QJsonObject parameters = scenario.value(QStringLiteral("parameters")).toObject();
        parameters.insert(QStringLiteral("CoreGadgetID"), kVirtualId);
        // An empty list adds no CoreModules entry, and the reported modules are then whatever the
        // scenario or the simulator itself supplies.
        if (!modules.isEmpty())
            parameters.insert(QStringLiteral("CoreModules"), modules);
        scenario.insert(QStringLiteral("parameters"), parameters);
        if (!simulator.startTcp(scenario))
            return false;
        socket.connectToHost(QHostAddress::LocalHost, simulator.port());
        if (!socket.waitForConnected(5000))
            return false;
        gadget = std::make_unique<HbGadget>(HbGadgetInfo(int(simulator.port()), &socket));
        return true;
    }

    // Gives one entry per received line, in order. A line without an argument becomes an empty
    // string instead of being dropped, so last() speaks for the very last line.
    QStringList arguments() const
    {
        QStringList arguments;
        for (const QString &line : simulator.plain(QStringLiteral("rx")))
            arguments << QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("argument")).toString();
        return arguments;
    }
};

// Module classes in the order their constructors logged.
QStringList constructedModules(const QStringList &lines)
{
    QStringList modules;
    // The back reference demands the class name on both sides of the colons, as in
    // "HbGadgetModuleDesk_::HbGadgetModuleDesk_ (". Lines from other methods or from a destructor,
    // with its tilde, do not match.
    const QRegularExpression constructor(QStringLiteral("(HbGadgetModule\\w+_)::\\1 \\("));
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = constructor.match(line);
        if (match.hasMatch())
            modules << match.captured(1);
    }
    return modules;
}

} // namespace

// Each test starts a VirtualGadget, attaches spies for connected and disconnected, calls open()
// and lets the event loop run until one outcome arrives. Faults in the scenario choose the request
// at which the simulator stops cooperating.
class tst_HbGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modulesInOrder_data();
    void modulesInOrder();
    void deskInitialisationFails();
    void coreInitialisationFails();
    void timeoutDuringCore();
    void destroyingConnectedGadget();
};

void tst_HbGadget::initTestCase()
{
    // modulesInOrder() learns the construction order from log lines, so the level is set before
    // the first test runs.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbGadget::modulesInOrder_data()
{
    QTest::addColumn<QJsonArray>("reported");
    QTest::addColumn<QStringList>("created");
    // True where DeskStatus must be requested and the desk module must be valid.
    QTest::addColumn<bool>("deskAsked");

    QTest::newRow("core and desk") << QJsonArray {"Core", "Desk"}
                                   << QStringList {"HbGadgetModuleCore_", "HbGadgetModuleDesk_"} << true;
    QTest::newRow("no desk: connected after the core")
        << QJsonArray {"Core", "Recorder"} << QStringList {"HbGadgetModuleCore_", "HbGadgetModuleRecorder_"} << false;
    // The reported order is shuffled on purpose: Desk comes first and Core last in the report, yet
    // Core is built first and Desk last.
    QTest::newRow("dfu, recorder, desk")
        << QJsonArray {"Desk", "DFU", "Recorder", "Core"}
        << QStringList {"HbGadgetModuleCore_", "HbGadgetModuleDfu_", "HbGadgetModuleRecorder_", "HbGadgetModuleDesk_"}
        << true;
    // Eighteen names are reported but fifteen classes are expected: Speaker, LCD and USB lead to
    // no module object.
    QTest::newRow("every module")
        << QJsonArray {"Core", "Desk", "Recorder", "DFU", "ResourceFile", "LED", "RFID", "Compass", "AmbientSound",
                       "HardwareTest", "Bluetooth", "NFC", "LightLevel", "TemperatureHumidity", "Motion", "Speaker",
                       "LCD", "USB"}
        << QStringList {"HbGadgetModuleCore_",         "HbGadgetModuleMotion_",       "HbGadgetModuleTemperatureHumidity_",
                        "HbGadgetModuleLightLevel_",   "HbGadgetModuleNFC_",          "HbGadgetModuleBluetooth_",
                        "HbGadgetModuleHardwareTest_", "HbGadgetModuleAmbientSound_", "HbGadgetModuleCompass_",
                        "HbGadgetModuleRFID_",         "HbGadgetModuleLED_",          "HbGadgetModuleDfu_",
                        "HbGadgetModuleResourceFile_",
                        "HbGadgetModuleRecorder_",     "HbGadgetModuleDesk_"}
        << true;
}

void tst_HbGadget::modulesInOrder()
{
    QFETCH(QJsonArray, reported);
    QFETCH(QStringList, created);
    QFETCH(bool, deskAsked);

    VirtualGadget virtualGadget;
    QVERIFY(virtualGadget.start(QJsonObject(), reported));
    HbGadget &gadget = *virtualGadget.gadget;
    QSignalSpy connected(&gadget, &HbGadget::connected);
    QSignalSpy disconnected(&gadget, &HbGadget::disconnected);
    // Created before open() so that newLines() covers the module constructors that opening sets
    // off.
    const test::LogReader log;
    gadget.open();
    // open() merely starts the exchange. The answers need the event loop, which QTRY_COMPARE runs.
    QVERIFY(!gadget.isInitialised());
    QTRY_COMPARE(connected.count(), 1);
    QVERIFY(gadget.isInitialised());
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(connected.at(0).at(0).value<HbGadgetInfo>().address(), *HbGadgetInfo::addressFromString(kVirtualId));
    QCOMPARE(constructedModules(log.newLines()), created);

    // The desk chain is the last thing asked, and connected waits for its end.
    const QStringList arguments = virtualGadget.arguments();
    // DeskStatus marks the desk chain: it must be absent when no desk was reported.
    QCOMPARE(arguments.contains(QStringLiteral("DeskStatus")), deskAsked);
    if (deskAsked)
        QCOMPARE(arguments.last(), QStringLiteral("DeskHeightsSavable"));
    else
        QCOMPARE(arguments.last(), QStringLiteral("CoreManufactureCertificate"));

    // A getter for a module that was not reported still returns an object, one whose isValid() is
    // false.
    QCOMPARE(gadget.getDeskModule().isValid(), deskAsked);
    QVERIFY(gadget.getCoreModule().isValid());
    QCOMPARE(gadget.getRecorderModule().isValid(), reported.contains(QStringLiteral("Recorder")));
    QCOMPARE(gadget.getLightModule().isValid(), reported.contains(QStringLiteral("LightLevel")));
    QCOMPARE(gadget.getTemperatureHumidityModule().isValid(), reported.contains(QStringLiteral("TemperatureHumidity")));
}

void tst_HbGadget::deskInitialisationFails()
{
    VirtualGadget virtualGadget;
    // Refusing DeskMotion lets the Core stage succeed, so the failure falls inside the desk chain.
    const QJsonObject refuse {{"command", "get_parameter"}, {"argument", "DeskMotion"}, {"kind", "refuse"}};
    QVERIFY(virtualGadget.start({{"faults", QJsonArray {refuse}}}, QJsonArray {"Core", "Desk", "Recorder"}));
    HbGadget &gadget = *virtualGadget.gadget;
    QSignalSpy connected(&gadget, &HbGadget::connected);
    QSignalSpy disconnected(&gadget, &HbGadget::disconnected);
    gadget.open();
    QTRY_COMPARE(disconnected.count(), 1);
    // Gives a late connected signal the chance to arrive before its absence is checked.
    QTest::qWait(50);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!gadget.isInitialised());
    QVERIFY(gadget.getRecorderModule().isValid());   // the other modules exist
}

void tst_HbGadget::coreInitialisationFails()
{
    VirtualGadget virtualGadget;
    // Without an answer to CoreModules the gadget never learns which modules exist, so no desk may
    // be created or asked.
    const QJsonObject refuse {{"command", "get_parameter"}, {"argument", "CoreModules"}, {"kind", "refuse"}};
    QVERIFY(virtualGadget.start({{"faults", QJsonArray {refuse}}}));
    HbGadget &gadget = *virtualGadget.gadget;
    QSignalSpy connected(&gadget, &HbGadget::connected);
    QSignalSpy disconnected(&gadget, &HbGadget::disconnected);
    gadget.open();
    QTRY_COMPARE(disconnected.count(), 1);
    QTest::qWait(50);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!gadget.getDeskModule().isValid());
    QVERIFY(!virtualGadget.arguments().contains(QStringLiteral("DeskStatus")));
}

void tst_HbGadget::timeoutDuringCore()
{
    VirtualGadget virtualGadget;
    // A withheld request gets no answer at all, unlike a refused one, so only the timeout can end
    // it.
    const QJsonObject withhold {{"command", "get_parameter"}, {"argument", "CoreFirmwareVersion"}, {"kind", "withhold"}};
    QVERIFY(virtualGadget.start({{"faults", QJsonArray {withhold}}}));
    HbGadget &gadget = *virtualGadget.gadget;
    QSignalSpy connected(&gadget, &HbGadget::connected);
    QSignalSpy disconnected(&gadget, &HbGadget::disconnected);
    // In place before open(), so that the request's timeout follows this clock and not real time.
    test::ManualClock clock;
    gadget.open();
    // The request has to be pending before time moves. Advancing earlier would not measure the
    // limit from this request.
    QVERIFY(virtualGadget.simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.last().value("plain").toString().contains("CoreFirmwareVersion");
    }));
    // Tests both sides of the limit: at 999 ms nothing has happened, and at 999 + 1 = 1000 ms the
    // connection ends.
    clock.advance(999);
    QCOMPARE(disconnected.count(), 0);
    clock.advance(1);
    // The TCP transport reports its end twice (its close, then the socket's); the gadget
    // passes on each report and the manager counts only the first.
    QVERIFY(disconnected.count() >= 1);
    QTest::qWait(50);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!gadget.getCoreModule().getFirmwareVersion().number);
}

void tst_HbGadget::destroyingConnectedGadget()
{
    VirtualGadget virtualGadget;
    QVERIFY(virtualGadget.start(QJsonObject()));
    QSignalSpy connected(virtualGadget.gadget.get(), &HbGadget::connected);
    QSignalSpy disconnected(virtualGadget.gadget.get(), &HbGadget::disconnected);
    virtualGadget.gadget->open();
    QTRY_COMPARE(connected.count(), 1);
    // A copy of the module handle that outlives the gadget. It must turn invalid instead of
    // pointing at freed state.
    const HbGadgetModuleDesk desk = virtualGadget.gadget->getDeskModule();
    QVERIFY(desk.isValid());
    virtualGadget.gadget.reset();
    QVERIFY(disconnected.count() >= 1);   // from within its destruction
    QVERIFY(!desk.isValid());
    QList<int> errors;
    // The error must arrive during the call itself, since the list is compared right after it with
    // no event loop in between, and it must arrive exactly once.
    desk.goToSitting(nullptr, [&errors](HbGadgetModuleDeskError::Flag error) { errors << int(error); });
    QCOMPARE(errors, QList<int> {int(HbGadgetModuleDeskError::DISCONNECTED)});
}

QM_TEST_GUILESS_MAIN(tst_HbGadget)
#include "tst_HbGadget.moc"
