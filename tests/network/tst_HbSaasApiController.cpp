// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/RecordedLinks.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbLinkOpener.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "network/HbSaasApiController.h"
#include "network/HbSaasApiFeature.h"
#include "network/HbWebRequest.h"
#include "network/SyncRun.h"
#include "network/detail/SaasAnswers.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Id = HbSaasApiFeatureId;
using Status = HbSaasApiGadgetStatusCode;

namespace {
// Drives the cloud controller through whole runs against a local HTTPS server and checks which
// requests go out, in what order and with which token, which signals follow, and what is left in
// the store and the log. The controller and the store are singletons, so init puts them back to a
// signed-in state before each test. A test then sets the server's rules, queues features with add
// or addWithParameters, and lets test::finishCloudRun carry the run to its end. Waits run on a
// manual clock, so polling that spans many seconds can be measured closely.
const QString kCategory = QStringLiteral("network.SaaSApiController");
const QString kAccess = QStringLiteral("access-7f3a9c");
const QString kRefresh = QStringLiteral("refresh-51bd02");
const QString kDevice = QStringLiteral("device-0d4e");
const QString kMac = QStringLiteral("AA:BB:CC:01:02:03");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbSaasApiController_ *cloud()
{
    return HbSaasApiController_::instance();
}

// Answers a request with data inside the service's envelope. times limits how many requests the
// rule answers before a later rule for the same path takes over; 0 sets no limit. signIn uses this
// to have two polls answered "waiting" and the third "confirmed".
QJsonObject rule(const QString &method, const QString &path, const QJsonObject &data, int times = 0)
{
    return test::envelopeRule(method, path, data, times);
}

// Turns the recorded requests into lines such as "GET /user/last-sync?dataSet=1", in the order
// given, so that one comparison covers the order, the number and the query strings.
QStringList targets(const QList<QJsonObject> &requests)
{
    QStringList list;
    for (const QJsonObject &request : requests)
        list << request.value("method").toString() + QLatin1Char(' ') + request.value("target").toString();
    return list;
}

// The header name is looked up in lower case. A request without the header gives an empty string,
// which then fails the comparison with "Bearer ...".
QString bearer(const QJsonObject &request)
{
    return request.value("headers").toObject().value("authorization").toString();
}

} // namespace

// The cloud API controller, its request frame and features against our HTTPS test server,
// with every wait on the test clock.
class tst_HbSaasApiController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fullRunAsksInOrderWithToken();
    // Qt Test calls restrictions() once for each row made here, with init and cleanup around each
    // row, so rows do not inherit each other's tokens or rules.
    void restrictions_data();
    void restrictions();
    void addOnlyQueuesKnownIdsOnce();
    void signIn();
    void signInNeverConfirmed();
    void requestDuringSignInJoinsIt();
    void signInQueuedButSignedInAsksNothing();
    void everyRunEndsOnce_data();
    void everyRunEndsOnce();
    void refreshRepeatsFeatureOnce_data();
    void refreshRepeatsFeatureOnce();
    void failedRefreshDropsToken();
    void secretsGoOnlyOverHttps_data();
    void secretsGoOnlyOverHttps();
    void severityIsRecordedAndHandled_data();
    void severityIsRecordedAndHandled();
    void envelope_data();
    void envelope();
    void featureAddedMidRunKeepsFailure();
    void noSyncAddressFailsRun();
    void gadgetLink_data();
    void gadgetLink();
    void gadgetLinkWithoutAddressSendsNothing();
    void setSettingMetadata();
    void noTokenInLog();

private:
    void run(const QList<HbSaasApiFeatureId::Flag> &ids);
    // Lives from initTestCase to cleanupTestCase; init empties its rules and its recorded
    // requests, so a test sees just its own.
    std::unique_ptr<test::TestServer> m_server;
    // Made anew by init and dropped by cleanup, after the run that waits on it has been finished.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSaasApiController::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    const QString root = test::TemporaryProfile::current()->filePath(QStringLiteral("server"));
    m_server = std::make_unique<test::TestServer>(root);
    QVERIFY(m_server->start());
    m_server->trustCa();
    // The version becomes part of the client-version request that fullRunAsksInOrderWithToken
    // compares, so it has to be a fixed value.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.1.77"));
}

void tst_HbSaasApiController::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_server->setRules({});
    m_server->clearRequests();
    // Set again for each test because some tests empty the address or point it to plain http.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setSetting(HbSetting::AUTOMATIC_UPDATES_ENABLED, true);
    // With an access token in place a run starts with the features themselves. Tests of the
    // sign-in empty it first.
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kAccess);
    store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, kRefresh);
    store()->setCurrentState(HbCurrentState::DEVICE_ID, kDevice);
    // 63 has its six lowest bits set, among them 2 and 8, which restrictions() clears to hold back
    // an upload.
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 63);
    // These properties stay on the controller, so the retry count of 3 set by everyRunEndsOnce has
    // to be undone here. The first poll needs no wait: 20 polls at 1000 ms span 19 seconds.
    cloud()->setProperty("AuthenticateRetryInterval", 1000);
    cloud()->setProperty("AuthenticateRetryCount", 20);
    cloud()->setProperty("GadgetLinkRetryInterval", 1000);
    cloud()->setProperty("GadgetLinkRetryCount", 20);
}

