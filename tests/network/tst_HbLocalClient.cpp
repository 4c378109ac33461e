// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "network/HbLocalClient.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// The client end of the local JSON channel, connected by the test to a plain TCP server.
class tst_HbLocalClient : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void receivesObjects();
};

void tst_HbLocalClient::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLocalClient::receivesObjects()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    HbLocalClient client(nullptr);
    QSignalSpy connected(&client, &HbLocalClient::connected);
    QSignalSpy read(&client, &HbLocalClient::read);
    QSignalSpy disconnected(&client, &HbLocalClient::disconnected);

    // Nothing in the client connects it: the test does, through its socket.
    auto *socket = client.findChild<QTcpSocket *>();
    QVERIFY(socket);
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(connected.wait(5000));
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *peer = server.nextPendingConnection();

    peer->write(R"({"a":1})");
    QVERIFY(read.wait(5000));
    QCOMPARE(read.at(0).at(0).toJsonObject(), (QJsonObject{{"a", 1}}));

    // Not JSON: nothing.
    peer->write("nope");
    QVERIFY(!read.wait(200));
    peer->write(R"({"b":2})");
    QVERIFY(read.wait(5000));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).at(0).toJsonObject(), (QJsonObject{{"b", 2}}));

    peer->disconnectFromHost();
    QVERIFY(disconnected.wait(5000));
}

QM_TEST_GUILESS_MAIN(tst_HbLocalClient)
#include "tst_HbLocalClient.moc"
