// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HbAnalysisHandler.h"

#include <QDateTime>

namespace analysis::handler {

// Counts the seconds of active use, cut into stretches like the periods of computer use
// (pauses over 30 s end a stretch 30 s after its last input), and starts a synchronisation
// through the action registry each time the count reaches SYNCHRONIZE_INTERVAL minutes.
class AutoSynchronize : public HbAnalysisHandler
{
public:
    AutoSynchronize();

    void takeEvent(const HbRecorderEventPtr &event) override;
    // Adds the open stretch; the count itself carries over to the next pass.
    void persist() override;
    // Triggers SYNCHRONIZE and starts counting afresh once the count reaches the threshold.
    void checkThreshold();

    int activeSeconds() const { return m_activeSeconds; }
    int thresholdSeconds() const { return m_thresholdSeconds; }

private:
    // Whether that many milliseconds since the last input are a pause; time running
    // backwards is one too.
    static bool isPause(qint64 elapsed);
    // Adds the whole seconds from the stretch's start to the end, then checks the threshold.
    void addStretch(const QDateTime &end);

    int m_activeSeconds = 0;
    int m_thresholdSeconds = 0;
    QDateTime m_periodStart;        // invalid while no stretch is open
    QDateTime m_lastEventTime;      // invalid while no stretch is open
    int m_lastApplicationId = 0;
    int m_lastDeskPosition = 0;
};

} // namespace analysis::handler
