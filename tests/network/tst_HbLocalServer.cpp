// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "network/HbLocalServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {
// Checks how HbLocalServer cuts a TCP stream into JSON objects, and what happens to a connection
// that floods it, closes or outlives it. init makes a fresh server on a loopback port,
// connectClient attaches a plain socket, and the test writes NUL-ended packets through that.
// Results are read from the server's signals and from its log, which shows that a read was handled
// even when it gave no object. Both ends share one thread, so expectations wait on the event loop.
const QString kCategory = QStringLiteral("network.LocalServer");

QByteArray packet(const char *json)
{
    // A NUL ends a packet; text without one is held back as unfinished, as splitPacketArrivesWhole
    // shows.
    return QByteArray(json) + '\0';
}
} // namespace

// The receiving end of the local JSON channel, fed by plain sockets of the test.
class tst_HbLocalServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void packetsOfOneRead_data();
    void packetsOfOneRead();
    void splitPacketArrivesWhole();
    void floodDropsConnection();
    void idsAreNeverReused();
    void destructionClosesConnections();

private:
    // Nothing in the client makes the server listen: the test does, through its TCP server.
    std::unique_ptr<QTcpSocket> connectClient();
    std::unique_ptr<HbLocalServer> m_server;
    quint16 m_port = 0;
};

void tst_HbLocalServer::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG_VERBOSE);
}

void tst_HbLocalServer::init()
{
    m_server = std::make_unique<HbLocalServer>(nullptr);
    auto *tcp = m_server->findChild<QTcpServer *>();
    QVERIFY(tcp);
    // No port is given, so the system picks a free one; m_port keeps it for connectClient.
    QVERIFY(tcp->listen(QHostAddress::LocalHost));
    m_port = tcp->serverPort();
}

void tst_HbLocalServer::cleanup()
{
    m_server.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

std::unique_ptr<QTcpSocket> tst_HbLocalServer::connectClient()
{
    auto socket = std::make_unique<QTcpSocket>();
    // The spy exists before the connection does. waitForConnected settles the client's end, and
    // accepted.wait then runs the event loop in which the server takes the connection.
    QSignalSpy accepted(m_server.get(), &HbLocalServer::newConnection);
    socket->connectToHost(QHostAddress::LocalHost, m_port);
    // QVERIFY returns without a value, so failure is passed on as an empty pointer for the caller
    // to check.
    if (!socket->waitForConnected(5000) || !accepted.wait(5000))
        return {};
    return socket;
}

void tst_HbLocalServer::packetsOfOneRead_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QList<QJsonObject>>("objects");
    QTest::addColumn<bool>("failed");

    // pieces counts the parts between NULs, including the one after the last: two ended packets
    // make 3, the last part empty.
    QTest::newRow("two packets") << packet(R"({"a":1})") + packet(R"({"b":2})") << 3
                                 << QList<QJsonObject>{{{"a", 1}}, {{"b", 2}}} << false;
    // Parsing stops at the bad piece: {"c":3} is among the 4 pieces but gives no object.
    QTest::newRow("second not JSON") << packet(R"({"a":1})") + packet("nope") + packet(R"({"c":3})") << 4
                                     << QList<QJsonObject>{{{"a", 1}}} << true;
    QTest::newRow("only NULs") << QByteArray(3, '\0') << 4 << QList<QJsonObject>{} << false;
    // The length is passed because the text contains NULs: 2 + 7 + 2 = 11 bytes, whose 4 NULs make
    // 5 pieces.
    QTest::newRow("empty pieces between") << QByteArray("\0\0{\"a\":1}\0\0", 11) << 5
                                          << QList<QJsonObject>{{{"a", 1}}} << false;
    QTest::newRow("array is an empty object") << packet("[1]") << 2 << QList<QJsonObject>{QJsonObject()} << false;
}

void tst_HbLocalServer::packetsOfOneRead()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pieces);
    QFETCH(QList<QJsonObject>, objects);
    QFETCH(bool, failed);

    const std::unique_ptr<QTcpSocket> client = connectClient();
    QVERIFY(client);
    QSignalSpy read(m_server.get(), &HbLocalServer::read);
    const test::LogReader log;

    client->write(data);
    const QString readLine = QStringLiteral("Read %1 packets").arg(pieces);
    // The log line marks the end of the read. The spy could not: "only NULs" gives no signal to
    // wait for.
    QTRY_VERIFY(log.newMessages(kCategory).contains(readLine));
    QCOMPARE(read.size(), objects.size());
    for (int i = 0; i < objects.size(); ++i)
        QCOMPARE(read.at(i).at(0).toJsonObject(), objects.at(i));
    const QStringList messages = log.newMessages(kCategory);
    QCOMPARE(messages.contains(QStringLiteral("Failed to parse data")), failed);
    QCOMPARE(messages.contains(QStringLiteral("Failed data: nope")), failed);

    // The connection stays usable.
    client->write(packet(R"({"z":0})"));
    QTRY_COMPARE(read.size(), objects.size() + 1);
}

