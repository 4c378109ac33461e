// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbFrameJoiner.h"
#include "HbHardware/detail/HbHardwareProtocol.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyService>

namespace detail::bluetooth {

// The gadget over Bluetooth LE through its UART-style service: frames written to RX in
// MTU-sized pieces, zero-terminated messages notified on TX.
class HbBluetoothProtocol : public HbHardwareProtocol
{
    Q_OBJECT
public:
    static constexpr int kTimeout = 10000;
    static const QBluetoothUuid kUartService;
    static const QBluetoothUuid kRxCharacteristic;
    static const QBluetoothUuid kTxCharacteristic;

    explicit HbBluetoothProtocol(QObject *parent = nullptr);
    HbBluetoothProtocol(const QBluetoothDeviceInfo &info, QObject *parent = nullptr);
    ~HbBluetoothProtocol() override;

    void setInfo(const QBluetoothDeviceInfo &info);

    void open() override;
    void close() override;
    void send(const QByteArray &frame) override;

    // One TX notification: the messages it finishes are handed on. False when a message
    // outgrew the limit and the link was closed.
    bool receiveNotification(const QByteArray &value);

public slots:
    void onControllerConnected();
    void onControllerDisconnected();
    void onControllerServiceDiscovered(const QBluetoothUuid &uuid);
    void onControllerDiscoveryFinished();
    void onControllerError(QLowEnergyController::Error error);
    void onUartServiceStateChanged(QLowEnergyService::ServiceState state);
    void onUartServiceCharacteristicChanged(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);

private:
    HbFrameJoiner m_receiveBuffer {'\0'};
    bool m_connected = false;
    QLowEnergyController *m_controller = nullptr;
    QLowEnergyService *m_uartService = nullptr;
    QLowEnergyCharacteristic m_rxCharacteristic;
    QLowEnergyCharacteristic m_txCharacteristic;
};

} // namespace detail::bluetooth
