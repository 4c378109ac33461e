// SPDX-License-Identifier: MIT
#pragma once

// A desk behind our simulated USB gadget, linked the way the client links one: the process's
// link manager finds the gadget on the scripted port list, takes it over and hands out its
// desk. The client is signed in at the tests' cloud service with gadget links allowed.
#include "HbHardware/HbGadgetManager.h"
#include "tessaron/HbTessaron.h"

#include "common/Configuration.h"
#include "common/ManualClock.h"
#include "tessaron/TessaronRig.h"

#include <QJsonArray>
#include <QTest>

namespace test {

class SimulatedDesk
{
public:
    static constexpr const char *kAddress = "11:22:33:44:55:66";
    // The serial discovery's poll interval: one poll falls within it.
    static constexpr int kSerialPoll = 2000;

    // Once per process, before the link manager's first use.
    static bool prepare()
    {
        // A configuration left in the build folder by an earlier run may allow the virtual
        // gadget, whose discovery would compete for the link: start from an empty one.
        if (!writeConfiguration(QByteArray()))
            return false;
        installSerialPorts();
        TestServer *server = cloudService();
        if (!server)
            return false;
        signIn(*server, true);
        return true;
    }

    ~SimulatedDesk() { unlink(); }

    // Starts the gadget with these parameters over the simulator's defaults; `moves` sets
    // how fast its desk moves ({"step": mm, "interval": ms}).
    bool start(const QJsonObject &parameters = QJsonObject(), const QJsonArray &events = QJsonArray(),
               const QJsonObject &moves = QJsonObject())
    {
        return gadget.start(QLatin1String(kAddress), {{"parameters", parameters}, {"events", events}, {"desk", moves}});
    }

    // Plugs the gadget in; the next poll finds it, and the link manager takes it over. Moves
    // the clock by exactly kSerialPoll.
    bool link(ManualClock &clock)
    {
        gadget.plug();
        m_plugged = true;
        clock.advance(kSerialPoll);
        return QTest::qWaitFor(
            [this] { return HbTessaron_::instance()->linkedAddress() == gadget.address(); }, 15000);
    }

    // Pulls the cable: the link manager lets the desk go at once. The ended connection holds
    // the port until the next turn, so that a gadget plugged in later finds it free.
    void unlink()
    {
        if (!m_plugged)
            return;
        m_plugged = false;
        gadget.unplug();
        HbGadgetManager_::instance()->disconnectFromGadget(gadget.address());
        QTest::qWait(50);
    }

    // What the link manager hands out.
    static HbGadgetModuleDesk desk() { return HbTessaron_::instance()->getDeskModule(); }

    // Waits until the gadget has received the message, as plain JSON text.
    bool received(const QString &plain, int msecs = 5000) const
    {
        return gadget.simulator.waitFor(
            [&plain](const QList<QJsonObject> &lines) {
                for (const QJsonObject &line : lines) {
                    if (line.value(QStringLiteral("dir")) == QLatin1String("rx")
                        && line.value(QStringLiteral("plain")).toString() == plain) {
                        return true;
                    }
                }
                return false;
            },
            msecs);
    }

    QStringList receivedLines() const { return gadget.simulator.plain(QStringLiteral("rx")); }

    UsbGadget gadget;

private:
    bool m_plugged = false;
};

} // namespace test
