// SPDX-License-Identifier: MIT
#include "DailySupport.h"
#include "analysis/HandlerBreaksDaily.h"
#include "analysis/HandlerDovetrelDaily.h"
#include "analysis/HandlerUsageDaily.h"
#include "core/HbDuration.h"
#include "data/HbDovetrelDailyRecord.h"
#include "data/presets/HbPresets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using analysis::HandlerDovetrelDaily;

namespace {
// Fixes the record type, so the tests below can ask for a companion row by date alone.
QSharedPointer<HbDovetrelDailyRecord> storedDay(const QDate &date)
{
    return test::storedDay<HbDovetrelDailyRecord>(date);
}

using Statistic = QMap<QString, QString>;

// Descends through "Data" and "Statistic". Malformed text or a missing level yields an empty
// object instead of an error, so callers notice it by the size or the values they compare.
QJsonObject statisticObject(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object().value("Data").toObject().value("Statistic").toObject();
}

// toString turns a value that is not a JSON string into an empty text. That every value is a
// string is checked separately in layout.
Statistic statisticOf(const QByteArray &data)
{
    Statistic values;
    const QJsonObject object = statisticObject(data);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        values.insert(it.key(), it.value().toString());
    return values;
}


// One persist pass of the daily handlers in their order.
void persistDailyHandlers()
{
    // The order matters: the companion row is built from the usage and break summaries, so both
    // have to be up to date before HandlerDovetrelDaily runs. Run earlier, it would see the
    // figures of the previous pass.
    analysis::HandlerUsageDaily().persist();
    analysis::HandlerBreaksDaily().persist();
    HandlerDovetrelDaily().persist();
}
} // namespace

// The day's figures in the companion program's compact JSON.
class tst_HandlerDovetrelDaily : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_time.stop(); }

    void layout();
    void values();
    void clockTexts_data();
    void clockTexts();
    void builtInPresets_data();
    void builtInPresets();
    void dayWithoutBreakSummary();
    void rebuildsTodayAndBuildsPastDaysOnce();

private:
    test::PeriodClock m_time;
    // The day on which the test clock starts; the other days are offsets from it.
    QDate m_today;
};

void tst_HandlerDovetrelDaily::init()
{
    m_time.start();
    m_today = m_time.origin().date();
}

// Checks the form of the text with nearly empty input: no whitespace, the nesting, the sorted keys
// at both ends, and 47 entries that are all strings, numbers and flags included.
void tst_HandlerDovetrelDaily::layout()
{
    HbBreaksDailyUsageRecord breaks;
    breaks.setMicropausesTaken(12);
    const QByteArray data = HandlerDovetrelDaily::buildDay(m_today, breaks, HbComputerDailyUsageRecord())->data();
    // This holds for the whole text because neither the keys nor the values contain a space.
    QVERIFY(!data.contains(' '));
    QVERIFY(!data.contains('\n'));
    // The beginning and end also show that zero figures are written as "0" and not left out.
    QVERIFY2(data.startsWith(R"({"Data":{"Statistic":{"bDI":"0","bDP":"0","bDT":"0",)"), data.constData());
    QVERIFY2(data.endsWith(R"("uRC":"0","uS":"0"}}})"), data.constData());
    const QJsonObject root = QJsonDocument::fromJson(data).object();
    QCOMPARE(root.keys(), QStringList({"Data"}));
    QCOMPARE(root.value("Data").toObject().keys(), QStringList({"Statistic"}));
    const QJsonObject statistic = statisticObject(data);
    QCOMPARE(statistic.size(), 47);
    for (auto it = statistic.constBegin(); it != statistic.constEnd(); ++it)
        QVERIFY2(it.value().isString(), qPrintable(it.key()));
}

