// SPDX-License-Identifier: MIT
// The single-instance message: the bytes a later launch sends over the local channel, read
// by the first instance's server and taken as a message code.
#include "FuzzSupport.h"
#include "app/detail/LocalServer.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>

namespace {
detail::LocalServer *server = nullptr;
QString received;
bool arrived = false;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize<QCoreApplication>(argc, argv);
    server = new detail::LocalServer(nullptr, QStringLiteral("fuzz-") + QUuid::createUuid().toString(QUuid::Id128));
    // As the application wires it.
    QObject::connect(server->server(), &QLocalServer::newConnection, server, &detail::LocalServer::onNewConnection);
    server->start();
    QObject::connect(server, &detail::LocalServer::dataReceived, server, [](const QString &text) {
        received = text;
        arrived = true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!server->isListening())
        return 0;
    arrived = false;
    QLocalSocket socket;
    socket.connectToServer(server->server()->fullServerName());
    if (!socket.waitForConnected(1000))
        return 0;
    socket.write(fuzz::bytes(data, size));
    socket.flush();
    QElapsedTimer timer;
    timer.start();
    // The server reads the first batch of bytes; a silent connection is dropped after a second.
    while (!arrived && socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        socket.waitForBytesWritten(1);
    }
    if (arrived) {
        bool ok = false;
        (void)received.toInt(&ok, 10);   // as the application takes the code
    }
    socket.abort();
    QCoreApplication::processEvents();
    return 0;
}
