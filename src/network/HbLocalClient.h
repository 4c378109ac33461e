// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QObject>

class QTcpSocket;

// The other end of the local JSON channel: one socket whose data arrive as one JSON object
// per read. Nothing connects it yet.
class HbLocalClient : public QObject
{
    Q_OBJECT
public:
    explicit HbLocalClient(QObject *parent);
    ~HbLocalClient() override;

signals:
    void connected();
    void disconnected();
    void read(QJsonObject json);

private slots:
    void onSocketConnected();
    void onSocketReadyRead();
    void onSocketDisconnected();

private:
    QTcpSocket *m_socket = nullptr;
};
