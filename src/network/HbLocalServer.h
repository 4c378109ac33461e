// SPDX-License-Identifier: MIT
#pragma once

#include "network/detail/PacketReader.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>

class QTcpServer;
class QTcpSocket;

// Receiving end of a local TCP channel for JSON objects sent as NUL-terminated packets;
// each connection is numbered. Nothing makes it listen yet.
class HbLocalServer : public QObject
{
    Q_OBJECT
public:
    explicit HbLocalServer(QObject *parent);
    ~HbLocalServer() override;

signals:
    void read(QJsonObject json);
    void newConnection();

private slots:
    void onServerNewConnection();
    void onSocketReadyRead();
    void onSocketDisconnected();

private:
    struct Connection
    {
        QTcpSocket *socket = nullptr;
        detail::PacketReader reader;   // packets split over reads
    };

    QTcpServer *m_server = nullptr;
    QMap<int, Connection> m_connections;   // by id
    int m_lastId = 0;                      // ids are never reused
};
