// SPDX-License-Identifier: MIT
#include "common/LogReader.h"
#include "common/ManualClock.h"
#include "common/TemporaryProfile.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "network/HbSaasApiController.h"
#include "network/SyncRun.h"
#include "network/TestServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Id = HbSaasApiFeatureId;

namespace {
const QString kDevice = QStringLiteral("device-this-7e");
const QString kOtherDevice = QStringLiteral("device-other-2a");
const QDate kToday(2024, 5, 6);

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

HbSaasApiController_ *cloud()
{
    return HbSaasApiController_::instance();
}

QJsonObject bodyOf(const QJsonObject &request)
{
    return QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
}

// The bodies posted to "user/data", in order.
QList<QJsonObject> posted(const test::TestServer &server)
{
    QList<QJsonObject> bodies;
    for (const QJsonObject &request : server.requests()) {
        if (request.value("method").toString() == QLatin1String("POST")
            && request.value("target").toString() == QLatin1String("/user/data"))
            bodies << bodyOf(request);
    }
    return bodies;
}

QStringList dates(const QList<QJsonObject> &bodies)
{
    QStringList list;
    for (const QJsonObject &body : bodies)
        list << body.value("DataDate").toString();
    return list;
}

QJsonObject lastSync(int dataSet, const QJsonObject &data)
{
    return test::envelopeRule("GET", QStringLiteral("/user/last-sync?dataSet=%1").arg(dataSet), data);
}

void addCompanionRow(const QDate &day, const QString &device, const QByteArray &data = "{}")
{
    const QSharedPointer<HbDovetrelDailyRecord> row = HbDataStore_::createRecord<HbDovetrelDailyRecord>();
    row->setDate(day);
    row->setDeviceId(store()->findOrAddDeviceId(device));
    row->setData(data);
    store()->insertRecord(row);
}

void addUsageRow(const QDate &day, const QString &device, int total = 0)
{
    const QSharedPointer<HbSitStandDailyUsageRecord> row = HbDataStore_::createRecord<HbSitStandDailyUsageRecord>();
    row->setDate(day);
    row->setDeviceId(store()->findOrAddDeviceId(device));
    row->setTotal(total);
    store()->insertRecord(row);
}

void addBreaksRow(const QDate &day, const QString &device, double perHour = 0)
{
    const QSharedPointer<HbSitStandDailyBreaksRecord> row = HbDataStore_::createRecord<HbSitStandDailyBreaksRecord>();
    row->setDate(day);
    row->setDeviceId(store()->findOrAddDeviceId(device));
    row->setChangesAvgPerHour(perHour);
    store()->insertRecord(row);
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

} // namespace

// The daily uploads after the service's last-sync date, against our HTTPS test server.
class tst_HbSaasApiUploads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void companionRowsAfterLastSync();
    void companionStartDate_data();
    void companionStartDate();
    void companionFailedPostStops();
    void sitStandBody();
    void sitStandFailedPairDoesNotStop();
    void sitStandMismatch();
    void pairsByPosition();
    void noRows();

private:
    void run(const QList<HbSaasApiFeatureId::Flag> &ids);
    std::unique_ptr<test::TestServer> m_server;
    std::unique_ptr<test::ManualClock> m_clock;
};

void tst_HbSaasApiUploads::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_server = std::make_unique<test::TestServer>(test::TemporaryProfile::current()->filePath(QStringLiteral("server")));
    QVERIFY(m_server->start());
    m_server->trustCa();
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.1.77"));
}

void tst_HbSaasApiUploads::init()
{
    m_clock = std::make_unique<test::ManualClock>(QDateTime(kToday, QTime(14, 0)));
    m_server->setRules({});
    m_server->clearRequests();
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, m_server->url());
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QStringLiteral("access-1"));
    store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, QStringLiteral("refresh-1"));
    store()->setCurrentState(HbCurrentState::DEVICE_ID, kDevice);
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, 63);
    store()->deleteRecords<HbDovetrelDailyRecord>(QString());
    store()->deleteRecords<HbSitStandDailyUsageRecord>(QString());
    store()->deleteRecords<HbSitStandDailyBreaksRecord>(QString());
}

