// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/ProcessMaps.h"
#include "common/RecordedLinks.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/ScratchDatabase.h"
#include "data/presets/HbSettingsStatus.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSyncController.h"
#include "network/HbSyncModule.h"
#include "network/LegacyService.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString kDevice = QStringLiteral("device-legacy-51");
const QString kCategory = QStringLiteral("network.SyncController");
const QString kZone = QStringLiteral("America/Chicago");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbLegacySyncController_ *legacy()
{
    return HbLegacySyncController_::instance();
}

// One day of both kinds: a companion row whose document holds counts, and a sit-stand pair.
void addDay(const QDate &day, int count = 1)
{
    const int device = store()->findOrAddDeviceId(kDevice);
    auto companion = HbDataStore_::createRecord<HbDovetrelDailyRecord>();
    companion->setDate(day);
    companion->setDeviceId(device);
    companion->setData(QJsonDocument(QJsonObject{{"Statistic", 3}, {"Data", QJsonObject{{"k01", count}}}})
                           .toJson(QJsonDocument::Compact));
    store()->insertRecord(companion);
    auto usage = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    usage->setDate(day);
    usage->setDeviceId(device);
    usage->setTotal(count);
    store()->insertRecord(usage);
    auto breaks = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    breaks->setDate(day);
    breaks->setDeviceId(device);
    breaks->setChangesAvgPerHour(1.25);
    store()->insertRecord(breaks);
}

template<class T>
QStringList synchronizedDays()
{
    QStringList days;
    const HbRecordList<T> rows = store()->selectRecords<T>(QStringLiteral("Synchronized = 1"), {}, QStringLiteral("Date"));
    for (const QSharedPointer<T> &row : std::as_const(*rows))
        days << row->date().toString(Qt::ISODate);
    return days;
}

QStringList members(const QList<QJsonObject> &bodies, const char *member)
{
    QStringList values;
    for (const QJsonObject &body : bodies)
        values << body.value(QLatin1String(member)).toString();
    return values;
}

// The controller's signals by name, in order, with the test clock's time of each progress text.
class Recorder
{
public:
    Recorder()
    {
        HbLegacySyncController_ *controller = legacy();
        note(&HbLegacySyncController_::synchronizeStart, "synchronizeStart");
        note(&HbLegacySyncController_::authenticateComplete, "authenticateComplete");
        note(&HbLegacySyncController_::authenticateCancel, "authenticateCancel");
        note(&HbLegacySyncController_::synchronizeComplete, "synchronizeComplete");
        note(&HbLegacySyncController_::synchronizeCompleteNoErrors, "synchronizeCompleteNoErrors");
        note(&HbLegacySyncController_::synchronizeCancel, "synchronizeCancel");
        note(&HbLegacySyncController_::synchronizeError, "synchronizeError");
        note(&HbLegacySyncController_::settingsUpdated, "settingsUpdated");
        QObject::connect(controller, &HbLegacySyncController_::authenticateStart, &m_context, [this](const QString &url) {
            names << QStringLiteral("authenticateStart");
            browserAddresses << url;
        });
        QObject::connect(controller, &HbLegacySyncController_::progress, &m_context, [this](const QString &text) {
            progress << text;
            progressTimes << HbClock::currentMSecsSinceEpoch();
        });
    }
    int count(const char *name) const { return names.count(QLatin1String(name)); }
    QList<qint64> timesOf(const QString &text) const
    {
        QList<qint64> times;
        for (int i = 0; i < progress.size(); ++i) {
            if (progress.at(i) == text)
                times << progressTimes.at(i);
        }
        return times;
    }

    QStringList names;
    QStringList progress;
    QList<qint64> progressTimes;
    QStringList browserAddresses;

private:
    template<class Signal>
    void note(Signal signal, const char *name)
    {
        QObject::connect(legacy(), signal, &m_context, [this, name] { names << QString::fromLatin1(name); });
    }
    QObject m_context;
};
} // namespace

// The legacy synchronisation engine against our HTTPS test server playing the legacy server.
class tst_HbLegacySyncController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void chainAndEnvelopeWithoutHealth();
    void protocolVersionSkipsEndpoints_data();
    void protocolVersionSkipsEndpoints();
    void numericProtocolVersionFails();
    void helloWithoutServerUrlFails();
    void refusedTokenRestartsWithSignIn_data();
    void refusedTokenRestartsWithSignIn();
    void signInOpensBrowserAndPolls();
    void signInDeadlineCancels();
    void settingsStatusSevenDays_data();
    void settingsStatusSevenDays();
    void changedSectionAskedAtNextRun();
    void narrowedRunHoldsOnce_data();
    void narrowedRunHoldsOnce();
    void versionBuildRules_data();
    void versionBuildRules();
    void daysGoNewestFirst();
    void startDateFromLastSync_data();
    void startDateFromLastSync();
    void failedMarkIsLoggedAndRowKept();
    void calculationRequestAfter28Days_data();
    void calculationRequestAfter28Days();
    void queuesEmptiedWhenRunStarts();
    void autoSynchronizeInterval();
    void settingsUpdatedOnlyFromCompletedRun();
    void synchronizeBetweenStepsEndsOldChain();
    void oversizedAnswerEndsRunOnce();
    void synchronizeDuringRequestEndsOldChain();
    void narrowerRequestDuringRunAddsToIt_data();
    void narrowerRequestDuringRunAddsToIt();
    void onlyHttpsAddresses();
    void addressSecretsStayOutOfTheLog_data();
    void addressSecretsStayOutOfTheLog();

private:
    void startRun();
    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbLegacySyncController::initTestCase()
{
    qputenv("TZ", kZone.toLatin1());
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0.500"));
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("legacy")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    store()->setCurrentState(HbCurrentState::DEVICE_ID, kDevice);
}

