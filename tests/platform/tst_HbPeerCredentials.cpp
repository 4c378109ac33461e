// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "platform/HbPeerCredentials.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {
// Checks that owner ids read from paths and from both ends of a local socket match the user
// running the test, and that bad input gives no id at all. Files and sockets are made under the
// current temporary profile through path(), so nothing outside it is touched. The last test hands
// a socket to the user id below, which takes root, and is skipped for anyone else.
constexpr uint kOtherUser = 65534;
}

class tst_HbPeerCredentials : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void currentUserOwnsWhatItCreates();
    void pathOwnerOfMissingPath();
    void peerOfLocalSocketBothWays();
    void peerOfInvalidDescriptor();
    void socketOfCurrentUser();
    void socketOfAnotherUser();

private:
    QString path(const QString &name) const { return test::TemporaryProfile::current()->filePath(name); }
};

// Qt Test runs this after each test function, a failed one included, so the profile hears of every
// result.
void tst_HbPeerCredentials::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbPeerCredentials::currentUserOwnsWhatItCreates()
{
    QFile file(path(QStringLiteral("owned")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // pathOwnerId() returns an optional, so the expected id is wrapped too: an empty result then
    // fails instead of passing for user 0.
    QCOMPARE(HbPeerCredentials::pathOwnerId(file.fileName()), std::optional<uint>(HbPeerCredentials::currentUserId()));
    // Qt's own owner lookup serves as a second source, independent of pathOwnerId().
    QCOMPARE(uint(QFileInfo(file.fileName()).ownerId()), HbPeerCredentials::currentUserId());
}

void tst_HbPeerCredentials::pathOwnerOfMissingPath()
{
    QVERIFY(!HbPeerCredentials::pathOwnerId(path(QStringLiteral("missing"))));
    QVERIFY(!HbPeerCredentials::pathOwnerId(QString()));
}

void tst_HbPeerCredentials::peerOfLocalSocketBothWays()
{
    QLocalServer server;
    QVERIFY(server.listen(path(QStringLiteral("peer.sock"))));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    QVERIFY(client.waitForConnected(5000));
    // No event loop runs here, so this wait is what takes in the connection; without it
    // nextPendingConnection() would return null. The accepted socket is a child of the server and
    // is deleted with it.
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket *accepted = server.nextPendingConnection();
    QVERIFY(accepted);

    // Client and server live in one process, so each end must report the same user for the other.
    QCOMPARE(HbPeerCredentials::peerUserId(client.socketDescriptor()), std::optional<uint>(HbPeerCredentials::currentUserId()));
    QCOMPARE(HbPeerCredentials::peerUserId(accepted->socketDescriptor()),
             std::optional<uint>(HbPeerCredentials::currentUserId()));
    QVERIFY(HbPeerCredentials::isPeerCurrentUser(accepted->socketDescriptor()));
}

void tst_HbPeerCredentials::peerOfInvalidDescriptor()
{
    QVERIFY(!HbPeerCredentials::peerUserId(-1));
    QVERIFY(!HbPeerCredentials::isPeerCurrentUser(-1));
    // Unlike -1, this is a valid open descriptor, but not a socket. The file stays open so that
    // handle() remains usable.
    QFile file(path(QStringLiteral("not-a-socket")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!HbPeerCredentials::peerUserId(file.handle()));
}

void tst_HbPeerCredentials::socketOfCurrentUser()
{
    QLocalServer server;
    const QString socket = path(QStringLiteral("mine.sock"));
    QVERIFY(server.listen(socket));
    QVERIFY(HbPeerCredentials::isSocketOfCurrentUser(socket));

    // A link to our socket, a plain file and a missing path are not sockets of ours.
    const QString link = path(QStringLiteral("link.sock"));
    // The link leads to a socket that was just accepted, so a check that followed links would
    // wrongly say yes.
    QVERIFY(QFile::link(socket, link));
    QVERIFY(!HbPeerCredentials::isSocketOfCurrentUser(link));
    // The current user owns this file, which shows that ownership alone is not enough: the path
    // must also be a socket.
    QFile file(path(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!HbPeerCredentials::isSocketOfCurrentUser(file.fileName()));
    QVERIFY(!HbPeerCredentials::isSocketOfCurrentUser(path(QStringLiteral("missing.sock"))));
}

void tst_HbPeerCredentials::socketOfAnotherUser()
{
    if (HbPeerCredentials::currentUserId() != 0)
        QSKIP("Handing a socket to another user needs root.");
    QLocalServer server;
    const QString socket = path(QStringLiteral("theirs.sock"));
    QVERIFY(server.listen(socket));
    QVERIFY(QFile::exists(socket));
    // The one argument fills both places, giving "65534:65534". execute() returns a negative
    // number when the program cannot start, so 0 also proves that chown was found.
    QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("%1:%1").arg(kOtherUser), socket}), 0);
    // Confirms the new owner first, so the refusal below cannot come from a missing socket or a
    // chown without effect.
    QCOMPARE(HbPeerCredentials::pathOwnerId(socket), std::optional<uint>(kOtherUser));
    QVERIFY(!HbPeerCredentials::isSocketOfCurrentUser(socket));
}

QM_TEST_GUILESS_MAIN(tst_HbPeerCredentials)
#include "tst_HbPeerCredentials.moc"
