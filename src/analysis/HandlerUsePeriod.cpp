// SPDX-License-Identifier: MIT
#include "analysis/HandlerUsePeriod.h"

#include "analysis/HbAnalysisCategory.h"
#include "core/HbClock.h"

namespace analysis {

HandlerUsePeriod::HandlerUsePeriod(int eventMask, int idleLimit)
    : HbAnalysisHandler(HbAnalysisCategory::DEVICE, eventMask)
    , m_idleLimit(idleLimit)
{
}

void HandlerUsePeriod::count(const HbRecorderEventDevicePtr &, qint64, qint64)
{
}

void HandlerUsePeriod::takeEvent(const HbRecorderEventPtr &event)
{
    const HbRecorderEventDevicePtr input = accept(event);
    if (!input)
        return;
    const QDateTime time = input->timestamp();
    const qint64 msecs = time.toMSecsSinceEpoch();
    const qint64 offset = offsetFromUtc(time, msecs);
    if (!isOpen()) {
        m_periodStart = time;
        clearStatistics();
    } else {
        const qint64 elapsed = msecs - m_lastEventMsecs;
        const bool pause = isPause(elapsed);
        // Another time zone, or daylight saving time began or ended.
        const bool shifted = offset != m_lastOffset;
        const bool changed =
            input->deskPosition() != m_lastDeskPosition || input->applicationId() != m_lastApplicationId;
        // The event that ends a period still counts for it.
        count(input, msecs, elapsed);
        if (pause)
            close(pauseEnd(), input->deviceId());
        else if (shifted)
            close(m_lastEventTime, input->deviceId());
        else if (changed)
            close(time, input->deviceId());
        if (pause || shifted || changed)
            m_periodStart = time;
    }
    m_lastOffset = offset;
    m_lastDeviceId = input->deviceId();
    m_lastApplicationId = input->applicationId();
    m_lastDeskPosition = input->deskPosition();
    m_lastEventTime = time;
    m_lastEventMsecs = msecs;
}

void HandlerUsePeriod::persist()
{
    if (isOpen()) {
        const bool pause = isPause(HbClock::currentMSecsSinceEpoch() - m_lastEventMsecs);
        close(pause ? pauseEnd() : m_lastEventTime, m_lastDeviceId);
    }
    m_periodStart = QDateTime();
    m_lastEventTime = QDateTime();
    // A row that fails is logged by the store; the others are kept.
    writeQueue(m_pending, [this](const QSharedPointer<HbComputerUseBaseRecord> &record) { upsert(record); });
    clearStatistics();
}

bool HandlerUsePeriod::isPause(qint64 elapsed) const
{
    // Compared in 64 bits: a 32-bit gap would wrap after 49.7 days and join periods far apart.
    return elapsed < 0 || elapsed > m_idleLimit;
}

qint64 HandlerUsePeriod::offsetFromUtc(const QDateTime &time, qint64 msecs)
{
    // By plain arithmetic on the wall clock: no second zone conversion.
    return QDateTime(time.date(), time.time(), Qt::UTC).toMSecsSinceEpoch() - msecs;
}

QDateTime HandlerUsePeriod::pauseEnd() const
{
    const qint64 msecs = m_lastEventMsecs + m_idleLimit;
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(msecs);
    return offsetFromUtc(end, msecs) == m_lastOffset ? end : m_lastEventTime;
}

void HandlerUsePeriod::close(const QDateTime &end, int deviceId)
{
    const QSharedPointer<HbComputerUseBaseRecord> record = newRecord();
    record->setDateStart(m_periodStart);
    record->setDateStop(end);
    record->setDeviceId(deviceId);
    record->setDeskPosition(m_lastDeskPosition);
    record->setApplicationId(m_lastApplicationId);
    record->setData(statisticsToJson());
    m_pending.append(record);
    clearStatistics();
}

} // namespace analysis
