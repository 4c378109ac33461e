// SPDX-License-Identifier: MIT
#pragma once

// What the tests that link gadgets through the link manager share: the process's gadget
// register fed from a scripted port list, USB gadgets simulated on pty pairs, and the cloud
// service of a test server.
#include "HbHardware/HbGadgetInfo.h"
#include "core/HbClock.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "platform/HbSerialPortSourceScripted.h"

#include "GadgetSimulator.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

namespace test {

// The ports the process's gadget register sees, once installSerialPorts ran before its
// first use.
inline HbSerialPortSourceScripted &serialPorts()
{
    static HbSerialPortSourceScripted ports;
    return ports;
}

inline void installSerialPorts()
{
    HbSerialPortSource::setFactory([] { return std::make_unique<HbSerialPortSourceScripted>(serialPorts()); });
}

inline HbGadgetInfo::Address addressOf(const QString &text)
{
    return HbGadgetInfo::addressFromString(text).value_or(0);
}

// One simulated USB gadget on a pty pair, plugged into and unplugged from the list.
struct UsbGadget
{
    PtyPair pty;
    GadgetSimulator simulator;
    QString text;

    bool start(const QString &address, QJsonObject scenario = {})
    {
        text = address;
        QJsonObject parameters = scenario.value(QStringLiteral("parameters")).toObject();
        parameters.insert(QStringLiteral("CoreGadgetID"), address);
        scenario.insert(QStringLiteral("parameters"), parameters);
        return pty.start() && simulator.startSerial(scenario, pty.first());
    }
    HbGadgetInfo::Address address() const { return addressOf(text); }
    void plug() const
    {
        serialPorts().plug(pty.second(), QStringLiteral("0001") + QString(text).remove(QLatin1Char(':'))
                                             + QStringLiteral("309EFF01030F00"));
    }
    void unplug() const { serialPorts().unplug(pty.second()); }
    // Commands the gadget received, as "get X" / "set X".
    QStringList steps() const
    {
        QStringList steps;
        for (const QString &line : simulator.plain(QStringLiteral("rx"))) {
            const QJsonObject command = QJsonDocument::fromJson(line.toUtf8()).object();
            steps << (command.value("command").toString() == QLatin1String("get_parameter") ? QStringLiteral("get ")
                                                                                            : QStringLiteral("set "))
                         + command.value("argument").toString();
        }
        return steps;
    }
};

// Signs the client in to the server and allows gadget links (or not).
inline void signIn(const TestServer &server, bool allowHardware)
{
    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_URL, server.url());
    store->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-5e1a"));
    store->setCurrentState(HbCurrentState::REFRESH_TOKEN, QStringLiteral("refresh-88c2"));
    store->setCurrentState(HbCurrentState::DEVICE_ID, QStringLiteral("device-31f0"));
    store->setCurrentState(HbCurrentState::SERVER_API_VERSION, 2);
    store->setSetting(HbSetting::ALLOW_QUILLMAREN_HARDWARE, allowHardware);
}

} // namespace test
