// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbHardwareController.h"

#include <memory>

class HbSerialPortSource;

namespace detail::serial {

// Finds USB gadgets by the serial numbers of the serial ports, every 2000 ms.
class HbSerialHardwareController : public HbHardwareController
{
    Q_OBJECT
public:
    static constexpr int kInterval = 2000;

    // Without a source, the one the platform layer installed.
    explicit HbSerialHardwareController(QObject *parent = nullptr,
                                        std::unique_ptr<HbSerialPortSource> source = nullptr);
    ~HbSerialHardwareController() override;

    bool discoverCapabilities(HbLocalDeviceCapabilities::Flag capability) override;
    void startGadgetDiscovery() override;
    void stopGadgetDiscovery() override;

public slots:
    void onDiscoveryTimeout() override;

private:
    std::unique_ptr<HbSerialPortSource> m_source;
    QList<HbGadgetInfo> m_gadgets;   // of the last poll
    bool m_missingSourceLogged = false;
};

} // namespace detail::serial
