// SPDX-License-Identifier: MIT
#include "UsePeriodSupport.h"
#include "analysis/HbAnalysisListener.h"
#include "analysis/MaintenanceHandlers.h"
#include "analysis/handler/AutoSynchronize.h"
#include "common/LogReader.h"
#include "common/RegisteredActions.h"
#include "core/HbAction.h"
#include "core/HbLogger.h"
#include "data/HbDiagnosticsDailyUsageRecord.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingDefaults.h"

#include <QAction>
#include <QTest>

#include <limits>
#include <memory>

using analysis::handler::AutoSynchronize;

namespace {

// One input: when (ms after the start), in which application, at which desk position.
struct Input
{
    // Offset in milliseconds from m_origin. moveTo() cannot go back, so an offset that has already
    // passed is sent at the current time.
    qint64 at = 0;
    int applicationId = 1;
    int deskPosition = 0;
};

using Inputs = QList<Input>;

// Includes the end when the step meets it: every(0, 120000, 60000) gives inputs at 0, 60000 and
// 120000, and every(0, 0, 1) gives a single one. The step must be positive, or the loop does not
// end.
Inputs every(qint64 from, qint64 to, qint64 step, int applicationId = 1)
{
    Inputs inputs;
    for (qint64 at = from; at <= to; at += step)
        inputs.append(Input{at, applicationId, 0});
    return inputs;
}

} // namespace

// The data functions below pass Inputs through QTest columns, which store their values by
// metatype.
Q_DECLARE_METATYPE(Inputs)

class tst_AutoSynchronize : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handler();
    void counting_data();
    void counting();
    void thresholdTriggersOnceAndStartsAfresh_data();
    void thresholdTriggersOnceAndStartsAfresh();
    void disabledActionStillResetsTheCount();
    void newIntervalAppliesAfterTheNextTrigger();
    void otherEventsAreIgnored();
    void thresholdWithinBuiltInRange_data();
    void thresholdWithinBuiltInRange();
    void registration_data();
    void registration();

private:
    // Sends the inputs at their times; returns the triggers of SYNCHRONIZE seen after each.
    QList<int> send(AutoSynchronize &handler, const Inputs &inputs);
    void moveTo(qint64 at);

    test::PeriodClock m_clock;
    std::unique_ptr<test::RegisteredActions> m_actions;
    QDateTime m_origin;
};

// The interval is written before a test creates its handler, because the handler takes its
// threshold on construction: 15 minutes become 900 s.
void tst_AutoSynchronize::init()
{
    m_clock.start();
    m_origin = m_clock.now();
    m_actions = std::make_unique<test::RegisteredActions>();
    m_actions->add(HbAction::SYNCHRONIZE);
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 15);
}

void tst_AutoSynchronize::cleanup()
{
    // The data store is one shared instance, and thresholdWithinBuiltInRange() empties the
    // metadata of this setting. Putting the built-in record back keeps that from reaching the next
    // test; the value itself is set again in init().
    HbSettingRecordMetadata builtIn;
    defaultSetting(HbSetting::SYNCHRONIZE_INTERVAL, nullptr, &builtIn);
    HbDataStore_::instance()->setSettingMetadata(HbSetting::SYNCHRONIZE_INTERVAL, builtIn);
    m_actions.reset();
    m_clock.stop();
}

void tst_AutoSynchronize::moveTo(qint64 at)
{
    // Advances by what is left until the offset, or by 0 when the clock is already past it. After
    // an input at 200000 ms send() leaves the clock at 200001, so moveTo(200000) then changes
    // nothing.
    m_clock.advance(m_origin.msecsTo(m_clock.now()) <= at ? at - m_origin.msecsTo(m_clock.now()) : 0);
}

QList<int> tst_AutoSynchronize::send(AutoSynchronize &handler, const Inputs &inputs)
{
    QList<int> triggers;
    for (const Input &input : inputs) {
        // The target is an offset from the origin, so the extra millisecond added after each input
        // does not pile up.
        moveTo(input.at);
        handler.takeEvent(test::keyEvent(test::Down, input.applicationId, input.deskPosition));
        m_clock.advance(1);   // the trigger runs 1 ms later
        triggers.append(m_actions->triggered(HbAction::SYNCHRONIZE));
    }
    return triggers;
}

void tst_AutoSynchronize::handler()
{
    const AutoSynchronize handler;
    QCOMPARE(handler.category(), HbAnalysisCategory::MAINTENANCE);
    QCOMPARE(handler.eventMask(), 15);
    QCOMPARE(handler.thresholdSeconds(), 900);
    QCOMPARE(handler.activeSeconds(), 0);
}

