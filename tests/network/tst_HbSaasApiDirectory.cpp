// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/HbSaasApiFeatures.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"
#include "network/detail/DirectoryAnswers.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Id = HbSaasApiFeatureId;
using test::targets;

namespace {
const QString kCategory = QStringLiteral("network.SaaSApiController.GetSyncUrl");
const QString kDirectoryToken = QStringLiteral("directory-token-5e1f");
const QString kAccess = QStringLiteral("access-93ab");
const QString kRefresh = QStringLiteral("refresh-2c77");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbSaasApiController_ *cloud()
{
    return HbSaasApiController_::instance();
}

QJsonObject directoryRule(int status, const QJsonObject &json, int times = 0)
{
    QJsonObject rule = test::TestServer::rule("GET", "/v1/sync-url*", status, json);
    if (times > 0)
        rule.insert("times", times);
    return rule;
}
} // namespace

// The sync directory lookup against two HTTPS test servers, the directory and a service,
// with the directory token and address from the environment.
class tst_HbSaasApiDirectory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void takeOverWithoutAddress();
    void secondPingTakesOver();
    void bothPingsFail();
    void notHttpsNotTakenOver();
    void addressSecretsStayOutOfTheLog_data();
    void addressSecretsStayOutOfTheLog();
    void confirmedAddress();
    void emptySyncUrl();
    void rateLimit_data();
    void rateLimit();
    void errorAnswers_data();
    void errorAnswers();
    void askedAfterFiveRunsWithoutAnswer();
    void retryAfterReading_data();
    void retryAfterReading();

private:
    void run();
    QString serviceAddress() const { return m_service->url(); }

    std::unique_ptr<test::TestServer> m_directory;
    std::unique_ptr<test::TestServer> m_service;
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSaasApiDirectory::initTestCase()
{
    const QString root = test::TemporaryProfile::current()->filePath(QStringLiteral("servers"));
    m_directory = std::make_unique<test::TestServer>(root + QStringLiteral("/directory"), test::TestServer::Kind::Trusted,
                                                     root + QStringLiteral("/ca"));
    m_service = std::make_unique<test::TestServer>(root + QStringLiteral("/service"), test::TestServer::Kind::Trusted,
                                                   root + QStringLiteral("/ca"));
    QVERIFY(m_directory->start());
    QVERIFY(m_service->start());
    m_directory->trustCa();
    // Read once, when the environment is made: before anything uses it. No final "/" here.
    qputenv("QUILLMAREN_SYNC_DIRECTORY_TOKEN", kDirectoryToken.toUtf8());
    qputenv("QUILLMAREN_SYNC_DIRECTORY_URL", m_directory->url().chopped(1).toUtf8());
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbSaasApiDirectory::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_directory->setRules({});
    m_service->setRules({test::answerEverything()});
    m_directory->clearRequests();
    m_service->clearRequests();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kAccess);
    store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, kRefresh);
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store()->setCurrentState(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE, QDate());
    store()->setCurrentState(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP, QDateTime());
}

void tst_HbSaasApiDirectory::cleanup()
{
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSaasApiDirectory::cleanupTestCase()
{
    m_directory.reset();
    m_service.reset();
}

void tst_HbSaasApiDirectory::run()
{
    cloud()->add({Id::GET_SETTINGS_HASHES});
    QVERIFY(test::finishCloudRun());
}

void tst_HbSaasApiDirectory::takeOverWithoutAddress()
{
    const QString address = serviceAddress();
    m_directory->setRules({directoryRule(200, {{"syncUrl", address.chopped(1)}})});
    QSignalSpy settings(cloud(), &HbSaasApiController_::settingsUpdated);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    const test::LogReader log;

    run();

    const QList<QJsonObject> asked = m_directory->requests();
    QCOMPARE(targets(asked), QStringList{"GET /v1/sync-url?identifier=" + kDirectoryToken});
    QVERIFY(!asked.first().value("headers").toObject().contains("authorization"));
    // The health ping, and nothing else: the run ends with the take-over.
    QCOMPARE(targets(m_service->requests()), QStringList{"GET /health"});
    QVERIFY(!m_service->requests().first().value("headers").toObject().contains("authorization"));
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), address);
    QCOMPARE(store()->currentState<int>(HbCurrentState::SERVER_API_VERSION), 1);
    QCOMPARE(store()->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE), HbClock::currentDate());
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), QString());
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), QString());
    QCOMPARE(log.newLines()
                 .filter(QStringLiteral("[INFO] [%1] Ping successful, updating SyncURL from sync directory to %2")
                             .arg(kCategory, address))
                 .size(),
             1);
    QCOMPARE(settings.count(), 1);
    QCOMPARE(failed.count(), 1);
    // No line names the directory token.
    for (const QString &line : log.newLines())
        QVERIFY2(!line.contains(kDirectoryToken), qPrintable(line));
    // The next run begins with the sign-in at the new address.
    QVERIFY(cloud()->queue().isEmpty());
}

