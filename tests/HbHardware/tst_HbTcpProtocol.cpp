// SPDX-License-Identifier: MIT
// The TCP transport over a loopback socket to a server of ours that plays the gadget.
#include "HbHardware/detail/tcp/HbTcpProtocol.h"

#include "common/LogReader.h"
#include "common/TemporaryProfile.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using detail::tcp::HbTcpProtocol;

namespace {

const QString kCategory = QStringLiteral("hardware.detail.tcp.TcpProtocol");

QByteArray eventLine(int height, const QByteArray &ending = "\n")
{
    return QStringLiteral("{\"event\":\"parameter_changed\",\"argument\":\"DeskHeight\",\"value\":%1}")
               .arg(height)
               .toUtf8()
           + ending;
}

} // namespace

class tst_HbTcpProtocol : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linesFromTheGadget_data();
    void linesFromTheGadget();
    void framesToTheGadget();
    void endlessLineClosesLink();
    void unconnectedSocketAtOpen();
    void closeAndThenTheSocketsDisconnection();
    void deletedByItsEndHandler_data();
    void deletedByItsEndHandler();

private:
    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QTcpSocket> m_client;   // the discovery controller's socket
    QTcpSocket *m_gadget = nullptr;          // the server's end
};

void tst_HbTcpProtocol::init()
{
    m_server = std::make_unique<QTcpServer>();
    QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
    m_client = std::make_unique<QTcpSocket>();
    m_client->connectToHost(QHostAddress::LocalHost, m_server->serverPort());
    QVERIFY(m_client->waitForConnected(5000));
    QVERIFY(m_server->waitForNewConnection(5000));
    m_gadget = m_server->nextPendingConnection();
    QVERIFY(m_gadget);
}

void tst_HbTcpProtocol::cleanup()
{
    m_client.reset();
    m_server.reset();
    m_gadget = nullptr;
}

void tst_HbTcpProtocol::linesFromTheGadget_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QList<int>>("heights");

    QTest::newRow("one line") << QList<QByteArray> {eventLine(700)} << QList<int> {700};
    QTest::newRow("two lines in one write") << QList<QByteArray> {eventLine(700) + eventLine(710)} << QList<int> {700, 710};
    QTest::newRow("a line over two writes") << QList<QByteArray> {eventLine(720).left(20), eventLine(720).mid(20)}
                                            << QList<int> {720};
    QTest::newRow("carriage return before the line feed") << QList<QByteArray> {eventLine(730, "\r\n")}
                                                          << QList<int> {730};
    QTest::newRow("no line feed yet") << QList<QByteArray> {eventLine(740, "")} << QList<int> {};
}

void tst_HbTcpProtocol::linesFromTheGadget()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QList<int>, heights);

    HbTcpProtocol link(m_client.get());
    QSignalSpy events(&link, &HbTcpProtocol::eventReceived);
    link.open();
    for (const QByteArray &bytes : writes) {
        m_gadget->write(bytes);
        QVERIFY(m_gadget->waitForBytesWritten(5000));
        QTest::qWait(20);
    }
    QTRY_COMPARE(events.count(), heights.size());
    QTest::qWait(50);
    QCOMPARE(events.count(), heights.size());
    for (int i = 0; i < heights.size(); ++i)
        QCOMPARE(events.at(i).at(0).value<HbGadgetEventPacket>().value.toInt(), heights.at(i));
}

void tst_HbTcpProtocol::framesToTheGadget()
{
    HbTcpProtocol link(m_client.get());
    QSignalSpy connected(&link, &HbTcpProtocol::connected);
    link.open();
    QCOMPARE(connected.count(), 1);
    link.sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), nullptr);
    QByteArray received;
    QTRY_VERIFY((received += m_gadget->readAll()).endsWith('\0'));
    QCOMPARE(received, QByteArray("{\"argument\":\"CoreGadgetID\",\"command\":\"get_parameter\"}\0", 54));
}

void tst_HbTcpProtocol::endlessLineClosesLink()
{
    const test::LogReader log;
    HbTcpProtocol link(m_client.get());
    QSignalSpy disconnected(&link, &HbTcpProtocol::disconnected);
    QSignalSpy events(&link, &HbTcpProtocol::eventReceived);
    link.open();
    m_gadget->write(QByteArray(detail::HbFrameJoiner::kMaxMessageSize + 1000, 'x'));
    QTRY_VERIFY(disconnected.count() >= 1);
    QCOMPARE(events.count(), 0);
    QVERIFY(log.newMessages(kCategory).join('\n').contains(QStringLiteral("closing the link")));
    QTRY_COMPARE(m_gadget->state(), QAbstractSocket::UnconnectedState);
}

void tst_HbTcpProtocol::unconnectedSocketAtOpen()
{
    QTcpSocket unconnected;
    HbTcpProtocol link(&unconnected);
    QSignalSpy connected(&link, &HbTcpProtocol::connected);
    QSignalSpy disconnected(&link, &HbTcpProtocol::disconnected);
    link.open();
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 1);
}

void tst_HbTcpProtocol::closeAndThenTheSocketsDisconnection()
{
    auto link = std::make_unique<HbTcpProtocol>(m_client.get());
    QSignalSpy disconnected(link.get(), &HbTcpProtocol::disconnected);
    link->open();
    link->close();
    QVERIFY(disconnected.count() >= 1);
    QTRY_COMPARE(disconnected.count(), 2);   // the socket's own report follows
    link.reset();
    QVERIFY(m_client);   // the socket is not the transport's to delete
    QCOMPARE(m_client->state(), QAbstractSocket::UnconnectedState);
}

void tst_HbTcpProtocol::deletedByItsEndHandler_data()
{
    QTest::addColumn<bool>("byMessage");   // a message ends the link, else the gadget's side goes
    QTest::newRow("the socket's own end") << false;
    QTest::newRow("a message that ends the link") << true;
}

void tst_HbTcpProtocol::deletedByItsEndHandler()
{
    // Whoever hears of the end may delete the transport there and then (run under
    // AddressSanitizer too): nothing of it is touched afterwards.
    QFETCH(bool, byMessage);
    QPointer<HbTcpProtocol> link = new HbTcpProtocol(m_client.get());
    QSignalSpy disconnected(link.data(), &HbTcpProtocol::disconnected);
    int reportedWithinSignal = -1;
    // The handlers capture this function's locals: they go with it, also when a check fails
    // early and the socket ends later.
    QObject scope;
    connect(link.data(), &HbTcpProtocol::disconnected, &scope, [&link] { delete link.data(); });
    // Connected after the transport's own slot: what it has reported by then, it reported
    // from within the socket's signal.
    connect(m_client.get(), &QTcpSocket::disconnected, &scope,
            [&] { reportedWithinSignal = int(disconnected.count()); });
    link->open();
    if (byMessage) {
        // Two answers that do not match the command in flight end the link.
        link->sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_GADGET_ID, QJsonValue(), nullptr);
        const QByteArray wrong = R"({"response":"get_parameter","argument":"CoreTime","status":0})" "\n";
        m_gadget->write(wrong + wrong);
    } else {
        m_gadget->disconnectFromHost();
    }
    QTRY_VERIFY(link.isNull());
    QCOMPARE(disconnected.count(), 1);
    if (!byMessage)
        QCOMPARE(reportedWithinSignal, 0);
    QVERIFY(m_client);   // the socket is not the transport's to delete
}

QM_TEST_GUILESS_MAIN(tst_HbTcpProtocol)
#include "tst_HbTcpProtocol.moc"
