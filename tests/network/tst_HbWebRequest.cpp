// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ProcessMaps.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbTls.h"
#include "network/HbWebRequest.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
const QString kCategory = QStringLiteral("network.Request");
constexpr qint64 kMiB = 1024 * 1024;

QJsonObject hangRule(const QString &path)
{
    QJsonObject rule = test::TestServer::rule(QStringLiteral("*"), path);
    rule.insert(QStringLiteral("hang"), true);
    return rule;
}

bool hasError(const QStringList &lines, const QString &text)
{
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("[ERROR] [%1] ").arg(kCategory)) && line.contains(text))
            return true;
    }
    return false;
}
} // namespace

// JSON exchanges against our HTTPS test server, which trusts nothing but what the client
// sends it and answers as its rules say.
class tst_HbWebRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void queryPairsReachServerButNotLog();
    void headers_data();
    void headers();
    void errorStatusReturnsBody_data();
    void errorStatusReturnsBody();
    void answerThatIsNoObjectSucceedsEmpty_data();
    void answerThatIsNoObjectSucceedsEmpty();
    void hangTimesOutAfterRequestTimeout();
    void cancelEndsWait();
    void ping_data();
    void ping();
    void posAsyncReturnsFirst();
    void posAsyncEndsAtRequestTimeout();
    void tlsFailures_data();
    void tlsFailures();
    void trustsCaOfSslCertFile();
    void sslCertFileAddsOnlyNewCertificates();
    void tokenGoesOnlyOverHttps_data();
    void tokenGoesOnlyOverHttps();
    void tokenNeverLogged();
    void redirects_data();
    void redirects();
    void redirectTargetsLoggable_data();
    void redirectTargetsLoggable();
    void answerBounded_data();
    void answerBounded();
    void unreadAnswerBounded_data();
    void unreadAnswerBounded();

private:
    QString folder(const QString &name) const { return test::TemporaryProfile::current()->filePath(name); }
    std::unique_ptr<test::TestServer> m_server;
};

void tst_HbWebRequest::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_server = std::make_unique<test::TestServer>(folder(QStringLiteral("server")), test::TestServer::Kind::Trusted,
                                                  folder(QStringLiteral("ca")));
    QVERIFY(m_server->start());
    m_server->trustCa();
}

void tst_HbWebRequest::init()
{
    HbDataStore_::instance()->setSetting(HbSetting::REQUEST_TIMEOUT, 10);
    m_server->setRules({});
    m_server->clearRequests();
}

void tst_HbWebRequest::cleanup()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbWebRequest::cleanupTestCase()
{
    m_server.reset();
}

void tst_HbWebRequest::queryPairsReachServerButNotLog()
{
    m_server->setRules({test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/items*"), 200, {{"n", 1}})});
    const test::LogReader log;
    HbWebRequest request;
    const QString url = m_server->url(QStringLiteral("items"));

    const QJsonObject result = request.get(url, {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});

    QCOMPARE(result, (QJsonObject{{"n", 1}}));
    QVERIFY(request.succeeded());
    QCOMPARE(request.httpStatus(), 200);
    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().value("target").toString(), QStringLiteral("/items?a=1&b=2"));
    const QStringList messages = log.newMessages(kCategory);
    QVERIFY2(messages.contains(QStringLiteral("[GET] => %1").arg(url)), qPrintable(messages.join('\n')));
    for (const QString &line : log.newLines())
        QVERIFY2(!line.contains(QLatin1String("a=1")) && !line.contains(QLatin1String("b=2")), qPrintable(line));
}

void tst_HbWebRequest::headers_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("authorization");   // empty: none sent

    QTest::newRow("get without token") << false << QString() << QString();
    QTest::newRow("get with token") << false << QStringLiteral("x") << QStringLiteral("Bearer x");
    QTest::newRow("post without token") << true << QString() << QString();
    QTest::newRow("post with token") << true << QStringLiteral("x") << QStringLiteral("Bearer x");
}

