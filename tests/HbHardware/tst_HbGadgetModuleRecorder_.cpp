// SPDX-License-Identifier: MIT
// The recorder module against our simulated gadget over TCP: records read and decoded,
// acknowledged by key, and the gadget's reasons mapped exactly as written.
#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"

#include "HbHardware/HbGadgetModuleRecorder.h"
#include "core/HbLogger.h"

#include "GadgetLink.h"
#include "common/LogReader.h"
#include "common/TemporaryProfile.h"

#include <QJsonDocument>
#include <QTest>

using detail::modules::HbGadgetModuleRecorder_;

namespace {

struct Outcome
{
    QList<HbGadgetModuleRecorder::Record> records;
    QList<int> errors;
    int acknowledged = 0;
    int total() const { return int(records.size() + errors.size()) + acknowledged; }
    HbGadgetModuleRecorder::RecordSuccess onRecord()
    {
        return [this](const HbGadgetModuleRecorder::Record &record) { records << record; };
    }
    HbGadgetModuleRecorder::Success onAcknowledged()
    {
        return [this] { ++acknowledged; };
    }
    HbGadgetModuleRecorder::Failure onFailure()
    {
        return [this](HbGadgetModuleRecorderError::Flag error) { errors << int(error); };
    }
};

} // namespace

class tst_HbGadgetModuleRecorder_ : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void records_data();
    void records();
    void errors_data();
    void errors();
    void readAcknowledgeUntilEmpty();
    void acknowledgeSendsKey();
    void emptyCallbacksAreSkipped();
};

void tst_HbGadgetModuleRecorder_::initTestCase()
{
    HbLogger_::instance()->setLevel(HbLogLevel::TRACE);
}

void tst_HbGadgetModuleRecorder_::records_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("key");

    const QJsonObject content {{"uptime", 86400}};
    QTest::newRow("diagnostics in lower case")
        << QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-05"}, {"key", 7}, {"record", content}} << true
        << int(HbGadgetModuleRecorderType::DIAGNOSTICS) << QDate(2025, 5, 5) << 7;
    QTest::newRow("sensors daily")
        << QJsonObject {{"type", "SENSORS_DAILY"}, {"date", "2025-01-31"}, {"key", 1}} << true
        << int(HbGadgetModuleRecorderType::SENSORS_DAILY) << QDate(2025, 1, 31) << 1;
    QTest::newRow("unknown type") << QJsonObject {{"type", "weather"}, {"date", "2025-05-05"}, {"key", 2}} << true
                                  << int(HbGadgetModuleRecorderType::INVALID_VALUE) << QDate(2025, 5, 5) << 2;
    QTest::newRow("thirtieth of February: invalid date, still delivered")
        << QJsonObject {{"type", "raw_temperature"}, {"date", "2025-02-30"}, {"key", 3}} << true
        << int(HbGadgetModuleRecorderType::RAW_TEMPERATURE) << QDate() << 3;
    QTest::newRow("key missing: 0") << QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-05"}} << true
                                    << int(HbGadgetModuleRecorderType::DIAGNOSTICS) << QDate(2025, 5, 5) << 0;
    QTest::newRow("key not whole: 0") << QJsonObject {{"type", "diagnostics"}, {"date", "2025-05-05"}, {"key", 2.5}}
                                      << true << int(HbGadgetModuleRecorderType::DIAGNOSTICS) << QDate(2025, 5, 5) << 0;
    // Handed over with its key, so that it can be acknowledged rather than hold back the others.
    QTest::newRow("no date: delivered with no day")
        << QJsonObject {{"type", "diagnostics"}, {"key", 4}, {"record", content}} << true
        << int(HbGadgetModuleRecorderType::DIAGNOSTICS) << QDate() << 4;
    QTest::newRow("date not text: delivered with no day")
        << QJsonObject {{"type", "diagnostics"}, {"date", 20250505}, {"key", 5}} << true
        << int(HbGadgetModuleRecorderType::DIAGNOSTICS) << QDate() << 5;
    QTest::newRow("no date, no key: command error") << QJsonObject {{"type", "diagnostics"}, {"record", content}}
                                                     << false << int(HbGadgetModuleRecorderError::COMMAND_ERROR)
                                                     << QDate() << 0;
    QTest::newRow("no date, key not whole: command error")
        << QJsonObject {{"type", "diagnostics"}, {"key", 2.5}} << false
        << int(HbGadgetModuleRecorderError::COMMAND_ERROR) << QDate() << 0;
}

void tst_HbGadgetModuleRecorder_::records()
{
    QFETCH(QJsonObject, stored);
    QFETCH(bool, delivered);
    QFETCH(int, type);
    QFETCH(QDate, date);
    QFETCH(int, key);

    test::GadgetLink link;
    QVERIFY(link.start({{"recorder", QJsonArray {stored}}}));
    HbGadgetModuleRecorder_ recorder(link.link.get());
    Outcome outcome;
    recorder.getRecord(outcome.onRecord(), outcome.onFailure());
    QCOMPARE(outcome.total(), 0);
    QTRY_COMPARE(outcome.total(), 1);
    if (!delivered) {
        QCOMPARE(outcome.errors, QList<int> {type});
        return;
    }
    QCOMPARE(outcome.errors, QList<int>());
    QCOMPARE(outcome.records.size(), 1);
    const HbGadgetModuleRecorder::Record record = outcome.records.first();
    QCOMPARE(int(record.type), type);
    QCOMPARE(record.date, date);
    QCOMPARE(record.dateText, stored.value("date").toString());   // as the gadget gave it
    QCOMPARE(record.key, key);
    QCOMPARE(record.record, stored.value("record").toObject());
}

