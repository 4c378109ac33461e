// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "network/HbSaasApiController.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"
#include "network/detail/VersionAnswers.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Id = HbSaasApiFeatureId;
using test::targets;

namespace {
const QString kMac = QStringLiteral("AA:BB:CC:01:02:03");
const QString kOtherMac = QStringLiteral("AA:BB:CC:09:09:09");

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbSaasApiController_ *cloud()
{
    return HbSaasApiController_::instance();
}

QJsonObject offerAnswer(const QString &version, const QString &url = QStringLiteral("https://d.example.com/c.exe"))
{
    return {{"Url", url}, {"Type", "1"}, {"Os", "1"}, {"Version", version}, {"Hash", "ab12"}};
}

// The date as the table holds it: yyyy-MM-dd, or a gadget's date that names no day.
void addDiagnostics(const QString &date, int deviceId, const QString &macAddress, const QByteArray &data)
{
    auto row = HbDataStore_::createRecord<HbGadgetDiagnosticsDailyUsageRecord>();
    row->setDateText(date);
    row->setDeviceId(deviceId);
    row->setMacAddress(macAddress);
    row->setData(data);
    store()->insertRecord(row);
}

void addDiagnostics(const QDate &date, int deviceId, const QString &macAddress, const QByteArray &data)
{
    auto row = HbDataStore_::createRecord<HbGadgetDiagnosticsDailyUsageRecord>();
    row->setDate(date);
    row->setDeviceId(deviceId);
    row->setMacAddress(macAddress);
    row->setData(data);
    store()->insertRecord(row);
}

int diagnosticsRows(const QString &macAddress, const QDate &date)
{
    return store()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(
        QStringLiteral("MacAddress = :MacAddress AND DATE(Date) = :Date"),
        {{QStringLiteral(":MacAddress"), macAddress}, {QStringLiteral(":Date"), date.toString(Qt::ISODate)}});
}
} // namespace

// Version offers and gadget diagnostics uploads against our HTTPS test server.
class tst_HbSaasApiVersions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void clientOffer_data();
    void clientOffer();
    void clientCheckDisabled();
    void firmwareOffer_data();
    void firmwareOffer();
    void failedRequestsEmitNothing();
    void addressStaysOneSegment();
    void diagnosticsAcknowledged();
    void noDiagnosticsRows();
    void refusedDiagnosticsRowHoldsBackNone_data();
    void refusedDiagnosticsRowHoldsBackNone();

private:
    void run(const QList<HbSaasApiFeatureId::Flag> &ids);
    void runGadget(const QString &macAddress, const QString &firmwareVersion);

    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSaasApiVersions::initTestCase()
{
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
}

void tst_HbSaasApiVersions::init()
{
    m_clock = std::make_unique<test::ManualClock>();
    m_server->setRules({});
    m_server->clearRequests();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setSetting(HbSetting::AUTOMATIC_UPDATES_ENABLED, true);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-1"));
    store()->setCurrentState(HbCurrentState::SERVER_API_VERSION, 1);
}