void tst_HbSaasApiController::cleanup()
{
    // A test that failed halfway can leave a run going. It is finished while the clock still
    // exists, since the run's waits depend on it.
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    // noTokenInLog raises the level to TRACE; this brings it back for the tests that follow.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSaasApiController::cleanupTestCase()
{
    m_server.reset();
}

// Queues the features and carries the run to its end. A failing QVERIFY here leaves just this
// helper: the test is marked as failed, but the caller goes on with its own checks. Features that
// need parameters are queued with addWithParameters instead.
void tst_HbSaasApiController::run(const QList<HbSaasApiFeatureId::Flag> &ids)
{
    cloud()->add(ids);
    QVERIFY(test::finishCloudRun());
}

void tst_HbSaasApiController::fullRunAsksInOrderWithToken()
{
    // The module settings answered in the run allow both uploads.
    m_server->setRules({rule("GET", "/user/settings/module-settings",
                             {{"SendComputerWellbeingData", true}, {"SendSitStandData", true}}),
                        test::answerEverything()});
    QSignalSpy start(cloud(), &HbSaasApiController_::start);
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    QSignalSpy complete(cloud(), &HbSaasApiController_::complete);

    // No feature is named: execute puts together the full set itself, which gives the ten requests
    // below.
    cloud()->execute();
    QVERIFY(test::finishCloudRun());

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(targets(requests), (QStringList{
        "GET /user/settings/hashes", "GET /user/settings/configuration", "GET /user/settings/preferences",
        "GET /user/settings/breaks", "GET /user/settings/sit-stand", "GET /user/settings/module-settings",
        "GET /user/category-ratings", "GET /user/last-sync?dataSet=1", "GET /user/last-sync?dataSet=2",
        "GET /client-version?clientVersion=4.2.1.77&os=1&clientType=1"}));
    for (const QJsonObject &request : requests)
        QCOMPARE(bearer(request), QStringLiteral("Bearer %1").arg(kAccess));
    QCOMPARE(start.count(), 1);
    // complete comes at the end of a run whatever the outcome; completeNoErrors or error tells
    // which outcome it was.
    QCOMPARE(clean.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(complete.count(), 1);
    QVERIFY(!cloud()->lastRunFailed());
    QCOMPARE(cloud()->failedRuns(), 0);
}

void tst_HbSaasApiController::restrictions_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("heldBack");

    // Bit 2 governs the breaks upload (data set 1) and bit 8 the sit-stand upload (data set 2). So
    // 55, which is 63 - 8, leaves data set 1, and 61, which is 63 - 2, leaves data set 2.
    QTest::newRow("both allowed") << 63 << QStringList{"GET /user/last-sync?dataSet=1", "GET /user/last-sync?dataSet=2"}
                                  << QStringList{};
    QTest::newRow("without bit 8") << 55 << QStringList{"GET /user/last-sync?dataSet=1"}
                                   << QStringList{"POST_DATA_SITSTAND"};
    QTest::newRow("without bit 2") << 61 << QStringList{"GET /user/last-sync?dataSet=2"}
                                   << QStringList{"POST_DATA_BREAKS"};
    QTest::newRow("none") << 0 << QStringList{} << QStringList{"POST_DATA_BREAKS", "POST_DATA_SITSTAND"};
}

void tst_HbSaasApiController::restrictions()
{
    QFETCH(int, attributes);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, heldBack);

    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);
    m_server->setRules({test::answerEverything()});
    const test::LogReader log;
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);

    run(HbSaasApiController_::dataFeatures());

    QCOMPARE(targets(m_server->requests()), asked);
    QStringList skipped;
    for (const QString &message : log.newMessages(kCategory)) {
        // The feature's name follows the arrow, so section 1 of the message is what heldBack
        // lists.
        if (message.startsWith(QLatin1String("Not executed due to restrictions => ")))
            skipped << message.section(QStringLiteral(" => "), 1);
    }
    QCOMPARE(skipped, heldBack);
    // Holding a feature back is no failure: even the row "none", which sends no request, ends as a
    // run without errors.
    QCOMPARE(clean.count(), 1);
}

void tst_HbSaasApiController::addOnlyQueuesKnownIdsOnce()
{
    m_server->setRules({test::answerEverything()});
    QSignalSpy start(cloud(), &HbSaasApiController_::start);

    // Four ids go in and one stays: the sign-in and the diagnostics id are not accepted from a
    // caller, and the second GET_SETTINGS_BREAKS is a duplicate.
    cloud()->add({Id::AUTHENTICATION, Id::GET_SETTINGS_DIAGNOSTICS, Id::GET_SETTINGS_BREAKS, Id::GET_SETTINGS_BREAKS});
    // The feature has not been taken off the queue when add returns, so the queue can be inspected
    // before finishCloudRun lets it go on.
    QCOMPARE(cloud()->queue(), (QList<Id::Flag>{Id::GET_SETTINGS_BREAKS}));
    QVERIFY(test::finishCloudRun());
    QCOMPARE(targets(m_server->requests()), QStringList{"GET /user/settings/breaks"});
    QCOMPARE(start.count(), 1);
}

