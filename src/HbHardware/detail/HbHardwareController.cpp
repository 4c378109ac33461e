// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbHardwareController.h"

#include "core/HbSignal.h"

namespace detail {

HbHardwareController::HbHardwareController(int interval, QObject *parent)
    : QObject(parent)
    , m_timer(new HbSignal(this))
{
    hbRegisterGadgetInfoTypes();
    m_timer->setSingleShot(false);
    m_timer->setInterval(interval);
    m_timer->callOnTimeout(this, [this] { onDiscoveryTimeout(); });
}

HbHardwareController::~HbHardwareController()
{
    m_timer->stop();
}

bool HbHardwareController::discoverCapabilities(HbLocalDeviceCapabilities::Flag)
{
    return false;
}

bool HbHardwareController::usesBluetooth()
{
    return false;
}

void HbHardwareController::startGadgetDiscovery() {}

void HbHardwareController::stopGadgetDiscovery() {}

void HbHardwareController::onDiscoveryTimeout() {}

} // namespace detail
