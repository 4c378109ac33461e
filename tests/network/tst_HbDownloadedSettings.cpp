// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/presets/HbPresets.h"
#include "data/presets/HbSettingsStatus.h"
#include "data/presets/HbSitStandPresets.h"
#include "network/HbDownloadedSettings.h"
#include "network/HbLegacySettingsCallbacks.h"
#include "network/HbLegacySyncController.h"
#include "network/HbSaasApiController.h"
#include "network/HbSyncModule.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Protocol = HbDownloadedSettings::Protocol;
// Needed so that QTest::addColumn and QFETCH can carry the enum in a QVariant. It has to stand at
// global scope and ahead of the first use in a data table.
Q_DECLARE_METATYPE(Protocol)

namespace {
// The log category names do two jobs: most apply functions get one as the category to log under,
// and the same text is then used to read those lines back. A name that differs by one letter would
// find no messages.
const QString kCloudCategory = QStringLiteral("network.SaaSApiController.GetSettingsConfiguration");
const QString kBreaksCategory = QStringLiteral("network.SaaSApiController.GetSettingsBreaks");
const QString kSitStandCategory = QStringLiteral("network.SaaSApiController.GetSettingsSitStand");
const QString kLegacyCategory = QStringLiteral("network.SyncController");
// The trailing slash counts: a downloaded address gets one before it is compared with the stored
// one, so the stored start value must have it too.
const QString kStartUrl = QStringLiteral("https://start.example.com/");
const QString kAccess = QStringLiteral("access-3c19");
const QString kRefresh = QStringLiteral("refresh-88d0");

// One shared instance for the whole run. What a test writes is still there for the next one, apart
// from the five values init() sets again, so each test sets the other values it depends on.
HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// Also shared between tests. Its module options and its settings-updated mark carry over, which is
// why the tests that read them set or clear them first.
HbLegacySyncController_ *legacyController()
{
    return HbLegacySyncController_::instance();
}

// The settings and current-state values written since the reader was made, by key, in order.
QStringList writtenKeys(const test::LogReader &log)
{
    QStringList keys;
    for (const QString &message : log.newMessages(QStringLiteral("data.DataStore"))) {
        for (const QString &prefix : {QStringLiteral("Set Setting "), QStringLiteral("Set CurrentState ")}) {
            // For "Set Setting X => 7" the prefix is cut off, leaving "X => 7", and the part
            // before the first arrow is "X". An arrow inside the value does no harm, and lines
            // that report a failed write are not counted as writes.
            if (message.startsWith(prefix) && !message.contains(QLatin1String(" failed")))
                keys << message.mid(prefix.size()).section(QStringLiteral(" => "), 0, 0);
        }
    }
    return keys;
}

// The same text the store puts in its log lines, so lists built with it can be compared directly
// with writtenKeys().
QString key(HbSetting::Flag id)
{
    return HbSetting::toString(id);
}

// A probe that only counts and answers as told.
struct FakeProbe
{
    // The answer is read when the probe is called, not when probe() makes it, so it can still be
    // set after construction.
    bool answer = true;
    QStringList asked;
    // The returned function keeps a pointer to this object, not a copy, so the FakeProbe must
    // outlive every call of it. That is also what lets a test look at the asked addresses
    // afterwards.
    HbDownloadedSettings::Probe probe()
    {
        return [this](const QString &address) {
            asked << address;
            return answer;
        };
    }
};

// The built-in break presets as a server would send them, with the default frequency at 0.
QJsonObject validBreakPresets()
{
    HbPresets presets;
    // Reading an empty JSON object leaves the built-in values in place; writing them out again
    // gives a complete set that the tests can then damage one key at a time.
    presets.fromJson("{}");
    QJsonObject object = QJsonDocument::fromJson(presets.toJson()).object();
    // Replaces whatever default the built-in set has. breakPresets() relies on this 0 when it
    // checks the value in the frequency metadata.
    object.insert("DefaultFrequency", 0);
    return object;
}

QJsonObject validSitStandPresets()
{
    // The same round trip as for the break presets, with no value changed.
    HbSitStandPresets presets;
    presets.fromJson("{}");
    return QJsonDocument::fromJson(presets.toJson()).object();
}

// Lets a test name just the metadata fields it wants present; whether a field is there at all
// matters to the tests, not only its value.
HbSettingRecordMetadata metadataOf(const QByteArray &json)
{
    HbSettingRecordMetadata metadata;
    metadata.fromJson(json);
    return metadata;
}

} // namespace

// What the settings sections and ratings of both protocols store, on their JSON; the server
// switch also against our HTTPS test servers.
class tst_HbDownloadedSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not once per function, so every row
    // starts from the same address and tokens. Loops over both protocols inside one row get no
    // such reset and must restore values themselves.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without it,
    // which then runs once per row.
    void configurationOrder_data();
    void configurationOrder();
    void configurationConversions_data();
    void configurationConversions();
    void configurationAbsentKeysChangeNothing();
    void switchNotTaken_data();
    void switchNotTaken();
    void switchSameResponseOverride();
    void legacySwitchStopsChain();
    void legacyProbeFallsBackToAuthenticateClient();
    void cloudSwitchSignsInAtNewServer();
    void modules_data();
    void modules();
    void preferencesReplaceMetadata();
    void preferencesKeys();
    void breakPresets_data();
    void breakPresets();
    void breakPresetsInvalidChangeNothing_data();
    void breakPresetsInvalidChangeNothing();
    void sitStandPresets_data();
    void sitStandPresets();
    void hashes();
    void ratings_data();
    void ratings();
    void legacyCallbacksMarkSettings();

private:
    // Held by pointer because it is made in init() and destroyed in cleanup(), giving each row a
    // clock of its own. legacySwitchStopsChain() moves it forward by hand.
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbDownloadedSettings::initTestCase()
{
    // Many checks read what was logged, down to single store writes, so the level is raised once
    // before the first test.
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG_VERBOSE);
}

void tst_HbDownloadedSettings::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    // A known start for the switch tests: the override is off and both tokens are filled, so a
    // switch that happens, or one that clears a token, shows as a change.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, kStartUrl);
    store()->setSetting(HbSetting::SYNCHRONIZE_URL_OVERRIDE, false);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kAccess);
    store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, kRefresh);
    store()->setCurrentState(HbCurrentState::DEVICE_ID, QStringLiteral("device-51"));
}