void tst_HbSaasApiController::signIn()
{
    // Without an access token the controller puts a sign-in ahead of the queued feature.
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    const QString signInToken = QStringLiteral("sign-9e21");
    // The unconfirmed answer carries an e-mail and a token too. Only Activated tells the two
    // answers apart, so a client that went by the presence of a token would stop polling too
    // early.
    const QJsonObject waiting{{"Activated", 0}, {"Email", "no@example.com"}, {"AccessToken", "not-yet"}};
    const QJsonObject confirmed{{"Activated", 1}, {"Email", "ada@example.com"}, {"FirstName", "Ada"},
                                {"LastName", "Quill"}, {"AccessToken", kAccess}, {"RefreshToken", kRefresh}};
    // GET hands out the sign-in token and the page address; the POSTs are the polls, the first two
    // answered "waiting" and the third "confirmed".
    m_server->setRules({rule("GET", "/authentication",
                             {{"Token", signInToken}, {"AuthenticationURL", "https://sign.example.com/in"}}),
                        rule("POST", "/authentication", waiting, 2), rule("POST", "/authentication", confirmed),
                        test::answerEverything()});
    QSignalSpy pages(cloud(), &HbSaasApiController_::authenticateStart);
    QSignalSpy completed(cloud(), &HbSaasApiController_::authenticateComplete);
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);
    const test::LogReader log;
    const qint64 began = HbClock::currentMSecsSinceEpoch();

    run({Id::GET_SETTINGS_HASHES});

    QCOMPARE(pages.count(), 1);
    // The page address gets the sign-in token and the device id as query parameters, the same pair
    // that the polls send in their bodies.
    QCOMPARE(pages.first().first().toString(),
             QStringLiteral("https://sign.example.com/in?uniqueid=%1&machineid=%2").arg(signInToken, kDevice));
    QCOMPARE(completed.count(), 1);
    QCOMPARE(clean.count(), 1);
    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(targets(requests), (QStringList{"GET /authentication", "POST /authentication", "POST /authentication",
                                             "POST /authentication", "GET /user/settings/hashes"}));
    // Requests 1 to 3 are the polls; request 0 fetched the page and request 4 is the feature that
    // waited for the sign-in.
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(QJsonDocument::fromJson(requests.at(i).value("body").toString().toUtf8()).object(),
                 (QJsonObject{{"token", signInToken}, {"machineId", kDevice}}));
    }
    // Three polls, one interval apart (and a millisecond per queue step).
    const qint64 elapsed = HbClock::currentMSecsSinceEpoch() - began;
    // The first poll follows the page without a wait, so three polls span two intervals: 2 x 1000
    // ms. The upper bound leaves under 10 ms for the queue steps.
    QVERIFY2(elapsed >= 2000 && elapsed < 2010, qPrintable(QString::number(elapsed)));
    // The feature queued before the sign-in goes out in the same run, with the token that the
    // sign-in brought.
    QCOMPARE(bearer(requests.last()), QStringLiteral("Bearer %1").arg(kAccess));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_EMAIL), QStringLiteral("ada@example.com"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_FIRST_NAME), QStringLiteral("Ada"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::USER_LAST_NAME), QStringLiteral("Quill"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kAccess);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kRefresh);
    QVERIFY(log.newMessages(kCategory + QStringLiteral(".Authenticate")).contains(QStringLiteral("Authentication completed.")));

    // The tokens reach the file only in their protected form.
    QVERIFY(store()->close());
    QFile file(store()->databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The e-mail serves as the control: finding it in plain text shows that the values of this
    // sign-in did reach the file, so the absence of the tokens means something.
    QVERIFY(bytes.contains("ada@example.com"));
    QVERIFY(!bytes.contains(kAccess.toUtf8()));
    QVERIFY(!bytes.contains(kRefresh.toUtf8()));
}

void tst_HbSaasApiController::signInNeverConfirmed()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    m_server->setRules({rule("GET", "/authentication", {{"Token", "t"}, {"AuthenticationURL", "https://s.example.com/"}}),
                        rule("POST", "/authentication", {{"Activated", 0}}), test::answerEverything()});
    QSignalSpy completed(cloud(), &HbSaasApiController_::authenticateComplete);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    const test::LogReader log;
    const qint64 began = HbClock::currentMSecsSinceEpoch();

    run({Id::GET_SETTINGS_HASHES, Id::GET_SETTINGS_BREAKS});

    const QStringList asked = targets(m_server->requests());
    // The count matches AuthenticateRetryCount from init. The one further request is the GET that
    // fetched the page.
    QCOMPARE(asked.count(QStringLiteral("POST /authentication")), 20);
    QCOMPARE(asked.size(), 21);   // nothing after the sign-in: no token
    const qint64 elapsed = HbClock::currentMSecsSinceEpoch() - began;
    // Twenty polls have 19 gaps between them, hence 19000 ms; there is no further wait after the
    // last poll.
    QVERIFY2(elapsed >= 19000 && elapsed < 19010, qPrintable(QString::number(elapsed)));
    // Each poll one interval after the one before, by the log's test-clock times.
    QList<QDateTime> polls;
    const QString posted = QStringLiteral("[POST] => %1").arg(m_server->url(QStringLiteral("authentication")));
    for (const QString &line : log.newLines()) {
        // The first field of a log line is its ISO time. It is read to the second, which is enough
        // for polls that are one second apart.
        if (line.endsWith(posted))
            polls << QDateTime::fromString(line.section(QLatin1Char(' '), 0, 0), Qt::ISODate);
    }
    QCOMPARE(polls.size(), 20);
    for (int i = 1; i < polls.size(); ++i)
        QCOMPARE(polls.at(i - 1).secsTo(polls.at(i)), 1);
    QCOMPARE(completed.count(), 0);
    // The polls were answered; it is the giving up that makes the run end in error, without an
    // authenticateComplete.
    QCOMPARE(failed.count(), 1);
    QVERIFY(log.newMessages(kCategory + QStringLiteral(".Authenticate")).contains(QStringLiteral("Authentication not completed.")));
    // Both queued features are thrown away, because neither can be sent without a token.
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("No token. Clearing queue.")));
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
}

