// SPDX-License-Identifier: MIT
#include "HbHardware/detail/bluetooth/HbBluetoothProtocol.h"

#include "core/HbLogger.h"

#include <QLowEnergyDescriptor>
#include <QMetaEnum>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.bluetooth.BluetoothProtocol");
} // namespace

namespace detail::bluetooth {

const QBluetoothUuid HbBluetoothProtocol::kUartService(QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e"));
const QBluetoothUuid HbBluetoothProtocol::kRxCharacteristic(QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e"));
const QBluetoothUuid HbBluetoothProtocol::kTxCharacteristic(QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e"));

HbBluetoothProtocol::HbBluetoothProtocol(QObject *parent)
    : HbHardwareProtocol(parent)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::HbBluetoothProtocol()"));
    setTimeout(kTimeout);
}

HbBluetoothProtocol::HbBluetoothProtocol(const QBluetoothDeviceInfo &info, QObject *parent)
    : HbHardwareProtocol(parent)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::HbBluetoothProtocol(const QBluetoothDeviceInfo&)"));
    setTimeout(kTimeout);
    setInfo(info);
}

HbBluetoothProtocol::~HbBluetoothProtocol()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::~HbBluetoothProtocol ()"));
    close();
}

void HbBluetoothProtocol::setInfo(const QBluetoothDeviceInfo &info)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::setInfo (const QBluetoothDeviceInfo&)"));
    if (m_controller)
        return;
    m_controller = QLowEnergyController::createCentral(info, this);
    connect(m_controller, &QLowEnergyController::connected, this, &HbBluetoothProtocol::onControllerConnected);
    connect(m_controller, &QLowEnergyController::disconnected, this, &HbBluetoothProtocol::onControllerDisconnected);
    connect(m_controller, &QLowEnergyController::serviceDiscovered, this,
            &HbBluetoothProtocol::onControllerServiceDiscovered, Qt::QueuedConnection);
    connect(m_controller, &QLowEnergyController::discoveryFinished, this,
            &HbBluetoothProtocol::onControllerDiscoveryFinished, Qt::QueuedConnection);
    connect(m_controller, &QLowEnergyController::errorOccurred, this, &HbBluetoothProtocol::onControllerError);
}

void HbBluetoothProtocol::open()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::open ()"));
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Connection to bluetooth gadget"));
    if (m_controller)
        m_controller->connectToDevice();
}

void HbBluetoothProtocol::close()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::close ()"));
    if (m_uartService) {
        disconnect(m_uartService, nullptr, this, nullptr);
        m_uartService = nullptr;
    }
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        m_controller->disconnectFromDevice();
    }
    m_receiveBuffer.clear();
    if (m_connected) {
        m_connected = false;
        emit disconnected();
    }
}

void HbBluetoothProtocol::send(const QByteArray &frame)
{
    if (!m_uartService || !m_rxCharacteristic.isValid())
        return;   // not discovered yet: the command's time-out decides
    HB_TRACE(kCategory, QStringLiteral("BLE Send: %0").arg(QString::fromUtf8(frame)));
    const QList<QByteArray> chunks = hbBluetoothChunks(frame, m_controller ? m_controller->mtu() : 0);
    for (const QByteArray &chunk : chunks)
        m_uartService->writeCharacteristic(m_rxCharacteristic, chunk, QLowEnergyService::WriteWithoutResponse);
}

void HbBluetoothProtocol::onControllerConnected()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::onControllerConnected ()"));
    m_controller->discoverServices();
}

void HbBluetoothProtocol::onControllerDisconnected()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::onControllerDisconnected ()"));
    close();
}

void HbBluetoothProtocol::onControllerServiceDiscovered(const QBluetoothUuid &uuid)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::onControllerServiceDiscovered (const QBluetoothUuid&)"));
    if (uuid != kUartService || !m_controller)
        return;
    m_uartService = m_controller->createServiceObject(uuid, this);
    if (!m_uartService)
        return;
    connect(m_uartService, &QLowEnergyService::stateChanged, this, &HbBluetoothProtocol::onUartServiceStateChanged,
            Qt::QueuedConnection);
    connect(m_uartService, &QLowEnergyService::characteristicChanged, this,
            &HbBluetoothProtocol::onUartServiceCharacteristicChanged);
}

void HbBluetoothProtocol::onControllerDiscoveryFinished()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::onControllerDiscoveryFinished ()"));
    if (m_uartService && m_uartService->state() == QLowEnergyService::RemoteService)
        m_uartService->discoverDetails(QLowEnergyService::FullDiscovery);
}

void HbBluetoothProtocol::onControllerError(QLowEnergyController::Error error)
{
    HB_LOG(HbLogLevel::ERROR, kCategory,
           QStringLiteral("Bluetooth Controller Error Occured: %1")
               .arg(QString::fromLatin1(QMetaEnum::fromType<QLowEnergyController::Error>().valueToKey(error))));
}

void HbBluetoothProtocol::onUartServiceStateChanged(QLowEnergyService::ServiceState state)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothProtocol::onUartServiceStateChanged (QLowEnergyService::ServiceState)"));
    if (!m_uartService)
        return;
    if (state == QLowEnergyService::RemoteService) {
        m_uartService->discoverDetails(QLowEnergyService::FullDiscovery);
        return;
    }
    if (state != QLowEnergyService::RemoteServiceDiscovered)
        return;
    m_rxCharacteristic = m_uartService->characteristic(kRxCharacteristic);
    m_txCharacteristic = m_uartService->characteristic(kTxCharacteristic);
    const QLowEnergyDescriptor notification =
        m_txCharacteristic.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (notification.isValid())
        m_uartService->writeDescriptor(notification, QByteArray::fromHex("0100"));
    emit connected();
    m_connected = true;
}

void HbBluetoothProtocol::onUartServiceCharacteristicChanged(const QLowEnergyCharacteristic &characteristic,
                                                             const QByteArray &value)
{
    if (characteristic.uuid() != kTxCharacteristic)
        return;
    receiveNotification(value);
}

bool HbBluetoothProtocol::receiveNotification(const QByteArray &value)
{
    bool overflow = false;
    const QList<QByteArray> messages = m_receiveBuffer.feed(value, &overflow);
    for (const QByteArray &message : messages) {
        HB_TRACE(kCategory, QStringLiteral("BLE Receive: %0").arg(QString::fromUtf8(message)));
        processMessage(message);
    }
    if (!overflow)
        return true;
    HB_LOG(HbLogLevel::WARNING, kCategory, HbFrameJoiner::overflowWarning());
    close();
    return false;
}

} // namespace detail::bluetooth