// Sets figures on both input records and compares the complete map, so a missing, additional or
// exchanged key fails as well as a wrong value.
void tst_HandlerDovetrelDaily::values()
{
    HbBreaksDailyUsageRecord breaks;
    breaks.setMicropausesTaken(12);
    breaks.setMicropausesIgnored(3);
    breaks.setRestBreaksTaken(2);
    breaks.setRestBreaksIgnored(1);
    // Rest break shortfall is written as plain seconds, "400", whereas the micropause shortfall
    // bMIM is a clock text.
    breaks.setRestBreaksInsufficient(400);
    breaks.setRestBreaksTime(3630);
    breaks.setDailyLimitsTaken(1);
    breaks.setDailyLimitsIgnored(4);
    breaks.setWeeklyLimitsTaken(5);
    breaks.setWeeklyLimitsIgnored(6);
    breaks.setMicropauseEnabled(true);
    breaks.setRestBreakEnabled(false);
    breaks.setDailyLimitEnabled(true);
    breaks.setWeeklyLimitEnabled(true);
    breaks.setMicropauseWarningLevel(2);
    HbComputerDailyUsageRecord usage;
    // Day start and end become seconds since midnight: 8:30:00 is 8 * 3600 + 30 * 60 = 30600, and
    // 17:00:05 is 61205.
    usage.setDayStart(QTime(8, 30));
    usage.setDayEnd(QTime(17, 0, 5));
    usage.setComputerUseStatic(20000);
    usage.setKeyboardUseStatic(3000);
    usage.setKeyboardUseDynamic(900);
    usage.setMouseUseStatic(4000);
    usage.setKeystrokes(1800);
    usage.setTypingSpeed(2);
    // uCl is the sum of left and right clicks, 30 + 7 = 37. Double clicks stay out of the sum and
    // appear on their own as uDC.
    usage.setMouseClicksLeft(30);
    usage.setMouseClicksRight(7);
    usage.setMouseClicksDouble(3);
    usage.setMouseDirectionChanges(44);
    usage.setMouseDownTime(12);
    usage.setMouseKiloPixel(35000);
    // The wheel figure uMW adds both directions, 8 + 9 = 17, while uMWD holds the downward part
    // alone.
    usage.setMouseWheelDown(8);
    usage.setMouseWheelUp(9);
    usage.setStandbyTime(1200);

    const auto record = HandlerDovetrelDaily::buildDay(m_today, breaks, usage);
    QCOMPARE(record->date(), m_today);
    // A newly built row starts out as not synchronized.
    QVERIFY(!record->synchronized());
    const Statistic s = statisticOf(record->data());
    // The prompted counts are taken plus ignored: bMP is 12 + 3 = 15, bRP is 2 + 1 = 3 and bDP is
    // 1 + 4 = 5. Settings that were not set on the break record come out as "0", or as "00:00:00"
    // for sWL.
    const Statistic expected{
        {"bDI", "4"},     {"bDP", "5"},   {"bDT", "1"},   {"bIB", "400"},  {"bMI", "3"},    {"bMIM", "00:00:00"},
        {"bMP", "15"},    {"bMT", "12"},  {"bRBT", "3630"}, {"bRI", "1"},  {"bRP", "3"},    {"bRT", "2"},
        {"bWLI", "6"},    {"bWLT", "5"},  {"sDE", "1"},   {"sDL", "0"},    {"sDWL", "0"},   {"sMD", "0"},
        {"sME", "1"},     {"sMI", "0"},   {"sMM", "0"},   {"sMWL", "2"},   {"sRD", "0"},    {"sRE", "0"},
        {"sRI", "0"},     {"sRWL", "0"},  {"sWL", "00:00:00"}, {"sWLE", "1"}, {"sWLWL", "0"}, {"uC", "20000"},
        {"uCl", "37"},    {"uDC", "3"},   {"uDE", "61205"}, {"uDS", "30600"}, {"uK", "3000"}, {"uKD", "900"},
        {"uKy", "1800"},  {"uKyS", "2"},  {"uLC", "30"},  {"uM", "4000"},  {"uMC", "44"},   {"uMDT", "12"},
        {"uMP", "35000"}, {"uMW", "17"},  {"uMWD", "8"},  {"uRC", "7"},    {"uS", "1200"},
    };
    QCOMPARE(s, expected);
}

