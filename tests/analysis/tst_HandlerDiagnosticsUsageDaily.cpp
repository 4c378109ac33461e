// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HbDiagnosticsEventType.h"
#include "analysis/HbDiagnosticsSystemEvent.h"
#include "analysis/handler/HandlerDiagnosticsUsageDaily.h"
#include "data/HbComputerUseRecord.h"
#include "data/HbDataStore.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDiagnosticsUseRecord.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using analysis::handler::HandlerDiagnosticsUsageDaily;

namespace {

// Default device for the rows and use periods built below; the expected texts such as
// "2025-05-05/7" contain it.
constexpr int kDevice = 7;
constexpr int Action = HbDiagnosticsEventType::ACTION;
constexpr int System = HbDiagnosticsEventType::SYSTEM;
constexpr int Notification = HbDiagnosticsEventType::NOTIFICATION;

struct Event
{
    // Type and id are what buildDay groups by: the type picks the outer JSON key and the id the
    // inner one. The time is added when an event is turned into a row.
    int type = 0;
    int id = 0;
};

using Events = QList<Event>;

// Builds an event record in memory and leaves the data store alone, so buildDay can be called with
// rows directly. storeEvent inserts the same kind of record for the tests that go through persist.
QSharedPointer<HbDiagnosticsUseRecord> row(const QDateTime &at, int type, int id, int deviceId = kDevice)
{
    const auto record = HbDataStore_::createRecord<HbDiagnosticsUseRecord>();
    record->setTimestamp(at);
    record->setDeviceId(deviceId);
    record->setEventType(type);
    record->setEventCode(id);
    return record;
}

void storeEvent(const QDateTime &at, int type, int id, int deviceId = kDevice)
{
    const auto record = row(at, type, id, deviceId);
    HbDataStore_::instance()->insertRecord(record);
    // A failed QVERIFY returns from this helper alone. The test is marked as failed, but the
    // calling test function runs on.
    QVERIFY(record->valid);
}

// Stores a one-minute period of computer use. persist gives a past day a row when it has both use
// and events, so a test that expects a row needs this next to storeEvent.
void storeUse(const QDateTime &start, int deviceId = kDevice)
{
    const auto period = HbDataStore_::createRecord<HbComputerUseRecord>();
    period->setDateStart(start);
    period->setDateStop(start.addSecs(60));
    period->setDeviceId(deviceId);
    period->setApplicationId(1);
    HbDataStore_::instance()->insertRecord(period);
    QVERIFY(period->valid);
}

// "date/device: compact JSON" per stored daily row.
QStringList dailyRows()
{
    QStringList rows;
    // Sorted by date and then device, so the expected lists can be written in a fixed order and
    // the first entry is the oldest day.
    const auto records = HbDataStore_::instance()->selectRecords<HbDiagnosticsDailyUsageRecord>(
        QString(), {}, QStringLiteral("Date, DeviceId"));
    for (const auto &record : std::as_const(*records)) {
        // Parsing the stored text and writing it compactly drops its indentation, so these
        // comparisons depend on content and not on layout.
        rows.append(QStringLiteral("%1/%2: %3")
                        .arg(record->date().toString(Qt::ISODate))
                        .arg(record->deviceId())
                        .arg(QString::fromUtf8(QJsonDocument::fromJson(record->data()).toJson(QJsonDocument::Compact))));
    }
    return rows;
}

} // namespace

// Lets a list of events serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Events)

class tst_HandlerDiagnosticsUsageDaily : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handler();
    void buildDay_data();
    void buildDay();
    void dataIsIndentedJson();
    void daysWithoutUseGetNoRow();
    void pastDaysAreBuiltOnceTodayEveryPass();
    void devicesAreKeptApart();

private:
    // Names by action id. Ids 1 and 2 are the ones filled in, so 31 and 40 in the table below take
    // the path for actions without a name.
    QSharedPointer<QMap<int, QString>> m_names;
    test::PeriodClock m_clock;
    // Read once per test, so the times used in a test are offsets from one moment. The persist
    // tests expect it to fall on 2025-05-06.
    QDateTime m_now;
};

void tst_HandlerDiagnosticsUsageDaily::init()
{
    // The clock has to run before m_now is read from it.
    m_clock.start();
    m_now = m_clock.now();
    m_names = QSharedPointer<QMap<int, QString>>::create();
    m_names->insert(1, QStringLiteral("LOAD_STYLESHEET"));
    m_names->insert(2, QStringLiteral("SHOW_DIALOG_MAIN"));
}

void tst_HandlerDiagnosticsUsageDaily::cleanup()
{
    m_clock.stop();
}

void tst_HandlerDiagnosticsUsageDaily::handler()
{
    const HandlerDiagnosticsUsageDaily daily(m_names);
    QCOMPARE(daily.category(), HbAnalysisCategory::DIAGNOSTICS);
    QCOMPARE(daily.eventMask(), 0);
}