void tst_HbLegacySyncController::init()
{
    m_clock = std::make_unique<test::ManualClock>(QDateTime(QDate(2025, 3, 4), QTime(10, 0)));
    // No automatic run from an earlier test: the timer stops without address or token.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    legacy()->cancel();
    QCOMPARE(legacy()->state(), HbSyncState::IDLE);

    m_server->setRules(test::legacyService());
    m_server->clearRequests();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-1"));
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    store()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, QString());
    store()->deleteRecords<HbDovetrelDailyRecord>(QStringLiteral("1 = 1"));
    store()->deleteRecords<HbSitStandDailyUsageRecord>(QStringLiteral("1 = 1"));
    store()->deleteRecords<HbSitStandDailyBreaksRecord>(QStringLiteral("1 = 1"));
    legacy()->setModules(HbSyncModule::ALL);
    legacy()->setSyncUrl(m_server->url());
}

void tst_HbLegacySyncController::cleanup()
{
    if (legacy()->state() != HbSyncState::IDLE) {
        legacy()->cancel();
        QVERIFY(test::finishLegacyRun());
    }
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbLegacySyncController::cleanupTestCase()
{
    m_server.reset();
}

void tst_HbLegacySyncController::startRun()
{
    legacy()->synchronize();
}

void tst_HbLegacySyncController::chainAndEnvelopeWithoutHealth()
{
    addDay(QDate(2025, 3, 3));
    const Recorder recorder;
    HbSyncController_::instance()->synchronize();   // the facade: no health address, so legacy
    QVERIFY(test::finishLegacyRun());

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.first().value("target").toString(), QStringLiteral("/health"));
    QCOMPARE(test::legacyEndpoints(requests),
             (QStringList{"Hello", "ClientVersionCheck", "SettingsStatus", "SettingsConfiguration", "ModuleSettings",
                          "SettingsBreaks", "SettingsSitStand", "SettingsPreferences", "Hello", "UserCategoryRatings",
                          "Hello", "dataSend", "Hello", "dataSend"}));
    const QList<QJsonObject> hellos = test::legacyBodies(requests, "Hello");
    QCOMPARE(members(hellos, "DataSet"), (QStringList{"3", "5", "1", "2"}));
    QCOMPARE(members(hellos, "DataVersion"), (QStringList{"3.0", "5.0", "2.0", "1.0"}));
    for (const QJsonObject &hello : hellos) {
        QCOMPARE(hello.value("Client").toString(), QStringLiteral("HB"));
        QVERIFY(hello.value("ProtocolVersion").isDouble());
        QCOMPARE(hello.value("ProtocolVersion").toInt(), 5);
        QCOMPARE(hello.value("Platform").toString(), QStringLiteral("2"));
        QCOMPARE(hello.value("ClientVersion").toString(), QStringLiteral("4.2.0.500"));
        QCOMPARE(hello.value("MachineId").toString(), kDevice);
        QCOMPARE(hello.value("Data").toObject().value("TimeZone").toString(), kZone);
        QCOMPARE(hello.value("DateTimeStamp_Client").toString(), QStringLiteral("2025-03-04T10:00:00"));
        QCOMPARE(hello.value("LastSync_Client"), hello.value("DateTimeStamp_Client"));
    }
    // The first Hello carries the stored token; the server's token goes with the later ones.
    QCOMPARE(hellos.first().value("Token").toString(), QStringLiteral("access-1"));
    QCOMPARE(hellos.last().value("Token").toString(), QStringLiteral("sync-1"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::SERVER_URL), QStringLiteral("https://legacy.example.com/"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_FIRST_NAME), QStringLiteral("Ada"));
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "settingsUpdated", "synchronizeCompleteNoErrors",
                                          "synchronizeComplete"}));
    QVERIFY(!HbSyncController_::instance()->hasErrors());
}

void tst_HbLegacySyncController::protocolVersionSkipsEndpoints_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("endpoints");
    QTest::newRow("7: all") << "7"
                            << QStringList{"Hello", "ClientVersionCheck", "SettingsStatus", "SettingsConfiguration",
                                           "ModuleSettings", "SettingsBreaks", "SettingsSitStand",
                                           "SettingsPreferences", "Hello", "UserCategoryRatings", "Hello", "dataSend",
                                           "Hello", "dataSend", "DoCalc"};
    QTest::newRow("5: skips 5, 7, 8, 10, 11, 13")
        << "5"
        << QStringList{"Hello", "ClientVersionCheck", "SettingsConfiguration", "SettingsSitStand", "Hello", "Hello",
                       "dataSend", "Hello", "dataSend"};
    QTest::newRow("8: skips 5 to 13") << "8" << QStringList{"Hello", "Hello", "Hello", "dataSend", "Hello", "dataSend"};
}

void tst_HbLegacySyncController::protocolVersionSkipsEndpoints()
{
    QFETCH(QString, version);
    QFETCH(QStringList, endpoints);
    test::LegacyUser user;
    user.protocolVersion = version;
    m_server->setRules(test::legacyService(user));
    addDay(QDate(2025, 2, 3));   // 29 days back: a calculation request where supported

    startRun();
    QVERIFY(test::finishLegacyRun());
    // The calculation request is not awaited; give it time to arrive where it is sent.
    if (endpoints.last() == QLatin1String("DoCalc"))
        QVERIFY(m_server->waitForRequests(endpoints.size()));
    else
        QTest::qWait(200);

    QCOMPARE(test::legacyEndpoints(m_server->requests()), endpoints);
    QCOMPARE(legacy()->errorCode(), 0);
}

void tst_HbLegacySyncController::numericProtocolVersionFails()
{
    m_server->setRules({test::legacyRule("Hello", test::legacyHello({}), 0, 0, 7)});
    const Recorder recorder;
    const test::LogReader log;
    startRun();
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(test::legacyEndpoints(m_server->requests()), QStringList{"Hello"});
    QCOMPARE(legacy()->message(), QStringLiteral("Invalid protocol version. Minimum expected is 5 but actual is 0."));
    QVERIFY(log.newMessages(kCategory).contains(legacy()->message()));
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "synchronizeError", "synchronizeComplete"}));
}