// The two clock texts at their edges. Hours are not wrapped at 24: 144000 seconds are 40:00:00 and
// 86400 seconds are 24:00:00, which a time of day could not express.
void tst_HandlerDovetrelDaily::clockTexts_data()
{
    QTest::addColumn<int>("insufficient");
    QTest::addColumn<int>("weeklyLimit");
    QTest::addColumn<QString>("bMIM");
    QTest::addColumn<QString>("sWL");
    // 754 seconds are 12 * 60 + 34, hence 00:12:34.
    QTest::newRow("12:34 and 40 hours") << 754 << 144000 << "00:12:34" << "40:00:00";
    QTest::newRow("20 hours") << 0 << 72000 << "00:00:00" << "20:00:00";
    QTest::newRow("just under a day") << 86399 << 86400 << "23:59:59" << "24:00:00";
}

void tst_HandlerDovetrelDaily::clockTexts()
{
    QFETCH(int, insufficient);
    QFETCH(int, weeklyLimit);
    QFETCH(QString, bMIM);
    QFETCH(QString, sWL);
    HbBreaksDailyUsageRecord breaks;
    breaks.setMicropausesInsufficient(insufficient);
    breaks.setWeeklyLimitInterval(weeklyLimit);
    // The empty braces stand for a default usage record, as the two texts come from the break
    // record alone.
    const Statistic s = statisticOf(HandlerDovetrelDaily::buildDay(m_today, breaks, {})->data());
    QCOMPARE(s.value("bMIM"), bMIM);
    QCOMPARE(s.value("sWL"), sWL);
}

// Adds a row for each frequency preset that is present after reading an empty text, named by its
// position in the list, such as "frequency 0".
void tst_HandlerDovetrelDaily::builtInPresets_data()
{
    QTest::addColumn<HbFrequencyPreset>("preset");
    HbPresets presets;
    presets.fromJson(QByteArray());
    for (int i = 0; i < presets.frequencyPresets->size(); ++i)
        QTest::addRow("frequency %d", i) << presets.frequencyPresets->at(i);
}

// The settings of each built-in preset travel from the settings through the daily break
// row into the companion text.
void tst_HandlerDovetrelDaily::builtInPresets()
{
    QFETCH(HbFrequencyPreset, preset);
    HbDataStore_ *store = HbDataStore_::instance();
    // The settings must be stored before the handlers run, since the break summary takes them over
    // during its pass. Every row writes all ten, so no value from the preset before it remains in
    // use.
    store->setSetting(HbSetting::MICROPAUSE_ENABLED, preset.micropauseEnabled);
    store->setSetting(HbSetting::MICROPAUSE_INTERVAL, preset.micropauseInterval);
    store->setSetting(HbSetting::MICROPAUSE_DURATION, preset.micropauseDuration);
    store->setSetting(HbSetting::RESTBREAK_ENABLED, preset.restBreakEnabled);
    store->setSetting(HbSetting::RESTBREAK_INTERVAL, preset.restBreakInterval);
    store->setSetting(HbSetting::RESTBREAK_DURATION, preset.restBreakDuration);
    store->setSetting(HbSetting::DAILYLIMIT_ENABLED, preset.dailyLimitEnabled);
    store->setSetting(HbSetting::DAILYLIMIT_INTERVAL, preset.dailyLimitInterval);
    store->setSetting(HbSetting::WEEKLYLIMIT_ENABLED, preset.weeklyLimitEnabled);
    store->setSetting(HbSetting::WEEKLYLIMIT_INTERVAL, preset.weeklyLimitInterval);
    // A day needs use to get a summary. This period also gives the figures checked at the end: the
    // start at 30600 seconds and 10 minutes, or 600 seconds, of use.
    test::insertPeriod(m_today, "08:30:00", "08:40:00");
    persistDailyHandlers();

    const auto row = storedDay(m_today);
    // Checked before the pointer is used, so a missing row ends the test with a failure.
    QVERIFY(row);
    const Statistic s = statisticOf(row->data());
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QCOMPARE(s.value("sME"), flag(preset.micropauseEnabled));
    QCOMPARE(s.value("sMI"), QString::number(preset.micropauseInterval));
    QCOMPARE(s.value("sMD"), QString::number(preset.micropauseDuration));
    QCOMPARE(s.value("sRE"), flag(preset.restBreakEnabled));
    QCOMPARE(s.value("sRI"), QString::number(preset.restBreakInterval));
    QCOMPARE(s.value("sRD"), QString::number(preset.restBreakDuration));
    QCOMPARE(s.value("sDE"), flag(preset.dailyLimitEnabled));
    QCOMPARE(s.value("sDL"), QString::number(preset.dailyLimitInterval));
    QCOMPARE(s.value("sWLE"), flag(preset.weeklyLimitEnabled));
    // Unlike the other intervals, which are plain seconds, the weekly limit is written as a clock
    // text.
    QCOMPARE(s.value("sWL"), formatDurationClock(preset.weeklyLimitInterval));
    QCOMPARE(s.value("sMM"), QStringLiteral("0"));
    QCOMPARE(s.value("uDS"), QStringLiteral("30600"));
    QCOMPARE(s.value("uC"), QStringLiteral("600"));
}