void tst_HbSaasApiController::requestDuringSignInJoinsIt()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    const QJsonObject confirmed{{"Activated", 1}, {"AccessToken", kAccess}, {"RefreshToken", kRefresh}};
    // Three answers leave the sign-in open and the fourth confirms it, so the polls fall at about
    // 0, 1000, 2000 and 3000 ms. The add at 1500 ms therefore lands between two polls.
    m_server->setRules({rule("GET", "/authentication", {{"Token", "sign-77"}, {"AuthenticationURL", "https://s.example.com/in"}}),
                        rule("POST", "/authentication", {{"Activated", 0}}, 3), rule("POST", "/authentication", confirmed),
                        test::answerEverything()});
    // The page goes where the client sends it: through the one link opener.
    const test::RecordedLinks links;
    // The connection is kept so that it can be cut after the run. Controller and test object both
    // outlive this test, and a later sign-in would otherwise still open its page through this
    // lambda.
    const QMetaObject::Connection opening =
        connect(cloud(), &HbSaasApiController_::authenticateStart, this, [](const QString &url) { HbLinkOpener::openLink(url); });
    QSignalSpy start(cloud(), &HbSaasApiController_::start);
    QSignalSpy updated(cloud(), &HbSaasApiController_::executionQueueUpdated);
    QSignalSpy complete(cloud(), &HbSaasApiController_::complete);
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);

    cloud()->add({Id::GET_SETTINGS_HASHES});
    // A synchronisation asked for while the first poll waits for the user.
    HbSignal::singleShot(1500, this, [] { cloud()->add({Id::GET_SETTINGS_BREAKS}); });
    QVERIFY(test::finishCloudRun());
    disconnect(opening);

    // One page means that the second request did not start a sign-in of its own.
    QCOMPARE(links.urls().size(), 1);
    const QStringList asked = targets(m_server->requests());
    QCOMPARE(asked, (QStringList{"GET /authentication", "POST /authentication", "POST /authentication",
                                 "POST /authentication", "POST /authentication", "GET /user/settings/hashes",
                                 "GET /user/settings/breaks"}));
    // A feature added during a run joins it: executionQueueUpdated reports the addition, and there
    // is no second start or complete.
    QCOMPARE(start.count(), 1);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(complete.count(), 1);
    QCOMPARE(clean.count(), 1);
}

void tst_HbSaasApiController::signInQueuedButSignedInAsksNothing()
{
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    m_server->setRules({test::answerEverything()});
    QSignalSpy pages(cloud(), &HbSaasApiController_::authenticateStart);

    cloud()->add({Id::GET_SETTINGS_HASHES});
    // The missing token is noticed when the feature is added, and the sign-in goes to the front of
    // the queue at once.
    QCOMPARE(cloud()->queue().first(), Id::AUTHENTICATION);
    // Signed in meanwhile (an earlier sign-in confirmed): the user is not asked again.
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kAccess);
    QVERIFY(test::finishCloudRun());

    // The token is looked at again when the sign-in's turn comes, so neither the page nor a poll
    // is requested.
    QCOMPARE(targets(m_server->requests()), QStringList{"GET /user/settings/hashes"});
    QCOMPARE(pages.count(), 0);
}

void tst_HbSaasApiController::everyRunEndsOnce_data()
{
    // ending is the key that everyRunEndsOnce uses to set up the case; the row name is merely what
    // the test report shows.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("failed");

    QTest::newRow("sign-in never confirmed") << "sign-in gives up" << true;
    QTest::newRow("cancelled while signing in") << "cancel during sign-in" << true;
    QTest::newRow("sign-in refused") << "sign-in fails" << true;
    // A cancel between features ends the run without an error, while a cancel during the sign-in
    // counts as a failure because the sign-in did not complete.
    QTest::newRow("cancelled between features") << "cancel between features" << false;
    QTest::newRow("request fails") << "request fails" << true;
    QTest::newRow("no sync address") << "no sync address" << true;
    QTest::newRow("no problem") << "" << false;
}

