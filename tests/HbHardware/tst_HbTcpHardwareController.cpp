// SPDX-License-Identifier: MIT
// Looking for the virtual gadget: our simulator listening on a loopback port, or nothing there.
#include "HbHardware/detail/tcp/HbTcpHardwareController.h"

#include "GadgetSimulator.h"
#include "common/Configuration.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using detail::tcp::HbTcpHardwareController;

namespace {

const QString kCategory = QStringLiteral("hardware.detail.tcp.TcpHardwareController");

// "TCP 11:22:33:44:55:66" for each gadget of an update.
QStringList describe(const QList<HbGadgetInfo> &gadgets)
{
    QStringList texts;
    for (const HbGadgetInfo &gadget : gadgets) {
        texts.append(QStringLiteral("%1 %2").arg(
            QString::fromLatin1(QMetaEnum::fromType<HbGadgetInfoConnectionType::Flag>().valueToKey(gadget.connectionType())),
            HbGadgetInfo::addressToString(gadget.address())));
    }
    return texts;
}

void allowVirtualGadget(bool allow)
{
    QVERIFY(test::writeConfiguration(allow ? "AllowVirtualGadget=true\n" : "AllowVirtualGadget=false\n"));
}

// A loopback port where nothing listens.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class tst_HbTcpHardwareController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void findsTheSimulatorOnceThenStops();
    void withoutListenerEmptyUpdateEverySecond();
    void notAllowedLooksNowhere();
    void warnsOnceWhenAllowed();
    void capabilities();
};

void tst_HbTcpHardwareController::init()
{
    allowVirtualGadget(true);
}

void tst_HbTcpHardwareController::findsTheSimulatorOnceThenStops()
{
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject()));
    test::ManualClock clock;
    HbTcpHardwareController controller(nullptr, simulator.port());
    QSignalSpy updates(&controller, &HbTcpHardwareController::discoveryUpdate);

    controller.startGadgetDiscovery();
    QCOMPARE(updates.count(), 0);   // nothing before the first tick
    QTRY_COMPARE(controller.socket()->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(controller.socket()->peerAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(controller.socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);

    clock.advance(1000);
    QCOMPARE(updates.count(), 1);
    const QList<HbGadgetInfo> gadgets = updates.at(0).at(0).value<QList<HbGadgetInfo>>();
    QCOMPARE(describe(gadgets), QStringList {QStringLiteral("TCP 11:22:33:44:55:66")});
    QCOMPARE(gadgets.at(0).tcpSocket(), controller.socket());   // the very socket that found it

    clock.advance(10000);
    QCOMPARE(updates.count(), 1);
    QVERIFY(simulator.waitFor([](const QList<QJsonObject> &lines) {
        return !lines.isEmpty() && lines.at(0).value(QStringLiteral("dir")).toString() == QLatin1String("accept");
    }));
}

void tst_HbTcpHardwareController::withoutListenerEmptyUpdateEverySecond()
{
    test::ManualClock clock;
    HbTcpHardwareController controller(nullptr, closedPort());
    QSignalSpy updates(&controller, &HbTcpHardwareController::discoveryUpdate);
    controller.startGadgetDiscovery();
    for (int second = 1; second <= 3; ++second) {
        // The refusal is real I/O; the tick is the test clock's.
        QTRY_COMPARE(controller.socket()->state(), QAbstractSocket::UnconnectedState);
        clock.advance(1000);
        QCOMPARE(updates.count(), second);
        QVERIFY(updates.last().at(0).value<QList<HbGadgetInfo>>().isEmpty());
    }
    controller.stopGadgetDiscovery();
    clock.advance(5000);
    QCOMPARE(updates.count(), 3);
}

void tst_HbTcpHardwareController::notAllowedLooksNowhere()
{
    allowVirtualGadget(false);
    test::GadgetSimulator simulator;
    QVERIFY(simulator.startTcp(QJsonObject()));
    test::ManualClock clock;
    HbTcpHardwareController controller(nullptr, simulator.port());
    QSignalSpy updates(&controller, &HbTcpHardwareController::discoveryUpdate);
    controller.startGadgetDiscovery();
    clock.advance(5000);
    QTest::qWait(100);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(controller.socket()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(simulator.transcript().isEmpty());
}

void tst_HbTcpHardwareController::warnsOnceWhenAllowed()
{
    test::ManualClock clock;
    const test::LogReader log;
    HbTcpHardwareController controller(nullptr, closedPort());
    controller.startGadgetDiscovery();
    controller.stopGadgetDiscovery();
    controller.startGadgetDiscovery();
    controller.stopGadgetDiscovery();
    const QStringList warnings = log.newLines().filter(QStringLiteral("[WARNING] [%1]").arg(kCategory));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.at(0).contains(QStringLiteral("127.0.0.1:")), qPrintable(warnings.at(0)));
}

void tst_HbTcpHardwareController::capabilities()
{
    HbTcpHardwareController controller;
    QVERIFY(!controller.discoverCapabilities(HbLocalDeviceCapabilities::IS_BLUETOOTH_AVAILABLE));
    QVERIFY(!controller.usesBluetooth());
}

QM_TEST_GUILESS_MAIN(tst_HbTcpHardwareController)
#include "tst_HbTcpHardwareController.moc"