// Expected texts list their keys in ascending order because QJsonObject sorts them: "31", then
// "40", then "LOAD_STYLESHEET".
void tst_HandlerDiagnosticsUsageDaily::buildDay_data()
{
    QTest::addColumn<Events>("events");
    QTest::addColumn<QString>("json");

    // Action 2 occurs twice and has a name, giving "SHOW_DIALOG_MAIN":2; the two system events
    // differ, so each counts 1. The mixed order of the input has no effect on the grouping.
    QTest::newRow("actions and system events by name")
        << Events{{Action, 2}, {System, HbDiagnosticsSystemEvent::DESKTOP_LOCAL}, {Action, 2},
                  {System, HbDiagnosticsSystemEvent::RESUME}}
        << R"({"ACTION":{"SHOW_DIALOG_MAIN":2},"SYSTEM":{"DESKTOP_LOCAL":1,"RESUME":1}})";
    // Unnamed ids keep their own count each rather than sharing one empty name.
    QTest::newRow("actions without a name under their ids")
        << Events{{Action, 40}, {Action, 1}, {Action, 40}, {Action, 31}}
        << R"({"ACTION":{"31":1,"40":2,"LOAD_STYLESHEET":1}})";
    // Notification 3 comes twice and 7 once. The names in m_names are for actions and play no part
    // here.
    QTest::newRow("notifications under their ids")
        << Events{{Notification, 3}, {Notification, 7}, {Notification, 3}}
        << R"({"NOTIFICATION":{"3":2,"7":1}})";
    // An unknown id falls back to its number within a known type, and an unknown type to its
    // number as the outer key: type 5 with id 1 becomes "5":{"1":1}.
    QTest::newRow("unknown system event and type")
        << Events{{System, 9}, {5, 1}}
        << R"({"5":{"1":1},"SYSTEM":{"9":1}})";
}

void tst_HandlerDiagnosticsUsageDaily::buildDay()
{
    QFETCH(Events, events);
    QFETCH(QString, json);

    QList<QSharedPointer<HbDiagnosticsUseRecord>> rows;
    // Each event gets the same time, as the counts depend on type and id and not on when an event
    // happened.
    for (const Event &event : events)
        rows.append(row(m_now, event.type, event.id));
    const HandlerDiagnosticsUsageDaily daily(m_names);
    const auto record = daily.buildDay(m_now.date(), kDevice, rows);
    QCOMPARE(record->date(), m_now.date());
    QCOMPARE(record->deviceId(), kDevice);
    QCOMPARE(QJsonDocument::fromJson(record->data()).toJson(QJsonDocument::Compact), json.toUtf8());
}

// Pins the exact bytes: four spaces per level and a newline at the end. The other tests compact
// the JSON before comparing and would not notice a change of layout.
void tst_HandlerDiagnosticsUsageDaily::dataIsIndentedJson()
{
    const HandlerDiagnosticsUsageDaily daily(m_names);
    const auto record = daily.buildDay(m_now.date(), kDevice, {row(m_now, Action, 2)});
    QCOMPARE(record->data(), QByteArray("{\n    \"ACTION\": {\n        \"SHOW_DIALOG_MAIN\": 1\n    }\n}\n"));
}

// Covers the three combinations around a missing half: events without use, both, and use without
// events. Just the middle one, 2025-05-05, ends up with a row.
void tst_HandlerDiagnosticsUsageDaily::daysWithoutUseGetNoRow()
{
    storeEvent(m_now.addDays(-2), Action, 2);     // no use that day
    storeEvent(m_now.addDays(-1), Action, 2);
    storeUse(m_now.addDays(-1));
    storeUse(m_now);                              // used, but no events today
    HandlerDiagnosticsUsageDaily(m_names).persist();
    QCOMPARE(dailyRows(), QStringList({"2025-05-05/7: {\"ACTION\":{\"SHOW_DIALOG_MAIN\":1}}"}));
}

// A past day that has its row is left as it is, while today is counted afresh on each pass. Both
// days get one event before the first pass and a second one before the next, so afterwards
// yesterday still shows 1 and today 2.
void tst_HandlerDiagnosticsUsageDaily::pastDaysAreBuiltOnceTodayEveryPass()
{
    HandlerDiagnosticsUsageDaily daily(m_names);
    storeUse(m_now.addDays(-1));
    storeUse(m_now);
    storeEvent(m_now.addDays(-1), Action, 2);
    storeEvent(m_now, Action, 1);
    daily.persist();

    // A late event for a day that already has its row: the second pass must not pick it up.
    storeEvent(m_now.addDays(-1).addSecs(60), Action, 2);
    storeEvent(m_now.addSecs(60), Action, 1);
    daily.persist();
    QCOMPARE(dailyRows(), QStringList({"2025-05-05/7: {\"ACTION\":{\"SHOW_DIALOG_MAIN\":1}}",
                                       "2025-05-06/7: {\"ACTION\":{\"LOAD_STYLESHEET\":2}}"}));

    // Once its row is gone, yesterday qualifies again and is rebuilt from all its events.
    HbDataStore_::instance()->deleteRecords<HbDiagnosticsDailyUsageRecord>(QStringLiteral("Date < :Today"),
                                                                           {{QStringLiteral(":Today"), m_now.date()}});
    daily.persist();
    // Yesterday sorts first. Its count of 2 shows that the rebuild also took in the late event.
    QCOMPARE(dailyRows().constFirst(), QStringLiteral("2025-05-05/7: {\"ACTION\":{\"SHOW_DIALOG_MAIN\":2}}"));
}

// Two devices are used on the same day with one event each. A row per device must result, and
// neither may contain the other's event.
void tst_HandlerDiagnosticsUsageDaily::devicesAreKeptApart()
{
    storeUse(m_now, 7);
    storeUse(m_now, 8);
    storeEvent(m_now, Action, 2, 7);
    storeEvent(m_now.addSecs(1), System, HbDiagnosticsSystemEvent::SUSPEND, 8);
    HandlerDiagnosticsUsageDaily(m_names).persist();
    QCOMPARE(dailyRows(), QStringList({"2025-05-06/7: {\"ACTION\":{\"SHOW_DIALOG_MAIN\":1}}",
                                       "2025-05-06/8: {\"SYSTEM\":{\"SUSPEND\":1}}"}));
}

QM_TEST_GUILESS_MAIN(tst_HandlerDiagnosticsUsageDaily)
#include "tst_HandlerDiagnosticsUsageDaily.moc"