void tst_HbSaasApiController::everyRunEndsOnce()
{
    QFETCH(QString, ending);
    QFETCH(bool, failed);

    // Three polls fall at about 0, 1000 and 2000 ms. The cancel at 1500 ms thus comes before the
    // sign-in would give up by itself, which keeps those two cases apart.
    cloud()->setProperty("AuthenticateRetryCount", 3);
    // The sign-in rules are present in the signed-in cases too; they go unused there, since no
    // sign-in is queued.
    QJsonArray rules{rule("GET", "/authentication", {{"Token", "t"}, {"AuthenticationURL", "https://s.example.com/"}}),
                     rule("POST", "/authentication", {{"Activated", 0}})};
    // The prefix covers both "sign-in gives up" and "sign-in fails"; the cancel case begins
    // differently and is named in full.
    if (ending.startsWith(QLatin1String("sign-in")) || ending == QLatin1String("cancel during sign-in"))
        store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    // The list is replaced, not extended: the GET rule already in it would win over a 503 rule
    // added behind it.
    if (ending == QLatin1String("sign-in fails"))
        rules = {test::TestServer::rule("GET", "/authentication", 503)};
    // Here appending is enough, because no earlier rule covers this path and the catch-all has not
    // been added yet.
    if (ending == QLatin1String("request fails"))
        rules.append(test::TestServer::rule("GET", "/user/settings/hashes", 500));
    if (ending == QLatin1String("no sync address"))
        store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    rules.append(test::answerEverything());
    m_server->setRules(rules);
    // Stays an empty connection in the cases that do not need it; disconnecting that does nothing.
    QMetaObject::Connection cancelling;
    if (ending == QLatin1String("cancel during sign-in"))
        HbSignal::singleShot(1500, this, [] { cloud()->cancel(); });
    if (ending == QLatin1String("cancel between features")) {
        // The progress text announces the second feature, so the first is done and two are left to
        // drop. The slot runs inside the controller's own signal, which means cancel is called in
        // the middle of a queue step.
        cancelling = connect(cloud(), &HbSaasApiController_::progress, this, [](const QString &text) {
            if (text == QLatin1String("Executing => GET_SETTINGS_BREAKS"))
                cloud()->cancel();
        });
    }
    QSignalSpy start(cloud(), &HbSaasApiController_::start);
    QSignalSpy complete(cloud(), &HbSaasApiController_::complete);
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);
    QSignalSpy error(cloud(), &HbSaasApiController_::error);

    cloud()->add({Id::GET_SETTINGS_HASHES, Id::GET_SETTINGS_BREAKS, Id::GET_CATEGORY_RATINGS});
    QVERIFY(test::finishCloudRun());
    disconnect(cancelling);
    // Nothing further arrives once the run has ended.
    m_clock->advanceSeconds(60);

    QCOMPARE(start.count(), 1);
    QCOMPARE(complete.count(), 1);
    // Exactly one of error and completeNoErrors accompanies complete, whichever way the run ended.
    QCOMPARE(error.count(), failed ? 1 : 0);
    QCOMPARE(clean.count(), failed ? 0 : 1);
    QVERIFY(!cloud()->isRunning());
    QVERIFY(cloud()->queue().isEmpty());
}

void tst_HbSaasApiController::refreshRepeatsFeatureOnce_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("errors");

    // The refused feature goes to the back of the queue: after the refresh comes
    // GET_SETTINGS_BREAKS, and only then the repeat. The one error is the first refusal, which the
    // successful repeat does not erase.
    QTest::newRow("accepted after the refresh") << 1
        << QStringList{"GET /user/settings/hashes", "POST /refresh", "GET /user/settings/breaks", "GET /user/settings/hashes"}
        << 1;
    // The requests are the same as in the row above; the difference is the second recorded error,
    // with no second refresh and no third attempt.
    QTest::newRow("refused again: not refreshed twice") << 2
        << QStringList{"GET /user/settings/hashes", "POST /refresh", "GET /user/settings/breaks", "GET /user/settings/hashes"}
        << 2;
}

void tst_HbSaasApiController::refreshRepeatsFeatureOnce()
{
    QFETCH(int, refusals);
    QFETCH(QStringList, asked);
    QFETCH(int, errors);

    const QString fresh = QStringLiteral("access-fresh-11");
    QJsonObject refused = test::TestServer::rule("GET", "/user/settings/hashes", 401, {{"Message", "expired"}});
    // With 1 the repeated request falls through to the catch-all and succeeds; with 2 the repeat
    // is refused as well.
    refused.insert("times", refusals);
    m_server->setRules({refused, rule("POST", "/refresh", {{"AccessToken", fresh}}), test::answerEverything()});
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    QSignalSpy start(cloud(), &HbSaasApiController_::start);

    run({Id::GET_SETTINGS_HASHES, Id::GET_SETTINGS_BREAKS});

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(targets(requests), asked);
    QCOMPARE(bearer(requests.at(0)), QStringLiteral("Bearer %1").arg(kAccess));
    // The refresh is authorised by the refresh token, not by the access token that was just
    // refused, and its body is an empty object.
    QCOMPARE(bearer(requests.at(1)), QStringLiteral("Bearer %1").arg(kRefresh));
    QCOMPARE(requests.at(1).value("body").toString(), QStringLiteral("{}"));
    // Features that were still waiting pick up the new token: it is read when a request goes out,
    // not when the feature is queued.
    QCOMPARE(bearer(requests.at(2)), QStringLiteral("Bearer %1").arg(fresh));
    QCOMPARE(bearer(requests.at(3)), QStringLiteral("Bearer %1").arg(fresh));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), fresh);
    // The answer to the refresh held no RefreshToken. The stored one must survive that, or the
    // next expiry could not be handled by a refresh.
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kRefresh);
    QCOMPARE(cloud()->errors().size(), errors);
    // The refused request's error stays: one run, ending in error.
    QCOMPARE(start.count(), 1);
    // However many errors a run records, it reports them with one error signal at its end.
    QCOMPARE(failed.count(), 1);
    QVERIFY(cloud()->lastRunFailed());
}

void tst_HbSaasApiController::failedRefreshDropsToken()
{
    m_server->setRules({test::TestServer::rule("GET", "/user/settings/hashes", 401),
                        test::TestServer::rule("POST", "/refresh", 401), test::answerEverything()});
    const test::LogReader log;

    run({Id::GET_SETTINGS_HASHES, Id::GET_SETTINGS_BREAKS});

    // After the failed refresh neither the waiting feature nor the repeat is sent.
    QCOMPARE(targets(m_server->requests()), (QStringList{"GET /user/settings/hashes", "POST /refresh"}));
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
    // One error is the refusal of the feature, the other the refusal of the refresh.
    QCOMPARE(cloud()->errors().size(), 2);
    QVERIFY(log.newMessages(kCategory).contains(QStringLiteral("No token. Clearing queue.")));
}

