// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncController.h"
#include "network/LegacyService.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kEscalated = QStringLiteral(
    "The last synchronize encountered an error. The log level has been escalated to DEBUG for the next 10s.");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbSyncController_ *facade()
{
    return HbSyncController_::instance();
}

int apiVersion()
{
    return store()->currentState<int>(HbCurrentState::SERVER_API_VERSION);
}

// The facade's signals by name, in the order they came.
class Recorder
{
public:
    Recorder()
    {
        HbSyncController_ *sync = facade();
        note(sync, &HbSyncController_::synchronizeStart, "synchronizeStart");
        note(sync, &HbSyncController_::authenticateComplete, "authenticateComplete");
        note(sync, &HbSyncController_::authenticateCancel, "authenticateCancel");
        note(sync, &HbSyncController_::synchronizeComplete, "synchronizeComplete");
        note(sync, &HbSyncController_::synchronizeCancel, "synchronizeCancel");
        note(sync, &HbSyncController_::synchronizeError, "synchronizeError");
        note(sync, &HbSyncController_::settingsUpdated, "settingsUpdated");
        m_connections << QObject::connect(sync, &HbSyncController_::authenticateStart, &m_context,
                                          [this](const QString &) { names << QStringLiteral("authenticateStart"); });
    }
    ~Recorder()
    {
        for (const auto &connection : std::as_const(m_connections))
            QObject::disconnect(connection);
    }
    QStringList names;

private:
    template<class Signal>
    void note(HbSyncController_ *sync, Signal signal, const char *name)
    {
        m_connections << QObject::connect(sync, signal, &m_context, [this, name] { names << QString::fromLatin1(name); });
    }
    QObject m_context;
    QList<QMetaObject::Connection> m_connections;
};
} // namespace

// The synchronisation facade: engine choice by the health address, relayed signals, error
// state and the log escalation after a failed run, against our HTTPS test server.
class tst_HbSyncController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // First: the facade is made here, with a cloud server already known.
    void cloudServerGetsNoLegacyController();
    // Second: the legacy controller is made here, as for a profile not yet probed.
    void cloudChoiceEndsLegacyTimer();
    void healthAnswerChoosesCloudOnce();
    void noHealthChoosesLegacyEachTime();
    void noAddressUsesCloud();
    void signalOrderAndEscalation();
    void oneEndPerRun_data();
    void oneEndPerRun();
    void versionUpdateDropsType();

private:
    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSyncController::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
}

void tst_HbSyncController::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_server->setRules({test::TestServer::rule("GET", "/health"), test::answerEverything()});
    m_server->clearRequests();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-1"));
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 63);
}

