// SPDX-License-Identifier: MIT
#include "HbHardware/detail/serial/HbSerialHardwareController.h"

#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "platform/HbSerialPortSource.h"

namespace {
const QString kCategory = QStringLiteral("hardware.detail.serial.SerialHardwareController");
} // namespace

namespace detail::serial {

HbSerialHardwareController::HbSerialHardwareController(QObject *parent, std::unique_ptr<HbSerialPortSource> source)
    : HbHardwareController(kInterval, parent)
    , m_source(source ? std::move(source) : HbSerialPortSource::create())
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::HbSerialHardwareController ()"));
}

HbSerialHardwareController::~HbSerialHardwareController()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::~HbSerialHardwareController ()"));
    stopGadgetDiscovery();
}

bool HbSerialHardwareController::discoverCapabilities(HbLocalDeviceCapabilities::Flag)
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::discoverCapabilities (const "
                                       "HbLocalDeviceCapabilities::Flag capability)"));
    return false;
}

void HbSerialHardwareController::startGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::startGadgetDiscovery ()"));
    onDiscoveryTimeout();
    // On the common phase: the look at the ports shares the machines' wake-up.
    discoveryTimer()->startOnPhase();
}

void HbSerialHardwareController::stopGadgetDiscovery()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::stopGadgetDiscovery ()"));
    discoveryTimer()->stop();
}

void HbSerialHardwareController::onDiscoveryTimeout()
{
    HB_TRACE(kCategory, QStringLiteral("HbSerialHardwareController::onDiscoveryTimeout ()"));
    m_gadgets.clear();
    if (m_source) {
        const QList<HbSerialPortSource::Port> ports = m_source->availablePorts();
        for (const HbSerialPortSource::Port &port : ports) {
            const HbGadgetInfo gadget(port);
            if (gadget.isValid())
                m_gadgets.append(gadget);
        }
    } else if (!m_missingSourceLogged) {
        m_missingSourceLogged = true;
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("No serial port source installed; no USB gadgets."));
    }
    emit discoveryUpdate(m_gadgets);
}

} // namespace detail::serial