void tst_HbLegacySyncController::helloWithoutServerUrlFails()
{
    QJsonObject hello = test::legacyHello({});
    hello.remove("BaseURL");
    m_server->setRules({test::legacyRule("Hello", hello)});
    const Recorder recorder;
    startRun();
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(legacy()->message(), QStringLiteral("Invalid Server URL."));
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "synchronizeError", "synchronizeComplete"}));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), QStringLiteral("access-1"));
}

void tst_HbLegacySyncController::refusedTokenRestartsWithSignIn_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("syncToken");
    QTest::newRow("severity 1") << 1 << "sync-1";
    QTest::newRow("empty SyncToken") << 0 << "";
}

void tst_HbLegacySyncController::refusedTokenRestartsWithSignIn()
{
    QFETCH(int, severity);
    QFETCH(QString, syncToken);
    test::LegacyUser user;
    user.syncToken = syncToken;
    m_server->setRules({test::legacyRule("Hello", test::legacyHello(user), severity, 1),
                        test::legacyRule("authenticateClient", {{"Token", "auth-1"}})});
    const Recorder recorder;
    startRun();
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()), QStringList{"Hello"});
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());

    // 100 ms later a new run begins, with the sign-in.
    m_clock->advance(99);
    QCOMPARE(recorder.count("synchronizeStart"), 1);
    m_clock->advance(1);
    QCOMPARE(recorder.count("synchronizeStart"), 2);
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()), (QStringList{"Hello", "authenticateClient"}));
    // No page in the answer: that run fails, the first one did not.
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "synchronizeStart", "synchronizeError",
                                          "synchronizeComplete"}));
    QCOMPARE(legacy()->message(), QStringLiteral("Invalid synchronize endpoint."));
}

void tst_HbLegacySyncController::signInOpensBrowserAndPolls()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    const QString page = m_server->url(QStringLiteral("signin"));
    m_server->setRules({test::legacyRule("authenticateClient", {{"Token", "auth-7"}, {"AuthenticationURL", page}}),
                        test::legacyRule("authenticationCheck", {{"Activated", 0}}, 0, 2),
                        test::legacyRule("authenticationCheck", {{"Activated", "1"}}, 0, 1),   // text: not yet
                        test::legacyRule("authenticationCheck",
                                         {{"Activated", 1}, {"SyncToken", "sync-9"}, {"FirstName", "Grace"}}),
                        test::legacyRule("Hello", test::legacyHello({}), 2)});
    const Recorder recorder;
    const test::RecordedLinks links;
    connect(legacy(), &HbLegacySyncController_::authenticateStart, this,
            [](const QString &url) { HbLinkOpener::openLink(url); });
    startRun();
    QVERIFY(test::finishLegacyRun());
    disconnect(legacy(), &HbLegacySyncController_::authenticateStart, this, nullptr);

    const QString address = page + QStringLiteral("?uniqueid=auth-7&machineid=") + kDevice;
    QCOMPARE(recorder.browserAddresses, QStringList{address});
    QCOMPARE(links.urls(), QList<QUrl>{QUrl(address)});
    const QList<qint64> polls = recorder.timesOf(QStringLiteral("Pending authentication..."));
    QCOMPARE(polls.size(), 4);
    for (int i = 1; i < polls.size(); ++i)
        QCOMPARE(polls.at(i) - polls.at(i - 1), 1000);
    const QList<QJsonObject> checks = test::legacyBodies(m_server->requests(), "authenticationCheck");
    QCOMPARE(checks.first(), (QJsonObject{{"Token", "auth-7"}, {"MachineId", kDevice}}));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_FIRST_NAME), QStringLiteral("Grace"));
    // The run goes on with the new token (this Hello fails with severity 2).
    QCOMPARE(test::legacyBodies(m_server->requests(), "Hello").first().value("Token").toString(), QStringLiteral("sync-9"));
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "authenticateStart", "authenticateComplete",
                                          "synchronizeError", "synchronizeComplete"}));
    QCOMPARE(legacy()->errorCode(), 2);
}

void tst_HbLegacySyncController::signInDeadlineCancels()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    m_server->setRules({test::legacyRule("authenticateClient",
                                         {{"Token", "auth-7"}, {"AuthenticationURL", "https://signin.example.com/"}}),
                        test::legacyRule("authenticationCheck", {})});
    const Recorder recorder;
    const qint64 start = HbClock::currentMSecsSinceEpoch();
    startRun();
    QVERIFY(test::finishLegacyRun(400000, 500));

    const QList<qint64> polls = recorder.timesOf(QStringLiteral("Pending authentication..."));
    // The last poll is the first answer after 300 s.
    QVERIFY(polls.last() - start > 300000);
    QVERIFY(polls.at(polls.size() - 2) - start <= 300001);
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "authenticateStart", "authenticateCancel",
                                          "synchronizeError", "synchronizeComplete"}));
    QCOMPARE(recorder.progress.last(), QStringLiteral("Authentication canceled."));
    QCOMPARE(legacy()->errorCode(), 1);
    QVERIFY(HbSyncController_::instance()->hasErrors());
}

void tst_HbLegacySyncController::settingsStatusSevenDays_data()
{
    QTest::addColumn<qint64>("agoSeconds");
    QTest::addColumn<bool>("requested");
    QTest::newRow("6 d 23 h: unchanged") << qint64((6 * 24 + 23) * 3600) << false;
    QTest::newRow("7 d: asked again") << qint64(7 * 24 * 3600) << true;
}