void tst_HbSaasApiVersions::cleanup()
{
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSaasApiVersions::cleanupTestCase()
{
    m_server.reset();
}

void tst_HbSaasApiVersions::run(const QList<HbSaasApiFeatureId::Flag> &ids)
{
    cloud()->add(ids);
    QVERIFY(test::finishCloudRun());
}

void tst_HbSaasApiVersions::runGadget(const QString &macAddress, const QString &firmwareVersion)
{
    cloud()->addWithParameters(Id::GET_VERSION_GADGET, {{"macAddress", macAddress}, {"firmwareVersion", firmwareVersion}});
    QVERIFY(test::finishCloudRun());
}

void tst_HbSaasApiVersions::clientOffer_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("line");   // the feature's last line

    const QString higher = QStringLiteral("Version %1 available but not downloaded, current version is higher.");
    const QString noBuild = QStringLiteral("Version %1 available but not downloaded, no build number to compare.");
    QTest::newRow("2.2.0.710 over 2.1.0.700") << "2.1.0.700" << offerAnswer("2.2.0.710") << true
                                              << "Update available => 2.2.0.710.";
    QTest::newRow("3.0.0.700: only builds count") << "2.1.0.700" << offerAnswer("3.0.0.700") << false
                                                  << higher.arg("3.0.0.700");
    QTest::newRow("2.1.0.699 is lower") << "2.1.0.700" << offerAnswer("2.1.0.699") << false << higher.arg("2.1.0.699");
    QTest::newRow("own suffix") << "2.1.0.700-beta" << offerAnswer("2.2.0.710") << true
                                << "Update available => 2.2.0.710.";
    QTest::newRow("offered suffix counts 0") << "2.1.0.700" << offerAnswer("2.2.0.710-beta") << false
                                             << higher.arg("2.2.0.710-beta");
    QTest::newRow("offered build no number") << "2.1.0.700" << offerAnswer("2.2.0.x") << false
                                             << higher.arg("2.2.0.x");
    QTest::newRow("offered three parts") << "2.1.0.700" << offerAnswer("2.2.710") << false << noBuild.arg("2.2.710");
    QTest::newRow("own three parts") << "2.1.700" << offerAnswer("2.2.0.710") << false << noBuild.arg("2.2.0.710");
    QTest::newRow("empty Url still offered") << "2.1.0.700" << offerAnswer("2.2.0.710", QString()) << true
                                             << "Update available => 2.2.0.710.";
    QJsonObject partial = offerAnswer("2.2.0.710");
    partial.remove("Os");
    QTest::newRow("no Os: up to date") << "2.1.0.700" << partial << false << "Version is up to date.";
    QTest::newRow("empty answer") << "2.1.0.700" << QJsonObject() << false << "Version is up to date.";
}

void tst_HbSaasApiVersions::clientOffer()
{
    QFETCH(QString, current);
    QFETCH(QJsonObject, answer);
    QFETCH(bool, emitted);
    QFETCH(QString, line);

    QCoreApplication::setApplicationVersion(current);
    m_server->setRules({test::envelopeRule("GET", "/client-version*", answer)});
    QSignalSpy offers(cloud(), &HbSaasApiController_::versionUpdate);
    const test::LogReader log;

    run({Id::GET_VERSION_CLIENT});

    QCOMPARE(targets(m_server->requests()),
             QStringList{QStringLiteral("GET /client-version?clientVersion=%1&os=1&clientType=1").arg(current)});
    const QStringList lines = log.newMessages(QStringLiteral("network.SaaSApiController.GetVersionClient"));
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last(), line);
    if (answer.contains("Os") && answer.contains("Version"))
        QVERIFY(lines.contains(QStringLiteral("Update available => %1.").arg(answer.value("Version").toString())));
    QCOMPARE(offers.count(), emitted ? 1 : 0);
    if (emitted) {
        QCOMPARE(offers.first().at(0).toInt(), 1);
        QCOMPARE(offers.first().at(1).toString(), answer.value("Url").toString());
        QCOMPARE(offers.first().at(2).toString(), answer.value("Version").toString());
        QCOMPARE(offers.first().at(3).toString(), QStringLiteral("ab12"));
    }
}

void tst_HbSaasApiVersions::clientCheckDisabled()
{
    store()->setSetting(HbSetting::AUTOMATIC_UPDATES_ENABLED, false);
    m_server->setRules({test::answerEverything()});
    run({Id::GET_VERSION_CLIENT});
    QCOMPARE(m_server->requests().size(), 0);
}

void tst_HbSaasApiVersions::firmwareOffer_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("logged");   // the address as the log shows it

    const QString address = QStringLiteral("https://fw.example.com/t-14.bin");
    const QJsonObject full{{"FirmwareURL", address}, {"CRC", "9f00"}, {"Info", ""}, {"Version", 14}};
    QTest::newRow("offer") << full << true << 14 << address;
    QJsonObject textVersion = full;
    textVersion.insert("Version", "14");
    QTest::newRow("version as text reads 0") << textVersion << true << 0 << address;
    // A pre-signed address: its signature and credentials stay out of the log.
    QJsonObject signedAddress = full;
    signedAddress.insert("FirmwareURL", "https://fw-user:pw-secret@fw.example.com/t-14.bin?X-Signature=sig-secret#part");
    QTest::newRow("pre-signed address") << signedAddress << true << 14 << address;
    QJsonObject noInfo = full;
    noInfo.remove("Info");
    QTest::newRow("no Info: up to date") << noInfo << false << 0 << QString();
    QTest::newRow("empty: up to date") << QJsonObject() << false << 0 << QString();
}

