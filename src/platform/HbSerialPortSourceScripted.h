// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbSerialPortSource.h"

#include <memory>

// Ports a test plugs and unplugs; every copy sees the same list, so the test keeps one
// and hands another to the discovery.
class HbSerialPortSourceScripted : public HbSerialPortSource
{
public:
    HbSerialPortSourceScripted()
        : m_ports(std::make_shared<QList<Port>>())
    {
    }

    QList<Port> availablePorts() override { return *m_ports; }

    void plug(const QString &device, const QString &serialNumber) { m_ports->append({device, serialNumber}); }
    void unplug(const QString &device)
    {
        m_ports->removeIf([&device](const Port &port) { return port.device == device; });
    }
    void clear() { m_ports->clear(); }

private:
    std::shared_ptr<QList<Port>> m_ports;
};