void tst_HbLegacySyncController::settingsStatusSevenDays()
{
    QFETCH(qint64, agoSeconds);
    QFETCH(bool, requested);
    HbSettingsStatus status;
    status.configurationHash = QStringLiteral("c-hash");
    status.configurationTimestamp = HbClock::currentDateTime().addSecs(-agoSeconds);
    store()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, status.toJson());
    const QJsonObject section{{"Hash", "c-hash"}, {"Reason", 2}};
    QJsonArray rules{test::legacyRule("SettingsStatus", {{"Configuration", section},
                                                         {"Breaks", QJsonObject{{"Hash", "b"}, {"Reason", 1}}},
                                                         {"SitStand", QJsonObject{{"Hash", "s"}, {"Reason", 1}}},
                                                         {"Preferences", QJsonObject{{"Hash", "p"}, {"Reason", 4}}}})};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    m_server->setRules(rules);
    startRun();
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(test::legacyEndpoints(m_server->requests()).contains("SettingsConfiguration"), requested);
    QCOMPARE(bool(legacy()->modules() & HbSyncModule::GET_SETTINGS_CONFIGURATION), requested);
    QVERIFY(legacy()->modules() & HbSyncModule::GET_SETTINGS_BREAKS);
    HbSettingsStatus stored;
    stored.fromJson(store()->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    QCOMPARE(stored.breaksHash, QStringLiteral("b"));
    QCOMPARE(stored.preferencesReason, 4);
    QCOMPARE(stored.configurationTimestamp != status.configurationTimestamp, requested);
}

namespace {
const QStringList kSections{"SettingsConfiguration", "SettingsBreaks", "SettingsSitStand", "SettingsPreferences"};

// The settings sections a run asked for, in order.
QStringList sectionsAsked(const QList<QJsonObject> &requests)
{
    QStringList asked;
    for (const QString &endpoint : test::legacyEndpoints(requests)) {
        if (kSections.contains(endpoint))
            asked << endpoint;
    }
    return asked;
}
} // namespace

// A section skipped because it was unchanged is skipped in that run only: a changed hash, or
// seven days since its last fetch, has it fetched at the next run. A changed section counts as
// known only once it was fetched: not when its fetch failed, nor in a run without settings.
void tst_HbLegacySyncController::changedSectionAskedAtNextRun()
{
    struct Run
    {
        const char *what;
        qint64 laterMsecs;
        QString breaksHash;
        QStringList asked;
        int modules = HbSyncModule::ALL;
        int breaksSeverity = 0;   // the SettingsBreaks answer's
    };
    const qint64 hour = 3600 * 1000;
    const QList<Run> runs{
        {"first run: nothing stored", 0, QStringLiteral("b-1"), kSections},
        {"same hashes", hour, QStringLiteral("b-1"), {}},
        {"Breaks changed, its fetch fails", hour, QStringLiteral("b-2"), {"SettingsBreaks"}, HbSyncModule::ALL, 3},
        {"Breaks asked again", hour, QStringLiteral("b-2"), {"SettingsBreaks"}},
        {"fetched: same hashes", hour, QStringLiteral("b-2"), {}},
        {"data only sees Breaks changed", hour, QStringLiteral("b-3"), {}, HbSyncModule::POST_DATA},
        {"full run after it", hour, QStringLiteral("b-3"), {"SettingsBreaks"}},
        {"nine days later", 9 * 24 * hour, QStringLiteral("b-3"), kSections},
    };
    for (const Run &run : runs) {
        const auto section = [](const QString &hash) { return QJsonObject{{"Hash", hash}, {"Reason", 2}}; };
        QJsonArray rules{test::legacyRule("SettingsStatus", {{"Configuration", section("c-1")},
                                                             {"Breaks", section(run.breaksHash)},
                                                             {"SitStand", section("s-1")},
                                                             {"Preferences", section("p-1")}})};
        if (run.breaksSeverity != 0)
            rules.append(test::legacyRule("SettingsBreaks", {{"Error", "busy"}}, run.breaksSeverity));
        for (const QJsonValue &rule : test::legacyService())
            rules.append(rule);
        m_server->setRules(rules);
        m_server->clearRequests();
        // The clock jumps, with no automatic run on the way: the timer stops without a token.
        const QString token = store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN);
        store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
        legacy()->cancel();
        store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
        m_clock->set(m_clock->now().addMSecs(run.laterMsecs));
        legacy()->synchronize(run.modules);
        QVERIFY(test::finishLegacyRun());
        QVERIFY2(sectionsAsked(m_server->requests()) == run.asked,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(run.what),
                                                         sectionsAsked(m_server->requests()).join(' '))));
        QVERIFY(test::legacyEndpoints(m_server->requests()).contains("SettingsStatus"));
        QCOMPARE(legacy()->errorCode(), run.breaksSeverity);
    }
}

void tst_HbLegacySyncController::narrowedRunHoldsOnce_data()
{
    QTest::addColumn<bool>("settingsOnly");
    QTest::addColumn<QStringList>("narrowed");

    QTest::newRow("settings only") << true
                                   << QStringList{"Hello", "SettingsStatus", "SettingsConfiguration", "ModuleSettings",
                                                  "SettingsBreaks", "SettingsSitStand", "SettingsPreferences", "Hello"};
    QTest::newRow("data only") << false
                               << QStringList{"Hello", "SettingsStatus", "Hello", "Hello", "dataSend", "Hello",
                                              "dataSend"};
}

// A settings-only or data-only run narrows that run alone: the automatic run after it, and a
// full run through the facade, ask for everything again.
void tst_HbLegacySyncController::narrowedRunHoldsOnce()
{
    QFETCH(bool, settingsOnly);
    QFETCH(QStringList, narrowed);
    addDay(QDate(2025, 3, 3));
    const QStringList full{"Hello", "ClientVersionCheck", "SettingsStatus", "SettingsConfiguration", "ModuleSettings",
                           "SettingsBreaks", "SettingsSitStand", "SettingsPreferences", "Hello", "UserCategoryRatings",
                           "Hello", "dataSend", "Hello", "dataSend"};
    HbSyncController_ *facade = HbSyncController_::instance();

    settingsOnly ? facade->synchronizeSettings() : facade->synchronizeData();
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()), narrowed);

    // The automatic run, eight hours after a clean one.
    m_server->clearRequests();
    const Recorder recorder;
    m_clock->advance(28800000 + 1);
    QCOMPARE(recorder.count("synchronizeStart"), 1);
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()), full);

    m_server->clearRequests();
    facade->synchronize();
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()), full);
    QCOMPARE(legacy()->errorCode(), 0);
}

