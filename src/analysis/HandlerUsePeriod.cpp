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
    // The wall clock's distance from UTC, by plain arithmetic: no second zone conversion.
    const qint64 offset = QDateTime(time.date(), time.time(), Qt::UTC).toMSecsSinceEpoch() - msecs;
    if (!isOpen()) {
        m_periodStart = time;
        clearStatistics();
    } else {
        const qint64 elapsed = msecs - m_lastEventMsecs;
        const bool pause = isPause(elapsed);
        // Another time zone, or daylight saving time began or ended. Periods are stored in
        // local time without an offset, so one whose start and stop lie on either side would
        // come out longer or shorter by the difference, even negative.
        const bool shifted = offset != m_lastOffset;
        const bool changed =
            input->deskPosition() != m_lastDeskPosition || input->applicationId() != m_lastApplicationId;
        // The event that ends a period still counts for it.
        count(input, msecs, elapsed);
        if (pause)
            close(m_lastEventTime.addMSecs(m_idleLimit), input->deviceId());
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
        close(pause ? m_lastEventTime.addMSecs(m_idleLimit) : m_lastEventTime, m_lastDeviceId);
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