void tst_HbSaasApiDirectory::secondPingTakesOver()
{
    const QString address = serviceAddress();
    m_directory->setRules({directoryRule(200, {{"syncUrl", address}})});
    QJsonObject firstPing = test::TestServer::rule("GET", "/health", 503, {});
    firstPing.insert("times", 1);
    m_service->setRules({firstPing, test::answerEverything()});
    const test::LogReader log;

    run();

    QCOMPARE(targets(m_service->requests()), (QStringList{"GET /health", "GET /health"}));
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("First ping to SyncURL returned by sync directory failed => %1health").arg(address)));
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), address);
    QCOMPARE(store()->currentState<int>(HbCurrentState::SERVER_API_VERSION), 1);
}

void tst_HbSaasApiDirectory::bothPingsFail()
{
    const QString address = serviceAddress();
    m_directory->setRules({directoryRule(200, {{"syncUrl", address}})});
    m_service->setRules({test::TestServer::rule("GET", "/health", 503, {})});
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    const test::LogReader log;

    run();

    QCOMPARE(targets(m_service->requests()), (QStringList{"GET /health", "GET /health"}));
    const QStringList lines = log.newMessages(kCategory);
    QVERIFY(lines.contains(QStringLiteral("Second ping to SyncURL returned by sync directory failed => %1health").arg(address)));
    QVERIFY(lines.contains(QStringLiteral("Failed to update sync url from sync directory")));
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), QString());
    QVERIFY(!store()->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE).isValid());
    // Without any address the run gives up and drops the tokens.
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), QString());
    QCOMPARE(failed.count(), 1);
}

void tst_HbSaasApiDirectory::notHttpsNotTakenOver()
{
    QString address = serviceAddress();
    address.replace(QLatin1String("https://"), QLatin1String("http://"));
    m_directory->setRules({directoryRule(200, {{"syncUrl", address}})});
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, serviceAddress());
    const test::LogReader log;

    run();

    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), serviceAddress());
    QVERIFY(!targets(m_service->requests()).contains(QStringLiteral("GET /health")));
    // Refused before any probe: the plain address is never asked (our https server would not
    // have seen a plain request anyway).
    QVERIFY(log.newMessages(kCategory).contains(
        QStringLiteral("SyncURL returned by sync directory is not https, not taken over => %1").arg(address)));
    const QStringList probes = log.newMessages(QStringLiteral("network.Request")).filter(QStringLiteral("Ping ["));
    QVERIFY2(probes.isEmpty(), qPrintable(probes.join('\n')));
    QCOMPARE(store()->currentState<int>(HbCurrentState::SERVER_API_VERSION), 0);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kAccess);
    // The run went on with the stored address.
    QVERIFY(targets(m_service->requests()).contains(QStringLiteral("GET /user/settings/hashes")));
}

void tst_HbSaasApiDirectory::addressSecretsStayOutOfTheLog_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("https") << "https";
    QTest::newRow("http") << "http";
}

