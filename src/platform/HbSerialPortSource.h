// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The serial ports the system offers, read afresh at each call. Header only, so that the
// gadget library can use it without linking the platform library; qm_platform installs the
// native source through setFactory, tests hand a scripted one to the discovery directly.
class HbSerialPortSource
{
public:
    struct Port
    {
        QString device;         // what opens it: a device path ("/dev/ttyACM0", a pty's link)
        QString serialNumber;   // the USB serial-number text; empty when it has none

        friend bool operator==(const Port &a, const Port &b)
        {
            return a.device == b.device && a.serialNumber == b.serialNumber;
        }
    };
    using Factory = std::function<std::unique_ptr<HbSerialPortSource>()>;

    virtual ~HbSerialPortSource() = default;
    virtual QList<Port> availablePorts() = 0;

    static void setFactory(Factory factory) { factorySlot() = std::move(factory); }
    // Null when no platform layer was installed.
    static std::unique_ptr<HbSerialPortSource> create() { return factorySlot() ? factorySlot()() : nullptr; }

private:
    static Factory &factorySlot()
    {
        static Factory factory;
        return factory;
    }
};
