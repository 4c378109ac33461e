// SPDX-License-Identifier: MIT
// What a Bluetooth LE scan window's devices make of the list (no adapter here: devices are made).
#include "HbHardware/detail/bluetooth/HbBluetoothHardwareController.h"

#include <QBluetoothAddress>
#include <QTest>

using detail::bluetooth::HbBluetoothHardwareController;

namespace {

// Builds one report as a scan would deliver it. The payload is stored under the company
// identifier, and lowEnergy chooses between a Low Energy and a classic (base rate) configuration.
QBluetoothDeviceInfo device(quint64 address, const QByteArray &data, bool lowEnergy = true)
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), QStringLiteral("dev"), 0);
    info.setCoreConfigurations(lowEnergy ? QBluetoothDeviceInfo::LowEnergyCoreConfiguration
                                         : QBluetoothDeviceInfo::BaseRateCoreConfiguration);
    info.setManufacturerData(HbGadgetInfo::kCompanyIdentifier, data);
    return info;
}

// fromHex skips the spaces, so they only group the nine bytes. The tests use this payload where a
// report must not be turned down for its data.
const QByteArray kFormat4 = QByteArray::fromHex("04 0001 309EFF01 80 00");

// Keeps the order of the list, so one comparison of the result checks order, count and identity
// together.
QList<HbGadgetInfo::Address> addresses(const QList<HbGadgetInfo> &gadgets)
{
    QList<HbGadgetInfo::Address> result;
    for (const HbGadgetInfo &gadget : gadgets)
        result.append(gadget.address());
    return result;
}

} // namespace

class tst_HbBluetoothHardwareController : public QObject
{
    Q_OBJECT
private slots:
    void gadgetsInAscendingAddressOrder();
    void onlyLowEnergyGadgets();
    void laterReportReplacesEarlier();
    void classicReportRemovesGadget();
    void interface();
};

void tst_HbBluetoothHardwareController::gadgetsInAscendingAddressOrder()
{
    // The reports come as B2, A1, C3, which is neither ascending nor descending, so passing them
    // through or merely reversing them would fail.
    const QList<HbGadgetInfo> gadgets = HbBluetoothHardwareController::gadgetsOf(
        {device(0x0000000000B2, kFormat4), device(0x0000000000A1, kFormat4), device(0x0000000000C3, kFormat4)});
    QCOMPARE(addresses(gadgets), (QList<HbGadgetInfo::Address> {0xA1, 0xB2, 0xC3}));
}

void tst_HbBluetoothHardwareController::onlyLowEnergyGadgets()
{
    QBluetoothDeviceInfo phone(QBluetoothAddress(quint64(0x0D)), QStringLiteral("phone"), 0);
    phone.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    // The first three reports each miss in one way: 0A is classic despite a good payload, 0B
    // carries a different, three-byte payload, and 0D has no manufacturer data. Only 0C meets
    // every condition.
    const QList<HbGadgetInfo> gadgets = HbBluetoothHardwareController::gadgetsOf(
        {device(0x0A, kFormat4, false), device(0x0B, QByteArray::fromHex("06 0001")), phone, device(0x0C, kFormat4)});
    QCOMPARE(addresses(gadgets), (QList<HbGadgetInfo::Address> {0x0C}));
}

void tst_HbBluetoothHardwareController::laterReportReplacesEarlier()
{
    // Both reports share address 0A, so they must merge into one entry. The second payload carries
    // 0002 where the first has 0001, which shows whose data was kept.
    const QList<HbGadgetInfo> gadgets = HbBluetoothHardwareController::gadgetsOf(
        {device(0x0A, kFormat4), device(0x0A, QByteArray::fromHex("04 0002 109EFF01 00 00"))});
    QCOMPARE(gadgets.size(), 1);
    QCOMPARE(gadgets.at(0).advertisedWord(), 2);
    QVERIFY(!gadgets.at(0).advertisedFlag());
}

void tst_HbBluetoothHardwareController::classicReportRemovesGadget()
{
    // Skipping the classic report would not be enough, since the gadget from the first report
    // would then stay in the list.
    const QList<HbGadgetInfo> gadgets =
        HbBluetoothHardwareController::gadgetsOf({device(0x0A, kFormat4), device(0x0A, kFormat4, false)});
    QVERIFY(gadgets.isEmpty());
}

void tst_HbBluetoothHardwareController::interface()
{
    HbBluetoothHardwareController controller;
    QVERIFY(controller.usesBluetooth());
    QVERIFY(!controller.discoverCapabilities(HbLocalDeviceCapabilities::INVALID));
}

QTEST_GUILESS_MAIN(tst_HbBluetoothHardwareController)
#include "tst_HbBluetoothHardwareController.moc"
