// SPDX-License-Identifier: MIT
#include "analysis/HbAnalysisEventFilter.h"
#include "analysis/HbAnalysisHandler.h"
#include "common/TestCaseDirs.h"
#include "recorder/HbRecorderEventType.h"

#include <QTest>

#include <limits>

namespace {

// Checks the handler base through a small concrete subclass with an empty persist(), so what the
// tests see is the behaviour of HbAnalysisHandler itself. One group of tests covers the event
// side: the mask given at construction, the types it selects and the last event taken. The other
// covers the named counters, from incrementStatistic() through saturation to the JSON text and
// back. Handlers are built inside the test functions, so no state passes from one test to the
// next.
class Probe : public HbAnalysisHandler
{
public:
    // The mask is a plain int, so a data row can pass -1, which has every bit set, as well as the
    // named filter flags.
    explicit Probe(int mask = HbAnalysisEventFilter::NONE)
        : HbAnalysisHandler(HbAnalysisCategory::BREAKS, mask)
    {
    }
    void persist() override {}
};

using Counters = QMap<QString, int>;

// Goes through statisticKeys() instead of asking for expected names, so a counter holding 0 shows
// up in the result. statistic() alone cannot tell it from an absent one, since both read as 0.
Counters counters(const HbAnalysisHandler &handler)
{
    Counters result;
    // The const local keeps the range-for from detaching the shared list.
    const QStringList keys = handler.statisticKeys();
    for (const QString &key : keys)
        result.insert(key, handler.statistic(key));
    return result;
}

} // namespace

// The handler base: what its mask selects, the last event and the named counters.
class tst_HbAnalysisHandler : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void takeEventKeepsLastEvent();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix, and
    // runs that one once per row.
    void selects_data();
    void selects();

    void incrementStatistic();
    void counterSaturates();
    void statisticsToJson_data();
    void statisticsToJson();
    void statisticsFromJson_data();
    void statisticsFromJson();
    void jsonRoundTrip();
};

void tst_HbAnalysisHandler::construction()
{
    const Probe probe(HbAnalysisEventFilter::KEYBOARD | HbAnalysisEventFilter::BREAK);
    // A new handler starts disabled; someone has to call setEnabled() before a listener will use
    // it.
    QVERIFY(!probe.isEnabled());
    QCOMPARE(probe.category(), HbAnalysisCategory::BREAKS);
    // KEYBOARD is 2 and BREAK is 32, so the mask is 2 + 32 = 34. The bit for an event type is 1
    // shifted left by type - 1: type 2 gives 2, type 6 gives 32.
    QCOMPARE(probe.eventMask(), 34);
    QVERIFY(probe.statisticKeys().isEmpty());
    QVERIFY(probe.lastEvent().isNull());
}

void tst_HbAnalysisHandler::takeEventKeepsLastEvent()
{
    // The probe has mask NONE and is disabled, yet takeEvent() keeps both events in turn. Mask and
    // flag are for the caller to check, not for takeEvent().
    Probe probe;
    const HbRecorderEventPtr first(new HbRecorderEventBreak(1, 3, 2));
    const HbRecorderEventPtr second(new HbRecorderEventHid(1, 0, 4));
    probe.takeEvent(first);
    probe.takeEvent(second);
    QCOMPARE(probe.lastEvent(), second);
}