void tst_HbGadgetModuleRecorder_::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flag");

    QTest::newRow("no_records") << "no_records" << int(HbGadgetModuleRecorderError::NO_RECORDS);
    QTest::newRow("time_not_set") << "time_not_set" << int(HbGadgetModuleRecorderError::TIME_NOT_SET);
    QTest::newRow("wrong_key") << "wrong_key" << int(HbGadgetModuleRecorderError::WRONG_KEY);
    QTest::newRow("upper case is no match") << "NO_RECORDS" << int(HbGadgetModuleRecorderError::COMMAND_ERROR);
    QTest::newRow("empty") << "" << int(HbGadgetModuleRecorderError::COMMAND_ERROR);
    QTest::newRow("with a blank") << "no_records " << int(HbGadgetModuleRecorderError::COMMAND_ERROR);
}

void tst_HbGadgetModuleRecorder_::errors()
{
    QFETCH(QString, text);
    QFETCH(int, flag);

    test::GadgetLink link;
    const QJsonObject refuse = test::fault("get_parameter", "RecorderRecord", "refuse", {{"error", text}});
    const QJsonObject refuseAck = test::fault("set_parameter", "RecorderRecord", "refuse", {{"error", text}});
    QVERIFY(link.start({{"faults", QJsonArray {refuse, refuseAck}}}));
    HbGadgetModuleRecorder_ recorder(link.link.get());
    const test::LogReader log;
    Outcome outcome;
    recorder.getRecord(outcome.onRecord(), outcome.onFailure());
    recorder.acknowledgeRecord(1, outcome.onAcknowledged(), outcome.onFailure());
    QTRY_COMPARE(outcome.total(), 2);
    QCOMPARE(outcome.errors, (QList<int> {flag, flag}));
    const QStringList debug = log.newMessages(QStringLiteral("hardware.GadgetModuleRecorder_"))
                                  .filter(QStringLiteral("decodeError ("));
    QCOMPARE(debug, (QStringList {QStringLiteral("decodeError (%1)").arg(text), QStringLiteral("decodeError (%1)").arg(text)}));
}

void tst_HbGadgetModuleRecorder_::readAcknowledgeUntilEmpty()
{
    const QJsonObject first {{"type", "diagnostics"}, {"date", "2025-05-05"}, {"key", 11}};
    const QJsonObject second {{"type", "diagnostics"}, {"date", "2025-05-06"}, {"key", 12}};
    test::GadgetLink link;
    QVERIFY(link.start({{"recorder", QJsonArray {first, second}}}));
    HbGadgetModuleRecorder_ recorder(link.link.get());
    Outcome outcome;
    // As the diagnostics collection does: read, acknowledge by its key, read again.
    for (int round = 0; round < 3; ++round) {
        recorder.getRecord(outcome.onRecord(), outcome.onFailure());
        QTRY_COMPARE(outcome.records.size() + outcome.errors.size(), round + 1);
        if (!outcome.errors.isEmpty())
            break;
        recorder.acknowledgeRecord(outcome.records.last().key, outcome.onAcknowledged(), outcome.onFailure());
        QTRY_COMPARE(outcome.acknowledged, round + 1);
    }
    QCOMPARE(outcome.records.size(), 2);
    QCOMPARE(outcome.records.at(1).date, QDate(2025, 5, 6));
    QCOMPARE(outcome.errors, QList<int> {int(HbGadgetModuleRecorderError::NO_RECORDS)});
}

void tst_HbGadgetModuleRecorder_::acknowledgeSendsKey()
{
    test::GadgetLink link;
    QVERIFY(link.start({{"recorder", QJsonArray {QJsonObject {{"date", "2025-05-05"}, {"key", 5}}}}}));
    HbGadgetModuleRecorder_ recorder(link.link.get());
    Outcome outcome;
    recorder.acknowledgeRecord(0, outcome.onAcknowledged(), outcome.onFailure());
    QTRY_COMPARE(outcome.total(), 1);
    QCOMPARE(outcome.errors, QList<int> {int(HbGadgetModuleRecorderError::WRONG_KEY)});
    const QJsonObject wire = QJsonDocument::fromJson(link.receivedAfterCore().last().toUtf8()).object();
    QCOMPARE(wire.value("argument").toString(), QStringLiteral("RecorderRecord"));
    QCOMPARE(wire.value("value"), QJsonValue(0));
}

void tst_HbGadgetModuleRecorder_::emptyCallbacksAreSkipped()
{
    test::GadgetLink link;
    QVERIFY(link.start(QJsonObject()));
    HbGadgetModuleRecorder_ recorder(link.link.get());
    recorder.getRecord(nullptr, nullptr);   // the gadget has none: a failure, without a callback
    recorder.acknowledgeRecord(3, nullptr, nullptr);
    QVERIFY(link.simulator.waitForLines(QStringLiteral("tx"), 8));
    int answered = 0;
    recorder.getRecord(nullptr, [&answered](HbGadgetModuleRecorderError::Flag) { ++answered; });
    QTRY_COMPARE(answered, 1);
}

QM_TEST_GUILESS_MAIN(tst_HbGadgetModuleRecorder_)
#include "tst_HbGadgetModuleRecorder_.moc"