void tst_AutoSynchronize::counting_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<qint64>("persistAt");
    QTest::addColumn<int>("beforePersist");
    QTest::addColumn<int>("afterPersist");

    // Eleven inputs with gaps of 20 s form one open stretch, so nothing is counted until persist()
    // closes it and adds the 200 s from the first to the last input.
    QTest::newRow("every 20 s: first to last input") << every(0, 200000, 20000) << qint64(200000) << 0 << 200;
    // A gap of 60 s ends a stretch, which then counts 30 s: the inputs at 60000 and 120000 each
    // close the one before, giving 60. The pass comes 40 s after the last input and adds another
    // 30.
    QTest::newRow("every 60 s: 30 s per input") << every(0, 120000, 60000) << qint64(160000) << 60 << 90;
    QTest::newRow("pause of 45 s before the pass counts 30 s") << every(0, 0, 1) << qint64(45000) << 0 << 30;
    // The pass comes 25 s after the last input, too soon for a pause, so those 25 s are not
    // counted. In the row above, 45 s of silence are credited with 30.
    QTest::newRow("pass within 30 s ends at the last input") << every(0, 10000, 10000) << qint64(35000) << 0 << 10;
    QTest::newRow("whole seconds only") << Inputs{{0}, {20500}} << qint64(20500) << 0 << 20;
    // The stretch of application 1 runs on to the change at 105 s, not just to its last input at
    // 100 s. The input of application 2 opens a stretch that has no length yet, so the pass adds
    // 0.
    QTest::newRow("change of application cuts at the change")
        << every(0, 100000, 10000) + Inputs{{105000, 2}} << qint64(105000) << 105 << 105;
    QTest::newRow("change of desk position cuts at the change")
        << Inputs{{0}, {10000}, {15000, 1, 2}} << qint64(15000) << 15 << 15;
    // A gap of 2^32 ms and 10 s must not look like 10 s.
    QTest::newRow("a very long gap is a pause") << Inputs{{0}, {4294967296LL + 10000}} << qint64(4294967296LL + 10000)
                                                << 30 << 30;
}

void tst_AutoSynchronize::counting()
{
    QFETCH(Inputs, inputs);
    QFETCH(qint64, persistAt);
    QFETCH(int, beforePersist);
    QFETCH(int, afterPersist);

    AutoSynchronize handler;
    send(handler, inputs);
    QCOMPARE(handler.activeSeconds(), beforePersist);
    moveTo(persistAt);
    handler.persist();
    QCOMPARE(handler.activeSeconds(), afterPersist);
    // The stretch is closed: nothing more is added by a second pass.
    m_clock.advance(60000);
    handler.persist();
    QCOMPARE(handler.activeSeconds(), afterPersist);
}

void tst_AutoSynchronize::thresholdTriggersOnceAndStartsAfresh_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QList<int>>("triggers");
    QTest::addColumn<int>("activeAfter");

    // 950 s of input in one application: nothing is added until the stretch is cut.
    const Inputs steady = every(0, 950000, 10000);
    // The gap of 50 s closes the stretch with 950 + 30 = 980 s, which is over 900. The trigger
    // shows up at the 97th input, after 96 zeros, and the count is 0 afterwards: the surplus of 80
    // s is not carried over.
    QTest::newRow("cut by a pause") << steady + Inputs{{1000000}} << QList<int>(steady.size(), 0) + QList<int>{1} << 0;
    QTest::newRow("cut by a change of application")
        << steady + Inputs{{955000, 2}} << QList<int>(steady.size(), 0) + QList<int>{1} << 0;
}

void tst_AutoSynchronize::thresholdTriggersOnceAndStartsAfresh()
{
    QFETCH(Inputs, inputs);
    QFETCH(QList<int>, triggers);
    QFETCH(int, activeAfter);

    AutoSynchronize handler;
    QCOMPARE(send(handler, inputs), triggers);
    QCOMPARE(handler.activeSeconds(), activeAfter);
}

void tst_AutoSynchronize::disabledActionStillResetsTheCount()
{
    test::LogReader log;
    HbLogger_::instance()->setLevel(HbLogLevel::DEBUG);
    m_actions->add(HbAction::SYNCHRONIZE)->setEnabled(false);
    AutoSynchronize handler;
    // The stretch lasts exactly 900 s when the pass closes it, so reaching the threshold is enough
    // to trigger.
    send(handler, every(0, 900000, 10000));
    moveTo(900000);
    handler.persist();
    // The trigger is deferred, so the clock has to move before a count of 0 means that the
    // disabled action did not run.
    m_clock.advance(10);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), 0);
    // The count restarts even though the action did not run, so the next attempt waits for a full
    // interval.
    QCOMPARE(handler.activeSeconds(), 0);
    QVERIFY(log.newMessages(QStringLiteral("gui.ActionManager")).contains(QStringLiteral("Action id [SYNCHRONIZE] is disabled")));
}