void tst_HbSyncController::cleanup()
{
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    HbLogger_::instance()->deescalate();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSyncController::cleanupTestCase()
{
    m_server.reset();
}

void tst_HbSyncController::cloudServerGetsNoLegacyController()
{
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    QVERIFY(!HbLegacySyncController_::exists());

    facade()->cancel();   // quitting before any synchronisation

    QVERIFY(!HbLegacySyncController_::exists());
    QVERIFY(!facade()->hasErrors());
    QVERIFY(m_server->requests().isEmpty());
}

// A profile with a token that has not met the health address yet gets a legacy controller,
// whose timer starts automatic runs; once the cloud API is chosen, none of them is made.
void tst_HbSyncController::cloudChoiceEndsLegacyTimer()
{
    QVERIFY(!HbLegacySyncController_::exists());
    facade()->cancel();   // quitting before any synchronisation: the legacy engine is made
    QVERIFY(HbLegacySyncController_::exists());

    facade()->synchronize();
    QVERIFY(test::finishCloudRun());
    QCOMPARE(apiVersion(), 1);
    QVERIFY(!facade()->hasErrors());

    m_clock->advance(9 * 3600 * 1000);
    QVERIFY(test::finishCloudRun());
    const QStringList asked = test::targets(m_server->requests());
    QVERIFY2(!asked.contains(QStringLiteral("POST /Hello")), qPrintable(asked.join('\n')));
    QCOMPARE(HbLegacySyncController_::instance()->state(), HbSyncState::IDLE);
}

void tst_HbSyncController::healthAnswerChoosesCloudOnce()
{
    for (int run = 0; run < 2; ++run) {
        facade()->synchronizeSettings();
        QVERIFY(test::finishCloudRun());
    }

    const QList<QJsonObject> requests = m_server->requests();
    int pings = 0;
    for (const QJsonObject &request : requests)
        pings += request.value("target").toString() == QLatin1String("/health");
    QCOMPARE(pings, 1);
    QCOMPARE(requests.first().value("target").toString(), QStringLiteral("/health"));
    QCOMPARE(requests.size(), 1 + 2 * 6);
    QCOMPARE(apiVersion(), 1);
    QVERIFY(!facade()->hasErrors());
}

void tst_HbSyncController::noHealthChoosesLegacyEachTime()
{
    m_server->setRules({test::TestServer::rule("GET", "/health", 404)});
    QSignalSpy failed(facade(), &HbSyncController_::synchronizeError);
    QSignalSpy complete(facade(), &HbSyncController_::synchronizeComplete);

    facade()->synchronize();
    QVERIFY(test::finishLegacyRun());
    facade()->synchronizeData();
    QVERIFY(test::finishLegacyRun());

    // Each request pings again, then the legacy run opens with its handshake (refused here).
    QCOMPARE(test::targets(m_server->requests()),
             (QStringList{"GET /health", "POST /Hello", "GET /health", "POST /Hello"}));
    QCOMPARE(apiVersion(), 0);
    QVERIFY(HbLegacySyncController_::exists());
    QCOMPARE(HbLegacySyncController_::instance()->syncUrl(), m_server->url());
    QCOMPARE(HbLegacySyncController_::instance()->modules(), 384);
    QVERIFY(!HbSaasApiController_::instance()->isRunning());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(complete.count(), 2);
    QVERIFY(facade()->hasErrors());
}

void tst_HbSyncController::noAddressUsesCloud()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    QSignalSpy failed(facade(), &HbSyncController_::synchronizeError);

    facade()->synchronize();
    QVERIFY(test::finishCloudRun());

    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(failed.count(), 1);
    QVERIFY(HbSaasApiController_::instance()->lastRunFailed());
    QVERIFY(facade()->hasErrors());
}

void tst_HbSyncController::signalOrderAndEscalation()
{
    HbLogger_ *logger = HbLogger_::instance();
    logger->setLevel(HbLogLevel::SYSTEM);
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    m_server->setRules({test::envelopeRule("GET", "/authentication", {{"Token", "t"}, {"AuthenticationURL", "https://s.example.com/"}}),
                        test::envelopeRule("POST", "/authentication", {{"Activated", 1}, {"AccessToken", "a"}, {"RefreshToken", "r"}}),
                        test::TestServer::rule("GET", "/user/settings/hashes", 500), test::answerEverything()});
    {
        // A sign-in, then a run that fails.
        const Recorder recorder;
        facade()->synchronizeSettings();
        QVERIFY(test::finishCloudRun());
        // The sections after the failed one were stored: settings are reported before the end.
        QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "authenticateStart", "authenticateComplete",
                                              "settingsUpdated", "synchronizeError", "synchronizeComplete"}));
        QVERIFY(facade()->hasErrors());
    }
    {
        // The next run starts at DEBUG for 10 s.
        m_server->setRules({test::answerEverything()});
        const test::LogReader log;
        const Recorder recorder;
        facade()->synchronizeSettings();
        QCOMPARE(logger->effectiveLevel(), int(HbLogLevel::DEBUG));
        QVERIFY(log.newMessages(QStringLiteral("network.SyncManager")).contains(kEscalated));
        QVERIFY(test::finishCloudRun());
        QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "settingsUpdated", "synchronizeComplete"}));
        QVERIFY(!facade()->hasErrors());
        m_clock->advance(10000);
        QCOMPARE(logger->effectiveLevel(), int(HbLogLevel::SYSTEM));
    }
    {
        // A clean run clears the mark: no escalation after it.
        const test::LogReader log;
        facade()->synchronizeSettings();
        QCOMPARE(logger->effectiveLevel(), int(HbLogLevel::SYSTEM));
        QVERIFY(test::finishCloudRun());
        QVERIFY(!log.contains(kEscalated));
    }
}