void tst_HbSaasApiUploads::cleanup()
{
    QVERIFY(test::finishCloudRun());
    m_clock.reset();
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSaasApiUploads::run(const QList<HbSaasApiFeatureId::Flag> &ids)
{
    cloud()->add(ids);
    QVERIFY(test::finishCloudRun());
}

void tst_HbSaasApiUploads::companionRowsAfterLastSync()
{
    // Inserted out of order; the other device has rows of the same days.
    const QByteArray text = R"({"Statistic":{"a":1},"Data":{"k":"v ü"}})";
    for (const QDate &day : {QDate(2024, 5, 3), QDate(2024, 4, 30), kToday, QDate(2024, 5, 1), QDate(2024, 5, 2)})
        addCompanionRow(day, kDevice, text);
    addCompanionRow(QDate(2024, 5, 4), kOtherDevice);
    addCompanionRow(QDate(2024, 5, 2), kOtherDevice);
    m_server->setRules({lastSync(1, {{"LastSyncDate", "2024-05-01"}}), test::answerEverything()});
    const test::LogReader log;

    run({Id::POST_DATA_BREAKS});

    const QList<QJsonObject> bodies = posted(*m_server);
    QCOMPARE(dates(bodies), (QStringList{"2024-05-02", "2024-05-03", "2024-05-06"}));
    for (const QJsonObject &body : bodies) {
        QCOMPARE(body.keys(), (QStringList{"ClientVersion", "Data", "DataComplete", "DataDate", "DataSet", "Platform"}));
        QCOMPARE(body.value("DataSet").toInt(), 1);
        QCOMPARE(body.value("Platform").toInt(), 200);
        QCOMPARE(body.value("ClientVersion").toString(), QStringLiteral("4.2.1.77"));
        QVERIFY(body.value("Data").isString());
        QCOMPARE(body.value("Data").toString(), QString::fromUtf8(text));
        QCOMPARE(body.value("DataComplete").toInt(), body.value("DataDate").toString() == "2024-05-06" ? 0 : 1);
    }
    QCOMPARE(synchronizedDays<HbDovetrelDailyRecord>(), (QStringList{"2024-05-02", "2024-05-03", "2024-05-06"}));
    const QStringList lines = log.newMessages(QStringLiteral("network.SaaSApiController.PostDataBreaks"));
    QVERIFY(lines.contains(QStringLiteral("Last sync date => 2024-05-01.")));
    QVERIFY(lines.contains(QStringLiteral("Posted daily data => 2024-05-06.")));
    QVERIFY(cloud()->errors().isEmpty());
}

void tst_HbSaasApiUploads::companionStartDate_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("expected");

    const QStringList lastDays{"2024-04-09", "2024-05-05", "2024-05-06"};
    QTest::newRow("today: nothing") << QJsonObject{{"LastSyncDate", "2024-05-06"}} << QStringList{};
    QTest::newRow("absent: 28 days") << QJsonObject{} << lastDays;
    QTest::newRow("malformed: 28 days") << QJsonObject{{"LastSyncDate", "05/01/2024"}} << lastDays;
    QTest::newRow("not a text: 28 days") << QJsonObject{{"LastSyncDate", 20240501}} << lastDays;
}

void tst_HbSaasApiUploads::companionStartDate()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, expected);

    // Today minus 28 is left out; the day after it is the first sent.
    for (const QDate &day : {kToday.addDays(-29), kToday.addDays(-28), kToday.addDays(-27), kToday.addDays(-1), kToday})
        addCompanionRow(day, kDevice);
    m_server->setRules({lastSync(1, answer), test::answerEverything()});

    run({Id::POST_DATA_BREAKS});

    QCOMPARE(dates(posted(*m_server)), expected);
}

