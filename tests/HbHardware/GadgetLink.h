// SPDX-License-Identifier: MIT
#pragma once

// A live, encrypted link to the simulated gadget over TCP, for the module tests: the Core
// initialisation has run, so modules made on the link speak as they would after it.
#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"
#include "HbHardware/detail/tcp/HbTcpProtocol.h"

#include "GadgetSimulator.h"

#include <QJsonArray>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace test {

struct GadgetLink
{
    GadgetSimulator simulator;
    QTcpSocket socket;
    std::unique_ptr<detail::tcp::HbTcpProtocol> link;
    std::unique_ptr<detail::modules::HbGadgetModuleCore_> core;

    // Connects and runs the Core chain; false when either fails.
    bool start(const QJsonObject &scenario)
    {
        if (!simulator.startTcp(scenario))
            return false;
        socket.connectToHost(QHostAddress::LocalHost, simulator.port());
        if (!socket.waitForConnected(5000))
            return false;
        link = std::make_unique<detail::tcp::HbTcpProtocol>(&socket);
        link->open();
        core = std::make_unique<detail::modules::HbGadgetModuleCore_>(
            link.get(), *HbGadgetInfo::addressFromString(QStringLiteral("C0:FF:EE:00:00:01")));
        int outcome = 0;
        core->initialise([&outcome] { outcome = 1; }, [&outcome] { outcome = -1; });
        QTest::qWaitFor([&outcome] { return outcome != 0; }, 5000);
        return outcome == 1;
    }

    // The plain commands the gadget received since the Core chain, in order.
    QStringList receivedAfterCore() const
    {
        QStringList lines = simulator.plain(QStringLiteral("rx"));
        const int model = int(lines.indexOf(QRegularExpression(QStringLiteral(".*CoreManufactureCertificate.*"))));
        return lines.mid(model + 1);
    }

    // The arguments of those commands.
    QStringList argumentsAfterCore() const
    {
        QStringList arguments;
        for (const QString &line : receivedAfterCore())
            arguments << QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("argument")).toString();
        return arguments;
    }
};

inline QJsonObject fault(const QString &command, const QString &argument, const QString &kind,
                         const QJsonObject &extra = QJsonObject())
{
    QJsonObject object = extra;
    object.insert(QStringLiteral("command"), command);
    object.insert(QStringLiteral("argument"), argument);
    object.insert(QStringLiteral("kind"), kind);
    return object;
}

} // namespace test