void tst_HbLocalServer::splitPacketArrivesWhole()
{
    const std::unique_ptr<QTcpSocket> client = connectClient();
    QVERIFY(client);
    QSignalSpy read(m_server.get(), &HbLocalServer::read);
    const test::LogReader log;

    client->write(R"({"name":"gad)");
    // The first half must have been read before the rest is sent, or both could arrive in one read
    // and nothing would be split.
    QTRY_VERIFY(log.newMessages(kCategory).contains(QStringLiteral("Read 1 packets")));
    QCOMPARE(read.size(), 0);
    client->write(QByteArray(R"(get"})") + '\0' + R"({"next")");
    QTRY_COMPARE(read.size(), 1);
    QCOMPARE(read.at(0).at(0).toJsonObject(), (QJsonObject{{"name", "gadget"}}));
    client->write(QByteArray(":2}") + '\0');
    QTRY_COMPARE(read.size(), 2);
    QCOMPARE(read.at(1).at(0).toJsonObject(), (QJsonObject{{"next", 2}}));
}

void tst_HbLocalServer::floodDropsConnection()
{
    const std::unique_ptr<QTcpSocket> client = connectClient();
    QVERIFY(client);
    QSignalSpy read(m_server.get(), &HbLocalServer::read);
    const test::LogReader log;

    // Up to the limit a packet is waited for, however many reads it takes.
    const QByteArray text(1024 * 1024 - 12, 'x');
    // Six bytes before the text and two after it make 1048572, four short of the 1048576 limit.
    client->write("{\"t\":\"" + text + "\"}");
    client->write(QByteArray(1, '\0'));
    QTRY_COMPARE(read.size(), 1);
    QCOMPARE(read.at(0).at(0).toJsonObject().value("t").toString().size(), text.size());

    // One byte over the limit, with no NUL to end it.
    client->write(QByteArray(1024 * 1024 + 1, ' '));
    // Both ends live in this thread: the event loop must run for either to act.
    QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(log.contains(QStringLiteral("Packet longer than 1048576 bytes, dropping connection => 1")));
    QTRY_VERIFY(log.newMessages(kCategory).contains(QStringLiteral("Disonnection => 1")));
    QCOMPARE(read.size(), 1);
}

void tst_HbLocalServer::idsAreNeverReused()
{
    const test::LogReader log;
    std::unique_ptr<QTcpSocket> first = connectClient();
    const std::unique_ptr<QTcpSocket> second = connectClient();
    const std::unique_ptr<QTcpSocket> third = connectClient();
    QVERIFY(first && second && third);
    first->disconnectFromHost();
    // The fourth client must come after the server has let go of number 1, or reuse of that number
    // could not show.
    QTRY_VERIFY(log.newMessages(kCategory).contains(QStringLiteral("Disonnection => 1")));
    const std::unique_ptr<QTcpSocket> fourth = connectClient();
    QVERIFY(fourth);

    QStringList connections;
    for (const QString &message : log.newMessages(kCategory)) {
        if (message.startsWith(QLatin1String("New connection")) || message.startsWith(QLatin1String("Disonnection")))
            connections.append(message);
    }
    QCOMPARE(connections, (QStringList{"New connection => 1", "New connection => 2", "New connection => 3",
                                       "Disonnection => 1", "New connection => 4"}));
}

void tst_HbLocalServer::destructionClosesConnections()
{
    const std::unique_ptr<QTcpSocket> client = connectClient();
    QVERIFY(client);
    const test::LogReader log;

    m_server.reset();
    // waitForDisconnected returns false on a socket that is already unconnected, so the state is
    // looked at first.
    QVERIFY(client->state() == QAbstractSocket::UnconnectedState || client->waitForDisconnected(5000));
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Stopped listening.")));
}

QM_TEST_GUILESS_MAIN(tst_HbLocalServer)
#include "tst_HbLocalServer.moc"
