// SPDX-License-Identifier: MIT
#include "app/detail/LocalServer.h"
#include "app/detail/StoredState.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "platform/HbPeerCredentials.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace detail {

namespace {
// Listens on a local socket and turns each accepted connection into at most one dataReceived
// signal. start() retries a failed listen and, once it succeeds, stores the full address.
// onNewConnection() takes a pending socket, checks the peer's user id and arms a timeout; bytes or
// timeout, whichever comes first, drops the socket. readMessage() emits the text without checking
// that it is a number, which is left to the receiver.
const QString kCategory = QStringLiteral("core.Application");
constexpr int kListenRetries = 5;
constexpr int kListenPauseMsecs = 100;
constexpr int kReadTimeoutMsecs = 1000;
// A code is a few digits; more than this from one connection is not a message of ours.
constexpr qint64 kMaxMessageBytes = 32;

// Closes the socket at once and discards unread data, so anything needed must be read before.
// Deletion is deferred because callers run inside handlers of this socket or of its child timer.
void drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}
} // namespace

LocalServer::LocalServer(QObject *parent, const QString &serverName)
    : QObject(parent)
    , m_serverName(serverName)
    , m_server(new QLocalServer(this))
{
    // Owner-only socket, on top of the private folder it lives in.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
}

LocalServer::~LocalServer()
{
    // m_server is a child and still exists here; QObject's destructor deletes it afterwards.
    stop();
}

bool LocalServer::isListening() const
{
    return m_server && m_server->isListening();
}

void LocalServer::start()
{
    HB_TRACE(kCategory, QStringLiteral("LocalServer::start ()"));
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Starting Local Server..."));
    if (m_server->isListening()) {
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("... Local server already listening at: %1").arg(m_server->fullServerName()));
        return;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("... Calling listen (%1)...").arg(m_serverName));
    bool listening = m_server->listen(m_serverName);
    // Kept now because a further listen() can replace the error text, and the log should name the
    // original cause.
    const QString firstError = m_server->errorString();
    // One attempt plus up to five retries, each after a 100 ms pause, gives about half a second
    // before giving up.
    for (int retry = 0; !listening && retry < kListenRetries; ++retry) {
        HbSignal::wait(kListenPauseMsecs);   // follows the test clock
        listening = m_server->listen(m_serverName);
    }
    if (!listening) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Local Server ERROR while trying to listen: %1").arg(firstError));
        const bool removed = QLocalServer::removeServer(m_serverName);
        HB_LOG(HbLogLevel::DEBUG, kCategory,
               QStringLiteral("Attempt to remove old server file %1")
                   .arg(removed ? QStringLiteral("SUCCEEDED") : QStringLiteral("FAILED")));
        return;
    }
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("... Application server listening at %1").arg(m_server->fullServerName()));
    // Reached only while listening, so a failed start leaves the stored address as it was.
    recordAddress(m_server->fullServerName());
}

void LocalServer::stop()
{
    HB_TRACE(kCategory, QStringLiteral("LocalServer::stop ()"));
    if (m_server)
        m_server->close();
}

void LocalServer::recordAddress(const QString &name)
{
    HB_TRACE(kCategory, QStringLiteral("LocalServer::recordAddress (%1)").arg(name));
    storeLocalServerAddress(name);
}

void LocalServer::onNewConnection()
{
    HB_TRACE(kCategory, QStringLiteral("LocalServer::onNewConnection ()"));
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket) {
        HbLogger_::instance()->log(HbLogLevel::ERROR, kCategory,
                                   QStringLiteral("Application server failed on a new connection."));
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Only this user's launches may command the running client.
    const std::optional<uint> peer = HbPeerCredentials::peerUserId(socket->socketDescriptor());
    // An unreadable peer id counts as foreign: the empty optional is tested first, so it is
    // refused and not dereferenced.
    if (!peer || *peer != HbPeerCredentials::currentUserId()) {
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("Refused a connection from another user (uid %1).")
                                       .arg(peer ? QString::number(*peer) : QStringLiteral("unknown")));
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Read as it arrives, never waiting on the GUI thread: a connection that stays silent
    // is dropped after the read timeout, and one that sends more than a code is dropped
    // without keeping more than that in memory.
    socket->setReadBufferSize(kMaxMessageBytes + 1);
    // The timer is a child of the socket, so dropping the socket after a read also ends the
    // timeout.
    auto *timeout = new HbSignal(socket);
    timeout->setInterval(kReadTimeoutMsecs);
    timeout->callOnTimeout(socket, [socket] {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Dropped a connection that sent nothing."));
        drop(socket);
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    timeout->start();
    // Bytes that came in before the connect above may raise no further readyRead, so they are read
    // here.
    if (socket->bytesAvailable() > 0)
        readMessage(socket);
}

void LocalServer::readMessage(QLocalSocket *socket)
{
    // One message per connection: its first batch of bytes.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // The one extra byte tells a full message from an overlong one: 32 bytes pass, while a longer
    // batch yields 33 and is refused below. This must come before drop(), which discards the
    // buffer.
    const QByteArray bytes = socket->read(kMaxMessageBytes + 1);
    drop(socket);
    if (bytes.size() > kMaxMessageBytes) {
        HbLogger_::instance()->log(HbLogLevel::WARNING, kCategory,
                                   QStringLiteral("Dropped a connection that sent more than %1 bytes.")
                                       .arg(kMaxMessageBytes));
        return;
    }
    emit dataReceived(QString::fromUtf8(bytes));
}

} // namespace detail