void tst_HbLegacySyncController::versionBuildRules_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QJsonObject>("offer");
    QTest::addColumn<bool>("announced");
    const auto offer = [](const char *version, int os = 1) {
        return QJsonObject{{"Url", "https://d.example.com/setup"}, {"Type", 1}, {"OS", os}, {"Version", version},
                           {"Hash", "ab12"}};
    };
    QTest::newRow("same build") << "4.2.0.500" << offer("4.2.0.500") << false;
    QTest::newRow("higher version, lower build") << "4.2.0.500" << offer("5.0.0.400") << false;
    QTest::newRow("lower version, higher build") << "4.2.0.500" << offer("4.1.0.600") << true;
    QTest::newRow("suffix cut") << "4.2.0.500-beta" << offer("4.2.0.501") << true;
    QTest::newRow("other OS") << "4.2.0.500" << offer("4.2.0.900", 2) << false;
    QTest::newRow("three parts") << "4.2.500" << offer("4.2.0.900") << false;
    QJsonObject missing = offer("4.2.0.900");
    missing.remove("Hash");
    QTest::newRow("key missing") << "4.2.0.500" << missing << false;
}

void tst_HbLegacySyncController::versionBuildRules()
{
    QFETCH(QString, running);
    QFETCH(QJsonObject, offer);
    QFETCH(bool, announced);
    QCoreApplication::setApplicationVersion(running);
    QJsonArray rules{test::legacyRule("ClientVersionCheck", offer)};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    m_server->setRules(rules);
    QSignalSpy offers(legacy(), &HbLegacySyncController_::versionUpdate);
    startRun();
    QVERIFY(test::finishLegacyRun());
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.0.500"));

    QCOMPARE(offers.count(), announced ? 1 : 0);
    if (announced)
        QCOMPARE(offers.first(), (QVariantList{"https://d.example.com/setup", offer.value("Version").toString(), "ab12"}));
    const QJsonObject body = test::legacyBodies(m_server->requests(), "ClientVersionCheck").first();
    QCOMPARE(body.value("Version").toString(), running.section('-', 0, 0));
    QCOMPARE(body.value("Type").toInt(), 1);
    QCOMPARE(legacy()->errorCode(), 0);
}

void tst_HbLegacySyncController::daysGoNewestFirst()
{
    for (int day = 1; day <= 4; ++day)   // 4 March is today
        addDay(QDate(2025, 3, day), day);
    m_server->setRules(test::legacyService({QStringLiteral("sync-1"), QDate(2025, 2, 28)}));
    startRun();
    QVERIFY(test::finishLegacyRun());

    const QList<QJsonObject> sent = test::legacyBodies(m_server->requests(), "dataSend");
    QCOMPARE(sent.size(), 8);
    const QList<QJsonObject> companion = sent.mid(0, 4);
    const QList<QJsonObject> sitStand = sent.mid(4);
    const QStringList order{"2025-03-04", "2025-03-03", "2025-03-02", "2025-03-01"};
    QCOMPARE(members(companion, "DataDate"), order);
    QCOMPARE(members(sitStand, "DataDate"), order);
    QCOMPARE(members(companion, "DataComplete"), (QStringList{"0", "1", "1", "1"}));
    QCOMPARE(members(sitStand, "DataComplete"), (QStringList{"0", "1", "1", "1"}));
    QCOMPARE(members(companion, "DataSet"), QStringList(4, "1"));
    QCOMPARE(members(companion, "DataVersion"), QStringList(4, "2.0"));
    QCOMPARE(members(sitStand, "DataVersion"), QStringList(4, "1.0"));
    QCOMPARE(companion.at(1).value("Data").toObject(), (QJsonObject{{"k01", 3}}));
    QCOMPARE(companion.at(1).value("ProtocolVersion").toInt(), 5);
    const QJsonObject data = sitStand.at(1).value("Data").toObject();
    QCOMPARE(data.value("Usage").toObject().value("Total").toString(), QStringLiteral("3"));
    QCOMPARE(data.value("Breaks").toObject().value("ChangesAvgPerHour").toString(), QStringLiteral("1.25"));

    const QStringList marked{"2025-03-01", "2025-03-02", "2025-03-03"};
    QCOMPARE(synchronizedDays<HbDovetrelDailyRecord>(), marked);
    QCOMPARE(synchronizedDays<HbSitStandDailyUsageRecord>(), marked);
    QCOMPARE(synchronizedDays<HbSitStandDailyBreaksRecord>(), marked);
    // Marked in place: one row a day, the data as it was.
    QCOMPARE(store()->countRecords<HbDovetrelDailyRecord>(QStringLiteral("1 = 1")), 4);
}

void tst_HbLegacySyncController::startDateFromLastSync_data()
{
    QTest::addColumn<QDate>("lastSync");
    QTest::addColumn<QStringList>("sent");

    // 4 March is today.
    QTest::newRow("today: from yesterday on") << QDate(2025, 3, 4) << QStringList{"2025-03-04"};
    QTest::newRow("yesterday") << QDate(2025, 3, 3) << QStringList{"2025-03-04"};
    QTest::newRow("1 March") << QDate(2025, 3, 1) << QStringList{"2025-03-04", "2025-03-03", "2025-03-02"};
    QTest::newRow("not sent: every day") << QDate()
                                         << QStringList{"2025-03-04", "2025-03-03", "2025-03-02", "2025-03-01"};
}

// The server's last date selects the days after it; today's date counts as yesterday, so
// that today's day, still growing, goes out again.
void tst_HbLegacySyncController::startDateFromLastSync()
{
    QFETCH(QDate, lastSync);
    QFETCH(QStringList, sent);
    for (int day = 1; day <= 4; ++day)
        addDay(QDate(2025, 3, day), day);
    m_server->setRules(test::legacyService({QStringLiteral("sync-1"), lastSync}));
    startRun();
    QVERIFY(test::finishLegacyRun());

    const QList<QJsonObject> bodies = test::legacyBodies(m_server->requests(), "dataSend");
    QCOMPARE(members(bodies, "DataDate"), sent + sent);   // the companion days, then the sit-stand days
    QCOMPARE(legacy()->errorCode(), 0);
}

