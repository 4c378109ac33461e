// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

namespace test {

// A dbus-daemon of the test's own, listening in the profile's folder, on which any
// connection may own any name: it plays the system and the session bus for fakes of
// logind, the portal or the compositor. Stopped with the object.
class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus() { stop(); }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    static bool isInstalled();
    // False, with the reason in error(), when the daemon did not come up.
    bool start();
    void stop();
    // The address to connect to (or to put in DBUS_SYSTEM_BUS_ADDRESS/DBUS_SESSION_BUS_ADDRESS).
    QString address() const { return m_address; }
    QString error() const { return m_error; }

private:
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace test