void tst_HbSaasApiController::secretsGoOnlyOverHttps_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("refused");

    // Each row names the first address that would receive a secret: the feature's own when a token
    // is stored, the sign-in's when the run has to start with one.
    QTest::newRow("access token") << kAccess << "http://sync.example.com/user/settings/hashes";
    QTest::newRow("sign-in") << "" << "http://sync.example.com/authentication";
}

void tst_HbSaasApiController::secretsGoOnlyOverHttps()
{
    QFETCH(QString, token);
    QFETCH(QString, refused);

    // The address ends in a slash, and the expected addresses show that joining it with a path
    // does not double it.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QStringLiteral("http://sync.example.com/"));
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, token);
    QSignalSpy pages(cloud(), &HbSaasApiController_::authenticateStart);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    const test::LogReader log;

    run({Id::GET_SETTINGS_HASHES});

    // The refusal is logged by the request frame under its own category, not under the
    // controller's.
    QVERIFY(log.newMessages(QStringLiteral("network.Request"))
                .contains(QStringLiteral("Credentials are sent only over https => %1").arg(refused)));
    QCOMPARE(cloud()->errors().size(), 1);
    QVERIFY(cloud()->errors().first().endsWith(refused));
    // The sign-in stops at its first request, so the user is not sent to a page that could not be
    // completed.
    QCOMPARE(pages.count(), 0);
    QCOMPARE(failed.count(), 1);
}

void tst_HbSaasApiController::severityIsRecordedAndHandled_data()
{
    // info is the text as the server sends it, logged what the log line must show. They part ways
    // in the line feed row, where the log has a backslash and an n in place of the line break.
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("logged");   // the message part of the ERROR line

    QTest::newRow("positive") << 2 << "x" << "(2) x";
    QTest::newRow("negative") << -1 << "x" << "(-1) x";
    // A server's text cannot forge a line of the log.
    QTest::newRow("line feed in the text")
        << 2 << "x\n2025-05-06T09:30:12 [ERROR] [network.SaaSApiController] forged"
        << "(2) x\\n2025-05-06T09:30:12 [ERROR] [network.SaaSApiController] forged";
}

void tst_HbSaasApiController::severityIsRecordedAndHandled()
{
    QFETCH(int, severity);
    QFETCH(QString, info);
    QFETCH(QString, logged);

    // The HTTP status is 200: the problem is told by the severity in the envelope alone.
    m_server->setRules({test::TestServer::rule("GET", "/gadget/" + kMac + "/status", 200,
                                               test::envelope({{"Info", info}, {"Status", 1}}, severity))});
    QSignalSpy status(cloud(), &HbSaasApiController_::gadgetStatus);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    const test::LogReader log;

    // This feature needs the address as a parameter, because it becomes part of the request path.
    cloud()->addWithParameters(Id::GADGET_STATUS, {{"macAddress", kMac}});
    QVERIFY(test::finishCloudRun());

    // The recorded error keeps the server's text unchanged, line feed included; the escaping
    // applies to the log.
    QCOMPARE(cloud()->errors(), QStringList{QStringLiteral("(%1) %2").arg(severity).arg(info)});
    const QString line = QStringLiteral("[ERROR] [%1.GadgetStatus] %2").arg(kCategory, logged);
    int found = 0;
    for (const QString &written : log.newLines()) {
        found += written.endsWith(line) ? 1 : 0;
        // A raw line feed would leave a separate line that ends in " forged" without the start of
        // the real message. Such an ending is accepted only on the complete, escaped line.
        QVERIFY2(!written.endsWith(QLatin1String(" forged")) || written.endsWith(line), qPrintable(written));
    }
    QCOMPARE(found, 1);
    QCOMPARE(status.count(), 1);   // the payload is handled all the same
    QCOMPARE(status.first().at(0).toString(), kMac);
    QCOMPARE(status.first().at(1).toInt(), 1);
    QCOMPARE(failed.count(), 1);
}

void tst_HbSaasApiController::envelope_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QJsonObject>("data");

    QTest::newRow("no problem") << QByteArray(R"({"Severity":0,"Data":{"A":1}})") << 0 << "" << QJsonObject{{"A", 1}};
    QTest::newRow("problem with info") << QByteArray(R"({"Severity":2,"Data":{"Info":"x"}})") << 2 << "x"
                                       << QJsonObject{{"Info", "x"}};
    // Missing members count as severity 0, no info and empty data, so an answer of {} is not a
    // problem.
    QTest::newRow("no severity, no data") << QByteArray("{}") << 0 << "" << QJsonObject{};
    // A severity that is not a number reads as 0, even if its text looks like one.
    QTest::newRow("severity as text") << QByteArray(R"({"Severity":"2"})") << 0 << "" << QJsonObject{};
    // Cutting 0.5 down to a whole number would give 0 and hide the problem, so it has to come out
    // as 1.
    QTest::newRow("fractional severity is a problem") << QByteArray(R"({"Severity":0.5})") << 1 << "" << QJsonObject{};
    QTest::newRow("negative severity is a problem") << QByteArray(R"({"Severity":-4,"Data":{"Info":"y"}})") << -4 << "y"
                                                    << QJsonObject{{"Info", "y"}};
    // The severity still counts when Data has the wrong type; only the data and the info drawn
    // from it are empty.
    QTest::newRow("data not an object") << QByteArray(R"({"Severity":3,"Data":[1]})") << 3 << "" << QJsonObject{};
    QTest::newRow("not JSON") << QByteArray("<html>") << 0 << "" << QJsonObject{};
}