void tst_HbDownloadedSettings::cleanup()
{
    // A cloud run still going is brought to its end while the manual clock exists; the clock is
    // destroyed only after that.
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbDownloadedSettings::configurationOrder_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QStringList>("order");

    // Automatic updates and the new notification system are in this list only. The connected desk
    // and the four Dovetrel keys are missing, although the test sends them, so the cloud protocol
    // must leave them unwritten.
    QTest::newRow("cloud") << Protocol::Cloud
        << QStringList{key(HbSetting::SYNCHRONIZE_URL_OVERRIDE), key(HbSetting::SYNCHRONIZE_INTERVAL),
                       key(HbSetting::SURVEYS_INTERVAL), key(HbSetting::ALLOW_EXIT),
                       key(HbSetting::ALLOW_QUILLMAREN_HARDWARE), key(HbSetting::AUTOMATIC_UPDATES_ENABLED),
                       key(HbSetting::AUTO_DELETE_DATA_DAYS), HbCurrentState::toString(HbCurrentState::CONFIGURATION_SETTINGS_URL),
                       key(HbSetting::EDIT_BREAK_SETTINGS), key(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS),
                       key(HbSetting::USE_NEW_NOTIFICATION_SYSTEM)};
    // Here it is the other way round: the connected desk and the Dovetrel keys are written, and
    // the automatic updates and notification system keys in the same data are not.
    QTest::newRow("legacy") << Protocol::Legacy
        << QStringList{key(HbSetting::SYNCHRONIZE_URL_OVERRIDE), key(HbSetting::SYNCHRONIZE_INTERVAL),
                       key(HbSetting::SURVEYS_INTERVAL), key(HbSetting::ALLOW_EXIT),
                       key(HbSetting::ALLOW_CONNECTED_DESK), key(HbSetting::ALLOW_QUILLMAREN_HARDWARE),
                       key(HbSetting::AUTO_DELETE_DATA_DAYS), HbCurrentState::toString(HbCurrentState::CONFIGURATION_SETTINGS_URL),
                       key(HbSetting::ENABLE_DOVETREL_RESTART_WARNING), key(HbSetting::ENABLE_DOVETREL_RESTART_ACTION),
                       key(HbSetting::ENABLE_DOVETREL_RECORDING_WARNING), key(HbSetting::ENABLE_DOVETREL_RECORDING_ACTION),
                       key(HbSetting::EDIT_BREAK_SETTINGS), key(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS)};
}

void tst_HbDownloadedSettings::configurationOrder()
{
    QFETCH(Protocol, protocol);
    QFETCH(QStringList, order);

    // Every key either protocol knows, in an order of neither; the address is the stored one.
    const QJsonObject data{
        {"UseNewNotificationSystem", true}, {"AllowCustomBreakPresets", true}, {"EditBreakSettings", true},
        {"EnableDovetrelRecordingAction", true}, {"EnableDovetrelRecordingWarning", true},
        {"EnableDovetrelRestartAction", true}, {"EnableDovetrelRestartWarning", true},
        {"SettingsUrl", "https://settings.example.com/"}, {"AutoDeleteDataDays", 31},
        {"AutomaticUpdatesEnabled", false}, {"AllowQuillmarenHardware", false}, {"AllowConnectedDesk", false},
        {"AllowExit", false}, {"SurveysInterval", 9}, {"SynchronizeInterval", 7}, {"SynchronizeUrl", kStartUrl},
        {"SynchronizeUrlOverride", true}};
    // A QJsonObject keeps its members sorted by key and not as they were inserted, so the expected
    // order can only come from the order in which applyConfiguration() looks them up.
    FakeProbe probe;
    // Made right before the call, so the writes from init() are not counted.
    const test::LogReader log;

    // The returned string is the new address after a switch. Empty means there was none and the
    // remaining members were applied.
    QVERIFY(HbDownloadedSettings::applyConfiguration(data, protocol, kLegacyCategory, probe.probe()).isEmpty());

    QStringList written = writtenKeys(log);
    // Whether the unchanged address is written again is left open here; only the order of the
    // other keys is compared.
    written.removeAll(key(HbSetting::SYNCHRONIZE_URL));
    QCOMPARE(written, order);
    QVERIFY(probe.asked.isEmpty());   // the stored address: no switch
    QCOMPARE(store()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL), 7);
    QCOMPARE(store()->setting<int>(HbSetting::AUTO_DELETE_DATA_DAYS), 31);
    // This address goes to the current state and not to the settings, unlike its neighbours, which
    // is why writtenKeys() looks for both prefixes.
    QCOMPARE(store()->currentState<QString>(HbCurrentState::CONFIGURATION_SETTINGS_URL),
             QStringLiteral("https://settings.example.com/"));
    QCOMPARE(store()->setting<bool>(HbSetting::ALLOW_EXIT), false);
    QCOMPARE(store()->setting<bool>(HbSetting::EDIT_BREAK_SETTINGS), true);
}

void tst_HbDownloadedSettings::configurationConversions_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");
    // The setting travels through the table as a plain int and is cast back to its flag in the
    // test.
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int") << "SynchronizeInterval" << QJsonValue(12) << int(HbSetting::SYNCHRONIZE_INTERVAL)
                         << QVariant(3) << QVariant(12);
    // A number in quotes is not parsed. QJsonValue::toInt() gives its default for a value that is
    // not a number, so "12" ends as 0 and replaces the 5.
    QTest::newRow("int as text reads 0") << "SynchronizeInterval" << QJsonValue("12")
                                         << int(HbSetting::SYNCHRONIZE_INTERVAL) << QVariant(5) << QVariant(0);
    // toInt() also gives its default for a number that is not whole, so 2.5 becomes 0 and is not
    // cut down to 2.
    QTest::newRow("fraction reads 0") << "SynchronizeInterval" << QJsonValue(2.5) << int(HbSetting::SYNCHRONIZE_INTERVAL)
                                      << QVariant(30) << QVariant(0);
    QTest::newRow("bool") << "AllowExit" << QJsonValue(false) << int(HbSetting::ALLOW_EXIT) << QVariant(true)
                          << QVariant(false);
    // Only a JSON true counts as true; the number 1 is another type and reads as false.
    QTest::newRow("bool as number reads false") << "AllowExit" << QJsonValue(1) << int(HbSetting::ALLOW_EXIT)
                                                << QVariant(true) << QVariant(false);
    // A key that is present with null differs from an absent key: it is written, as false. An
    // absent key would have left the true in place.
    QTest::newRow("null bool reads false") << "EditBreakSettings" << QJsonValue() << int(HbSetting::EDIT_BREAK_SETTINGS)
                                           << QVariant(true) << QVariant(false);
}

void tst_HbDownloadedSettings::configurationConversions()
{
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QFETCH(int, setting);
    QFETCH(QVariant, before);
    QFETCH(QVariant, expected);

    const HbSetting::Flag id = HbSetting::Flag(setting);
    // Each row's start value differs from the expected result, so a call that writes nothing
    // cannot pass.
    store()->setSetting(id, before);
    // The temporary FakeProbe lives to the end of this statement, which covers the call. With no
    // address in the data there is nothing to probe anyway.
    HbDownloadedSettings::applyConfiguration({{member, value}}, Protocol::Cloud, kCloudCategory, FakeProbe().probe());
    const QString applied = store()->setting(id).toString();
    // What writing the converted value gives, the setting's own range rules included.
    store()->setSetting(id, before);
    // The store may adjust a value on writing, so the expected one takes the same way in from the
    // same start. In the first row that is 3, then 12, and the result is compared with what the
    // download left. A limit on the setting would affect both sides alike.
    store()->setSetting(id, expected);
    QCOMPARE(applied, store()->setting(id).toString());
    // Guards the comparison above: if both writes had been refused, both sides would still hold
    // the start value and be equal.
    QVERIFY(applied != before.toString());
}