void tst_HbSyncController::oneEndPerRun_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QJsonArray>("rules");
    QTest::addColumn<bool>("cancel");   // cancelled once the run has started
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("failed");

    const QJsonArray legacyService = test::legacyService();
    QTest::newRow("legacy completed") << false << "access-1" << legacyService << false
                                      << QStringList{"synchronizeStart", "settingsUpdated", "synchronizeComplete"}
                                      << false;
    QTest::newRow("legacy failed") << false << "access-1" << QJsonArray{test::legacyRule("Hello", {{"Info", "down"}}, 4)}
                                   << false << QStringList{"synchronizeStart", "synchronizeError", "synchronizeComplete"}
                                   << true;
    QTest::newRow("legacy cancelled") << false << "access-1" << legacyService << true
                                      << QStringList{"synchronizeStart", "synchronizeCancel", "synchronizeComplete"}
                                      << false;
    QTest::newRow("legacy sign-in timed out")
        << false << ""
        << QJsonArray{test::legacyRule("authenticateClient", {{"Token", "auth-1"}, {"AuthenticationURL", "https://s.example.com/"}}),
                      test::legacyRule("authenticationCheck", {})}
        << false
        << QStringList{"synchronizeStart", "authenticateStart", "authenticateCancel", "synchronizeError",
                       "synchronizeComplete"}
        << true;
    QTest::newRow("cloud cancelled") << true << "access-1" << QJsonArray{test::answerEverything()} << true
                                     << QStringList{"synchronizeStart", "synchronizeComplete"} << false;
    QTest::newRow("cloud sign-in not completed")
        << true << ""
        << QJsonArray{test::envelopeRule("GET", "/authentication", {{"Token", "t"}, {"AuthenticationURL", "https://s.example.com/"}}),
                      test::answerEverything()}
        << false << QStringList{"synchronizeStart", "authenticateStart", "synchronizeError", "synchronizeComplete"}
        << true;
}

// However a run ends, the facade reports its end once, and no longer counts as synchronising.
void tst_HbSyncController::oneEndPerRun()
{
    QFETCH(bool, cloud);
    QFETCH(QString, token);
    QFETCH(QJsonArray, rules);
    QFETCH(bool, cancel);
    QFETCH(QStringList, names);
    QFETCH(bool, failed);
    // No automatic legacy run left from an earlier test: its timer stops without a token.
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    HbLegacySyncController_::instance()->cancel();
    // Without a health rule the legacy engine serves.
    m_server->setRules(rules);
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, cloud ? 1 : 0);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    const Recorder recorder;
    bool errorsAtEnd = false;
    QObject context;
    connect(facade(), &HbSyncController_::synchronizeComplete, &context,
            [&errorsAtEnd] { errorsAtEnd = facade()->hasErrors(); });

    facade()->synchronize();
    if (cancel) {
        m_clock->advance(1);
        QVERIFY(facade()->isSynchronizing());
        facade()->cancel();
    }
    QVERIFY(cloud ? test::finishCloudRun() : test::finishLegacyRun(400000, 500));
    m_clock->advance(1000);

    QCOMPARE(recorder.names.join(' '), names.join(' '));
    QVERIFY(!facade()->isSynchronizing());
    QCOMPARE(errorsAtEnd, failed);
    QCOMPARE(facade()->wasCancelled(), cancel);
}

void tst_HbSyncController::versionUpdateDropsType()
{
    QSignalSpy offers(facade(), &HbSyncController_::versionUpdate);
    emit HbSaasApiController_::instance()->versionUpdate(1, QStringLiteral("https://d.example.com/c"),
                                                         QStringLiteral("5.0.0.1"), QStringLiteral("ab12"));
    QCOMPARE(offers.count(), 1);
    QCOMPARE(offers.first(), (QVariantList{"https://d.example.com/c", "5.0.0.1", "ab12"}));
}

QM_TEST_GUILESS_MAIN(tst_HbSyncController)
#include "tst_HbSyncController.moc"
