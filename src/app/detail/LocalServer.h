// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

QT_BEGIN_NAMESPACE
class QLocalServer;
class QLocalSocket;
QT_END_NAMESPACE

namespace detail {

// The first instance's end of the single-instance channel: one decimal code per
// connection, from processes of this user only. Connections are read as their bytes
// arrive; a silent one is dropped after a second, a long one at once.
class LocalServer : public QObject
{
    Q_OBJECT
public:
    LocalServer(QObject *parent, const QString &serverName);
    ~LocalServer() override;

    QLocalServer *server() const { return m_server; }
    QString serverName() const { return m_serverName; }
    bool isListening() const;
    // Stores the full server name as the address later launches try first.
    void recordAddress(const QString &name);

signals:
    void dataReceived(const QString &text);

public slots:
    void start();
    void stop();
    void onNewConnection();

private:
    void readMessage(QLocalSocket *socket);

    const QString m_serverName;   // where to listen
    QLocalServer *m_server;       // child of this object
};

} // namespace detail