void tst_HbWebRequest::headers()
{
    QFETCH(bool, post);
    QFETCH(QString, token);
    QFETCH(QString, authorization);

    m_server->setRules({test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/h"), 200, {{"ok", true}})});
    HbWebRequest request;
    request.setBearerToken(token);
    const QString url = m_server->url(QStringLiteral("h"));
    const QJsonObject result = post ? request.post(url, {{"k", "v"}, {"n", 2}}) : request.get(url);
    QCOMPARE(result, (QJsonObject{{"ok", true}}));

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.size(), 1);
    const QJsonObject sent = requests.first();
    const QJsonObject headers = sent.value("headers").toObject();
    QCOMPARE(sent.value("method").toString(), post ? QStringLiteral("POST") : QStringLiteral("GET"));
    QCOMPARE(headers.value("content-type").toString(), QStringLiteral("application/json"));
    QCOMPARE(headers.contains("authorization"), !authorization.isEmpty());
    QCOMPARE(headers.value("authorization").toString(), authorization);
    if (post)
        QCOMPARE(sent.value("body").toString(), QStringLiteral(R"({"k":"v","n":2})"));
    else
        QCOMPARE(sent.value("body").toString(), QString());
}

void tst_HbWebRequest::errorStatusReturnsBody_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    QTest::newRow("401") << 401 << int(QNetworkReply::AuthenticationRequiredError);
    QTest::newRow("404") << 404 << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("500") << 500 << int(QNetworkReply::InternalServerError);
}

void tst_HbWebRequest::errorStatusReturnsBody()
{
    QFETCH(int, status);
    QFETCH(int, code);

    const QJsonObject body{{"Severity", 2}, {"Data", QJsonObject{{"Info", "no"}}}};
    m_server->setRules({test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/e"), status, body)});
    const test::LogReader log;
    HbWebRequest request;
    const QString url = m_server->url(QStringLiteral("e"));

    QCOMPARE(request.post(url, {}), body);
    QCOMPARE(request.httpStatus(), status);
    QCOMPARE(request.errorCode(), code);
    QVERIFY(!request.succeeded());
    QVERIFY2(request.errorText().endsWith(QStringLiteral(" => ") + url), qPrintable(request.errorText()));
    QVERIFY(hasError(log.newLines(), request.errorText()));
}

void tst_HbWebRequest::answerThatIsNoObjectSucceedsEmpty_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("text") << QByteArray("<html>not JSON</html>");
    QTest::newRow("array") << QByteArray("[1,2]");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("broken object") << QByteArray("{\"a\":");
    QTest::newRow("not UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}");
}

void tst_HbWebRequest::answerThatIsNoObjectSucceedsEmpty()
{
    QFETCH(QByteArray, body);

    QFile file(m_server->folder() + QStringLiteral("/answer.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body);
    file.close();
    QJsonObject rule = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/t"));
    rule.insert(QStringLiteral("file"), QStringLiteral("answer.txt"));
    m_server->setRules({rule});
    HbWebRequest request;

    QCOMPARE(request.get(m_server->url(QStringLiteral("t"))), QJsonObject());
    QCOMPARE(request.errorCode(), 0);
    QCOMPARE(request.errorText(), QString());
    QCOMPARE(request.httpStatus(), 200);
}

void tst_HbWebRequest::hangTimesOutAfterRequestTimeout()
{
    HbDataStore_::instance()->setSetting(HbSetting::REQUEST_TIMEOUT, 3);
    m_server->setRules({hangRule(QStringLiteral("/slow"))});
    const test::LogReader log;
    test::ManualClock clock;
    HbWebRequest request;
    QCOMPARE(request.timeout(), 3000);
    const QString url = m_server->url(QStringLiteral("slow"));

    // Once the server holds the request, time runs up to the last millisecond, then past it.
    int step = 0;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        if (step == 0 && !m_server->requests().isEmpty()) {
            step = 1;
            clock.advance(2999);
        } else if (step == 1) {
            step = 2;
            clock.advance(1);
        }
    });
    driver.start(20);
    QTimer::singleShot(20000, &request, [&request] { request.cancel(); });   // never hang the test

    QCOMPARE(request.get(url), QJsonObject());
    QCOMPARE(step, 2);
    QCOMPARE(request.errorCode(), 4);
    QCOMPARE(request.httpStatus(), -1);
    QCOMPARE(request.errorText(), QStringLiteral("Connect timeout => %1.").arg(url));
    QVERIFY(hasError(log.newLines(), request.errorText()));
}

void tst_HbWebRequest::cancelEndsWait()
{
    m_server->setRules({hangRule(QStringLiteral("/slow"))});
    HbWebRequest request;
    QTimer driver;
    connect(&driver, &QTimer::timeout, &request, [&] {
        if (!m_server->requests().isEmpty())
            request.cancel();
    });
    driver.start(20);

    QCOMPARE(request.post(m_server->url(QStringLiteral("slow")), {{"a", 1}}), QJsonObject());
    QCOMPARE(request.errorCode(), int(QNetworkReply::OperationCanceledError));
    QCOMPARE(request.httpStatus(), 0);
}

void tst_HbWebRequest::ping_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("usePost");
    QTest::addColumn<bool>("reached");

    QTest::newRow("health answers") << QStringLiteral("health") << false << true;
    QTest::newRow("redirect") << QStringLiteral("moved") << false << false;
    QTest::newRow("not found") << QStringLiteral("missing") << false << false;
    QTest::newRow("empty post") << QStringLiteral("authenticateClient") << true << true;
    QTest::newRow("get where only post answers") << QStringLiteral("authenticateClient") << false << false;
    QTest::newRow("redirected post") << QStringLiteral("movedPost") << true << false;
}