void tst_HbSaasApiUploads::companionFailedPostStops()
{
    for (const QDate &day : {QDate(2024, 5, 2), QDate(2024, 5, 3), QDate(2024, 5, 4)})
        addCompanionRow(day, kDevice);
    m_server->setRules({lastSync(1, {{"LastSyncDate", "2024-05-01"}}), test::envelopeRule("POST", "/user/data", {}, 1),
                        test::TestServer::rule("POST", "/user/data", 500), test::answerEverything()});
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);

    run({Id::POST_DATA_BREAKS});

    QCOMPARE(dates(posted(*m_server)), (QStringList{"2024-05-02", "2024-05-03"}));
    QCOMPARE(synchronizedDays<HbDovetrelDailyRecord>(), QStringList{"2024-05-02"});
    QCOMPARE(failed.count(), 1);
}

void tst_HbSaasApiUploads::sitStandBody()
{
    addUsageRow(QDate(2024, 5, 5), kDevice, 3600);
    addBreaksRow(QDate(2024, 5, 5), kDevice, 1.5);
    addUsageRow(kToday, kDevice, 0);
    addBreaksRow(kToday, kDevice, 0);
    addUsageRow(QDate(2024, 5, 5), kOtherDevice, 7);
    addBreaksRow(QDate(2024, 5, 5), kOtherDevice, 7);
    m_server->setRules({lastSync(2, {{"LastSyncDate", "2024-05-01"}}), test::answerEverything()});

    run({Id::POST_DATA_SITSTAND});

    const QList<QJsonObject> bodies = posted(*m_server);
    QCOMPARE(dates(bodies), (QStringList{"2024-05-05", "2024-05-06"}));
    const QStringList usageKeys{"AboveSitting", "AboveStanding", "BelowSitting", "BelowStanding", "ExactSitting",
                                "ExactStanding", "InBetween", "ManualSitting", "ManualStanding", "Sitting",
                                "Standby", "StandbyRDP", "Standing", "Total", "TotalSitting", "TotalStanding",
                                "Unknown"};
    const QStringList breaksKeys{"Breaks", "Calories", "ChangesAutoMove", "ChangesAvgPerHour",
                                 "ChangesAvgTimeBetween", "ChangesHardware", "ChangesNoAutoMove", "ChangesPostural",
                                 "ChangesPrompted", "ChangesShortcut", "ChangesSoftware", "ChangesTotal",
                                 "ChangesUnknown", "ChangesVoluntary", "Ignores", "Prompts", "QuitCount",
                                 "ReminderLevel"};
    for (const QJsonObject &body : bodies) {
        QCOMPARE(body.value("DataSet").toInt(), 2);
        QCOMPARE(body.value("Platform").toInt(), 200);
        const QJsonObject data = body.value("Data").toObject();
        QCOMPARE(data.keys(), (QStringList{"Breaks", "Usage"}));
        QCOMPARE(data.value("Usage").toObject().keys(), usageKeys);
        QCOMPARE(data.value("Breaks").toObject().keys(), breaksKeys);
        for (const QString &name : {QStringLiteral("Usage"), QStringLiteral("Breaks")}) {
            const QJsonObject columns = data.value(name).toObject();
            for (auto it = columns.begin(); it != columns.end(); ++it)
                QVERIFY2(it.value().isString(), qPrintable(it.key()));
        }
    }
    const QJsonObject first = bodies.at(0).value("Data").toObject();
    QCOMPARE(bodies.at(0).value("DataComplete").toInt(), 1);
    QCOMPARE(first.value("Usage").toObject().value("Total").toString(), QStringLiteral("3600"));
    QCOMPARE(first.value("Breaks").toObject().value("ChangesAvgPerHour").toString(), QStringLiteral("1.5"));
    const QJsonObject second = bodies.at(1).value("Data").toObject();
    QCOMPARE(bodies.at(1).value("DataComplete").toInt(), 0);
    QCOMPARE(second.value("Usage").toObject().value("Total").toString(), QStringLiteral("0"));
    QCOMPARE(second.value("Breaks").toObject().value("ChangesAvgPerHour").toString(), QStringLiteral("0"));
    QCOMPARE(synchronizedDays<HbSitStandDailyUsageRecord>(), (QStringList{"2024-05-05", "2024-05-06"}));
    QCOMPARE(synchronizedDays<HbSitStandDailyBreaksRecord>(), (QStringList{"2024-05-05", "2024-05-06"}));
}