void tst_AutoSynchronize::newIntervalAppliesAfterTheNextTrigger()
{
    AutoSynchronize handler;
    // Changed after the handler was created, so the threshold it already holds stays at 900 s.
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 1);
    QCOMPARE(handler.thresholdSeconds(), 900);
    send(handler, every(0, 900000, 10000));
    moveTo(900000);
    handler.persist();
    // Checked before the clock moves: the pass itself takes up the new interval, not the trigger
    // that follows 1 ms later.
    QCOMPARE(handler.thresholdSeconds(), 60);
    m_clock.advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), 1);
}

void tst_AutoSynchronize::thresholdWithinBuiltInRange_data()
{
    // Stored values are minutes. The upper limit is 720 * 60 = 43200 s, the lower one 60 s; the
    // largest int times 60 would not fit an int.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("seconds");

    // The server may drop the limits from the metadata: the built-in 1 to 720 minutes hold.
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 720 * 60;
    QTest::newRow("beyond the range") << 100000 << 720 * 60;
    QTest::newRow("zero") << 0 << 60;
    QTest::newRow("negative") << -15 << 60;
}

void tst_AutoSynchronize::thresholdWithinBuiltInRange()
{
    QFETCH(int, stored);
    QFETCH(int, seconds);

    HbDataStore_::instance()->setSettingMetadata(HbSetting::SYNCHRONIZE_INTERVAL, HbSettingRecordMetadata());
    HbDataStore_::instance()->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, stored);
    // The store hands back the value unlimited, which shows that the limit seen below is applied
    // by the handler.
    QCOMPARE(HbDataStore_::instance()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL), stored);
    const AutoSynchronize handler;
    QCOMPARE(handler.thresholdSeconds(), seconds);
}

void tst_AutoSynchronize::otherEventsAreIgnored()
{
    AutoSynchronize handler;
    handler.takeEvent(HbRecorderEventPtr(new HbRecorderEventBreak(test::kDeviceId, 3, 1)));
    m_clock.advance(20000);
    handler.persist();
    QCOMPARE(handler.activeSeconds(), 0);
}

void tst_AutoSynchronize::registration_data()
{
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<bool>("maintenance");

    QTest::newRow("with deletion") << true << true;
    QTest::newRow("without deletion") << false << true;
    // With the category off neither the trigger nor the deletion may happen, although deletion is
    // enabled in the settings.
    QTest::newRow("category switched off") << true << false;
}

void tst_AutoSynchronize::registration()
{
    QFETCH(bool, autoDelete);
    QFETCH(bool, maintenance);

    HbDataStore_ *store = HbDataStore_::instance();
    store->setSetting(HbSetting::SYNCHRONIZE_INTERVAL, 1);
    store->setSetting(HbSetting::AUTO_DELETE_DATA_ENABLED, autoDelete);
    const auto old = HbDataStore_::createRecord<HbDiagnosticsDailyUsageRecord>();
    old->setDate(m_origin.date().addYears(-2));
    old->setDeviceId(test::kDeviceId);
    old->setData(QByteArray(""));
    store->insertRecord(old);
    // Without this check a failed insert would look like a successful deletion at the end, where a
    // count of 0 is expected.
    QVERIFY(old->valid);

    HbAnalysisListener_ listener;
    analysis::registerMaintenanceAnalysisHandlers(&listener);
    if (!maintenance)
        listener.setCategoryEnabled(HbAnalysisCategory::MAINTENANCE, false);
    // Seven inputs from 0 to 60 s make one stretch. The pass closes it with 60 s, which just
    // reaches the interval of 1 minute set above.
    for (qint64 at = 0; at <= 60000; at += 10000) {
        moveTo(at);
        listener.onEvent(test::keyEvent(test::Down));
    }
    listener.persist();
    m_clock.advance(1);
    QCOMPARE(m_actions->triggered(HbAction::SYNCHRONIZE), maintenance ? 1 : 0);
    QCOMPARE(store->countRecords<HbDiagnosticsDailyUsageRecord>(QString()), autoDelete && maintenance ? 0 : 1);
}

QM_TEST_WIDGETS_MAIN(tst_AutoSynchronize)   // actions need a GUI application
#include "tst_AutoSynchronize.moc"
