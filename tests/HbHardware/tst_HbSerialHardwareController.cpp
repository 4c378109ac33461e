// SPDX-License-Identifier: MIT
// USB discovery over a scriptable port list, with a real pty standing in for the gadget's port.
#include "HbHardware/detail/serial/HbSerialHardwareController.h"

#include "GadgetSimulator.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "platform/HbSerialPortSourceScripted.h"

#include <QSignalSpy>
#include <QTest>

using detail::serial::HbSerialHardwareController;

namespace {
// Format 1, address C0:FF:EE:00:00:2A, model KRN-300 A.
const QString kGadgetSerial = QStringLiteral("0001C0FFEE00002A309EFF01030F00");

// Unpacks the gadget list from emission number index, counted from 0, so index 0 is the update
// sent at start. The list is the signal's first argument. Check the spy's count first, as
// QSignalSpy::at needs an index that exists.
QList<HbGadgetInfo> gadgetsOf(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<QList<HbGadgetInfo>>();
}
} // namespace

// Qt Test runs initTestCase first, then the other private slots in declaration order. If
// initTestCase fails, none of them run.
class tst_HbSerialHardwareController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pollsAtStartAndEveryTwoSeconds();
    void unpluggedPortGoneFromNextUpdate();
    void stopEndsUpdates();
    void withoutSourceReportsEmptyLists();

private:
    // Shared by the tests and started once; second() supplies the device path that the scripted
    // ports list as the gadget's.
    test::PtyPair m_pty;
};

void tst_HbSerialHardwareController::initTestCase()
{
    QVERIFY(m_pty.start());
}

void tst_HbSerialHardwareController::pollsAtStartAndEveryTwoSeconds()
{
    test::ManualClock clock;
    HbSerialPortSourceScripted ports;
    ports.plug(QStringLiteral("/dev/ttyS0"), QString());                  // a port, but no gadget
    ports.plug(m_pty.second(), kGadgetSerial);
    ports.plug(QStringLiteral("/dev/ttyUSB3"), QStringLiteral("A50285BI"));  // another USB device
    HbSerialHardwareController controller(nullptr, std::make_unique<HbSerialPortSourceScripted>(ports));
    // The spy must be attached before discovery starts, or the update sent from within
    // startGadgetDiscovery() would be missed.
    QSignalSpy updates(&controller, &HbSerialHardwareController::discoveryUpdate);

    controller.startGadgetDiscovery();
    QCOMPARE(updates.count(), 1);   // before the first tick
    const QList<HbGadgetInfo> first = gadgetsOf(updates, 0);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).serialPort().device, m_pty.second());
    QCOMPARE(HbGadgetInfo::addressToString(first.at(0).address()), QStringLiteral("C0:FF:EE:00:00:2A"));

    // One millisecond short of the interval must add nothing; the next one completes 2000 and
    // brings the second update.
    clock.advance(1999);
    QCOMPARE(updates.count(), 1);
    clock.advance(1);
    QCOMPARE(updates.count(), 2);
    // Ticks at 4000, 6000 and 8000 ms take the count from 2 to 5, so a long advance must deliver
    // each tick it spans.
    clock.advance(2000 * 3);
    QCOMPARE(updates.count(), 5);
    QCOMPARE(gadgetsOf(updates, 4).size(), 1);
}

void tst_HbSerialHardwareController::unpluggedPortGoneFromNextUpdate()
{
    test::ManualClock clock;
    HbSerialPortSourceScripted ports;
    ports.plug(m_pty.second(), kGadgetSerial);
    // The controller owns a copy of ports, yet the test goes on plugging and unplugging through
    // the original. This works only while copies of the scripted source share one port list.
    HbSerialHardwareController controller(nullptr, std::make_unique<HbSerialPortSourceScripted>(ports));
    QSignalSpy updates(&controller, &HbSerialHardwareController::discoveryUpdate);
    controller.startGadgetDiscovery();
    QCOMPARE(gadgetsOf(updates, 0).size(), 1);

    // The port goes away between ticks: 500 + 1500 reaches the 2000 ms tick, and a count of 2
    // there shows that unplugging sent no update of its own.
    clock.advance(500);
    ports.unplug(m_pty.second());
    clock.advance(1500);
    QCOMPARE(updates.count(), 2);
    QVERIFY(gadgetsOf(updates, 1).isEmpty());   // an update even with nothing in it

    ports.plug(m_pty.second(), kGadgetSerial);
    clock.advance(2000);
    QCOMPARE(gadgetsOf(updates, 2).size(), 1);
}

void tst_HbSerialHardwareController::stopEndsUpdates()
{
    test::ManualClock clock;
    HbSerialPortSourceScripted ports;
    HbSerialHardwareController controller(nullptr, std::make_unique<HbSerialPortSourceScripted>(ports));
    QSignalSpy updates(&controller, &HbSerialHardwareController::discoveryUpdate);
    controller.startGadgetDiscovery();
    controller.stopGadgetDiscovery();
    // Long enough for five ticks, so a count still at 1 leaves only the update from the start.
    clock.advance(10000);
    QCOMPARE(updates.count(), 1);
    QVERIFY(!controller.discoverCapabilities(HbLocalDeviceCapabilities::IS_BLUETOOTH_AVAILABLE));
    QVERIFY(!controller.usesBluetooth());
}

void tst_HbSerialHardwareController::withoutSourceReportsEmptyLists()
{
    test::ManualClock clock;
    HbSerialHardwareController controller;   // no platform layer installed in this test
    QSignalSpy updates(&controller, &HbSerialHardwareController::discoveryUpdate);
    controller.startGadgetDiscovery();
    // The update at start plus the tick at 2000 ms make two, so polling goes on even with no
    // source to ask.
    clock.advance(2000);
    QCOMPARE(updates.count(), 2);
    QVERIFY(gadgetsOf(updates, 1).isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbSerialHardwareController)
#include "tst_HbSerialHardwareController.moc"
