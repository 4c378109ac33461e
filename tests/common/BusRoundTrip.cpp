// SPDX-License-Identifier: MIT
#include "common/BusRoundTrip.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

namespace test {

bool roundTrip(const QDBusConnection &connection)
{
    QDBusConnection bus = connection;
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool drainBuses(const QDBusConnection &fakes)
{
    const bool answered =
        roundTrip(fakes) && roundTrip(QDBusConnection::systemBus()) && roundTrip(QDBusConnection::sessionBus());
    QCoreApplication::sendPostedEvents();
    return answered;
}

} // namespace test