void tst_HbSaasApiUploads::sitStandFailedPairDoesNotStop()
{
    for (const QDate &day : {QDate(2024, 5, 2), QDate(2024, 5, 3), QDate(2024, 5, 4)}) {
        addUsageRow(day, kDevice);
        addBreaksRow(day, kDevice);
    }
    // The second post is refused once; the third goes through.
    QJsonArray rules{lastSync(2, {{"LastSyncDate", "2024-05-01"}}), test::envelopeRule("POST", "/user/data", {}, 1)};
    QJsonObject refused = test::TestServer::rule("POST", "/user/data", 500, {});
    refused.insert("times", 1);
    rules << refused << test::answerEverything();
    m_server->setRules(rules);
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);

    run({Id::POST_DATA_SITSTAND});

    QCOMPARE(dates(posted(*m_server)), (QStringList{"2024-05-02", "2024-05-03", "2024-05-04"}));
    QCOMPARE(synchronizedDays<HbSitStandDailyUsageRecord>(), (QStringList{"2024-05-02", "2024-05-04"}));
    QCOMPARE(synchronizedDays<HbSitStandDailyBreaksRecord>(), (QStringList{"2024-05-02", "2024-05-04"}));
    QCOMPARE(failed.count(), 1);
}

void tst_HbSaasApiUploads::sitStandMismatch()
{
    for (const QDate &day : {QDate(2024, 5, 2), QDate(2024, 5, 3), QDate(2024, 5, 4)})
        addUsageRow(day, kDevice);
    for (const QDate &day : {QDate(2024, 5, 2), QDate(2024, 5, 3)})
        addBreaksRow(day, kDevice);
    m_server->setRules({lastSync(2, {{"LastSyncDate", "2024-05-01"}}), test::answerEverything()});
    QSignalSpy failed(cloud(), &HbSaasApiController_::error);

    run({Id::POST_DATA_SITSTAND});

    QVERIFY(posted(*m_server).isEmpty());
    QCOMPARE(cloud()->errors(), QStringList{"(2002) Usage and breaks daily records mismatch."});
    QCOMPARE(failed.count(), 1);
    QVERIFY(synchronizedDays<HbSitStandDailyUsageRecord>().isEmpty());
}

void tst_HbSaasApiUploads::pairsByPosition()
{
    addUsageRow(QDate(2024, 5, 3), kDevice, 11);
    addBreaksRow(QDate(2024, 5, 4), kDevice, 2.25);
    m_server->setRules({lastSync(2, {{"LastSyncDate", "2024-05-01"}}), test::answerEverything()});

    run({Id::POST_DATA_SITSTAND});

    const QList<QJsonObject> bodies = posted(*m_server);
    QCOMPARE(dates(bodies), QStringList{"2024-05-03"});
    const QJsonObject data = bodies.first().value("Data").toObject();
    QCOMPARE(data.value("Usage").toObject().value("Total").toString(), QStringLiteral("11"));
    QCOMPARE(data.value("Breaks").toObject().value("ChangesAvgPerHour").toString(), QStringLiteral("2.25"));
}

void tst_HbSaasApiUploads::noRows()
{
    m_server->setRules({test::answerEverything()});
    const test::LogReader log;

    run({Id::POST_DATA_BREAKS, Id::POST_DATA_SITSTAND});

    QVERIFY(posted(*m_server).isEmpty());
    QVERIFY(log.newMessages(QStringLiteral("network.SaaSApiController.PostDataBreaks")).contains("No records."));
    QVERIFY(log.newMessages(QStringLiteral("network.SaaSApiController.PostDataSitStand")).contains("No records."));
    QVERIFY(cloud()->errors().isEmpty());
}

QM_TEST_GUILESS_MAIN(tst_HbSaasApiUploads)
#include "tst_HbSaasApiUploads.moc"
