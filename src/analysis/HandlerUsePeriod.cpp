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

void HandlerUsePeriod::count(const HbRecorderEventDevicePtr &)
{
}

void HandlerUsePeriod::takeEvent(const HbRecorderEventPtr &event)
{
    const HbRecorderEventDevicePtr input = accept(event);
    if (!input)
        return;
    const QDateTime time = input->timestamp();
    if (!isOpen()) {
        m_periodStart = time;
        clearStatistics();
    } else {
        const bool pause = isPause(m_lastEventTime, time);
        const bool changed =
            input->deskPosition() != m_lastDeskPosition || input->applicationId() != m_lastApplicationId;
        // The event that ends a period still counts for it.
        count(input);
        if (pause)
            close(m_lastEventTime.addMSecs(m_idleLimit), input->deviceId());
        else if (changed)
            close(time, input->deviceId());
        if (pause || changed)
            m_periodStart = time;
    }
    m_lastDeviceId = input->deviceId();
    m_lastApplicationId = input->applicationId();
    m_lastDeskPosition = input->deskPosition();
    m_lastEventTime = time;
}

void HandlerUsePeriod::persist()
{
    if (isOpen()) {
        const bool pause = isPause(m_lastEventTime, HbClock::currentDateTime());
        close(pause ? m_lastEventTime.addMSecs(m_idleLimit) : m_lastEventTime, m_lastDeviceId);
    }
    m_periodStart = QDateTime();
    m_lastEventTime = QDateTime();
    // One by one off the front: a failed write is logged by the store and the row dropped.
    while (!m_pending.isEmpty())
        upsert(m_pending.takeFirst());
    clearStatistics();
}

bool HandlerUsePeriod::isPause(const QDateTime &from, const QDateTime &to) const
{
    // Compared in 64 bits: a 32-bit gap would wrap after 49.7 days and join periods far apart.
    const qint64 gap = from.msecsTo(to);
    return gap < 0 || gap > m_idleLimit;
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