// Without a break summary the companion row is still built. It has the full set of keys, with the
// break figures and settings at zero and the usage figures filled in.
void tst_HandlerDovetrelDaily::dayWithoutBreakSummary()
{
    // Breaks switched off: only the usage handler ran.
    test::insertPeriod(m_today, "08:30:00", "08:40:00");
    analysis::HandlerUsageDaily().persist();
    HandlerDovetrelDaily().persist();
    const Statistic s = statisticOf(storedDay(m_today)->data());
    QCOMPARE(s.size(), 47);
    for (auto it = s.constBegin(); it != s.constEnd(); ++it) {
        // Keys starting with u come from the usage summary, which does exist here, so they may be
        // other than zero.
        if (it.key().startsWith('u'))
            continue;
        // The two clock texts have their own form of zero.
        const QString zero = it.key() == "bMIM" || it.key() == "sWL" ? "00:00:00" : "0";
        QCOMPARE(it.value(), zero);
    }
    QCOMPARE(s.value("uC"), QStringLiteral("600"));
}

// Follows two days through three passes. The synchronized flag serves as a marker: a row built
// again loses it, an untouched one keeps it.
void tst_HandlerDovetrelDaily::rebuildsTodayAndBuildsPastDaysOnce()
{
    const QDate yesterday = m_today.addDays(-1);
    test::insertPeriod(yesterday, "09:00:00", "09:10:00");
    test::insertPeriod(m_today, "09:00:00", "09:10:00");
    persistDailyHandlers();
    QCOMPARE(HbDataStore_::instance()->countRecords<HbDovetrelDailyRecord>(QString()), 2);
    // Both rows are marked, so the pass that follows shows which one it replaces.
    test::markSynchronized<HbDovetrelDailyRecord>();
    // A day without a usage summary gets no companion row.
    test::insertPeriod(m_today.addDays(-2), "09:00:00", "09:10:00");
    // Just the last handler runs, so the period added two days back has no usage summary yet and
    // the count stays at 2.
    HandlerDovetrelDaily().persist();
    QCOMPARE(HbDataStore_::instance()->countRecords<HbDovetrelDailyRecord>(QString()), 2);
    QVERIFY(!storedDay(m_today)->synchronized());
    QVERIFY(storedDay(yesterday)->synchronized());

    test::insertPeriod(m_today, "10:00:00", "10:05:00");
    persistDailyHandlers();
    // Today has 10 + 5 minutes, or 900 seconds. Yesterday keeps its 600 seconds and its mark even
    // though the usage and break handlers ran again.
    QCOMPARE(statisticOf(storedDay(m_today)->data()).value("uC"), QStringLiteral("900"));
    QCOMPARE(statisticOf(storedDay(yesterday)->data()).value("uC"), QStringLiteral("600"));
    QVERIFY(storedDay(yesterday)->synchronized());
    QCOMPARE(storedDay(yesterday)->deviceId(), test::kDeviceId);
}

QM_TEST_GUILESS_MAIN(tst_HandlerDovetrelDaily)
#include "tst_HandlerDovetrelDaily.moc"
