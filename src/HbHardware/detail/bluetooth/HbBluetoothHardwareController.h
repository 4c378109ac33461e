// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbHardwareController.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QMap>

class QBluetoothLocalDevice;

namespace detail::bluetooth {

// Finds gadgets by their Bluetooth LE advertisements: back-to-back scan windows of 40 s,
// the list reported every 1000 ms.
class HbBluetoothHardwareController : public HbHardwareController
{
    Q_OBJECT
public:
    static constexpr int kInterval = 1000;
    static constexpr int kScanWindow = 40000;

    explicit HbBluetoothHardwareController(QObject *parent = nullptr);
    ~HbBluetoothHardwareController() override;

    bool discoverCapabilities(HbLocalDeviceCapabilities::Flag capability) override;
    bool usesBluetooth() override;
    void startGadgetDiscovery() override;
    void stopGadgetDiscovery() override;

    // The gadgets among the devices a scan found, by ascending address.
    static QList<HbGadgetInfo> gadgetsOf(const QList<QBluetoothDeviceInfo> &devices);

public slots:
    void onDiscoveryTimeout() override;
    void onDiscoveryError(QBluetoothDeviceDiscoveryAgent::Error error);
    void onDiscoveryFinished();
    void onGadgetDiscovered(const QBluetoothDeviceInfo &info);
    void onGadgetUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields updatedFields);
    void onDiscoveryRestartTimeout();

private:
    static void applyDevice(QMap<HbGadgetInfo::Address, HbGadgetInfo> &gadgets, const QBluetoothDeviceInfo &info);
    QBluetoothDeviceDiscoveryAgent *agent();

    QMap<HbGadgetInfo::Address, HbGadgetInfo> m_gadgets;
    // Made on first use: a client that never scans never talks to the Bluetooth stack.
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    QBluetoothLocalDevice *m_localDevice = nullptr;
};

} // namespace detail::bluetooth