void tst_HbDownloadedSettings::configurationAbsentKeysChangeNothing()
{
    for (const Protocol protocol : {Protocol::Cloud, Protocol::Legacy}) {
        const test::LogReader log;
        // A known key that is missing must not be written with a default such as 0 or false, or a
        // short response would reset settings it never mentions.
        HbDownloadedSettings::applyConfiguration({{"Unknown", 1}}, protocol, kCloudCategory, FakeProbe().probe());
        QCOMPARE(writtenKeys(log), QStringList());
    }
}

void tst_HbDownloadedSettings::switchNotTaken_data()
{
    // The last two columns separate three outcomes: ignored in silence, refused on its form
    // without a probe, and refused because the probe said no.
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("probeAnswer");
    QTest::addColumn<bool>("probed");
    QTest::addColumn<bool>("refusedLine");

    // With the override off the address is not judged at all: no probe and no refusal in the log,
    // though the probe would have said yes.
    QTest::newRow("override off") << false << "https://new.example.com/" << true << false << false;
    // The slash is added before the comparison, so this equals the stored address and counts as no
    // change. Without that step it would lead to a probe and a needless sign-out.
    QTest::newRow("same but for the slash") << true << "https://start.example.com" << true << false << false;
    // The one row that gets as far as the probe: the address is well formed and new, so the answer
    // decides.
    QTest::newRow("probe fails") << true << "https://new.example.com/" << false << true << true;
    // Refused on its form alone. The probe would answer yes, so asking it first would not change
    // the result but would send a request to an address that is not acceptable.
    QTest::newRow("plain http") << true << "http://new.example.com/" << true << false << true;
    // The scheme is right but the host part is empty, so a check of the scheme alone would let it
    // through.
    QTest::newRow("no host") << true << "https:///only/a/path/" << true << false << true;
    QTest::newRow("other scheme") << true << "file:///etc/" << true << false << true;
    QTest::newRow("not an address") << true << "new example com" << true << false << true;
    // With the override on, an empty address is refused and logged; it is not treated like an
    // absent key.
    QTest::newRow("empty") << true << "" << true << false << true;
}

void tst_HbDownloadedSettings::switchNotTaken()
{
    QFETCH(bool, override);
    QFETCH(QString, address);
    QFETCH(bool, probeAnswer);
    QFETCH(bool, probed);
    QFETCH(bool, refusedLine);

    for (const Protocol protocol : {Protocol::Cloud, Protocol::Legacy}) {
        // Both protocols run within one row and init() is not called between them, so the override
        // is written again for each.
        store()->setSetting(HbSetting::SYNCHRONIZE_URL_OVERRIDE, override);
        FakeProbe probe;
        probe.answer = probeAnswer;
        const test::LogReader log;

        // The interval comes along to show that a refused or ignored address does not stop the
        // rest of the section. A real switch does stop it, as legacySwitchStopsChain() shows.
        const QString switched = HbDownloadedSettings::applyConfiguration(
            {{"SynchronizeUrl", address}, {"SynchronizeInterval", 11}}, protocol, kCloudCategory, probe.probe());

        QVERIFY(switched.isEmpty());
        // The probe must be asked in exactly the rows that say so; an unexpected question fails
        // just like a missing one.
        QCOMPARE(probe.asked.isEmpty(), !probed);
        QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), kStartUrl);
        QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), kAccess);
        QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kRefresh);
        QCOMPARE(store()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL), 11);   // the rows go on
        const QString refusal = QStringLiteral("Configuration: Invalid synchronize URL => %1")
                                    .arg(address.isEmpty() || address.endsWith('/') ? address : address + '/');
        // Compared in both directions, so the silent rows fail if a refusal is logged for them.
        QCOMPARE(log.newMessages(kCloudCategory).contains(refusal), refusedLine);
        // Moves the interval away from 11, so the second protocol has to write it itself to pass.
        store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 3);
    }
}

void tst_HbDownloadedSettings::switchSameResponseOverride()
{
    for (const Protocol protocol : {Protocol::Cloud, Protocol::Legacy}) {
        // The first pass changes the address, the override and the tokens, so all four are put
        // back before the second protocol runs.
        store()->setSetting(HbSetting::SYNCHRONIZE_URL, kStartUrl);
        store()->setSetting(HbSetting::SYNCHRONIZE_URL_OVERRIDE, false);
        store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, kAccess);
        store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, kRefresh);
        FakeProbe probe;
        const test::LogReader log;

        // The stored override is still false here. The switch can only happen if the override from
        // this response is stored before its address is looked at, which is why that key comes
        // first in both lists of configurationOrder_data().
        const QString switched = HbDownloadedSettings::applyConfiguration(
            {{"SynchronizeUrlOverride", true}, {"SynchronizeUrl", "https://new.example.com"}}, protocol,
            kCloudCategory, probe.probe());

        QCOMPARE(switched, QStringLiteral("https://new.example.com/"));
        // Asked once, and with the slash already added: the probe sees the same text that is later
        // stored and returned.
        QCOMPARE(probe.asked, QStringList{"https://new.example.com/"});
        QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), switched);
        // The access token belongs to the server that is being left, so both protocols drop it.
        QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
        // The legacy protocol keeps its refresh token.
        QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN).isEmpty(), protocol == Protocol::Cloud);
        QVERIFY(log.newMessages(kCloudCategory).contains(QStringLiteral("Switching to requested API server.")));
    }
}

void tst_HbDownloadedSettings::legacySwitchStopsChain()
{
    // Our test server plays the new legacy server: its health address answers.
    test::TestServer server(test::TemporaryProfile::current()->filePath(QStringLiteral("legacy-switch")));
    QVERIFY(server.start());
    server.trustCa();
    // One rule is enough: a 200 from the health address satisfies the probe, so it never goes on
    // to its second question. The request count at the end checks this.
    server.setRules({test::TestServer::rule("GET", "/health", 200, {})});
    // A spy records only what is emitted after it was made, so both are set up before the callback
    // runs.
    QSignalSpy updated(legacyController(), &HbLegacySyncController_::settingsUpdated);
    QSignalSpy cancelled(legacyController(), &HbLegacySyncController_::synchronizeCancel);
    // Both start values differ from those in the response (99 and false), so a row applied after
    // the switch would show.
    store()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 3);
    store()->setSetting(HbSetting::ALLOW_EXIT, true);

    // This goes through the real legacy callback and its network probe, not a FakeProbe. The
    // result says whether the chain of requests may go on.
    const bool goOn = legacy::onSettingsConfiguration(
        legacyController(), {{"SynchronizeUrlOverride", true}, {"SynchronizeUrl", server.url()},
                             {"SynchronizeInterval", 99}, {"AllowExit", false}});

    QVERIFY(!goOn);
    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), server.url());
    QVERIFY(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN).isEmpty());
    QCOMPARE(store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN), kRefresh);
    // The rows after the address are not applied.
    QCOMPARE(store()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL), 3);
    QCOMPARE(store()->setting<bool>(HbSetting::ALLOW_EXIT), true);
    // The settings are reported as updated even though the section was cut short by the switch.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(cancelled.count(), 0);   // posted, not at once
    // The posted cancel is delivered once the manual clock moves. Waiting in real time would not
    // be a substitute for this step.
    m_clock->advance(1);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(server.requests().size(), 1);
}

