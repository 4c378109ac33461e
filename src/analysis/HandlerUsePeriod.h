// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"
#include "data/HbComputerUseBaseRecord.h"
#include "data/HbDataStore.h"

#include <QDateTime>
#include <QList>
#include <QSharedPointer>

namespace analysis {

// Periods of use: input of one kind that kept arriving with no pause longer than the idle
// limit, in one application at one desk position. A pause ends the period the idle limit
// after its last event; a change of application or desk position ends it at the changing
// event, where the next one starts; a change of the local time's offset from UTC (time zone,
// daylight saving time) ends it at its last event, since periods are stored in local time
// without an offset. Closed periods wait in memory for persist, which also closes the open one.
class HandlerUsePeriod : public HbAnalysisHandler
{
public:
    void takeEvent(const HbRecorderEventPtr &event) override;
    void persist() override;

    int idleLimit() const { return m_idleLimit; }       // ms
    bool isOpen() const { return m_lastEventTime.isValid(); }
    int pendingCount() const { return m_pending.size(); }

protected:
    HandlerUsePeriod(int eventMask, int idleLimit);

    // The event as the input this handler takes, or null for any other event.
    virtual HbRecorderEventDevicePtr accept(const HbRecorderEventPtr &event) const = 0;
    // Counts an event of the open period, before it is known whether it ends the period.
    // msecs: the event's time since the epoch; elapsed: the milliseconds since the event
    // before it (negative when the clock went back).
    virtual void count(const HbRecorderEventDevicePtr &input, qint64 msecs, qint64 elapsed);
    virtual QSharedPointer<HbComputerUseBaseRecord> newRecord() const = 0;
    virtual void upsert(const QSharedPointer<HbComputerUseBaseRecord> &record) const = 0;

private:
    // Whether that many milliseconds since the last event are a pause; time running
    // backwards is one too.
    bool isPause(qint64 elapsed) const;
    // The local time's distance from UTC in ms; msecs is the same time since the epoch.
    static qint64 offsetFromUtc(const QDateTime &time, qint64 msecs);
    // Where a pause ends the open period: the idle limit after its last event, or that event
    // itself when the limit would reach past a change of the offset from UTC.
    QDateTime pauseEnd() const;
    void close(const QDateTime &end, int deviceId);

    const int m_idleLimit;
    QList<QSharedPointer<HbComputerUseBaseRecord>> m_pending;   // closed, not yet written
    QDateTime m_periodStart;            // invalid while no period is open
    QDateTime m_lastEventTime;          // invalid while no period is open
    qint64 m_lastEventMsecs = 0;        // the same since the epoch: local times convert slowly
    qint64 m_lastOffset = 0;            // its local time's distance from UTC, ms
    int m_lastDeviceId = 0;
    int m_lastApplicationId = 0;
    int m_lastDeskPosition = 0;
};

// A usage handler over one table (Record) and one class of input (Event).
template<class Record, class Event>
class HandlerUsePeriodOf : public HandlerUsePeriod
{
protected:
    using HandlerUsePeriod::HandlerUsePeriod;

    HbRecorderEventDevicePtr accept(const HbRecorderEventPtr &event) const override
    {
        return qSharedPointerDynamicCast<Event>(event);
    }
    QSharedPointer<HbComputerUseBaseRecord> newRecord() const override
    {
        return HbDataStore_::createRecord<Record>();
    }
    void upsert(const QSharedPointer<HbComputerUseBaseRecord> &record) const override
    {
        HbDataStore_::instance()->upsertRecord(record.template staticCast<Record>());
    }
};

} // namespace analysis
