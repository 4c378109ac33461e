// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleCore.h"
#include "HbHardware/HbGadgetModuleDesk.h"
#include "HbHardware/HbGadgetModuleDfu.h"
#include "HbHardware/HbGadgetModuleRecorder.h"
#include "HbHardware/HbGadgetModuleSensors.h"
#include "HbHardware/detail/bluetooth/HbBluetoothHardwareController.h"
#include "HbHardware/detail/serial/HbSerialHardwareController.h"
#include "HbHardware/detail/tcp/HbTcpHardwareController.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <memory>

class HbSerialPortSource;

namespace detail {
class HbGadget;
}

// The gadget library's front door: one register of the gadgets the three discovery
// controllers report, connections opened and closed by address, and the facades of the
// connected gadgets' modules.
class HbGadgetManager_ : public QObject
{
    Q_OBJECT
public:
    static HbGadgetManager_ *instance();

    // The instance uses the platform's serial ports and the virtual gadget's port; tests
    // make their own with a scripted port list and a free port.
    explicit HbGadgetManager_(std::unique_ptr<HbSerialPortSource> serialPorts = nullptr,
                              quint16 tcpPort = HbGadgetInfo::kVirtualGadgetPort);
    ~HbGadgetManager_() override;

    void startGadgetDiscovery(bool bluetooth, bool tcp);
    void stopGadgetDiscovery();
    void connectToGadget(HbGadgetInfo::Address address);
    void disconnectFromGadget(HbGadgetInfo::Address address);

    QList<HbGadgetInfo> getDiscoveredGadgets() const;
    QList<HbGadgetInfo> getConnectedGadgets() const;
    bool isDiscovered(HbGadgetInfo::Address address) const;
    bool isConnected(HbGadgetInfo::Address address) const;
    bool isVirtualGadget(HbGadgetInfo::Address address) const;
    QString getDisplayName(HbGadgetInfo::Address address) const;

    HbGadgetModuleCore getCoreModule(HbGadgetInfo::Address address) const;
    HbGadgetModuleDesk getDeskModule(HbGadgetInfo::Address address) const;
    HbGadgetModuleDfu getDfuModule(HbGadgetInfo::Address address) const;
    HbGadgetModuleLightLevel getLightModule(HbGadgetInfo::Address address) const;
    HbGadgetModuleRecorder getRecorderModule(HbGadgetInfo::Address address) const;
    HbGadgetModuleTemperatureHumidity getTemperatureHumidityModule(HbGadgetInfo::Address address) const;

signals:
    void discoveryStarted();
    void discoveryFinished();
    void gadgetConnected(const HbGadgetInfo &info);
    void gadgetDisconnected(HbGadgetInfo::Address address);
    void gadgetDiscovered(const HbGadgetInfo &info);
    void gadgetLost(HbGadgetInfo::Address address);

public slots:
    void onGadgetConnected(const HbGadgetInfo &info);
    void onGadgetDisconnected(const HbGadgetInfo &info);
    void onSerialDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets);
    void onBluetoothDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets);
    void onTcpDiscoveryUpdate(const QList<HbGadgetInfo> &gadgets);

private:
    void merge(const QList<HbGadgetInfo> &gadgets, HbGadgetInfoConnectionType::Flag type);
    // The connection of the address once it has finished its initialisation, else null.
    detail::HbGadget *initialised(HbGadgetInfo::Address address) const;

    detail::serial::HbSerialHardwareController m_serialController;
    detail::tcp::HbTcpHardwareController m_tcpController;
    detail::bluetooth::HbBluetoothHardwareController m_bluetoothController;
    QMap<HbGadgetInfo::Address, detail::HbGadget *> m_connectedGadgets;   // owned
    QMap<HbGadgetInfo::Address, HbGadgetInfo> m_discoveredGadgets;
    bool m_discovering = false;
    bool m_discoveringTcp = false;   // the running discovery seeks the virtual gadget
};