void tst_HbLegacySyncController::failedMarkIsLoggedAndRowKept()
{
    addDay(QDate(2025, 3, 2), 7);
    {
        test::ScratchDatabase file(store()->databasePath(), false);
        QVERIFY(file.exec(QStringLiteral(
            "CREATE TRIGGER Refuse BEFORE UPDATE ON DovetrelDaily BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    const test::LogReader log;
    startRun();
    QVERIFY(test::finishLegacyRun());
    {
        test::ScratchDatabase file(store()->databasePath(), false);
        QVERIFY(file.exec(QStringLiteral("DROP TRIGGER Refuse")));
    }

    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Sent day not marked as synchronized => 2025-03-02")));
    const HbRecordList<HbDovetrelDailyRecord> rows = store()->selectRecords<HbDovetrelDailyRecord>(QStringLiteral("1 = 1"));
    QCOMPARE(rows->size(), 1);
    QVERIFY(!rows->first()->synchronized());
    QVERIFY(rows->first()->data().contains("\"k01\":7"));
    // The run itself went on: the server has the day.
    QCOMPARE(synchronizedDays<HbSitStandDailyUsageRecord>(), QStringList{"2025-03-02"});
    QCOMPARE(legacy()->errorCode(), 0);
}

void tst_HbLegacySyncController::calculationRequestAfter28Days_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("sent");
    QTest::newRow("29 days") << 29 << true;
    QTest::newRow("28 days") << 28 << false;
}

void tst_HbLegacySyncController::calculationRequestAfter28Days()
{
    QFETCH(int, daysBack);
    QFETCH(bool, sent);
    const QDate earliest = HbClock::currentDate().addDays(-daysBack);
    addDay(earliest);
    addDay(HbClock::currentDate().addDays(-1));
    // Month and day names in English whatever the user's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    startRun();
    QVERIFY(test::finishLegacyRun());
    QLocale::setDefault(QLocale::c());

    const int before = m_server->requests().size();
    if (sent)
        QVERIFY(m_server->waitForRequests(before + 1));
    else
        QTest::qWait(200);
    const QList<QJsonObject> calculations = test::legacyBodies(m_server->requests(), "DoCalc");
    QCOMPARE(calculations.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(calculations.first().value("Date").toString(), QStringLiteral("Mon Feb 3 2025"));
        QCOMPARE(calculations.first().value("DataSet").toString(), QStringLiteral("5"));
        QCOMPARE(calculations.first().value("Token").toString(), QStringLiteral("sync-1"));
    }
}

void tst_HbLegacySyncController::queuesEmptiedWhenRunStarts()
{
    for (int day = 1; day <= 3; ++day)
        addDay(QDate(2025, 3, day), day);
    QJsonArray rules{test::legacyRule("dataSend", {}, 0, 1), test::legacyRule("dataSend", {{"Info", "busy"}}, 3, 1)};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    m_server->setRules(rules);
    startRun();
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(legacy()->message(), QStringLiteral("busy"));

    // 1 and 2 March stayed behind. A fresher 2 March is stored before the next run.
    auto fresh = store()->selectRecord<HbDovetrelDailyRecord>(QStringLiteral("DATE(Date) = '2025-03-02'"));
    QVERIFY(fresh);
    fresh->setData(QJsonDocument(QJsonObject{{"Data", QJsonObject{{"k01", 22}}}}).toJson(QJsonDocument::Compact));
    store()->updateRecord(fresh);
    m_server->setRules(test::legacyService({QStringLiteral("sync-1"), QDate(2025, 3, 1)}));
    m_server->clearRequests();
    startRun();
    QVERIFY(test::finishLegacyRun());

    const QList<QJsonObject> companion = test::legacyBodies(m_server->requests(), "dataSend").mid(0, 2);
    QCOMPARE(members(companion, "DataDate"), (QStringList{"2025-03-03", "2025-03-02"}));
    QCOMPARE(companion.at(1).value("Data").toObject(), (QJsonObject{{"k01", 22}}));
    QCOMPARE(test::legacyBodies(m_server->requests(), "dataSend").size(), 4);
}

void tst_HbLegacySyncController::autoSynchronizeInterval()
{
    const Recorder recorder;
    {
        const test::LogReader log;
        startRun();
        QVERIFY(test::finishLegacyRun());
        QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Auto synchronize interval => 28800 secs")));
    }
    {
        m_server->setRules({test::legacyRule("Hello", {{"Info", "down"}}, 4)});
        const test::LogReader log;
        startRun();
        QVERIFY(test::finishLegacyRun());
        QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("Auto synchronize interval => 300 secs")));
    }
    // Five minutes after the failure the next run starts by itself.
    m_server->setRules(test::legacyService());
    m_clock->advance(299999);
    QCOMPARE(recorder.count("synchronizeStart"), 2);
    m_clock->advance(2);
    QCOMPARE(recorder.count("synchronizeStart"), 3);
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(recorder.count("synchronizeCompleteNoErrors"), 2);
}

void tst_HbLegacySyncController::settingsUpdatedOnlyFromCompletedRun()
{
    addDay(QDate(2025, 3, 3));
    QJsonArray rules{test::legacyRule("dataSend", {{"Info", "refused"}}, 2)};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    m_server->setRules(rules);
    const Recorder recorder;
    startRun();
    QVERIFY(test::finishLegacyRun());
    QVERIFY(legacy()->settingsUpdatedFlag());   // settings were stored before the failure
    QCOMPARE(recorder.count("settingsUpdated"), 0);
    QCOMPARE(recorder.count("synchronizeError"), 1);

    m_server->setRules(test::legacyService());
    startRun();
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(recorder.count("settingsUpdated"), 1);
}

void tst_HbLegacySyncController::synchronizeBetweenStepsEndsOldChain()
{
    for (int day = 1; day <= 3; ++day)
        addDay(QDate(2025, 3, day));
    const Recorder recorder;
    bool asked = false;
    // Asked again while the version check is about to send: that step sends nothing.
    const QMetaObject::Connection connection =
        connect(legacy(), &HbLegacySyncController_::progress, this, [&asked](const QString &text) {
            if (!asked && text == QLatin1String("Checking for updates.")) {
                asked = true;
                legacy()->synchronize();
            }
        });
    startRun();
    QVERIFY(test::finishLegacyRun());   // ends with the cancel
    disconnect(connection);
    QCOMPARE(recorder.count("synchronizeCancel"), 1);
    m_clock->advance(199);
    QCOMPARE(recorder.count("synchronizeStart"), 1);
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(recorder.count("synchronizeStart"), 2);
    QCOMPARE(recorder.count("synchronizeCancel"), 1);
    // Each run reports its end, the cancelled one too; one of them completed.
    QCOMPARE(recorder.count("synchronizeComplete"), 2);
    QCOMPARE(recorder.count("synchronizeCompleteNoErrors"), 1);
    const QStringList endpoints = test::legacyEndpoints(m_server->requests());
    QCOMPARE(endpoints.mid(0, 2), (QStringList{"Hello", "Hello"}));
    QCOMPARE(endpoints.count("ClientVersionCheck"), 1);
    QCOMPARE(members(test::legacyBodies(m_server->requests(), "dataSend"), "DataDate"),
             (QStringList{"2025-03-03", "2025-03-02", "2025-03-01", "2025-03-03", "2025-03-02", "2025-03-01"}));
}

void tst_HbLegacySyncController::synchronizeDuringRequestEndsOldChain()
{
    for (int day = 1; day <= 3; ++day)
        addDay(QDate(2025, 3, day));
    QJsonObject slow = test::legacyRule("SettingsBreaks", {}, 0, 1);
    slow.insert("delayMs", 600);
    QJsonArray rules{slow};
    for (const QJsonValue &rule : test::legacyService())
        rules.append(rule);
    m_server->setRules(rules);
    const Recorder recorder;
    // A real timer: it fires while the step waits for the slow answer.
    bool started = false;
    const QMetaObject::Connection connection =
        connect(legacy(), &HbLegacySyncController_::progress, this, [&started](const QString &text) {
            if (!started && text == QLatin1String("Requesting breaks settings profile from server.")) {
                started = true;
                QTimer::singleShot(100, legacy(), [] { legacy()->synchronize(); });
            }
        });
    startRun();
    QVERIFY(test::finishLegacyRun());
    disconnect(connection);
    m_clock->advance(200);
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(recorder.count("synchronizeCancel"), 1);
    QCOMPARE(recorder.count("synchronizeStart"), 2);
    // Each run reports its end, the cancelled one too; one of them completed.
    QCOMPARE(recorder.count("synchronizeComplete"), 2);
    QCOMPARE(recorder.count("synchronizeCompleteNoErrors"), 1);
    const QStringList endpoints = test::legacyEndpoints(m_server->requests());
    // The old run's next section never went out: the new run asks for each once.
    QCOMPARE(endpoints.count("SettingsBreaks"), 2);
    QCOMPARE(endpoints.count("SettingsSitStand"), 1);
    QCOMPARE(endpoints.count("dataSend"), 6);
    QCOMPARE(members(test::legacyBodies(m_server->requests(), "dataSend"), "DataDate"),
             (QStringList{"2025-03-03", "2025-03-02", "2025-03-01", "2025-03-03", "2025-03-02", "2025-03-01"}));
}

void tst_HbLegacySyncController::narrowerRequestDuringRunAddsToIt_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("trigger");   // the progress text at which the second request comes
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("inWait");        // a request after the first run's end, before the next run
    QTest::addColumn<QStringList>("endpoints");

    const QStringList full{"Hello", "ClientVersionCheck", "SettingsStatus", "SettingsConfiguration", "ModuleSettings",
                           "SettingsBreaks", "SettingsSitStand", "SettingsPreferences", "Hello", "UserCategoryRatings",
                           "Hello", "dataSend", "Hello", "dataSend"};
    const int all = HbSyncModule::ALL;
    const int settings = HbSyncModule::GET_SETTINGS;
    QTest::newRow("full, then settings") << all << "Checking for updates." << settings << 0 << full;
    QTest::newRow("settings, then data")
        << settings << "Checking settings status." << int(HbSyncModule::POST_DATA) << 0
        << QStringList{"Hello",           "SettingsStatus", "SettingsConfiguration", "ModuleSettings", "SettingsBreaks",
                       "SettingsSitStand", "SettingsPreferences", "Hello", "Hello", "dataSend", "Hello", "dataSend"};
    QTest::newRow("full again, then settings before the new run")
        << all << "Checking for updates." << all << settings << full;
}

