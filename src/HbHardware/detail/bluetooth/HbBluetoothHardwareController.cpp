// SPDX-License-Identifier: MIT
#include "HbHardware/detail/bluetooth/HbBluetoothHardwareController.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QBluetoothLocalDevice>
#include <QMetaEnum>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.bluetooth.BluetoothHardwareController");
} // namespace

namespace detail::bluetooth {

HbBluetoothHardwareController::HbBluetoothHardwareController(QObject *parent)
    : HbHardwareController(kInterval, parent)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::HbBluetoothHardwareController ()"));
}

HbBluetoothHardwareController::~HbBluetoothHardwareController()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::~HbBluetoothHardwareController ()"));
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

QBluetoothDeviceDiscoveryAgent *HbBluetoothHardwareController::agent()
{
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        m_agent->setLowEnergyDiscoveryTimeout(kScanWindow);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                &HbBluetoothHardwareController::onDiscoveryError);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this,
                &HbBluetoothHardwareController::onDiscoveryFinished);
    }
    return m_agent;
}

bool HbBluetoothHardwareController::discoverCapabilities(HbLocalDeviceCapabilities::Flag capability)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::discoverCapabilities (const "
                                       "HbLocalDeviceCapabilities::Flag capability)"));
    if (capability != HbLocalDeviceCapabilities::IS_BLUETOOTH_AVAILABLE)
        return false;
    if (!m_localDevice)
        m_localDevice = new QBluetoothLocalDevice(this);
    return m_localDevice->isValid();
}

bool HbBluetoothHardwareController::usesBluetooth()
{
    return true;
}

void HbBluetoothHardwareController::startGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::startGadgetDiscovery ())"));
    if (!(QBluetoothDeviceDiscoveryAgent::supportedDiscoveryMethods()
          & QBluetoothDeviceDiscoveryAgent::LowEnergyMethod)) {
        return;
    }
    m_gadgets.clear();
    agent()->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    discoveryTimer()->start();
}

void HbBluetoothHardwareController::stopGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::stopGadgetDiscovery ())"));
    discoveryTimer()->stop();
    if (m_agent)
        m_agent->stop();
    m_gadgets.clear();
}

void HbBluetoothHardwareController::onDiscoveryFinished()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::onDiscoveryFinished ()"));
    startGadgetDiscovery();   // the next 40 s window
}

void HbBluetoothHardwareController::onDiscoveryError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("HbBluetoothHardwareController::onDiscoveryError (%1)")
               .arg(QString::fromLatin1(QMetaEnum::fromType<QBluetoothDeviceDiscoveryAgent::Error>().valueToKey(error))));
}

void HbBluetoothHardwareController::applyDevice(QMap<HbGadgetInfo::Address, HbGadgetInfo> &gadgets,
                                                const QBluetoothDeviceInfo &info)
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::onGadgetDiscovered (const QBluetoothDeviceInfo&)"));
    const HbGadgetInfo gadget(info);
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) {
        gadgets.remove(info.address().toUInt64());
        return;
    }
    if (gadget.isValid())
        gadgets.insert(gadget.address(), gadget);
}

void HbBluetoothHardwareController::onGadgetDiscovered(const QBluetoothDeviceInfo &info)
{
    applyDevice(m_gadgets, info);
}

void HbBluetoothHardwareController::onGadgetUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields)
{
    applyDevice(m_gadgets, info);
}

void HbBluetoothHardwareController::onDiscoveryRestartTimeout()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::onDiscoveryRestartTimeout ()"));
}

QList<HbGadgetInfo> HbBluetoothHardwareController::gadgetsOf(const QList<QBluetoothDeviceInfo> &devices)
{
    QMap<HbGadgetInfo::Address, HbGadgetInfo> gadgets;
    for (const QBluetoothDeviceInfo &device : devices)
        applyDevice(gadgets, device);
    return gadgets.values();
}

void HbBluetoothHardwareController::onDiscoveryTimeout()
{
    HB_TRACE(kCategory, QStringLiteral("HbBluetoothHardwareController::onDiscoveryTimeout ()"));
    m_gadgets.clear();
    const QList<QBluetoothDeviceInfo> devices = m_agent ? m_agent->discoveredDevices() : QList<QBluetoothDeviceInfo>();
    for (const QBluetoothDeviceInfo &device : devices)
        applyDevice(m_gadgets, device);
    emit discoveryUpdate(m_gadgets.values());
}

} // namespace detail::bluetooth