void tst_HbSaasApiVersions::firmwareOffer()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, offered);
    QFETCH(int, version);
    QFETCH(QString, logged);

    m_server->setRules({test::envelopeRule("GET", "/gadget/*", answer)});
    QSignalSpy available(cloud(), &HbSaasApiController_::firmwareUpdateAvailable);
    QSignalSpy upToDate(cloud(), &HbSaasApiController_::firmwareUpToDate);
    const test::LogReader log;

    runGadget(kMac, QStringLiteral("12"));

    QCOMPARE(targets(m_server->requests()), QStringList{QStringLiteral("GET /gadget/%1/firmware?firmwareVersion=12").arg(kMac)});
    const QStringList lines = log.newMessages(QStringLiteral("network.SaaSApiController.GetVersionGadget"));
    if (offered) {
        QCOMPARE(available.count(), 1);
        QCOMPARE(upToDate.count(), 0);
        QCOMPARE(available.first(), (QVariantList{kMac, answer.value("FirmwareURL").toString(), version, QStringLiteral("9f00")}));
        QVERIFY(lines.contains(QStringLiteral("Firmware update available for %1 => %2.").arg(kMac, logged)));
    } else {
        QCOMPARE(available.count(), 0);
        QCOMPARE(upToDate.count(), 1);
        QCOMPARE(upToDate.first().first().toString(), kMac);
        QVERIFY(lines.contains(QStringLiteral("Version is up to date.")));
    }
    for (const QString &line : log.newLines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void tst_HbSaasApiVersions::failedRequestsEmitNothing()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0.700"));
    m_server->setRules({test::TestServer::rule("GET", "/*", 500, test::envelope(offerAnswer("2.2.0.710")))});
    QSignalSpy offers(cloud(), &HbSaasApiController_::versionUpdate);
    QSignalSpy available(cloud(), &HbSaasApiController_::firmwareUpdateAvailable);
    QSignalSpy upToDate(cloud(), &HbSaasApiController_::firmwareUpToDate);

    run({Id::GET_VERSION_CLIENT});
    QCOMPARE(cloud()->errors().size(), 1);
    runGadget(kMac, QStringLiteral("12"));
    QCOMPARE(cloud()->errors().size(), 1);

    QCOMPARE(offers.count() + available.count() + upToDate.count(), 0);
}

void tst_HbSaasApiVersions::addressStaysOneSegment()
{
    m_server->setRules({test::answerEverything()});
    runGadget(QStringLiteral("AA/../user?x=1#"), QStringLiteral("1&b=2"));
    QCOMPARE(targets(m_server->requests()),
             QStringList{QStringLiteral("GET /gadget/AA%2F..%2Fuser%3Fx%3D1%23/firmware?firmwareVersion=1%26b%3D2")});
}