// A request that comes while a run goes on replaces that run with one that does both: the day
// the running run was to send goes out although the newer request asked for settings only.
void tst_HbLegacySyncController::narrowerRequestDuringRunAddsToIt()
{
    QFETCH(int, first);
    QFETCH(QString, trigger);
    QFETCH(int, second);
    QFETCH(int, inWait);
    QFETCH(QStringList, endpoints);
    addDay(QDate(2025, 3, 3));
    const Recorder recorder;
    bool asked = false;
    const QMetaObject::Connection onProgress =
        connect(legacy(), &HbLegacySyncController_::progress, this, [&](const QString &text) {
            if (!asked && text == trigger) {
                asked = true;
                legacy()->synchronize(second);
            }
        });
    legacy()->synchronize(first);
    QVERIFY(test::finishLegacyRun());   // ends with the cancel
    disconnect(onProgress);
    QVERIFY(asked);
    QCOMPARE(test::legacyEndpoints(m_server->requests()), QStringList{"Hello"});
    // The new run begins 200 ms after the request; this one comes before.
    if (inWait != 0)
        legacy()->synchronize(inWait);
    m_server->clearRequests();
    m_clock->advance(200);
    QVERIFY(test::finishLegacyRun());

    QCOMPARE(test::legacyEndpoints(m_server->requests()), endpoints);
    QCOMPARE(synchronizedDays<HbSitStandDailyUsageRecord>(), QStringList{"2025-03-03"});
    // Each run reports its end once.
    QCOMPARE(recorder.count("synchronizeStart"), 2);
    QCOMPARE(recorder.count("synchronizeCancel"), 1);
    QCOMPARE(recorder.count("synchronizeComplete"), 2);
    QCOMPARE(recorder.count("synchronizeCompleteNoErrors"), 1);

    // The next request, made with no run going, names its own steps.
    m_server->clearRequests();
    legacy()->synchronize(HbSyncModule::GET_SETTINGS);
    QVERIFY(test::finishLegacyRun());
    QCOMPARE(test::legacyEndpoints(m_server->requests()),
             (QStringList{"Hello", "SettingsStatus", "SettingsConfiguration", "ModuleSettings", "SettingsBreaks",
                          "SettingsSitStand", "SettingsPreferences", "Hello"}));
}

