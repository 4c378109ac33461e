// SPDX-License-Identifier: MIT
#include "network/HbLocalClient.h"

#include <QJsonDocument>
#include <QTcpSocket>

// Wraps one TCP socket and turns its events into the client's own signals, parsing what each read
// delivers as a complete JSON document.
HbLocalClient::HbLocalClient(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, &HbLocalClient::onSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &HbLocalClient::onSocketReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HbLocalClient::onSocketDisconnected);
}

HbLocalClient::~HbLocalClient()
{
    m_socket->disconnectFromHost();
}

void HbLocalClient::onSocketConnected()
{
    emit connected();
}

void HbLocalClient::onSocketReadyRead()
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(m_socket->readAll(), &error);
    // Text that does not parse is dropped without a signal. A top-level array does parse, and goes
    // out as an empty object.
    if (error.error == QJsonParseError::NoError)
        emit read(document.object());
}

void HbLocalClient::onSocketDisconnected()
{
    emit disconnected();
}