void tst_HbSaasApiVersions::diagnosticsAcknowledged()
{
    const QDate day(2025, 5, 4);
    store()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString());
    addDiagnostics(day, 1, kMac, R"({"Moves":3})");
    addDiagnostics(day, 2, kMac, "not json");
    addDiagnostics(day.addDays(1), 1, kMac, R"({"Moves":5})");
    addDiagnostics(day, 1, kOtherMac, R"({"Moves":7})");
    // The first upload of the gadget is acknowledged, every later one fails.
    QJsonObject once = test::envelopeRule("POST", QStringLiteral("/gadget/%1/diagnostics").arg(kMac), {}, 1);
    m_server->setRules({once, test::TestServer::rule("POST", "/*", 500, {})});
    const test::LogReader log;

    run({Id::POST_GADGET_DIAGNOSTICS_DAILY});

    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.size(), 4);
    const QJsonObject first = QJsonDocument::fromJson(requests.first().value("body").toString().toUtf8()).object();
    QCOMPARE(first, (QJsonObject{{"DataDate", "2025-05-04"}, {"Data", QJsonObject{{"Moves", 3}}}}));
    QCOMPARE(requests.first().value("target").toString(), QStringLiteral("/gadget/%1/diagnostics").arg(kMac));
    // Both rows of that gadget and day are gone, whatever their device; the others stay.
    QCOMPARE(diagnosticsRows(kMac, day), 0);
    QCOMPARE(diagnosticsRows(kMac, day.addDays(1)), 1);
    QCOMPARE(diagnosticsRows(kOtherMac, day), 1);
    QVERIFY(log.newMessages(QStringLiteral("network.SaaSApiController.PostGadgetDiagnosticsDaily"))
                .contains(QStringLiteral("Diagnostics [%1 2025-05-04] posted successfully.").arg(kMac)));
    // A row that is no JSON object goes as an empty object.
    bool emptyData = false;
    for (const QJsonObject &request : requests) {
        const QJsonObject body = QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
        emptyData = emptyData || (body.value("Data").isObject() && body.value("Data").toObject().isEmpty());
    }
    QVERIFY(emptyData);
    QVERIFY(!cloud()->errors().isEmpty());
    store()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString());
}

void tst_HbSaasApiVersions::noDiagnosticsRows()
{
    store()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString());
    m_server->setRules({test::answerEverything()});
    const test::LogReader log;
    run({Id::POST_GADGET_DIAGNOSTICS_DAILY});
    QCOMPARE(m_server->requests().size(), 0);
    QVERIFY(log.newMessages(QStringLiteral("network.SaaSApiController.PostGadgetDiagnosticsDaily"))
                .contains(QStringLiteral("No records.")));
}

void tst_HbSaasApiVersions::refusedDiagnosticsRowHoldsBackNone_data()
{
    QTest::addColumn<QString>("date");

    // SQLite's DATE() keeps the first as it stands and makes nothing of the second: only a
    // row deleted by its own text goes whatever the text.
    QTest::newRow("day past the month's end") << QStringLiteral("2025-02-30");
    QTest::newRow("month past the year's end") << QStringLiteral("2025-13-01");
}

void tst_HbSaasApiVersions::refusedDiagnosticsRowHoldsBackNone()
{
    QFETCH(QString, date);

    // A gadget's date that names no day goes as the gadget gave it; the service refuses it.
    store()->deleteRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString());
    addDiagnostics(date, 1, kMac, R"({"Moves":1})");
    addDiagnostics(QDate(2025, 5, 7), 1, kMac, R"({"Moves":2})");
    const QString path = QStringLiteral("/gadget/%1/diagnostics").arg(kMac);
    QJsonObject refuseOnce = test::TestServer::rule("POST", path, 400);
    refuseOnce.insert("times", 1);
    m_server->setRules({refuseOnce, test::envelopeRule("POST", path, {})});
    m_server->clearRequests();
    const auto count = [](const QString &date) {
        return store()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(QStringLiteral("Date = :Date"),
                                                                          {{QStringLiteral(":Date"), date}});
    };

    run({Id::POST_GADGET_DIAGNOSTICS_DAILY});
    const QList<QJsonObject> requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    const QJsonObject refused = QJsonDocument::fromJson(requests.first().value("body").toString().toUtf8()).object();
    QCOMPARE(refused, (QJsonObject{{"DataDate", date}, {"Data", QJsonObject{{"Moves", 1}}}}));
    // The refused row stays for the next upload; the one after it went and is gone.
    QCOMPARE(count(date), 1);
    QCOMPARE(count(QStringLiteral("2025-05-07")), 0);

    // Taken at the next upload, it is deleted by its own text.
    m_server->clearRequests();
    run({Id::POST_GADGET_DIAGNOSTICS_DAILY});
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(count(date), 0);
}

QM_TEST_GUILESS_MAIN(tst_HbSaasApiVersions)
#include "tst_HbSaasApiVersions.moc"