void tst_HbWebRequest::ping()
{
    QFETCH(QString, path);
    QFETCH(bool, usePost);
    QFETCH(bool, reached);

    QJsonObject moved = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/moved"), 302);
    moved.insert(QStringLiteral("headers"), QJsonObject{{"Location", m_server->url(QStringLiteral("health"))}});
    // The post keeps its method on a 307: followed, it would reach an address that answers.
    QJsonObject movedPost = test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/movedPost"), 307);
    movedPost.insert(QStringLiteral("headers"), QJsonObject{{"Location", m_server->url(QStringLiteral("authenticateClient"))}});
    m_server->setRules({test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/health")), moved, movedPost,
                        test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/authenticateClient"))});
    const test::LogReader log;
    HbWebRequest request;
    const QString url = m_server->url(path);

    QCOMPARE(request.ping(url, usePost), reached);
    QCOMPARE(request.errorCode(), 0);
    QCOMPARE(request.errorText(), QString());
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Ping [%1] => %2").arg(reached ? "SUCCESS" : "FAIL", url)));
    // A redirect is not followed.
    QCOMPARE(m_server->requests().size(), 1);
}

void tst_HbWebRequest::posAsyncReturnsFirst()
{
    QJsonObject rule = test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/calc"), 200, {{"done", true}});
    rule.insert(QStringLiteral("delayMs"), 3000);
    m_server->setRules({rule});
    QElapsedTimer elapsed;
    elapsed.start();
    {
        // Discarded at once, as callers do: the request must still go out.
        HbWebRequest request;
        request.posAsync(m_server->url(QStringLiteral("calc")), {{"day", "2025-05-06"}});
        QCOMPARE(request.errorCode(), 0);
    }
    QVERIFY(elapsed.elapsed() < 1000);
    QVERIFY(m_server->waitForRequests(1));
    const QJsonObject sent = m_server->requests().first();
    QCOMPARE(sent.value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(sent.value("body").toString(), QStringLiteral(R"({"day":"2025-05-06"})"));
}

void tst_HbWebRequest::posAsyncEndsAtRequestTimeout()
{
    // An answer that trickles in, a byte at a time, within Qt's transfer time-out each.
    HbDataStore_::instance()->setSetting(HbSetting::REQUEST_TIMEOUT, 2);
    QJsonObject rule = test::TestServer::rule(QStringLiteral("POST"), QStringLiteral("/calc"));
    rule.remove(QStringLiteral("json"));
    rule.insert(QStringLiteral("generate"), 64);
    rule.insert(QStringLiteral("trickle"), QJsonObject{{"bytes", 1}, {"intervalMs", 1500}});
    m_server->setRules({rule});
    const QString serverLog = QDir(m_server->folder()).filePath(QStringLiteral("server.log"));
    QFile::remove(serverLog);
    const auto managers = [] { return QCoreApplication::instance()->findChildren<QNetworkAccessManager *>().size(); };
    QTRY_COMPARE_WITH_TIMEOUT(managers(), 0, 20000);   // an earlier test's post has ended
    test::ManualClock clock;
    {
        HbWebRequest request;
        QCOMPARE(request.timeout(), 2000);
        request.posAsync(m_server->url(QStringLiteral("calc")), {{"day", "2025-05-06"}});
    }
    QVERIFY(m_server->waitForRequests(1, 10000));

    // Up to its last millisecond the post waits for its answer, then it ends as any request.
    clock.advance(1999);
    QTest::qWait(100);
    QCOMPARE(managers(), 1);
    clock.advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(managers(), 0, 5000);
    const auto left = [&serverLog] {
        QFile file(serverLog);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("/calc: the client left after");
    };
    QVERIFY(QTest::qWaitFor(left, 10000));
}

void tst_HbWebRequest::tlsFailures_data()
{
    QTest::addColumn<test::TestServer::Kind>("kind");

    QTest::newRow("untrusted certificate") << test::TestServer::Kind::Untrusted;
    QTest::newRow("wrong host name") << test::TestServer::Kind::WrongHost;
    QTest::newRow("TLS 1.1 only") << test::TestServer::Kind::Tls11;
}

void tst_HbWebRequest::tlsFailures()
{
    QFETCH(test::TestServer::Kind, kind);

    // Signed by the CA the client trusts, except where that is the fault.
    test::TestServer server(folder(QStringLiteral("tls-%1").arg(int(kind))), kind, folder(QStringLiteral("ca")));
    QVERIFY(server.start());
    server.setRules({test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/*"), 200, {{"ok", true}})});
    const test::LogReader log;
    HbWebRequest request;
    request.setBearerToken(QStringLiteral("tls-secret"));
    const QString url = server.url(QStringLiteral("data"));

    QCOMPARE(request.post(url, {{"a", 1}}), QJsonObject());
    QCOMPARE(request.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(request.httpStatus(), 0);
    QVERIFY(hasError(log.newLines(), url));
    QVERIFY(!log.contains(QStringLiteral("tls-secret")));
    QVERIFY(!request.ping(server.url(QStringLiteral("health"))));
    QCOMPARE(server.requests().size(), 0);
    // This system's OpenSSL refuses TLS 1.1 by itself: the floor must be ours as well.
    if (kind == test::TestServer::Kind::Tls11)
        QCOMPARE(HbTls::configuration().protocol(), QSsl::TlsV1_2OrLater);
}

void tst_HbWebRequest::trustsCaOfSslCertFile()
{
    m_server->setRules({test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/health"))});
    const QByteArray trusted = qgetenv("SSL_CERT_FILE");
    HbWebRequest request;

    qunsetenv("SSL_CERT_FILE");
    QVERIFY(!request.ping(m_server->url(QStringLiteral("health"))));
    qputenv("SSL_CERT_FILE", trusted);
    QVERIFY(request.ping(m_server->url(QStringLiteral("health"))));
    QCOMPARE(m_server->requests().size(), 1);
}

// A file listing only certificates the system has (a system bundle) leaves Qt's on-demand
// loading alone instead of holding them all twice; a file with certificates of its own adds
// each of those once.
void tst_HbWebRequest::sslCertFileAddsOnlyNewCertificates()
{
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    if (system.isEmpty())
        QSKIP("no system CA certificates here");
    const QList<QSslCertificate> ours = QSslCertificate::fromPath(m_server->caFile());
    QCOMPARE(ours.size(), 1);
    const QByteArray trusted = qgetenv("SSL_CERT_FILE");
    const auto pem = [](const QList<QSslCertificate> &certificates) {
        QByteArray text;
        for (const QSslCertificate &certificate : certificates)
            text += certificate.toPem();
        return text;
    };
    struct Case
    {
        const char *name;
        QList<QSslCertificate> file;
        qsizetype listed;   // certificates set on the configuration
    };
    const qsizetype onDemand = QSslConfiguration::defaultConfiguration().caCertificates().size();
    const QList<Case> cases = {
        {"system certificates only", system.mid(0, 2), onDemand},
        {"one of our own", ours, system.size() + 1},
        {"ours twice among system ones", ours + system.mid(0, 1) + ours, system.size() + 1},
    };
    for (const Case &c : cases) {
        const QString path = folder(QStringLiteral("trust-%1.pem").arg(QString::fromLatin1(c.name).replace(u' ', u'-')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pem(c.file));
        file.close();
        qputenv("SSL_CERT_FILE", QFile::encodeName(path));
        const QList<QSslCertificate> listed = HbTls::configuration().caCertificates();
        qputenv("SSL_CERT_FILE", trusted);
        QVERIFY2(listed.size() == c.listed, c.name);
        QVERIFY2(listed.contains(ours.first()) == c.file.contains(ours.first()), c.name);
    }
}

void tst_HbWebRequest::tokenGoesOnlyOverHttps_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("refused");

    QTest::newRow("http to another host") << QStringLiteral("http://example.com/api/refresh") << true;
    QTest::newRow("http to a look-alike of localhost") << QStringLiteral("http://localhost.example.com/") << true;
    QTest::newRow("no scheme") << QStringLiteral("health") << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << true;
    // Sent, and then fails: nothing listens there.
    QTest::newRow("http to loopback") << QStringLiteral("http://127.0.0.1:1/") << false;
}

void tst_HbWebRequest::tokenGoesOnlyOverHttps()
{
    QFETCH(QString, url);
    QFETCH(bool, refused);

    const test::LogReader log;
    HbWebRequest request;
    request.setBearerToken(QStringLiteral("refresh-secret"));

    QCOMPARE(request.post(url, {{"a", 1}}), QJsonObject());
    QVERIFY(!request.succeeded());
    QCOMPARE(request.errorText().startsWith(QLatin1String("Credentials are sent only over https")), refused);
    QVERIFY(hasError(log.newLines(), request.errorText()));
    QVERIFY(!request.ping(url));
    request.posAsync(url, {});
    QVERIFY(!log.contains(QStringLiteral("refresh-secret")));
}

void tst_HbWebRequest::tokenNeverLogged()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    m_server->setRules({test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/ok*")),
                        test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/denied*"), 401, {{"Info", "expired"}})});
    const test::LogReader log;
    HbWebRequest request;
    request.setBearerToken(QStringLiteral("access-secret"));

    request.get(m_server->url(QStringLiteral("ok")), {{QStringLiteral("identifier"), QStringLiteral("directory-secret")}});
    QVERIFY(request.succeeded());
    request.get(m_server->url(QStringLiteral("ok?identifier=directory-secret")));
    QVERIFY(request.succeeded());
    request.post(m_server->url(QStringLiteral("denied")), {{"refresh", "refresh-secret"}});
    QCOMPARE(request.httpStatus(), 401);
    // Qt's own text of a 404 names the whole address.
    request.get(m_server->url(QStringLiteral("nowhere")), {{QStringLiteral("identifier"), QStringLiteral("directory-secret")}});
    QCOMPARE(request.httpStatus(), 404);
    QVERIFY2(request.errorText().contains(m_server->url(QStringLiteral("nowhere"))), qPrintable(request.errorText()));
    QVERIFY(!request.errorText().contains(QLatin1String("secret")));
    QVERIFY(request.ping(m_server->url(QStringLiteral("ok?identifier=directory-secret"))));

    const QStringList lines = log.newLines();
    QVERIFY(lines.size() >= 9);
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void tst_HbWebRequest::redirects_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("followed");

    QTest::newRow("same origin, no token") << QStringLiteral("127.0.0.1") << QString() << true;
    QTest::newRow("same origin, token") << QStringLiteral("127.0.0.1") << QStringLiteral("x") << true;
    QTest::newRow("other origin, no token") << QStringLiteral("localhost") << QString() << true;
    QTest::newRow("other origin, token") << QStringLiteral("localhost") << QStringLiteral("x") << false;
}

void tst_HbWebRequest::redirects()
{
    QFETCH(QString, host);
    QFETCH(QString, token);
    QFETCH(bool, followed);

    QJsonObject jump = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/jump"), 302);
    jump.insert(QStringLiteral("headers"),
                QJsonObject{{"Location", QStringLiteral("https://%1:%2/landed").arg(host).arg(m_server->port())}});
    m_server->setRules({jump, test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/landed"), 200, {{"landed", true}})});
    HbWebRequest request;
    request.setBearerToken(token);

    const QJsonObject result = request.get(m_server->url(QStringLiteral("jump")));
    QCOMPARE(request.succeeded(), followed);
    const QJsonObject landed{{"landed", true}};
    QCOMPARE(result, followed ? landed : QJsonObject());
    // Under load Qt 6.4 may send the redirected request twice on its connection: only
    // whether and how the target was reached is asserted.
    QList<QJsonObject> landings;
    for (const QJsonObject &sent : m_server->requests()) {
        if (sent.value("target").toString() == QLatin1String("/landed"))
            landings.append(sent);
    }
    QCOMPARE(landings.size(), followed ? 1 : 0);
    if (followed) {
        const QString authorization = landings.first().value("headers").toObject().value("authorization").toString();
        QCOMPARE(authorization, token.isEmpty() ? QString() : QStringLiteral("Bearer ") + token);
    }
}

void tst_HbWebRequest::redirectTargetsLoggable_data()
{
    QTest::addColumn<QString>("target");   // where /a sends the client; %1, if there, the server's port
    QTest::addColumn<bool>("redirected");  // else the target is asked for directly

    QTest::newRow("query") << QStringLiteral("https://127.0.0.1:%1/b?X-Signature=sig-secret&Expires=1") << true;
    QTest::newRow("user info") << QStringLiteral("https://fw-user:pw-secret@127.0.0.1:%1/b") << true;
    QTest::newRow("fragment") << QStringLiteral("https://127.0.0.1:%1/b#frag-secret") << true;
    QTest::newRow("all three") << QStringLiteral("https://u-secret:p-secret@127.0.0.1:%1/b?sig=q-secret#f-secret") << true;
    QTest::newRow("relative") << QStringLiteral("/b?X-Signature=rel-secret") << true;
    // Qt's texts write "%20" as a space: no pattern can tell where such an address ends.
    const QString spaceBefore = QStringLiteral("https://127.0.0.1:%1/b%20c?X-Signature=sp-secret&Expires=1");
    const QString spaceInside = QStringLiteral("https://127.0.0.1:%1/b?a=%20&X-Signature=sp-secret");
    QTest::newRow("space before the query, redirected") << spaceBefore << true;
    QTest::newRow("space inside the query, redirected") << spaceInside << true;
    QTest::newRow("space before the query, asked for") << spaceBefore << false;
    QTest::newRow("space inside the query, asked for") << spaceInside << false;
    QTest::newRow("space, user info and fragment, redirected")
        << QStringLiteral("https://u-secret:p%20secret@127.0.0.1:%1/b%20c?q=%20x-secret#f%20secret") << true;
}

void tst_HbWebRequest::redirectTargetsLoggable()
{
    QFETCH(QString, target);
    QFETCH(bool, redirected);

    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    QJsonObject jump = test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/a"), 302);
    if (target.contains(QLatin1String("%1")))
        target = target.arg(m_server->port());
    jump.insert(QStringLiteral("headers"), QJsonObject{{"Location", target}});
    m_server->setRules({jump, test::TestServer::rule(QStringLiteral("GET"), QStringLiteral("/b*"), 404, {{"Info", "gone"}})});
    const test::LogReader log;
    HbWebRequest request;

    QCOMPARE(request.get(redirected ? m_server->url(QStringLiteral("a")) : target), (QJsonObject{{"Info", "gone"}}));

    QCOMPARE(request.httpStatus(), 404);
    QVERIFY(m_server->waitForRequests(redirected ? 2 : 1));
    // The target is still named, without what travels in it.
    QVERIFY2(request.errorText().contains(m_server->url(QStringLiteral("b"))), qPrintable(request.errorText()));
    QVERIFY2(!request.errorText().contains(QLatin1String("secret")), qPrintable(request.errorText()));
    QVERIFY(hasError(log.newLines(), request.errorText()));
    for (const QString &line : log.newLines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void tst_HbWebRequest::answerBounded_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("announced");   // the answer names its length
    QTest::addColumn<bool>("tooLarge");

    const qint64 huge = 256 * kMiB;
    QTest::newRow("post, length announced") << true << huge << true << true;
    QTest::newRow("post, length not announced") << true << huge << false << true;
    QTest::newRow("get, length not announced") << false << huge << false << true;
    QTest::newRow("one byte past the bound") << true << HbWebRequest::kMaxAnswerSize + 1 << false << true;
    QTest::newRow("at the bound") << true << HbWebRequest::kMaxAnswerSize << false << false;
}

void tst_HbWebRequest::answerBounded()
{
    QFETCH(bool, post);
    QFETCH(qint64, size);
    QFETCH(bool, announced);
    QFETCH(bool, tooLarge);

    QJsonObject rule = test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/Hello"));
    rule.remove(QStringLiteral("json"));
    rule.insert(QStringLiteral("generate"), double(size));
    rule.insert(QStringLiteral("noLength"), !announced);
    m_server->setRules({rule});
    const QString url = m_server->url(QStringLiteral("Hello"));
    const test::LogReader log;
    if (!test::resetPeakResident())
        QSKIP("The kernel does not let the peak resident memory be reset.");
    const qint64 before = test::peakResident();
    HbWebRequest request;

    QCOMPARE(post ? request.post(url, {{"Token", "t"}}) : request.get(url), QJsonObject());

    // An answer at the bound is held whole, once.
    const qint64 grown = test::peakResident() - before;
    QVERIFY2(grown < 64 * kMiB, qPrintable(QStringLiteral("peak resident grew by %1 MiB").arg(grown / kMiB)));
    QCOMPARE(request.httpStatus(), 200);
    if (!tooLarge) {
        QVERIFY(request.succeeded());
        QCOMPARE(request.errorText(), QString());
        return;
    }
    const QString expected = QStringLiteral("Answer larger than %1 bytes => %2").arg(HbWebRequest::kMaxAnswerSize).arg(url);
    QCOMPARE(request.errorText(), expected);
    QCOMPARE(request.errorCode(), int(QNetworkReply::UnknownContentError));
    // Reported once.
    int errors = 0;
    for (const QString &line : log.newLines())
        errors += line.contains(QStringLiteral("[ERROR] [%1] ").arg(kCategory)) ? 1 : 0;
    QCOMPARE(errors, 1);
    QVERIFY(hasError(log.newLines(), expected));
}

void tst_HbWebRequest::unreadAnswerBounded_data()
{
    QTest::addColumn<bool>("ping");   // else posAsync

    QTest::newRow("ping") << true;
    QTest::newRow("posAsync") << false;
}

void tst_HbWebRequest::unreadAnswerBounded()
{
    QFETCH(bool, ping);

    // Neither call uses the answer: it must not pile up unread either.
    QJsonObject rule = test::TestServer::rule(QStringLiteral("*"), QStringLiteral("/health"));
    rule.remove(QStringLiteral("json"));
    rule.insert(QStringLiteral("generate"), double(256 * kMiB));
    rule.insert(QStringLiteral("noLength"), true);
    m_server->setRules({rule});
    const QString url = m_server->url(QStringLiteral("health"));
    const QString serverLog = QDir(m_server->folder()).filePath(QStringLiteral("server.log"));
    QFile::remove(serverLog);
    if (!test::resetPeakResident())
        QSKIP("The kernel does not let the peak resident memory be reset.");
    const qint64 before = test::peakResident();

    if (ping) {
        HbWebRequest request;
        QVERIFY(!request.ping(url));
    } else {
        HbWebRequest request;
        request.posAsync(url, {});
        // Once the server has the request, this thread is busy elsewhere while the answer
        // comes: nothing of it may pile up meanwhile.
        QVERIFY(m_server->waitForRequests(1, 10000));
        QThread::msleep(2000);
    }
    // The client ended the answer long before its end.
    const auto cut = [&serverLog] {
        QFile file(serverLog);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("/health: the client left after");
    };
    QVERIFY(QTest::qWaitFor(cut, 20000));
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<QNetworkAccessManager *>().isEmpty());

    const qint64 grown = test::peakResident() - before;
    QVERIFY2(grown < 48 * kMiB, qPrintable(QStringLiteral("peak resident grew by %1 MiB").arg(grown / kMiB)));
}

QM_TEST_GUILESS_MAIN(tst_HbWebRequest)
#include "tst_HbWebRequest.moc"
