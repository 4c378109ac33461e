// SPDX-License-Identifier: MIT
#include "app/detail/LocalServer.h"
#include "app/detail/StoredState.h"
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Tests the listening side of the local channel with real sockets but a manual clock, so retry
// delays and the silence limit are checked to the millisecond. init() gives each test its own
// folder, clock and parent object; startServer() and connectClient() meet at the path "server" in
// that folder. Both ends live in this thread: a client can connect while the event loop stands
// still, but the server accepts and reads once it runs, so the tests wait on signal spies or poll.
const QString kCategory = QStringLiteral("core.Application");
} // namespace

// The running instance's end of the channel: listening with its retries, and reading each
// connection without ever waiting for it.
class tst_LocalServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failedListenRetriesThenGivesUp();
    void listenOnTheLastRetryCounts();
    void codeIsDelivered();
    void idleConnectionsDelayNothing();
    void silentConnectionIsDropped();
    void longMessageIsDropped();

private:
    // A listening server in a folder of this test.
    std::unique_ptr<detail::LocalServer> startServer();
    std::unique_ptr<QLocalSocket> connectClient();
    // Named after the running test, so that socket files of different tests do not collide. init()
    // sets the path without creating the folder; startServer() does that.
    QString m_folder;
    std::unique_ptr<test::ManualClock> m_clock;
    // Parent for servers made on a test's stack and context for the delayed callback, which is
    // cancelled with it.
    std::unique_ptr<QObject> m_parent;
};

void tst_LocalServer::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_LocalServer::init()
{
    m_folder = test::TemporaryProfile::current()->filePath(QStringLiteral("channel/%1").arg(QTest::currentTestFunction()));
    m_clock = std::make_unique<test::ManualClock>();
    m_parent = std::make_unique<QObject>();
}

void tst_LocalServer::cleanup()
{
    // Destroyed before the clock, in reverse order of init(), so that nothing tied to this parent
    // is left when the clock goes.
    m_parent.reset();
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

std::unique_ptr<detail::LocalServer> tst_LocalServer::startServer()
{
    QDir().mkpath(m_folder);
    // No parent is given because the returned unique_ptr owns the server; a parent would be a
    // second owner.
    auto server = std::make_unique<detail::LocalServer>(nullptr, m_folder + QStringLiteral("/server"));
    // The tests make this connection themselves, before start(), so that no client is accepted
    // unheard.
    connect(server->server(), &QLocalServer::newConnection, server.get(), &detail::LocalServer::onNewConnection);
    server->start();
    return server;
}

// Returns null when no connection is made within 5 seconds, so callers check the pointer first.
// Success means that the system has queued the connection, not that the server has accepted it.
std::unique_ptr<QLocalSocket> tst_LocalServer::connectClient()
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(m_folder + QStringLiteral("/server"));
    if (!client->waitForConnected(5000))
        return nullptr;
    return client;
}

// Five retries 100 ms apart after the first attempt, then the error of the first attempt.
void tst_LocalServer::failedListenRetriesThenGivesUp()
{
    const QString name = m_folder + QStringLiteral("/missing/server");   // no such folder
    const QDateTime started = m_clock->now();
    const test::LogReader log;
    detail::LocalServer server(m_parent.get(), name);
    server.start();

    QVERIFY(!server.isListening());
    // The first attempt is at 0 ms and the retries at 100, 200, 300, 400 and 500 ms. The manual
    // clock advances during start() itself, so the difference is exactly 500.
    QCOMPARE(started.msecsTo(m_clock->now()), qint64(500));
    const QStringList messages = log.newMessages(kCategory);
    // One error line for six attempts: the retries must not log their own.
    QCOMPARE(messages.filter(QStringLiteral("Local Server ERROR while trying to listen: ")).size(), 1);
    QVERIFY(messages.contains(QStringLiteral("... Calling listen (%1)...").arg(name)));
    QCOMPARE(messages.filter(QStringLiteral("Attempt to remove old server file ")).size(), 1);
    QVERIFY(messages.filter(QStringLiteral("Application server listening")).isEmpty());
    // An address that nobody listens on must not be stored, since other processes would try to
    // connect to it.
    QVERIFY(detail::storedLocalServerAddress() != name);
}

