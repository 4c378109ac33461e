// SPDX-License-Identifier: MIT
#include "analysis/handler/AutoSynchronize.h"

#include "analysis/HbAnalysisEventFilter.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSettingDefaults.h"

#include <algorithm>
#include <limits>

namespace analysis::handler {

namespace {

const QString kCategory = QStringLiteral("analysis.AutoSynchronize");
constexpr int kIdleLimit = 30000;   // ms

int thresholdFromSettings()
{
    const qint64 minutes = boundedByDefault(HbSetting::SYNCHRONIZE_INTERVAL,
                                            HbDataStore_::instance()->setting<int>(HbSetting::SYNCHRONIZE_INTERVAL));
    return int(minutes * 60);
}

} // namespace

AutoSynchronize::AutoSynchronize()
    : HbAnalysisHandler(HbAnalysisCategory::MAINTENANCE, HbAnalysisEventFilter::DEVICE)
    , m_thresholdSeconds(thresholdFromSettings())
{
}

void AutoSynchronize::takeEvent(const HbRecorderEventPtr &event)
{
    const auto input = qSharedPointerDynamicCast<HbRecorderEventDevice>(event);
    if (!input)
        return;
    const QDateTime time = input->timestamp();
    if (!m_lastEventTime.isValid()) {
        m_periodStart = time;
    } else {
        const bool pause = isPause(m_lastEventTime.msecsTo(time));
        const bool changed =
            input->deskPosition() != m_lastDeskPosition || input->applicationId() != m_lastApplicationId;
        if (pause)
            addStretch(m_lastEventTime.addMSecs(kIdleLimit));
        else if (changed)
            addStretch(time);
        if (pause || changed)
            m_periodStart = time;
    }
    m_lastApplicationId = input->applicationId();
    m_lastDeskPosition = input->deskPosition();
    m_lastEventTime = time;
}

void AutoSynchronize::persist()
{
    if (m_lastEventTime.isValid()) {
        const bool pause = isPause(m_lastEventTime.msecsTo(HbClock::currentDateTime()));
        addStretch(pause ? m_lastEventTime.addMSecs(kIdleLimit) : m_lastEventTime);
    }
    m_periodStart = QDateTime();
    m_lastEventTime = QDateTime();
}

void AutoSynchronize::checkThreshold()
{
    if (m_activeSeconds < m_thresholdSeconds)
        return;
    HB_LOG(HbLogLevel::DEBUG, kCategory,
           QStringLiteral("Active for %1 seconds: synchronizing.").arg(m_activeSeconds));
    // The registry logs a missing or disabled action; the count starts afresh all the same.
    triggerActionLater(HbAction::SYNCHRONIZE, 1);
    m_activeSeconds = 0;
    m_thresholdSeconds = thresholdFromSettings();
}

bool AutoSynchronize::isPause(qint64 elapsed)
{
    // Compared in 64 bits: a 32-bit gap would wrap after 49.7 days and count the days between.
    return elapsed < 0 || elapsed > kIdleLimit;
}

void AutoSynchronize::addStretch(const QDateTime &end)
{
    const qint64 sum = qint64(m_activeSeconds) + m_periodStart.secsTo(end);
    m_activeSeconds = int(std::clamp<qint64>(sum, 0, std::numeric_limits<int>::max()));
    checkThreshold();
}

} // namespace analysis::handler