// An address from the directory with user info, a query or a fragment is not taken over, and
// none of them appears in a log line at any level.
void tst_HbSaasApiDirectory::addressSecretsStayOutOfTheLog()
{
    QFETCH(QString, scheme);
    const QString server = QStringLiteral("127.0.0.1:%1/").arg(m_service->port());
    const QString address = QStringLiteral("%1://keeper:pw-7731@%2?key=q-7731#f-7731").arg(scheme, server);
    m_directory->setRules({directoryRule(200, {{"syncUrl", address}})});
    const test::LogReader log;
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    run();
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);

    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), QString());
    const QStringList lines = log.newLines();
    const QString refused = QStringLiteral("SyncURL returned by sync directory is not https, not taken over => %1://%2")
                                .arg(scheme, server);
    QVERIFY2(!lines.filter(refused).isEmpty(), qPrintable(refused));
    for (const QString &line : lines) {
        for (const char *secret : {"keeper", "pw-7731", "q-7731", "f-7731"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

void tst_HbSaasApiDirectory::confirmedAddress()
{
    const QString address = serviceAddress();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    m_directory->setRules({directoryRule(200, {{"syncUrl", address.chopped(1)}})});
    QSignalSpy settings(cloud(), &HbSaasApiController_::settingsUpdated);
    const test::LogReader log;

    run();

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Current SyncURL confirmed by sync directory")));
    QCOMPARE(store()->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE), HbClock::currentDate());
    QCOMPARE(targets(m_service->requests()), QStringList{"GET /user/settings/hashes"});
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kAccess);
    QCOMPARE(store()->currentState<int>(HbCurrentState::SERVER_API_VERSION), 0);
    QCOMPARE(settings.count(), 0);

    // Checked today: the next run does not ask again.
    m_directory->clearRequests();
    run();
    QCOMPARE(m_directory->requests().size(), 0);
}

void tst_HbSaasApiDirectory::emptySyncUrl()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, serviceAddress());
    m_directory->setRules({directoryRule(200, {{"syncUrl", ""}})});
    const test::LogReader log;

    run();

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Invalid SyncURL returned by sync directory")));
    QVERIFY(!store()->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE).isValid());
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), serviceAddress());
}

void tst_HbSaasApiDirectory::rateLimit_data()
{
    QTest::addColumn<int>("aheadSecs");     // of "retryAfter"; -1: no "retryAfter"
    QTest::addColumn<int>("storedSecs");    // ahead of now; -1: an empty time

    QTest::newRow("one hour") << 3600 << 3600;
    QTest::newRow("three days: one day") << 3 * 86400 << 86400;
    QTest::newRow("missing: empty") << -1 << -1;
}

void tst_HbSaasApiDirectory::rateLimit()
{
    QFETCH(int, aheadSecs);
    QFETCH(int, storedSecs);

    store()->setSetting(HbSetting::SYNCHRONIZE_URL, serviceAddress());
    const QDateTime nowUtc = HbClock::currentDateTime().toUTC();
    QJsonObject answer{{"error", "rate"}};
    if (aheadSecs >= 0)
        answer.insert("retryAfter", nowUtc.addSecs(aheadSecs).toString(Qt::ISODateWithMs));
    m_directory->setRules({directoryRule(429, answer)});
    const test::LogReader log;
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);

    run();

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral(
        "Error sync directory response, 'Too many requests. The client has exceeded the allowed rate limit.'")));
    const QDateTime stored = store()->currentState<QDateTime>(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP);
    if (storedSecs < 0) {
        QVERIFY(!stored.isValid());
    } else {
        QVERIFY(stored.isValid());
        QVERIFY2(qAbs(stored.toMSecsSinceEpoch() - nowUtc.addSecs(storedSecs).toMSecsSinceEpoch()) < 1000,
                 qPrintable(stored.toString(Qt::ISODateWithMs)));
    }
    // The run went on with the stored address, without an error of its own.
    QVERIFY(targets(m_service->requests()).contains(QStringLiteral("GET /user/settings/hashes")));
    QCOMPARE(clean.count(), 1);

    // The next run the same day.
    m_directory->clearRequests();
    const test::LogReader next;
    m_clock->advanceSeconds(60);
    run();
    if (storedSecs < 0) {
        QCOMPARE(m_directory->requests().size(), 1);
    } else {
        QCOMPARE(m_directory->requests().size(), 0);
        QVERIFY(next.newMessages(kCategory).contains(QStringLiteral(
            "Can't retry sync directory check yet. Failed to update sync url from sync directory.")));
    }
}

