// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/detail/HbFrameJoiner.h"
#include "HbHardware/detail/HbHardwareProtocol.h"

#include <QAbstractSocket>
#include <QPointer>

class QTcpSocket;

namespace detail::tcp {

// The virtual gadget over the socket its discovery connected: zero-terminated frames out,
// one message per line in. The socket stays the discovery controller's.
class HbTcpProtocol : public HbHardwareProtocol
{
    Q_OBJECT
public:
    static constexpr int kTimeout = 1000;

    HbTcpProtocol(QTcpSocket *socket, QObject *parent = nullptr);
    ~HbTcpProtocol() override;

    void open() override;
    void close() override;
    void send(const QByteArray &frame) override;

public slots:
    void onSocketReadyRead();
    void onSocketDisconnected();
    void onErrorOccurred(QAbstractSocket::SocketError error);
    void onSocketStateChanged(QAbstractSocket::SocketState state);

private:
    QPointer<QTcpSocket> m_socket;   // not owned; let go once its connection has ended
    bool m_ended = false;            // the connection was closed or lost: the socket is no longer ours to close
    HbFrameJoiner m_receiveBuffer {'\n'};
};

} // namespace detail::tcp
