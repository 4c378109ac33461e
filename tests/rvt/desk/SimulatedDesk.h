// SPDX-License-Identifier: MIT
#pragma once

// A desk behind our simulated gadget on local TCP, connected through a gadget manager of
// the test's own: its desk facade is what the link manager hands out once it has taken the
// gadget over.
#include "HbHardware/HbGadgetManager.h"
#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "platform/HbSerialPortSourceScripted.h"
#include "tessaron/HbTessaron.h"

#include "GadgetSimulator.h"
#include "common/ManualClock.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace test {

class SimulatedDesk
{
public:
    // The manager leaves live connection objects behind: close them first.
    ~SimulatedDesk()
    {
        if (!manager)
            return;
        manager->disconnectFromGadget(address());
        manager->stopGadgetDiscovery();
        QTest::qWait(20);   // the connection object goes on the next turn
    }

    static constexpr const char *kAddress = "11:22:33:44:55:66";   // the virtual gadget's

    // Starts the gadget with the parameters over the simulator's defaults and connects it;
    // false when either fails. The clock drives the discovery ticks.
    bool start(ManualClock &clock, const QJsonObject &parameters = QJsonObject(),
               const QJsonArray &events = QJsonArray())
    {
        QFile file(HbEnvironment_::instance()->configurationFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write("AllowVirtualGadget=true\n");
        file.close();
        HbConfiguration_::instance()->load();

        QJsonObject values = parameters;
        values.insert(QStringLiteral("CoreGadgetID"), QLatin1String(kAddress));
        if (!simulator.startTcp({{"parameters", values}, {"events", events}}))
            return false;
        manager = std::make_unique<HbGadgetManager_>(std::make_unique<HbSerialPortSourceScripted>(), simulator.port());
        QSignalSpy discovered(manager.get(), &HbGadgetManager_::gadgetDiscovered);
        QSignalSpy connected(manager.get(), &HbGadgetManager_::gadgetConnected);
        manager->startGadgetDiscovery(false, true);
        for (int tick = 0; tick < 100 && discovered.isEmpty(); ++tick) {
            QTest::qWait(20);
            clock.advance(1000);
        }
        if (discovered.isEmpty())
            return false;
        manager->connectToGadget(address());
        return QTest::qWaitFor([&connected] { return !connected.isEmpty(); }, 5000);
    }

    static HbGadgetInfo::Address address() { return *HbGadgetInfo::addressFromString(QLatin1String(kAddress)); }
    HbGadgetModuleDesk desk() const { return manager->getDeskModule(address()); }

    // The link manager takes the gadget over, or lets it go (an empty facade).
    void link() const { emit HbTessaron_::instance()->deskChanged(desk()); }
    static void unlink() { emit HbTessaron_::instance()->deskChanged(HbGadgetModuleDesk()); }

    // Waits until the gadget has received the message, as plain JSON text.
    bool received(const QString &plain, int msecs = 5000) const
    {
        return simulator.waitFor(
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

    GadgetSimulator simulator;
    std::unique_ptr<HbGadgetManager_> manager;
};

} // namespace test