void tst_HbAnalysisHandler::selects_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("selected");

    QTest::newRow("device takes mouse") << int(HbAnalysisEventFilter::DEVICE) << int(HbRecorderEventType::MOUSE) << true;
    QTest::newRow("device takes keyboard") << int(HbAnalysisEventFilter::DEVICE) << int(HbRecorderEventType::KEYBOARD)
                                           << true;
    QTest::newRow("device takes hid") << int(HbAnalysisEventFilter::DEVICE) << int(HbRecorderEventType::HID) << true;
    QTest::newRow("device takes touch") << int(HbAnalysisEventFilter::DEVICE) << int(HbRecorderEventType::TOUCH) << true;
    // DEVICE covers the four input types just above; a desk event is not among them.
    QTest::newRow("device skips desk") << int(HbAnalysisEventFilter::DEVICE) << int(HbRecorderEventType::DESK) << false;
    QTest::newRow("keyboard skips mouse") << int(HbAnalysisEventFilter::KEYBOARD) << int(HbRecorderEventType::MOUSE)
                                          << false;
    QTest::newRow("break") << int(HbAnalysisEventFilter::BREAK) << int(HbRecorderEventType::BREAK) << true;
    QTest::newRow("setting change") << int(HbAnalysisEventFilter::SETTING_CHANGE)
                                    << int(HbRecorderEventType::SETTING_CHANGE) << true;
    QTest::newRow("diagnostics") << int(HbAnalysisEventFilter::DIAGNOSTICS) << int(HbRecorderEventType::DIAGNOSTICS)
                                 << true;
    QTest::newRow("gadget diagnostics") << int(HbAnalysisEventFilter::GADGET_DIAGNOSTICS_DAILY)
                                        << int(HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY) << true;
    QTest::newRow("none takes nothing") << int(HbAnalysisEventFilter::NONE) << int(HbRecorderEventType::MOUSE) << false;
    // With -1 as mask a bare bit test would accept types such as 10 and 31. The expected false in
    // these rows means that selects() must also check the type against the known range, 1 to 9.
    // For type 0 the shift count would even be -1, which C++ leaves undefined.
    QTest::newRow("type 0 under every bit") << -1 << 0 << false;
    QTest::newRow("type 10 under every bit") << -1 << 10 << false;
    QTest::newRow("invalid type under every bit") << -1 << int(HbRecorderEventType::INVALID_VALUE) << false;
    QTest::newRow("type 31 under every bit") << -1 << 31 << false;
}

void tst_HbAnalysisHandler::selects()
{
    QFETCH(int, mask);
    QFETCH(int, type);
    QFETCH(bool, selected);

    QCOMPARE(Probe(mask).selects(type), selected);
}

void tst_HbAnalysisHandler::incrementStatistic()
{
    Probe probe;
    probe.incrementStatistic(QStringLiteral("WheelUp"), 2);
    probe.incrementStatistic(QStringLiteral("ClicksLeft"), 1);
    // The second call for the same name adds to the counter: 2 + 3 = 5.
    probe.incrementStatistic(QStringLiteral("WheelUp"), 3);
    probe.incrementStatistic(QStringLiteral("Distance"), 0);
    QCOMPARE(probe.statistic(QStringLiteral("WheelUp")), 5);
    QCOMPARE(probe.statistic(QStringLiteral("ClicksLeft")), 1);
    // Reading an unknown name gives 0 and must not create it: "Absent" is missing from the keys
    // compared next.
    QCOMPARE(probe.statistic(QStringLiteral("Absent")), 0);
    // A counter added with 0 exists; keys come in ascending order.
    QCOMPARE(probe.statisticKeys(),
             QStringList({QStringLiteral("ClicksLeft"), QStringLiteral("Distance"), QStringLiteral("WheelUp")}));

    probe.clearStatistics();
    // Clearing removes the names too, it does not merely set the values to 0.
    QVERIFY(probe.statisticKeys().isEmpty());
    QCOMPARE(probe.statistic(QStringLiteral("WheelUp")), 0);
}

void tst_HbAnalysisHandler::counterSaturates()
{
    Probe probe;
    const QString name = QStringLiteral("DownTime");
    // One below the maximum, so that adding 5 would pass it by 4. Signed overflow is undefined in
    // C++, so the sum has to be limited before it is stored; the counter stays at 2147483647.
    probe.incrementStatistic(name, std::numeric_limits<int>::max() - 1);
    probe.incrementStatistic(name, 5);
    QCOMPARE(probe.statistic(name), std::numeric_limits<int>::max());
}