void tst_HbSaasApiController::envelope()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, severity);
    QFETCH(QString, info);
    QFETCH(QJsonObject, data);

    // No request is made here: the bytes pass straight through the parser and the envelope reader.
    // Text that is not JSON comes out the same as {}.
    const detail::SaasEnvelope read = detail::readEnvelope(HbWebRequest::parseAnswer(answer));
    QCOMPARE(read.severity, severity);
    QCOMPARE(read.info, info);
    QCOMPARE(read.data, data);
    // The error's code is the severity, not the HTTP status 200 that is passed along with it.
    QCOMPARE(detail::severityError(read, 200).formatMessage(QStringLiteral("($code) $message")),
             QStringLiteral("(%1) %2").arg(severity).arg(info));
}

void tst_HbSaasApiController::featureAddedMidRunKeepsFailure()
{
    m_server->setRules({test::TestServer::rule("GET", "/user/settings/hashes", 500), test::answerEverything()});
    QSignalSpy start(cloud(), &HbSaasApiController_::start);
    QSignalSpy updated(cloud(), &HbSaasApiController_::executionQueueUpdated);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    QSignalSpy clean(cloud(), &HbSaasApiController_::completeNoErrors);
    // Adds a feature from inside the progress signal for the second one, at a time when the first
    // has already failed but the run is still going.
    const QMetaObject::Connection joining = connect(cloud(), &HbSaasApiController_::progress, this, [](const QString &text) {
        if (text == QLatin1String("Executing => GET_SETTINGS_BREAKS"))
            cloud()->add({Id::GET_CATEGORY_RATINGS});
    });

    run({Id::GET_SETTINGS_HASHES, Id::GET_SETTINGS_BREAKS});
    disconnect(joining);

    // The late feature runs last, in the same run and without another start.
    QCOMPARE(targets(m_server->requests()),
             (QStringList{"GET /user/settings/hashes", "GET /user/settings/breaks", "GET /user/category-ratings"}));
    QCOMPARE(start.count(), 1);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(failed.count(), 1);
    // Joining must not wipe the failure recorded earlier, or the run would end as one without
    // errors.
    QCOMPARE(clean.count(), 0);
    QVERIFY(cloud()->lastRunFailed());
}

void tst_HbSaasApiController::noSyncAddressFailsRun()
{
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, QString());
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);
    QSignalSpy complete(cloud(), &HbSaasApiController_::complete);

    run({Id::GET_SETTINGS_HASHES});

    // The run fails before it sends anything, yet it still ends with one error and one complete.
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(complete.count(), 1);
    // A run without a sync address drops both tokens, so a later one would need a new sign-in.
    // init stores them again for the next test.
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
    QVERIFY(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN).isEmpty());
}

void tst_HbSaasApiController::gadgetLink_data()
{
    QTest::addColumn<QJsonArray>("rules");
    QTest::addColumn<int>("pages");
    // Holds the second argument of the gadgetLinkComplete signals: 1 for a linked gadget, 0 for
    // one the service does not know, 100 when the first status request failed, and 200 when the
    // polling ended without a link.
    QTest::addColumn<QVariantList>("completions");
    QTest::addColumn<int>("statusRequests");

    const QString status = "/gadget/" + kMac + "/status";
    const QString link = "/gadget/" + kMac + "/link";
    const QJsonObject page = rule("GET", link, {{"Url", "https://link.example.com/g"}});
    auto statusRule = [&](int value, int times = 0) { return rule("GET", status, {{"Status", value}}, times); };

    QTest::newRow("already linked") << QJsonArray{statusRule(Status::LINKED)} << 0 << QVariantList{1} << 1;
    QTest::newRow("status request fails") << QJsonArray{test::TestServer::rule("GET", status, 500)} << 0
                                          << QVariantList{100} << 1;
    QTest::newRow("not known at the service") << QJsonArray{statusRule(Status::NOT_EXIST)} << 0 << QVariantList{0} << 1;
    // The first UNLINKED answers the opening status request and the second the first poll; the
    // next poll finds LINKED. That makes 1 + 2 = 3 status requests.
    QTest::newRow("confirmed at the second poll")
        << QJsonArray{statusRule(Status::UNLINKED, 2), page, statusRule(Status::LINKED)} << 1 << QVariantList{1} << 3;
    // One opening status request and 20 polls, the GadgetLinkRetryCount from init, make 21.
    QTest::newRow("never confirmed") << QJsonArray{statusRule(Status::UNLINKED), page} << 1 << QVariantList{200} << 21;
    // NOT_EXIST ends the polling at once, after two status requests. It is reported as 200 here,
    // not as the 0 that the same status gives at the opening request.
    QTest::newRow("refused while polling")
        << QJsonArray{statusRule(Status::UNLINKED, 1), page, statusRule(Status::NOT_EXIST)} << 1 << QVariantList{200}
        << 2;
    // Without a page there is nothing to wait for: no poll follows, and no completion is signalled
    // either.
    QTest::newRow("link page fails") << QJsonArray{statusRule(Status::UNLINKED), test::TestServer::rule("GET", link, 500)}
                                     << 0 << QVariantList{} << 1;
}

