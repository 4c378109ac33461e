// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbWebRequest.h"
#include "network/TestServer.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {
// Runs one local test server for the whole test case and checks, through HbWebRequest, what its
// rules answer, what its request log holds and that its certificate files survive another start.
// init() empties the rules and the log before each test, so a test starts from neither. Tests then
// set rules as needed, send requests to addresses built by url() and compare the JSON and status
// that come back, or the recorded request objects.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives the same empty array as an empty one, so a caller must
    // check for content before it compares two results.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The service's stand-in for network tests: what later tests rely on of its rules, its
// request log and its certificates.
class tst_TestServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void limitedRulesGiveWayInOrder();
    void rulesAreReadAtEachRequest();
    void unmatchedRequestIs404();
    void requestsAreRecordedAsSent();
    void certificatesOutliveRestarts();

private:
    std::unique_ptr<test::TestServer> m_server;
};

void tst_TestServer::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    // Done once for the whole run: certificatesOutliveRestarts() starts the server again without
    // repeating it.
    m_server->trustCa();
}

void tst_TestServer::init()
{
    m_server->setRules({});
    m_server->clearRequests();
}

void tst_TestServer::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_TestServer::cleanupTestCase()
{
    m_server.reset();
}

void tst_TestServer::limitedRulesGiveWayInOrder()
{
    QJsonObject once = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/user*"), 401, {{"n", 1}});
    once.insert(QStringLiteral("times"), 1);
    // Both kinds of rule match /user/data. The first answers one request with 401 and is then used
    // up; the second has no "times", so it takes the next two requests and the third rule is not
    // reached.
    m_server->setRules({once, test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/user/data"), 200, {{"n", 2}}),
                        test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/user/data"), 200, {{"n", 3}})});
    HbWebRequest request;
    const QString url = m_server->url(QStringLiteral("user/data"));

    QCOMPARE(request.get(url), (QJsonObject{{"n", 1}}));
    QCOMPARE(request.httpStatus(), 401);
    QCOMPARE(request.get(url), (QJsonObject{{"n", 2}}));
    QCOMPARE(request.get(url), (QJsonObject{{"n", 2}}));
    QCOMPARE(request.httpStatus(), 200);
}

void tst_TestServer::rulesAreReadAtEachRequest()
{
    QJsonObject once = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/a"), 200, {{"n", 1}});
    once.insert(QStringLiteral("times"), 1);
    m_server->setRules({once});
    HbWebRequest request;
    const QString url = m_server->url(QStringLiteral("a"));
    QCOMPARE(request.get(url), (QJsonObject{{"n", 1}}));
    // The only rule is used up by now, so the answer is 404 although method and path still match.
    request.get(url);
    QCOMPARE(request.httpStatus(), 404);

    // New rules count afresh.
    once.insert(QStringLiteral("json"), QJsonObject{{"n", 2}});
    // Same method, path and limit as before, only other JSON. If the server carried the old count
    // over, this request would get 404 instead of n = 2. The server is not restarted in between.
    m_server->setRules({once});
    QCOMPARE(request.get(url), (QJsonObject{{"n", 2}}));
}

void tst_TestServer::unmatchedRequestIs404()
{
    // The GET below fails on the method. The POST has the right method but the target "/a?x=1",
    // which the pattern "/a" does not cover: a query counts in the match.
    m_server->setRules({test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/a"), 200, {{"n", 1}})});
    HbWebRequest request;

    QCOMPARE(request.get(m_server->url(QStringLiteral("a"))), QJsonObject());
    QCOMPARE(request.httpStatus(), 404);
    QCOMPARE(request.post(m_server->url(QStringLiteral("a?x=1")), {}), QJsonObject());
    QCOMPARE(request.httpStatus(), 404);
}

void tst_TestServer::requestsAreRecordedAsSent()
{
    HbWebRequest first;
    first.setHeader("X-Device", "d1");
    // The space in "t 1" is there to show the encoding: the log keeps the target as sent, with %20
    // and the query, not a decoded form.
    first.get(m_server->url(QStringLiteral("v1/sync-url")), {{QStringLiteral("identifier"), QStringLiteral("t 1")}});
    HbWebRequest second;
    second.post(m_server->url(QStringLiteral("user/data")), {{"rows", QJsonArray{1, 2}}});

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).value("method").toString(), QStringLiteral("GET"));
    QCOMPARE(requests.at(0).value("target").toString(), QStringLiteral("/v1/sync-url?identifier=t%201"));
    // The header was set as "X-Device", but the log keys it in lower case, so look-ups must use
    // lower case.
    QCOMPARE(requests.at(0).value("headers").toObject().value("x-device").toString(), QStringLiteral("d1"));
    QCOMPARE(requests.at(0).value("body").toString(), QString());
    QCOMPARE(requests.at(1).value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(requests.at(1).value("target").toString(), QStringLiteral("/user/data"));
    QCOMPARE(requests.at(1).value("body").toString(), QStringLiteral(R"({"rows":[1,2]})"));
    QVERIFY(requests.at(0).value("t").toDouble() > 0);
    // Equal times are accepted, since two quick requests may fall on the same clock reading.
    QVERIFY(requests.at(0).value("t").toDouble() <= requests.at(1).value("t").toDouble());
}

void tst_TestServer::certificatesOutliveRestarts()
{
    const QByteArray ca = fileContent(m_server->caFile());
    const QByteArray leaf = fileContent(m_server->folder() + QStringLiteral("/server.pem"));
    QVERIFY(ca.startsWith("-----BEGIN CERTIFICATE-----"));
    // Without this, a missing file would read as empty both before and after the restart and the
    // comparison below would pass.
    QVERIFY(!leaf.isEmpty());

    QVERIFY(m_server->start());
    QCOMPARE(fileContent(m_server->caFile()), ca);
    QCOMPARE(fileContent(m_server->folder() + QStringLiteral("/server.pem")), leaf);
    QVERIFY(m_server->port() != 0);
    // No status or JSON is given, so this also checks that the defaults of rule() satisfy ping().
    // The address is built after the restart because the port may have changed.
    m_server->setRules({test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/health"))});
    HbWebRequest request;
    QVERIFY(request.ping(m_server->url(QStringLiteral("health"))));
}

QM_TEST_GUILESS_MAIN(tst_TestServer)
#include "tst_TestServer.moc"
