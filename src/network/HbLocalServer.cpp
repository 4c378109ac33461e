// SPDX-License-Identifier: MIT
#include "network/HbLocalServer.h"

#include "core/HbLogger.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace {
// Accepts TCP connections and turns their bytes into JSON objects for whoever listens to the read
// signal. Each socket carries a number as a dynamic property, and m_connections maps that number
// to the socket and its own PacketReader, so input from different clients does not mix. The socket
// slots find their connection through sender() and that number, and the entry lives until the
// socket disconnects or the server is destroyed.
const QString kCategory = QStringLiteral("network.LocalServer");
const char kIdProperty[] = "Id";
} // namespace

HbLocalServer::HbLocalServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HbLocalServer::onServerNewConnection);
}

HbLocalServer::~HbLocalServer()
{
    // Taken out first: a socket may report its disconnection while it is asked to.
    const QMap<int, Connection> connections = std::exchange(m_connections, {});
    for (const Connection &connection : connections) {
        QTcpSocket *socket = connection.socket;
        // Without this, closing the socket could call onSocketDisconnected on a server that is
        // being destroyed.
        disconnect(socket, nullptr, this, nullptr);
        socket->disconnectFromHost();
        // A socket that closed at once is not waited for. The others get up to 100 ms each, one
        // after another, so ten slow ones can hold the destructor for a second.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(100);
    }
    if (m_server->isListening()) {
        m_server->close();
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Stopped listening."));
    }
}

void HbLocalServer::onServerNewConnection()
{
    QTcpSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    const int id = ++m_lastId;
    socket->setProperty(kIdProperty, id);
    // The entry has to exist before the slots are connected, because onSocketReadyRead discards
    // the bytes of an unknown number.
    m_connections.insert(id, Connection{socket, {}});
    connect(socket, &QTcpSocket::readyRead, this, &HbLocalServer::onSocketReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &HbLocalServer::onSocketDisconnected);
    emit newConnection();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("New connection => %1").arg(id));
}

void HbLocalServer::onSocketReadyRead()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    const int id = socket->property(kIdProperty).toInt();
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
        socket->readAll();
        return;
    }

    // The iterator is not used after this call, so a read handler that changes m_connections
    // cannot upset the loop below.
    const detail::PacketReader::Read input = found->reader.feed(socket->readAll());
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Read %1 packets").arg(input.pieces));
    for (const QByteArray &packet : input.packets) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(packet, &error);
        if (error.error != QJsonParseError::NoError) {
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Failed to parse data"));
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Error: %1").arg(error.errorString()));
            HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Failed data: %1").arg(QString::fromUtf8(packet)));
            // One unparsable packet also drops the packets after it from this read, but does not
            // itself close the connection.
            break;
        }
        HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("Reading data => %1").arg(QString::fromUtf8(packet)));
        emit read(document.object());
    }
    // Checked after the loop, so packets completed before the overlong one are still handed out.
    if (input.flooded) {
        HB_LOG(HbLogLevel::WARNING, kCategory,
               QStringLiteral("Packet longer than %1 bytes, dropping connection => %2")
                   .arg(detail::PacketReader::kLimit)
                   .arg(id));
        socket->abort();
    }
}

void HbLocalServer::onSocketDisconnected()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    const int id = socket->property(kIdProperty).toInt();
    m_connections.remove(id);
    // The socket is still emitting the signal that led here, so it is deleted later from the event
    // loop.
    socket->deleteLater();
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Disonnection => %1").arg(id));
}