// The folder appears at 450 ms, after the fourth retry at 400 ms and before the fifth at 500 ms,
// so the last attempt alone can succeed. The callback has to run while start() is waiting. A late
// success must count like an early one: it is logged and the address is stored.
void tst_LocalServer::listenOnTheLastRetryCounts()
{
    const QString name = m_folder + QStringLiteral("/late/server");
    // The folder appears just before the fifth retry.
    HbSignal::singleShot(450, m_parent.get(), [this] { QDir().mkpath(m_folder + QStringLiteral("/late")); });
    const QDateTime started = m_clock->now();
    const test::LogReader log;
    detail::LocalServer server(m_parent.get(), name);
    server.start();

    QVERIFY(server.isListening());
    QCOMPARE(started.msecsTo(m_clock->now()), qint64(500));
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("... Application server listening at %1").arg(name)));
    QCOMPARE(detail::storedLocalServerAddress(), name);
}

void tst_LocalServer::codeIsDelivered()
{
    const auto server = startServer();
    QVERIFY(server->isListening());
    QSignalSpy received(server.get(), &detail::LocalServer::dataReceived);
    const auto client = connectClient();
    QVERIFY(client);
    client->write("58");
    // The client's write is sent and the server reads it while this wait runs the event loop. The
    // payload arrives as text; turning it into a number is left to the receiver of the signal.
    QVERIFY(received.wait(5000));
    QCOMPARE(received.constFirst().constFirst().toString(), QStringLiteral("58"));
    // One message per connection: the server is done with it.
    QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
}

// Connections that send nothing hold up neither the event loop nor the next message.
void tst_LocalServer::idleConnectionsDelayNothing()
{
    const auto server = startServer();
    QSignalSpy accepted(server->server(), &QLocalServer::newConnection);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(connectClient());
        QVERIFY(idle.back());
    }
    // The 20 idle connections must be accepted before the code is sent, or they would still be
    // queued and could not show whether they hold up the server.
    QTRY_COMPARE(accepted.count(), 20);

    QSignalSpy received(server.get(), &detail::LocalServer::dataReceived);
    const auto client = connectClient();
    QVERIFY(client);
    client->write("8");
    QVERIFY(received.wait(5000));
    QCOMPARE(received.constFirst().constFirst().toString(), QStringLiteral("8"));
    for (const auto &socket : idle)
        QCOMPARE(socket->state(), QLocalSocket::ConnectedState);   // no time has passed
}

void tst_LocalServer::silentConnectionIsDropped()
{
    const auto server = startServer();
    QSignalSpy accepted(server->server(), &QLocalServer::newConnection);
    QSignalSpy received(server.get(), &detail::LocalServer::dataReceived);
    const auto silent = connectClient();
    QVERIFY(silent);
    // The silence limit can start once the server has accepted the connection, so the clock must
    // not move before that.
    QTRY_COMPARE(accepted.count(), 1);
    const test::LogReader log;

    // At 999 ms the connection must still stand, and one more millisecond reaches the limit of
    // 1000.
    m_clock->advance(999);
    // Gives a drop that comes too early the chance to happen; without it the next check would pass
    // whatever the server intended.
    QCoreApplication::processEvents();
    QCOMPARE(silent->state(), QLocalSocket::ConnectedState);
    m_clock->advance(1);
    QTRY_COMPARE(silent->state(), QLocalSocket::UnconnectedState);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Dropped a connection that sent nothing.")));
    QCOMPARE(received.count(), 0);
}

// A code is a few bytes: a connection that sends more is dropped, and no more than a code's
// worth of it is ever held.
void tst_LocalServer::longMessageIsDropped()
{
    const auto server = startServer();
    QSignalSpy received(server.get(), &detail::LocalServer::dataReceived);
    const auto client = connectClient();
    QVERIFY(client);
    const test::LogReader log;
    // 4 MiB, or 4194304 bytes, against a limit of 32. The digits would be a valid start of a code,
    // so it is the length that gets the connection dropped, and no part of it may be delivered as
    // a message.
    client->write(QByteArray(4 * 1024 * 1024, '7'));
    QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
    QCOMPARE(received.count(), 0);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Dropped a connection that sent more than 32 bytes.")));
}

QM_TEST_GUILESS_MAIN(tst_LocalServer)
#include "tst_LocalServer.moc"
