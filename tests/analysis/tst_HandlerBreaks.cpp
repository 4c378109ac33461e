// SPDX-License-Identifier: MIT
#include "FailingCommit.h"
#include "UsePeriodSupport.h"
#include "analysis/HandlerBreaks.h"
#include "common/TemporaryProfile.h"
#include "data/HbBreaksUseRecord.h"
#include "HbState/HbBreakSignal.h"
#include "HbState/HbStateMachineType.h"

#include <QTest>

namespace {
// Takes no time: the time stored with the row comes from the clock, so a test sets the clock
// before it creates the event and hands it over.
HbRecorderEventPtr breakEvent(int breakType, int eventType)
{
    return HbRecorderEventPtr(new HbRecorderEventBreak(test::kDeviceId, breakType, eventType));
}

// "offset ms: type/event" per stored row, in time order.
QStringList storedRows(const QDateTime &origin)
{
    // Times are shown as offsets from the start of the clock, which keeps the expected rows free
    // of dates.
    QStringList rows;
    const auto records = HbDataStore_::instance()->selectRecords<HbBreaksUseRecord>(QString(), {},
                                                                                    QStringLiteral("Timestamp"));
    for (const auto &record : std::as_const(*records)) {
        rows.append(QStringLiteral("%1: %2/%3 device %4")
                        .arg(origin.msecsTo(record->timestamp()))
                        .arg(record->breakType())
                        .arg(record->eventType())
                        .arg(record->deviceId()));
    }
    return rows;
}
} // namespace

// Break events stored as BreaksUse rows.
class tst_HandlerBreaks : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_time.start(); }
    void cleanup() { m_time.stop(); }

    void storesEveryBreakEvent();
    void sameTimestampKeepsTheLaterEvent();
    void otherEventsAreNotQueued();
    void failedCommitWritesRowByRow_data();
    void failedCommitWritesRowByRow();

private:
    // A prompt at 0 ms, a natural break at 1500 ms and do-not-disturb at 4000 ms.
    void takeThreeEvents(analysis::HandlerBreaks &handler);

    test::PeriodClock m_time;
};

void tst_HandlerBreaks::takeThreeEvents(analysis::HandlerBreaks &handler)
{
    handler.takeEvent(breakEvent(HbStateMachineType::MICROPAUSE, HbBreakSignal::PROMPTED));
    // Offsets count from the start of the clock and not from the previous event, so the stored
    // rows read 0, 1500 and 4000.
    m_time.set(1500);
    handler.takeEvent(breakEvent(HbStateMachineType::MICROPAUSE, HbBreakSignal::TAKEN_NATURAL));
    m_time.set(4000);
    handler.takeEvent(breakEvent(HbStateMachineType::DO_NO_DISTURB, HbBreakSignal::DND_START));
}

void tst_HandlerBreaks::storesEveryBreakEvent()
{
    analysis::HandlerBreaks handler;
    takeThreeEvents(handler);
    // Events just wait in the queue at first; the empty table checked next shows that taking an
    // event does not write to the database.
    QCOMPARE(handler.queuedCount(), 3);
    QVERIFY(storedRows(m_time.origin()).isEmpty());

    handler.persist();
    QCOMPARE(handler.queuedCount(), 0);
    QCOMPARE(storedRows(m_time.origin()), QStringList({"0: 3/1 device 7", "1500: 3/3 device 7", "4000: 7/6 device 7"}));
    // The queue was emptied: a second pass writes nothing new.
    handler.persist();
    // Reading three rows again would not reveal a rewrite with the same timestamps by itself;
    // together with the empty queue above it shows that there was nothing left to write.
    QCOMPARE(storedRows(m_time.origin()).size(), 3);
}

void tst_HandlerBreaks::sameTimestampKeepsTheLaterEvent()
{
    analysis::HandlerBreaks handler;
    // Both events below get the offset 250, as the clock does not move between them. One row per
    // timestamp is kept, so 4/5 takes the place of 4/1.
    m_time.set(250);
    handler.takeEvent(breakEvent(HbStateMachineType::RESTBREAK, HbBreakSignal::PROMPTED));
    handler.takeEvent(breakEvent(HbStateMachineType::RESTBREAK, HbBreakSignal::IGNORED));
    handler.persist();
    QCOMPARE(storedRows(m_time.origin()), QStringList({"250: 4/5 device 7"}));
}

void tst_HandlerBreaks::otherEventsAreNotQueued()
{
    analysis::HandlerBreaks handler;
    handler.takeEvent(test::keyEvent(test::Up));
    QCOMPARE(handler.queuedCount(), 0);
    // The handler also declares its choice through selects(), which has to agree with what
    // takeEvent() puts into the queue.
    QVERIFY(handler.selects(HbRecorderEventType::BREAK));
    QVERIFY(!handler.selects(HbRecorderEventType::KEYBOARD));
}

void tst_HandlerBreaks::failedCommitWritesRowByRow_data()
{
    QTest::addColumn<int>("failedCommits");
    QTest::addColumn<QStringList>("stored");

    const QStringList all{"0: 3/1 device 7", "1500: 3/3 device 7", "4000: 7/6 device 7"};
    QTest::newRow("none") << 0 << all;
    QTest::newRow("the pass") << 1 << all;
    // The first failure undoes the common write of three rows, the second hits the first row when
    // it is written alone. That row is lost, and the two after it are still stored, hence mid(1).
    QTest::newRow("the pass and the first row alone") << 2 << all.mid(1);
}

// A pass whose commit fails keeps its rows for the writes one by one.
void tst_HandlerBreaks::failedCommitWritesRowByRow()
{
    QFETCH(int, failedCommits);
    QFETCH(QStringList, stored);

    analysis::HandlerBreaks handler;
    takeThreeEvents(handler);
    {
        // The inner scope removes the simulated failures before the table is read below.
        test::FailingCommit failing(failedCommits);
        QVERIFY(failing.isInstalled());
        handler.persist();
        // Nothing left means that the planned failures really took place; otherwise the rows could
        // be complete for the wrong reason.
        QCOMPARE(failing.left(), 0);
    }
    // The queue is empty even when a row could not be stored, so a later pass does not try that
    // row again.
    QCOMPARE(handler.queuedCount(), 0);
    QCOMPARE(storedRows(m_time.origin()), stored);
}

QM_TEST_GUILESS_MAIN(tst_HandlerBreaks)
#include "tst_HandlerBreaks.moc"