void tst_HbDownloadedSettings::legacyProbeFallsBackToAuthenticateClient()
{
    test::TestServer server(test::TemporaryProfile::current()->filePath(QStringLiteral("legacy-probe")));
    QVERIFY(server.start());
    server.trustCa();
    // No rule covers /health, so the first question gets no good answer and only the second can
    // succeed.
    server.setRules({test::TestServer::rule("POST", "/authenticateClient", 200, {})});

    // probeFor() returns a function, which is called at once with the address of the server.
    QVERIFY(HbDownloadedSettings::probeFor(Protocol::Legacy)(server.url()));
    // Against the same server the cloud probe must say no: it asks the health address only and has
    // no second question to fall back on.
    QVERIFY(!HbDownloadedSettings::probeFor(Protocol::Cloud)(server.url()));
    QStringList asked;
    for (const QJsonObject &request : server.requests())
        asked << request.value("method").toString() + ' ' + request.value("target").toString();
    // The first two requests are the legacy probe trying one address after the other; the third is
    // the cloud probe, which stops there.
    QCOMPARE(asked, (QStringList{"GET /health", "POST /authenticateClient", "GET /health"}));
}

void tst_HbDownloadedSettings::cloudSwitchSignsInAtNewServer()
{
    const QString root = test::TemporaryProfile::current()->filePath(QStringLiteral("switch"));
    // Both servers are given the same root as third argument. trustCa() is called on one of them
    // only, and that one call has to serve for both.
    test::TestServer oldServer(root + QStringLiteral("/old"), test::TestServer::Kind::Trusted, root);
    test::TestServer newServer(root + QStringLiteral("/new"), test::TestServer::Kind::Trusted, root);
    QVERIFY(oldServer.start());
    QVERIFY(newServer.start());
    oldServer.trustCa();
    // Differs from the token set in init(), so the checks can tell a new sign-in from a token that
    // was merely kept.
    const QString fresh = QStringLiteral("access-at-new-1");
    // The old server's configuration sends the client to the new one. The catch-all rule is there
    // for every other request of the run.
    oldServer.setRules({test::envelopeRule("GET", "/user/settings/configuration",
                                           {{"SynchronizeUrlOverride", true}, {"SynchronizeUrl", newServer.url()}}),
                        test::answerEverything()});
    // What the new server needs, in order: a health answer for the probe, then a token and an
    // address to sign in with, then the activated reply that carries the two real tokens.
    newServer.setRules({test::TestServer::rule("GET", "/health", 200, {}),
                        test::envelopeRule("GET", "/authentication",
                                           {{"Token", "t-1"}, {"AuthenticationURL", "https://sign.example.com/"}}),
                        test::envelopeRule("POST", "/authentication",
                                           {{"Activated", 1}, {"AccessToken", fresh}, {"RefreshToken", "refresh-new"}}),
                        test::answerEverything()});
    // Replaces the address from init(), which is not one of the running servers.
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, oldServer.url());
    HbSaasApiController_ *cloud = HbSaasApiController_::instance();
    QStringList tokensAtEnd;
    // Takes a snapshot of both tokens each time a run completes. The final state alone could not
    // show that they were empty between the two runs.
    const QMetaObject::Connection atEnd = connect(cloud, &HbSaasApiController_::complete, this, [&tokensAtEnd] {
        tokensAtEnd << store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN) + '|'
                           + store()->currentState<QString>(HbCurrentState::REFRESH_TOKEN);
    });
    QSignalSpy starts(cloud, &HbSaasApiController_::start);
    QSignalSpy signIns(cloud, &HbSaasApiController_::authenticateStart);

    // Preferences are queued behind the configuration on purpose. The switch happens in between,
    // so that request must not reach the old server.
    cloud->add({HbSaasApiFeatureId::GET_SETTINGS_CONFIGURATION, HbSaasApiFeatureId::GET_SETTINGS_PREFERENCES});
    // Covers both runs: the one that switches, and the one that follows it at the new address.
    QVERIFY(test::finishCloudRun());
    // The handler refers to a local list, while the controller lives on after this function. Left
    // connected, the next run would write into a list that is gone.
    disconnect(atEnd);

    QCOMPARE(store()->setting<QString>(HbSetting::SYNCHRONIZE_URL), newServer.url());
    // The first run ended with both tokens gone; the second signed in at the new address.
    QCOMPARE(tokensAtEnd, (QStringList{"|", fresh + "|refresh-new"}));
    QCOMPARE(starts.count(), 2);
    QCOMPARE(signIns.count(), 1);
    QStringList oldAsked;
    for (const QJsonObject &request : oldServer.requests())
        oldAsked << request.value("target").toString();
    QCOMPARE(oldAsked, QStringList{"/user/settings/configuration"});   // the rest of that run dropped
    QStringList newAsked;
    for (const QJsonObject &request : newServer.requests())
        newAsked << request.value("method").toString() + ' ' + request.value("target").toString();
    // The first four requests only get the client signed in and fetch the hashes. A fifth shows
    // that the second run went on to ask for more.
    QVERIFY2(newAsked.size() > 4, qPrintable(newAsked.join(", ")));
    // The health request still belongs to the first run, as its probe. The sign-in and the hashes
    // come from the second run, which starts from the hashes again and does not resume the dropped
    // requests.
    QCOMPARE(newAsked.mid(0, 4), (QStringList{"GET /health", "GET /authentication", "POST /authentication",
                                              "GET /user/settings/hashes"}));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::ACCESS_TOKEN), fresh);
}