void tst_HbAnalysisHandler::statisticsToJson_data()
{
    QTest::addColumn<Counters>("counters");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("no counters") << Counters() << QByteArray();
    // Counters that exist but hold 0 give the same empty text as no counters, not "{}".
    QTest::newRow("all zero") << Counters{{QStringLiteral("ClicksLeft"), 0}, {QStringLiteral("WheelUp"), 0}}
                              << QByteArray();
    // The bytes are compared exactly, so the indent of four spaces and the final line feed are
    // part of the stored format.
    QTest::newRow("zero left out") << Counters{{QStringLiteral("ClicksLeft"), 2}, {QStringLiteral("WheelUp"), 0}}
                                   << QByteArray("{\n    \"ClicksLeft\": 2\n}\n");
    QTest::newRow("ascending names, negatives kept")
        << Counters{{QStringLiteral("b"), 1}, {QStringLiteral("a"), -4}, {QStringLiteral("0"), 12}}
        << QByteArray("{\n    \"0\": 12,\n    \"a\": -4,\n    \"b\": 1\n}\n");
}

void tst_HbAnalysisHandler::statisticsToJson()
{
    QFETCH(Counters, counters);
    QFETCH(QByteArray, json);

    Probe probe;
    // Zeros are added like other values and exist in the probe, so it is statisticsToJson() that
    // leaves them out.
    for (auto it = counters.cbegin(); it != counters.cend(); ++it)
        probe.incrementStatistic(it.key(), it.value());
    // An empty and a null QByteArray compare equal, so this line cannot tell them apart and the
    // null check below is needed as well.
    QCOMPARE(probe.statisticsToJson(), json);
    // Never null: it is written to columns that refuse NULL.
    QVERIFY(!probe.statisticsToJson().isNull());
}

void tst_HbAnalysisHandler::statisticsFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Counters>("expected");

    QTest::newRow("empty") << QByteArray() << Counters();
    QTest::newRow("array") << QByteArray("[1, 2]") << Counters();
    // Text that does not parse ends the same way as text of the wrong JSON kind: no counters and
    // no error for the caller to handle.
    QTest::newRow("malformed") << QByteArray("{\"ClicksLeft\": ") << Counters();
    QTest::newRow("plain number") << QByteArray("7") << Counters();
    QTest::newRow("empty object") << QByteArray("{}") << Counters();
    QTest::newRow("counters") << QByteArray("{\"ClicksLeft\": 3, \"WheelDown\": -1}")
                              << Counters{{QStringLiteral("ClicksLeft"), 3}, {QStringLiteral("WheelDown"), -1}};
    // The names are kept even where the value is unusable. 2.5 is not whole, "3" is a string and
    // 1e12 does not fit an int, so they become 0, while 4.0 is a whole number and gives 4.
    QTest::newRow("not whole numbers count 0")
        << QByteArray("{\"a\": 2.5, \"b\": \"3\", \"c\": true, \"d\": null, \"e\": 1e12, \"f\": 4.0}")
        << Counters{{QStringLiteral("a"), 0}, {QStringLiteral("b"), 0}, {QStringLiteral("c"), 0},
                    {QStringLiteral("d"), 0}, {QStringLiteral("e"), 0}, {QStringLiteral("f"), 4}};
}

void tst_HbAnalysisHandler::statisticsFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(Counters, expected);

    Probe probe;
    // No expected map contains "Earlier", so loading has to replace the old counters, also when
    // the text is empty or malformed.
    probe.incrementStatistic(QStringLiteral("Earlier"), 9);
    probe.statisticsFromJson(json);
    QCOMPARE(counters(probe), expected);
}

void tst_HbAnalysisHandler::jsonRoundTrip()
{
    Probe writer;
    // Both values are nonzero on purpose of the comparison: a counter of 0 is not written and
    // would be missing in the reader.
    writer.incrementStatistic(QStringLiteral("ClicksDouble"), 4);
    writer.incrementStatistic(QStringLiteral("Distance"), 1999);
    Probe reader;
    reader.statisticsFromJson(writer.statisticsToJson());
    QCOMPARE(counters(reader), counters(writer));
}

QTEST_GUILESS_MAIN(tst_HbAnalysisHandler)
#include "tst_HbAnalysisHandler.moc"