void tst_HbSaasApiController::gadgetLink()
{
    QFETCH(QJsonArray, rules);
    QFETCH(int, pages);
    QFETCH(QVariantList, completions);
    QFETCH(int, statusRequests);

    m_server->setRules(rules);
    QSignalSpy started(cloud(), &HbSaasApiController_::gadgetLinkStart);
    QSignalSpy completed(cloud(), &HbSaasApiController_::gadgetLinkComplete);

    // Twice: each attempt polls with its own count.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Rules with limited answers are used up by the first attempt, so the second needs them
        // afresh. Requests and spies are emptied as well, which makes the counts below hold for
        // one attempt.
        m_server->setRules(rules);
        m_server->clearRequests();
        started.clear();
        completed.clear();
        cloud()->addWithParameters(Id::GADGET_LINK, {{"macAddress", kMac}});
        QVERIFY(test::finishCloudRun());

        QCOMPARE(started.count(), pages);
        // first() needs a non-empty list, so the arguments are compared only where a page is
        // expected.
        if (pages)
            QCOMPARE(started.first(), (QVariantList{kMac, "https://link.example.com/g"}));
        QVariantList statuses;
        // The spy is itself a list; as_const keeps the loop from detaching it.
        for (const QVariantList &signal : std::as_const(completed)) {
            QCOMPARE(signal.at(0).toString(), kMac);
            statuses << signal.at(1);
        }
        QCOMPARE(statuses, completions);
        QCOMPARE(targets(m_server->requests()).count("GET /gadget/" + kMac + "/status"), statusRequests);
    }
}

void tst_HbSaasApiController::gadgetLinkWithoutAddressSendsNothing()
{
    m_server->setRules({test::answerEverything()});
    QSignalSpy completed(cloud(), &HbSaasApiController_::gadgetLinkComplete);
    QSignalSpy started(cloud(), &HbSaasApiController_::gadgetLinkStart);

    // No macAddress is passed, so the request path cannot be formed. The catch-all would answer
    // any request, which makes the empty request list meaningful.
    cloud()->addWithParameters(Id::GADGET_LINK, {});
    QVERIFY(test::finishCloudRun());

    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(completed.count(), 0);
    QCOMPARE(started.count(), 0);
}

void tst_HbSaasApiController::setSettingMetadata()
{
    // The method is called directly on the controller's feature, so no run and no server are
    // involved.
    HbSaasApiFeature *feature = cloud()->feature(Id::GET_SETTINGS_CONFIGURATION);
    const QJsonObject answer{{"Timeout", QJsonObject{{"Locked", true}, {"Min", 2}, {"Max", 30}}}, {"Number", 5}};

    // The last argument names the member of the answer that describes the setting: "Timeout"
    // supplies locked, 2 and 30.
    feature->setSettingMetadata(answer, HbSetting::REQUEST_TIMEOUT, QStringLiteral("Timeout"));
    HbSettingRecordMetadata metadata = store()->settingMetadata(HbSetting::REQUEST_TIMEOUT);
    QVERIFY(metadata.isLocked());
    QCOMPARE(metadata.min(), 2);
    QCOMPARE(metadata.max(), 30);

    // An absent member leaves the metadata alone; a member that is no object clears it.
    feature->setSettingMetadata(answer, HbSetting::REQUEST_TIMEOUT, QStringLiteral("Absent"));
    // The lock from the first call is still there, which shows that "Absent" changed nothing.
    QVERIFY(store()->settingMetadata(HbSetting::REQUEST_TIMEOUT).isLocked());
    feature->setSettingMetadata(answer, HbSetting::REQUEST_TIMEOUT, QStringLiteral("Number"));
    metadata = store()->settingMetadata(HbSetting::REQUEST_TIMEOUT);
    // The has... functions tell a value that is not set from one that is set to 0 or false.
    QVERIFY(!metadata.hasLocked() && !metadata.hasMin() && !metadata.hasMax() && !metadata.hasValue());
}

void tst_HbSaasApiController::noTokenInLog()
{
    // TRACE in place of the usual DEBUG, so that the more detailed messages are searched for
    // tokens as well.
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    const QString signInToken = QStringLiteral("sign-in-4242");
    // The rules lead one run past four secrets: the sign-in token, the access and refresh tokens,
    // and the token that the refresh brings. The 401 rule has no limit, so the repeated request is
    // refused too.
    m_server->setRules({rule("GET", "/authentication", {{"Token", signInToken}, {"AuthenticationURL", "https://s.example.com/"}}),
                        rule("POST", "/authentication", {{"Activated", 1}, {"AccessToken", kAccess}, {"RefreshToken", kRefresh}}),
                        test::TestServer::rule("GET", "/user/settings/hashes", 401, {}),
                        rule("POST", "/refresh", {{"AccessToken", "access-renewed-99"}}), test::answerEverything()});
    const test::LogReader log;

    run({Id::GET_SETTINGS_HASHES});

    // Page, poll, refused feature, refresh and repeat make five. Fewer would mean the run ended
    // before some of the secrets had been in use.
    QVERIFY(m_server->requests().size() >= 5);
    const QStringList lines = log.newLines();
    // An empty log would pass the search below without proving anything.
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        for (const QString &secret : {kAccess, kRefresh, signInToken, QStringLiteral("access-renewed-99")})
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

QM_TEST_GUILESS_MAIN(tst_HbSaasApiController)
#include "tst_HbSaasApiController.moc"