void tst_HbDownloadedSettings::modules_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("sitStandBefore");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("sitStandAfter");
    // The controller's options are checked for the legacy protocol only; the cloud rows carry the
    // number without using it.
    QTest::addColumn<int>("options");

    const QJsonObject threeOn{{"ShowBreaksAndExerciseReminders", true}, {"SendComputerWellbeingData", true},
                              {"SendApplicationUseData", true}};
    const QJsonObject allOn{{"ShowBreaksAndExerciseReminders", true}, {"SendComputerWellbeingData", true},
                            {"ShowSitStandReminders", true}, {"SendSitStandData", true},
                            {"SendWearableWellbeingData", true}, {"SendApplicationUseData", true}};
    // The old 63 is replaced, not added to: two members give 3 and the third, application use,
    // leaves no bit. The legacy row with the same data ends at 35, which is 3 plus 32 for that
    // member. Sit-stand goes off because its reminder member is absent.
    QTest::newRow("cloud: three on") << Protocol::Cloud << threeOn << 63 << true << 3 << false << 511;
    // An absent member counts as off here, unlike in the configuration section, where it changes
    // nothing.
    QTest::newRow("cloud: empty clears all") << Protocol::Cloud << QJsonObject{} << 63 << true << 0 << false << 511;
    // All six members give 31 and not 63, again without the 32 for application use. The stored
    // sit-stand choice was on and stays on.
    QTest::newRow("cloud: never application use") << Protocol::Cloud << allOn << 0 << true << 31 << true << 511;
    // The string "true" is not a JSON true, so the 4 is cleared and sit-stand is switched off with
    // it.
    QTest::newRow("cloud: text is not true") << Protocol::Cloud << QJsonObject{{"ShowSitStandReminders", "true"}} << 4
                                             << true << 0 << false << 511;
    // With neither sit-stand member in the data, the option to post sit-stand data is dropped from
    // the controller while the others stay.
    QTest::newRow("legacy: three on") << Protocol::Legacy << threeOn << 63 << true << 35 << false
                                      << 511 - int(HbSyncModule::POST_DATA_SITSTAND);
    QTest::newRow("legacy: all on") << Protocol::Legacy << allOn << 0 << false << 63 << true << 511;
    // The bit 4 was set before and is set again, so nothing is new and the user's off is
    // respected. No member about computer wellbeing data is sent, so POST_DATA is dropped; the
    // sit-stand posting option stays.
    QTest::newRow("legacy: still shown keeps the user's choice")
        << Protocol::Legacy << QJsonObject{{"ShowSitStandReminders", true}} << 4 << false << 4 << false
        << 511 - int(HbSyncModule::POST_DATA);
    // The same data from a start of 0: the bit goes from off to on, and only that change switches
    // sit-stand on for the user.
    QTest::newRow("legacy: newly shown switches on") << Protocol::Legacy << QJsonObject{{"ShowSitStandReminders", true}}
                                                     << 0 << false << 4 << true << 511 - int(HbSyncModule::POST_DATA);
}

void tst_HbDownloadedSettings::modules()
{
    QFETCH(Protocol, protocol);
    QFETCH(QJsonObject, data);
    QFETCH(int, before);
    QFETCH(bool, sitStandBefore);
    QFETCH(int, after);
    QFETCH(bool, sitStandAfter);
    QFETCH(int, options);

    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, before);
    store()->setSetting(HbSetting::SITSTAND_ENABLED, sitStandBefore);
    if (protocol == Protocol::Cloud) {
        QCOMPARE(HbDownloadedSettings::applyModules(data, protocol), after);
    } else {
        // The controller is shared and may have fewer options left from an earlier row. Starting
        // from all of them, whatever is missing afterwards was taken out by this callback.
        legacyController()->setModules(HbSyncModule::ALL);
        QVERIFY(legacy::onSettingsModuleAttributes(legacyController(), data));
        QCOMPARE(legacyController()->modules(), options);
    }
    // The cloud call also returns the new value, but what counts for later readers is what was
    // stored, so both protocols are checked here.
    QCOMPARE(store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES), after);
    QCOMPARE(store()->setting<bool>(HbSetting::SITSTAND_ENABLED), sitStandAfter);
}

void tst_HbDownloadedSettings::preferencesReplaceMetadata()
{
    // Fills the fields that the response will not mention. If the new metadata were merged into
    // the old, Max would still be 4 afterwards; it must be gone.
    store()->setSettingMetadata(HbSetting::TIPS, metadataOf(R"({"Value": true, "Min": 1, "Max": 4, "Options": [1], "Flags": [2]})"));
    const HbSettingRecordMetadata exercises = metadataOf(R"({"Locked": false, "Value": 3})");
    store()->setSettingMetadata(HbSetting::EXERCISES, exercises);

    for (const Protocol protocol : {Protocol::Cloud, Protocol::Legacy}) {
        if (protocol == Protocol::Cloud)
            HbDownloadedSettings::applyPreferences({{"Tips", QJsonObject{{"Locked", true}}}});
        else
            QVERIFY(legacy::onSettingsPreferences(legacyController(), {{"Tips", QJsonObject{{"Locked", true}}}}));

        const HbSettingRecordMetadata tips = store()->settingMetadata(HbSetting::TIPS);
        QVERIFY(tips.hasLocked() && tips.isLocked());
        // Checks that the fields are absent and not merely zero, because a limit of 0 would be a
        // real limit.
        QVERIFY(!tips.hasValue() && !tips.hasMin() && !tips.hasMax() && !tips.hasOptions() && !tips.hasFlags());
        QCOMPARE(store()->settingMetadata(HbSetting::EXERCISES), exercises);   // absent: unchanged
    }
}

void tst_HbDownloadedSettings::preferencesKeys()
{
    // The names in the response with the setting each one belongs to, in the order in which the
    // settings are expected to be written.
    const QList<QPair<QString, HbSetting::Flag>> keys{
        {"ExerciseDisplay", HbSetting::EXERCISE_DISPLAY}, {"Exercises", HbSetting::EXERCISES},
        {"Tips", HbSetting::TIPS}, {"BlankScreenEffect", HbSetting::BLANK_SCREEN_EFFECT},
        {"SuspendInRemoteSession", HbSetting::SUSPEND_IN_REMOTE_SESSION},
        {"ThemeSoundEnabled", HbSetting::THEME_SOUND_ENABLED}, {"DisplayStatusPanel", HbSetting::DISPLAY_STATUS_PANEL},
        {"DoNotDisturb", HbSetting::DO_NOT_DISTURB}, {"ScreenEffectMicropause", HbSetting::SCREEN_EFFECT_MICROPAUSE},
        {"ScreenEffectRestBreak", HbSetting::SCREEN_EFFECT_RESTBREAK},
        {"ScreenEffectSitStand", HbSetting::SCREEN_EFFECT_SITSTAND},
        {"ExerciseDisplayCount", HbSetting::EXERCISE_DISPLAY_COUNT},
        {"BreakAlertPosition", HbSetting::BREAK_ALERT_POSITION},
        {"NotificationAlertPosition", HbSetting::NOTIFICATION_ALERT_POSITION},
        {"NotificationSoundsEnabled", HbSetting::NOTIFICATION_SOUNDS_ENABLED},
        {"NotificationAnimationsEnabled", HbSetting::NOTIFICATION_ANIMATIONS_ENABLED}};
    QJsonObject data;
    // Each key gets its own maximum, 100 for the first, 101 for the second and so on. Two names
    // mapped to each other's settings would otherwise go unnoticed, since all of them are locked.
    for (int i = 0; i < keys.size(); ++i)
        data.insert(keys.at(i).first, QJsonObject{{"Locked", true}, {"Max", 100 + i}});
    const test::LogReader log;

    HbDownloadedSettings::applyPreferences(data);

    QStringList order;
    for (int i = 0; i < keys.size(); ++i) {
        const HbSettingRecordMetadata metadata = store()->settingMetadata(keys.at(i).second);
        QVERIFY2(metadata.isLocked() && metadata.max() == 100 + i, qPrintable(keys.at(i).first));
        order << key(keys.at(i).second);
    }
    QStringList written;
    for (const QString &message : log.newMessages(QStringLiteral("data.DataStore"))) {
        // Split at spaces, such a line has "Set" and "Setting" as parts 0 and 1, so part 2 is the
        // setting's name.
        if (message.startsWith(QLatin1String("Set Setting ")) && message.contains(QLatin1String(" metadata")))
            written << message.section(QLatin1Char(' '), 2, 2);
    }
    if (!written.isEmpty())
        QCOMPARE(written, order);
}