void tst_HbSaasApiDirectory::errorAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("401") << 401 << "Error sync directory response, unknown";
    QTest::newRow("400") << 400 << "Error sync directory response, 'Bad request, invalid or missing identifier.'";
    QTest::newRow("404") << 404 << "Error sync directory response, 'Identifier not found.'";
    QTest::newRow("500") << 500 << "Error sync directory response, 'Internal server error.'";
    QTest::newRow("503") << 503 << "Error sync directory response, unknown";
}

void tst_HbSaasApiDirectory::errorAnswers()
{
    QFETCH(int, status);
    QFETCH(QString, message);

    store()->setSetting(HbSetting::SYNCHRONIZE_URL, serviceAddress());
    // A "retryAfter" counts only in a rate-limit answer.
    m_directory->setRules({directoryRule(status, {{"retryAfter", "2099-01-01T00:00:00.000Z"}})});
    const test::LogReader log;

    run();

    const QStringList lines = log.newMessages(kCategory);
    QVERIFY2(lines.contains(message), qPrintable(lines.join('\n')));
    QVERIFY(!store()->currentState<QDateTime>(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP).isValid());
    QVERIFY(!store()->currentState<QDate>(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE).isValid());
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), serviceAddress());
    QVERIFY(cloud()->errors().isEmpty());
    // The directory's refusal says nothing of the service's tokens: no refresh, anywhere.
    QCOMPARE(targets(m_directory->requests()), QStringList{"GET /v1/sync-url?identifier=" + kDirectoryToken});
    QVERIFY(!targets(m_service->requests()).contains(QStringLiteral("POST /refresh")));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kAccess);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kRefresh);
}

// Checked today, the directory is asked again after five runs in a row in which no request
// reached the service: at the sixth.
void tst_HbSaasApiDirectory::askedAfterFiveRunsWithoutAnswer()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, serviceAddress());
    store()->setCurrentState(HbCurrentState::LAST_SYNC_DIRECTORY_CHECK_DATE, HbClock::currentDate());
    m_directory->setRules({directoryRule(200, {{"syncUrl", serviceAddress()}})});
    // A run the service answers: none failed before the count starts.
    run();
    QCOMPARE(cloud()->failedRuns(), 0);
    m_directory->clearRequests();

    m_service->setRules({test::TestServer::rule("*", "/*", 503, {})});
    for (int failed = 1; failed <= 5; ++failed) {
        run();
        QCOMPARE(cloud()->failedRuns(), failed);
        QVERIFY2(m_directory->requests().isEmpty(), qPrintable(QString::number(failed)));
    }
    run();
    QCOMPARE(targets(m_directory->requests()), QStringList{"GET /v1/sync-url?identifier=" + kDirectoryToken});
}

void tst_HbSaasApiDirectory::retryAfterReading_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime now(QDate(2025, 5, 6), QTime(9, 0), Qt::UTC);
    QTest::newRow("with msecs") << QJsonObject{{"retryAfter", "2025-05-06T10:00:00.250Z"}}
                                << QDateTime(QDate(2025, 5, 6), QTime(10, 0, 0, 250), Qt::UTC);
    QTest::newRow("without msecs, offset") << QJsonObject{{"retryAfter", "2025-05-06T12:00:00+02:00"}}
                                           << QDateTime(QDate(2025, 5, 6), QTime(10, 0), Qt::UTC);
    QTest::newRow("capped") << QJsonObject{{"retryAfter", "2030-01-01T00:00:00Z"}} << now.addDays(1);
    QTest::newRow("not a time") << QJsonObject{{"retryAfter", "soon"}} << QDateTime();
    QTest::newRow("a number") << QJsonObject{{"retryAfter", 3600}} << QDateTime();
    QTest::newRow("absent") << QJsonObject{} << QDateTime();
}

void tst_HbSaasApiDirectory::retryAfterReading()
{
    QFETCH(QJsonObject, data);
    QFETCH(QDateTime, expected);

    const QDateTime now(QDate(2025, 5, 6), QTime(9, 0), Qt::UTC);
    const QDateTime read = detail::readRetryAfter(data, now);
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

QM_TEST_GUILESS_MAIN(tst_HbSaasApiDirectory)
#include "tst_HbSaasApiDirectory.moc"
