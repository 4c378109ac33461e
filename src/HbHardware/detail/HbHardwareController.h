// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"

#include <QList>
#include <QObject>

class HbSignal;

class HbLocalDeviceCapabilities
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, INVALID = -1, IS_BLUETOOTH_AVAILABLE = 0 };
    Q_ENUM(Flag)
};

namespace detail {

// One way of finding gadgets. While discovering, a controller reports over and over the
// complete list of gadgets it sees now.
class HbHardwareController : public QObject
{
    Q_OBJECT
public:
    // interval: the discovery timer's period, repeating.
    HbHardwareController(int interval, QObject *parent);
    ~HbHardwareController() override;

    virtual bool discoverCapabilities(HbLocalDeviceCapabilities::Flag capability);
    virtual bool usesBluetooth();
    virtual void startGadgetDiscovery();
    virtual void stopGadgetDiscovery();

signals:
    void discoveryUpdate(const QList<HbGadgetInfo> &gadgets);

public slots:
    virtual void onDiscoveryTimeout();

protected:
    HbSignal *discoveryTimer() const { return m_timer; }

private:
    HbSignal *m_timer = nullptr;
};

} // namespace detail