void tst_HbDownloadedSettings::breakPresets_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<QString>("warning");

    // A missing page address is only worth a warning: the presets are still stored and the old
    // address stays.
    QTest::newRow("cloud without page") << Protocol::Cloud << false
                                        << "BreakSettingsUrl was not found under /user/settings/breaks";
    QTest::newRow("cloud with page") << Protocol::Cloud << true << "";
    // The page is in the data, but the legacy protocol neither stores it nor warns about it.
    QTest::newRow("legacy, page not read") << Protocol::Legacy << true << "";
}

void tst_HbDownloadedSettings::breakPresets()
{
    QFETCH(Protocol, protocol);
    QFETCH(bool, withPage);
    QFETCH(QString, warning);

    QJsonObject data = validBreakPresets();
    if (withPage)
        data.insert("BreakSettingsUrl", "https://breaks.example.com/edit");
    // A start value that appears in no response, so an address that was kept can be told from one
    // that was written.
    store()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QStringLiteral("https://old.example.com/"));
    // Max has to be replaced and Locked has to survive. Presets update single fields of the
    // metadata, while preferences replace it whole.
    store()->setSettingMetadata(HbSetting::BREAKS_FREQUENCY, metadataOf(R"({"Locked": true, "Max": 40})"));
    const QString category = protocol == Protocol::Cloud ? kBreaksCategory : kLegacyCategory;
    const test::LogReader log;

    QVERIFY(HbDownloadedSettings::applyBreakPresets(data, protocol, category));

    // The same data is parsed here as well, to get the number of presets and the default
    // enforcement without fixed numbers in the test.
    HbPresets expected;
    expected.fromJson(QJsonDocument(data).toJson());
    const QByteArray stored = store()->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS);
    // Compared as parsed objects, so spacing in the stored text does not matter.
    QCOMPARE(QJsonDocument::fromJson(stored).object(), data);
    QCOMPARE(store()->currentState<QString>(HbCurrentState::BREAK_SETTINGS_URL),
             withPage && protocol == Protocol::Cloud ? QStringLiteral("https://breaks.example.com/edit")
                                                     : QStringLiteral("https://old.example.com/"));
    const HbSettingRecordMetadata frequency = store()->settingMetadata(HbSetting::BREAKS_FREQUENCY);
    QCOMPARE(frequency.min(), 0);
    // The setting holds an index into the list of presets, so its highest value is one less than
    // their number: five presets would give a range of 0 to 4.
    QCOMPARE(frequency.max(), int(expected.frequencyPresets->size()) - 1);
    QCOMPARE(frequency.value().toInt(), 0);
    QVERIFY(frequency.isLocked());   // the other fields stay
    const HbSettingRecordMetadata enforcement = store()->settingMetadata(HbSetting::BREAKS_ENFORCEMENT);
    QCOMPARE(enforcement.min(), 0);
    QCOMPARE(enforcement.max(), int(expected.enforcementPresets->size()) - 1);
    QCOMPARE(enforcement.value().toInt(), expected.defaultEnforcementIndex);
    // The list is searched for a whole message equal to the warning. In rows without one, the
    // empty text must not be found, which matches the false on the other side.
    QCOMPARE(log.newMessages(category).contains(warning), !warning.isEmpty());
}

void tst_HbDownloadedSettings::breakPresetsInvalidChangeNothing_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QString>("line");

    QJsonObject missing = validBreakPresets();
    missing.remove("EnforcementPresets");
    QJsonObject rejected = validBreakPresets();
    // The JSON classes hand out copies. The changed entry has to be put back into the array and
    // the array back into the object, or the presets would stay valid.
    QJsonArray frequencies = rejected.value("FrequencyPresets").toArray();
    QJsonObject first = frequencies.at(0).toObject();
    // The list itself is present and filled, but one entry lacks a member. That one entry is
    // enough to reject the whole set.
    first.remove("MicropauseEnabled");
    frequencies.replace(0, first);
    rejected.insert("FrequencyPresets", frequencies);

    QTest::newRow("cloud: key missing") << Protocol::Cloud << missing << "Invalid breaks presets provided.";
    QTest::newRow("cloud: entry rejected") << Protocol::Cloud << rejected << "Invalid breaks presets provided.";
    // An empty response has a message of its own in the cloud protocol, apart from the one for
    // invalid data.
    QTest::newRow("cloud: empty") << Protocol::Cloud << QJsonObject{} << "No breaks presets provided.";
    QTest::newRow("legacy: key missing") << Protocol::Legacy << missing << "Invalid breaks presets";
    QTest::newRow("legacy: entry rejected") << Protocol::Legacy << rejected << "Invalid breaks presets";
    // The legacy protocol says nothing about an empty response; the empty text here stands for no
    // log line at all.
    QTest::newRow("legacy: empty") << Protocol::Legacy << QJsonObject{} << "";
}

void tst_HbDownloadedSettings::breakPresetsInvalidChangeNothing()
{
    QFETCH(Protocol, protocol);
    QFETCH(QJsonObject, data);
    QFETCH(QString, line);

    // Added to every row so that invalid presets arrive with a new page address, which must then
    // be left unstored as well.
    data.insert("BreakSettingsUrl", "https://breaks.example.com/new");
    store()->setCurrentState(HbCurrentState::BREAK_PRESETS, QByteArray("{\"kept\": 1}"));
    store()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL, QStringLiteral("https://old.example.com/"));
    // Limits of 2 and 3 differ from the 0 that valid presets set as minimum, so even a partial
    // update before the rejection would show.
    const HbSettingRecordMetadata metadata = metadataOf(R"({"Min": 2, "Max": 3, "Value": 2})");
    store()->setSettingMetadata(HbSetting::BREAKS_FREQUENCY, metadata);
    store()->setSettingMetadata(HbSetting::BREAKS_ENFORCEMENT, metadata);
    const QString category = protocol == Protocol::Cloud ? kBreaksCategory : kLegacyCategory;
    const test::LogReader log;

    // A size of 1 means that only the page address added above is in there, so the row was the
    // empty one.
    if (data.size() == 1)
        data = QJsonObject{};   // the empty case has no page either
    // Everything is checked before anything is written: on false the presets, the page address and
    // both sets of metadata must be as they were.
    QVERIFY(!HbDownloadedSettings::applyBreakPresets(data, protocol, category));

    QCOMPARE(store()->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS), QByteArray("{\"kept\": 1}"));
    QCOMPARE(store()->currentState<QString>(HbCurrentState::BREAK_SETTINGS_URL), QStringLiteral("https://old.example.com/"));
    QCOMPARE(store()->settingMetadata(HbSetting::BREAKS_FREQUENCY), metadata);
    QCOMPARE(store()->settingMetadata(HbSetting::BREAKS_ENFORCEMENT), metadata);
    const QStringList lines = log.newMessages(category);
    // For a silent row it is not enough that a certain message is missing; the category must have
    // no new lines.
    if (line.isEmpty())
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    else
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
}

