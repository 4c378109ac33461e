// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbHardwareController.h"

class QTcpSocket;

namespace detail::tcp {

// Looks for the virtual gadget on the local host, every 1000 ms until it answers. Its
// socket becomes the gadget's link and stays this controller's.
class HbTcpHardwareController : public HbHardwareController
{
    Q_OBJECT
public:
    static constexpr int kInterval = 1000;

    // port: HbGadgetInfo::kVirtualGadgetPort; tests pass a free one.
    explicit HbTcpHardwareController(QObject *parent = nullptr, quint16 port = HbGadgetInfo::kVirtualGadgetPort);
    ~HbTcpHardwareController() override;

    bool discoverCapabilities(HbLocalDeviceCapabilities::Flag capability) override;
    // Does nothing unless the configuration allows the virtual gadget.
    void startGadgetDiscovery() override;
    void stopGadgetDiscovery() override;

    QTcpSocket *socket() const { return m_socket; }

public slots:
    void onDiscoveryTimeout() override;

private:
    void connectSocket();

    const quint16 m_port;
    QTcpSocket *m_socket = nullptr;
    QList<HbGadgetInfo> m_gadgets;   // of the last check
    bool m_warned = false;
};

} // namespace detail::tcp