void tst_HbLegacySyncController::onlyHttpsAddresses()
{
    const QString plain = QStringLiteral("http://127.0.0.1:%1/").arg(m_server->port());
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, plain);
    legacy()->setSyncUrl(plain);
    const Recorder recorder;
    startRun();
    QVERIFY(test::finishLegacyRun());

    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(legacy()->message().startsWith(QLatin1String("Credentials are sent only over https")));
    QVERIFY(legacy()->errorCode() != 0);
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "synchronizeError", "synchronizeComplete"}));
}

void tst_HbLegacySyncController::oversizedAnswerEndsRunOnce()
{
    // 600 MiB for "Hello": read no further than the bound, and the run ends as any failed one.
    constexpr qint64 kMiB = 1024 * 1024;
    m_server->setRules({QJsonObject{{"method", "POST"}, {"path", "/Hello"}, {"generate", double(600 * kMiB)},
                                    {"noLength", true}}});
    if (!test::resetPeakResident())
        QSKIP("The kernel does not let the peak resident memory be reset.");
    const qint64 before = test::peakResident();
    const Recorder recorder;
    startRun();
    QVERIFY(test::finishLegacyRun());

    const qint64 grown = test::peakResident() - before;
    QVERIFY2(grown < 48 * kMiB, qPrintable(QStringLiteral("peak resident grew by %1 MiB").arg(grown / kMiB)));
    QCOMPARE(recorder.names, (QStringList{"synchronizeStart", "synchronizeError", "synchronizeComplete"}));
    QVERIFY2(legacy()->message().startsWith(QLatin1String("Answer larger than")), qPrintable(legacy()->message()));
    QCOMPARE(test::legacyEndpoints(m_server->requests()), QStringList{"Hello"});
}

void tst_HbLegacySyncController::addressSecretsStayOutOfTheLog_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QJsonObject>("hello");   // what the Hello answer adds
    QTest::addColumn<QStringList>("shown");   // lines that name the addresses as the log shows them
    const QString port = QString::number(m_server->port());
    const QString server = QStringLiteral("127.0.0.1:") + port;
    const QString secrets = QStringLiteral("keeper:pw-7731@") + server + QStringLiteral("/?key=q-7731#f-7731");
    QTest::newRow("legacy, user info") << "https://keeper:pw-7731@" + server + "/" << false << QJsonObject()
                                       << QStringList{"Synchronizing => https://" + server + "/"};
    QTest::newRow("legacy, user info, query and fragment")
        << "https://" + secrets << false << QJsonObject() << QStringList{"Synchronizing => https://" + server + "/"};
    QTest::newRow("legacy, http refused") << "http://" + secrets << false << QJsonObject()
                                          << QStringList{"Credentials are sent only over https => http://" + server + "/"};
    QTest::newRow("cloud API") << "https://" + secrets << true << QJsonObject()
                               << QStringList{"Communicating with server => https://" + server + "/"};
    // The server names the addresses of its own pages.
    QTest::newRow("legacy, Hello's addresses")
        << "https://" + server + "/" << false
        << QJsonObject{{"BaseURL", "https://keeper:pw-7731@legacy.example.com/?key=q-7731#f-7731"},
                       {"BreakSettingsURL", "https://keeper:pw-7731@legacy.example.com/breaks?key=q-7731#f-7731"}}
        << QStringList{"Server URL => https://legacy.example.com/",
                       "Set CurrentState SERVER_URL => https://legacy.example.com/",
                       "Set CurrentState BREAK_SETTINGS_URL => https://legacy.example.com/breaks"};
}

// The configured address's user info, query and fragment appear in no log line at any level.
void tst_HbLegacySyncController::addressSecretsStayOutOfTheLog()
{
    QFETCH(QString, address);
    QFETCH(bool, cloud);
    QFETCH(QJsonObject, hello);
    QFETCH(QStringList, shown);
    if (!hello.isEmpty()) {
        QJsonObject answer = test::legacyHello({});
        for (auto it = hello.constBegin(); it != hello.constEnd(); ++it)
            answer.insert(it.key(), it.value());
        QJsonArray rules = test::legacyService();
        rules.prepend(test::legacyRule("Hello", answer));
        m_server->setRules(rules);
    }
    HbLogger_ *logger = HbLogger_::instance();
    const test::LogReader log;
    logger->setLevel(HbLogLevel::TRACE);
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, cloud ? 1 : 0);
    HbSyncController_::instance()->synchronize();
    const bool finished = cloud ? test::finishCloudRun() : test::finishLegacyRun();
    (void)store()->setting<QString>(HbSetting::SYNCHRONIZE_URL);
    logger->setLevel(HbLogLevel::DEBUG);
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 0);
    QVERIFY(finished);

    const QStringList lines = log.newLines();
    for (const QString &line : shown)
        QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(line));
    QVERIFY(!lines.filter(QStringLiteral("Get Setting SYNCHRONIZE_URL")).isEmpty());
    for (const QString &line : lines) {
        for (const char *secret : {"keeper", "pw-7731", "q-7731", "f-7731"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

QM_TEST_GUILESS_MAIN(tst_HbLegacySyncController)
#include "tst_HbLegacySyncController.moc"