void tst_HbDownloadedSettings::sitStandPresets_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("line");

    QJsonObject rejected = validSitStandPresets();
    // The key is there and holds an array, but its only entry has none of the expected members, so
    // the rejection has to come from reading the entry.
    rejected.insert("SitStandPresets", QJsonArray{QJsonObject{{"Unknown", 1}}});
    QTest::newRow("cloud: valid") << Protocol::Cloud << validSitStandPresets() << true << "";
    // Not empty, yet without the presets: this gets the message for invalid data, not the one for
    // none.
    QTest::newRow("cloud: key missing") << Protocol::Cloud << QJsonObject{{"Other", 1}} << false
                                        << "Invalid sit-stand presets provided.";
    QTest::newRow("cloud: rejected") << Protocol::Cloud << rejected << false << "Invalid sit-stand presets provided.";
    QTest::newRow("cloud: empty") << Protocol::Cloud << QJsonObject{} << false << "No sit-stand presets provided.";
    QTest::newRow("legacy: valid") << Protocol::Legacy << validSitStandPresets() << true << "";
    QTest::newRow("legacy: key missing") << Protocol::Legacy << QJsonObject{{"Other", 1}} << false
                                         << "Invalid sit stand presets";
}

void tst_HbDownloadedSettings::sitStandPresets()
{
    QFETCH(Protocol, protocol);
    QFETCH(QJsonObject, data);
    QFETCH(bool, stored);
    QFETCH(QString, line);

    // Text that no row sends, so a rejected response can be seen to have left it alone.
    store()->setCurrentState(HbCurrentState::SIT_STAND_PRESETS, QByteArray("{\"kept\": 2}"));
    const QString category = protocol == Protocol::Cloud ? kSitStandCategory : kLegacyCategory;
    const test::LogReader log;

    // The return value and the stored state must agree: true only if the presets were really
    // written.
    QCOMPARE(HbDownloadedSettings::applySitStandPresets(data, protocol, category), stored);

    const QByteArray text = store()->currentState<QByteArray>(HbCurrentState::SIT_STAND_PRESETS);
    if (stored)
        QCOMPARE(QJsonDocument::fromJson(text).object(), data);
    else
        QCOMPARE(text, QByteArray("{\"kept\": 2}"));
    if (!line.isEmpty())
        QVERIFY(log.newMessages(category).contains(line));
}

void tst_HbDownloadedSettings::hashes()
{
    HbSettingsStatus old;
    // The response below has no preferences section. These values show whether that part of the
    // old record is kept or cleared.
    old.preferencesHash = QStringLiteral("old-hash");
    old.preferencesReason = 4;
    store()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, old.toJson());
    const QDateTime now = HbClock::currentDateTime();

    HbDownloadedSettings::applyHashes({{"Configuration", QJsonObject{{"Hash", "c1"}, {"Reason", 2}}},
                                       {"Breaks", QJsonObject{{"Hash", "b1"}, {"Reason", 3}}},
                                       {"SitStand", QJsonObject{{"Hash", "s1"}, {"Reason", "1"}}}});

    HbSettingsStatus status;
    // Read back through the same class that writes the record, so the check does not depend on the
    // layout of the stored text.
    status.fromJson(store()->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    QCOMPARE(status.configurationHash, QStringLiteral("c1"));
    QCOMPARE(status.configurationReason, 2);
    QCOMPARE(status.breaksHash, QStringLiteral("b1"));
    QCOMPARE(status.breaksReason, 3);
    QCOMPARE(status.sitStandHash, QStringLiteral("s1"));
    QCOMPARE(status.sitStandReason, 0);   // not a number
    // The record is built anew from each response, so a section that is missing ends up empty and
    // does not keep its old hash.
    QVERIFY(status.preferencesHash.isEmpty());
    QCOMPARE(status.preferencesReason, 0);
    // The time is set even though the response had no preferences section, and it may be up to a
    // second away from the time taken before the call.
    QVERIFY(status.preferencesTimestamp.isValid());
    QVERIFY(qAbs(status.preferencesTimestamp.secsTo(now)) <= 1);
}

void tst_HbDownloadedSettings::ratings_data()
{
    QTest::addColumn<double>("oldScore");
    QTest::addColumn<int>("oldLevel");
    QTest::addColumn<QJsonValue>("overall");   // undefined: the key absent
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<double>("newScore");
    QTest::addColumn<int>("newLevel");

    // The rows use the cloud spelling of the members; the test turns it into the legacy spelling
    // where needed.
    auto rating = [](double score, int level) { return QJsonValue(QJsonObject{{"Score", score}, {"Level", level}}); };
    // An old score of -1 means there is no earlier rating, so no previous level is announced and
    // the status is 0.
    QTest::newRow("first rating") << -1.0 << 0 << rating(3.5, 2) << QStringList{"status 0"} << 3.5 << 2;
    // The level changed and the score rose from 3.5 to 4.0: first the old level is told, then
    // status 1.
    QTest::newRow("higher") << 3.5 << 2 << rating(4.0, 3) << QStringList{"previous 2", "status 1"} << 4.0 << 3;
    QTest::newRow("lower") << 3.5 << 2 << rating(3.0, 1) << QStringList{"previous 2", "status 2"} << 3.0 << 1;
    // Status 1 needs a score that really rose. With 3.5 on both sides and a new level, the result
    // is 2, as for a lower score.
    QTest::newRow("equal score") << 3.5 << 2 << rating(3.5, 1) << QStringList{"previous 2", "status 2"} << 3.5 << 1;
    // Without a change of level nobody is told, but the new score of 4.2 is still saved.
    QTest::newRow("same level") << 3.5 << 2 << rating(4.2, 2) << QStringList{} << 4.2 << 2;
    // A score of 0 counts as no rating given: neither the score nor the level 3 that came with it
    // is taken over.
    QTest::newRow("score 0 keeps") << 3.5 << 2 << rating(0, 3) << QStringList{} << 3.5 << 2;
    // Unlike 0, a score of -1 is taken over with its level, in silence. The next rating then
    // counts as a first one, which the following row shows.
    QTest::newRow("score -1 stored") << 3.5 << 2 << rating(-1, 0) << QStringList{} << -1.0 << 0;
    QTest::newRow("after -1, level 0") << -1.0 << 0 << rating(2.0, 3) << QStringList{"status 0"} << 2.0 << 3;
    // No overall key at all resets both values to -1, whereas a value of the wrong type, as in the
    // last row, leaves them as they were.
    QTest::newRow("absent resets") << 3.5 << 2 << QJsonValue(QJsonValue::Undefined) << QStringList{} << -1.0 << -1;
    QTest::newRow("after reset") << -1.0 << -1 << rating(1.5, 0) << QStringList{"status 0"} << 1.5 << 0;
    QTest::newRow("not an object") << 3.5 << 2 << QJsonValue(7) << QStringList{} << 3.5 << 2;
}

