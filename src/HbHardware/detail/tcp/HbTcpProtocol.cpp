// SPDX-License-Identifier: MIT
#include "HbHardware/detail/tcp/HbTcpProtocol.h"

#include "core/HbLogger.h"

#include <QTcpSocket>

namespace {
const QString kCategory = QStringLiteral("hardware.detail.tcp.TcpProtocol");
} // namespace

namespace detail::tcp {

HbTcpProtocol::HbTcpProtocol(QTcpSocket *socket, QObject *parent)
    : HbHardwareProtocol(parent)
    , m_socket(socket)
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpProtocol::HbTcpProtocol (QTcpSocket*)"));
    setTimeout(kTimeout);
    if (!m_socket)
        return;
    connect(m_socket, &QTcpSocket::readyRead, this, &HbTcpProtocol::onSocketReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HbTcpProtocol::onSocketDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HbTcpProtocol::onErrorOccurred);
    connect(m_socket, &QTcpSocket::stateChanged, this, &HbTcpProtocol::onSocketStateChanged);
}

HbTcpProtocol::~HbTcpProtocol()
{
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("HbTcpProtocol::~HbTcpProtocol()"));
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
    // The connection ends untold: whoever deletes the transport knows, and one who deletes it
    // on hearing of its end must not hear of it again from here.
    if (m_socket && !m_ended) {
        m_ended = true;
        m_socket->disconnectFromHost();
    }
}

void HbTcpProtocol::open()
{
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("HbTcpProtocol::open ()"));
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState) {
        emit connected();
        return;
    }
    close();
}

void HbTcpProtocol::close()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpProtocol::close ()"));
    // Only the connection this transport was opened on is its to end: once that has ended,
    // the discovery controller may already use the socket for its next attempt.
    if (m_socket && !m_ended) {
        m_ended = true;
        m_socket->disconnectFromHost();
    }
    m_receiveBuffer.clear();
    emit disconnected();
}

void HbTcpProtocol::send(const QByteArray &frame)
{
    HB_TRACE(kCategory, QStringLiteral("TCP Send: %0").arg(QString::fromUtf8(frame)));
    if (m_socket && !m_ended)
        m_socket->write(frame);
}

void HbTcpProtocol::onSocketReadyRead()
{
    HB_TRACE(kCategory, QStringLiteral("HbTcpProtocol::onSocketReadyRead ()"));
    // Everything is taken at once, so the socket's own buffer never holds an endless line.
    const QPointer<HbTcpProtocol> self(this);
    while (m_socket && !m_ended && m_socket->bytesAvailable() > 0) {
        bool overflow = false;
        const QList<QByteArray> messages = m_receiveBuffer.feed(m_socket->readAll(), &overflow);
        for (const QByteArray &message : messages) {
            processMessage(message);
            // The message ended the link, and whoever heard of that may have deleted us.
            if (!self || !m_socket || m_ended || m_socket->state() != QAbstractSocket::ConnectedState)
                return;
        }
        if (overflow) {
            HB_LOG(HbLogLevel::WARNING, kCategory, HbFrameJoiner::overflowWarning());
            close();
            return;
        }
    }
}

void HbTcpProtocol::onSocketDisconnected()
{
    // The socket goes back to its controller, and the end is told once the socket has
    // finished with it: hearing of it may start the next attempt on the same socket, which
    // must not happen from within the socket's own signal.
    m_ended = true;
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
    m_socket = nullptr;
    QMetaObject::invokeMethod(this, [this] { emit disconnected(); }, Qt::QueuedConnection);
}

void HbTcpProtocol::onErrorOccurred(QAbstractSocket::SocketError error)
{
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("TCP socket error: %1").arg(int(error)));
}

void HbTcpProtocol::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    HB_LOG(HbLogLevel::DEBUG_VERBOSE, kCategory, QStringLiteral("TCP socket state changed: %1").arg(int(state)));
    if (state == QAbstractSocket::UnconnectedState)
        m_ended = true;
}

} // namespace detail::tcp