void tst_HbDownloadedSettings::ratings()
{
    QFETCH(double, oldScore);
    QFETCH(int, oldLevel);
    QFETCH(QJsonValue, overall);
    QFETCH(QStringList, told);
    QFETCH(double, newScore);
    QFETCH(int, newLevel);

    for (const Protocol protocol : {Protocol::Cloud, Protocol::Legacy}) {
        const bool cloud = protocol == Protocol::Cloud;
        // Loaded and filled again for each protocol, since the pass before has already saved its
        // own result.
        QSharedPointer<HbCategoryRatings> stored = store()->loadCategoryRatings();
        stored->overallScore = oldScore;
        stored->overallLevel = oldLevel;
        // Marks for two different rules: breaks is absent from the data and keeps its 9, while
        // wearables comes as an empty object and has its 8 replaced by 0.
        stored->breaksScore = 9;
        stored->breaksLevel = 9;
        stored->wearablesScore = 8;
        stored->wearablesLevel = 8;
        store()->saveCategoryRatings(stored);

        // The cloud protocol starts member names with a capital, the legacy protocol with a small
        // letter. The names are otherwise the same.
        auto object = [cloud](double score, int level) {
            return QJsonObject{{cloud ? "Score" : "score", score}, {cloud ? "Level" : "level", level}};
        };
        QJsonObject data{{cloud ? "ComputerUse" : "computerUse", object(1.25, 11)},
                         {cloud ? "SitStand" : "sitStand", "not an object"},
                         {cloud ? "Wearables" : "wearables", QJsonObject{}}};
        // Undefined stands for a key that is not sent, so nothing is inserted. Other values that
        // are not objects are passed on unchanged to test the wrong type.
        if (!overall.isUndefined()) {
            const QJsonObject given = overall.toObject();
            data.insert(cloud ? "OverallWellbeing" : "overallWellbeing",
                        overall.isObject() ? QJsonValue(object(given.value("Score").toDouble(), given.value("Level").toInt()))
                                           : overall);
        }

        QStringList seen;
        QList<double> scoreAtPrevious;
        // Reads the store while the signal is being handled; this is the only moment at which the
        // order of telling and saving can be seen.
        const auto onPrevious = [&](int previous) {
            seen << QStringLiteral("previous %1").arg(previous);
            scoreAtPrevious << store()->loadCategoryRatings()->overallScore;
        };
        const auto onStatus = [&](int status) { seen << QStringLiteral("status %1").arg(status); };
        // Both connections are kept so that they can be ended. The handlers refer to variables of
        // this pass, and the controllers outlive it.
        QMetaObject::Connection a, b;
        if (cloud) {
            a = connect(HbSaasApiController_::instance(), &HbSaasApiController_::previousRatingUpdated, this, onPrevious);
            b = connect(HbSaasApiController_::instance(), &HbSaasApiController_::categoryRatingsUpdate, this, onStatus);
            // The cloud variant is handed the two signals as functions, while the legacy callback
            // below takes the controller and emits them itself.
            HbDownloadedSettings::applyCategoryRatings(
                data, protocol, [](int previous) { emit HbSaasApiController_::instance()->previousRatingUpdated(previous); },
                [](int status) { emit HbSaasApiController_::instance()->categoryRatingsUpdate(status); });
        } else {
            a = connect(legacyController(), &HbLegacySyncController_::previousRatingUpdated, this, onPrevious);
            b = connect(legacyController(), &HbLegacySyncController_::categoryRatingsUpdate, this, onStatus);
            QVERIFY(legacy::onDataCategoryRatings(legacyController(), data));
        }
        disconnect(a);
        disconnect(b);

        // The whole list is compared, so a status told before the previous level, or told twice,
        // fails too.
        QCOMPARE(seen, told);
        for (const double score : scoreAtPrevious)
            QCOMPARE(score, oldScore);   // told before the new values are saved
        const QSharedPointer<HbCategoryRatings> now = store()->loadCategoryRatings();
        QCOMPARE(now->overallScore, newScore);
        QCOMPARE(now->overallLevel, newLevel);
        QCOMPARE(now->computerUseScore, 1.25);
        QCOMPARE(now->computerUseLevel, 11);
        // For the single categories a value of the wrong type is read as 0. The overall rating is
        // treated differently and keeps its old values in that case.
        QCOMPARE(now->sitStandScore, 0.0);   // not an object reads 0
        QCOMPARE(now->breaksScore, 9.0);     // absent: kept
        QCOMPARE(now->breaksLevel, 9);
        QCOMPARE(now->wearablesScore, 0.0);   // members missing read 0
        QCOMPARE(now->wearablesLevel, 0);
    }
}

void tst_HbDownloadedSettings::legacyCallbacksMarkSettings()
{
    struct Case
    {
        const char *name;
        std::function<bool(const QJsonObject &)> callback;
        QJsonObject data;
        // Whether the callback has to leave the controller marked as having updated settings.
        bool marks;
    };
    HbLegacySyncController_ *controller = legacyController();
    QJsonObject rejected = validBreakPresets();
    // One missing key is enough to make the break presets invalid.
    rejected.remove("BreaksPresets");
    // Settings sections leave the mark even when their data is empty or was rejected. Preferences
    // and ratings do not set it, even when their data is good.
    const QList<Case> cases{
        {"configuration", [controller](const QJsonObject &d) { return legacy::onSettingsConfiguration(controller, d); },
         QJsonObject{{"AllowExit", true}}, true},
        {"modules", [controller](const QJsonObject &d) { return legacy::onSettingsModuleAttributes(controller, d); },
         QJsonObject{}, true},
        {"breaks, invalid", [controller](const QJsonObject &d) { return legacy::onSettingsBreaks(controller, d); },
         rejected, true},
        {"breaks, empty", [controller](const QJsonObject &d) { return legacy::onSettingsBreaks(controller, d); },
         QJsonObject{}, true},
        {"sit-stand, empty", [controller](const QJsonObject &d) { return legacy::onSettingsSitStand(controller, d); },
         QJsonObject{}, true},
        {"preferences", [controller](const QJsonObject &d) { return legacy::onSettingsPreferences(controller, d); },
         QJsonObject{{"Tips", QJsonObject{}}}, false},
        {"ratings", [controller](const QJsonObject &d) { return legacy::onDataCategoryRatings(controller, d); },
         QJsonObject{}, false},
    };
    for (const Case &c : cases) {
        // The controller is shared by all cases, so without this a mark from one case would make
        // the next one look right.
        controller->clearSettingsUpdated();   // as a run starts
        QVERIFY(!controller->settingsUpdatedFlag());
        // Rejected or empty data does not stop the chain either: each of these callbacks returns
        // true. The false for stopping belongs to the server switch, which no case here triggers.
        QVERIFY2(c.callback(c.data), c.name);
        QVERIFY2(controller->settingsUpdatedFlag() == c.marks, c.name);
    }
}

// The moc file is included below because the class with Q_OBJECT is defined in this source and not
// in a header; without it the signal and slot code would be missing when linking.
QM_TEST_GUILESS_MAIN(tst_HbDownloadedSettings)
#include "tst_HbDownloadedSettings.moc"
