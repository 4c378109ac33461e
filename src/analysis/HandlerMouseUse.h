// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/HandlerUsePeriod.h"
#include "data/HbMouseUseRecord.h"

#include <QString>

#include <optional>

namespace analysis {

// Periods of mouse use, pauses of up to 5 s included (MouseUse), with clicks, wheel steps,
// button and drag times, pointer travel and direction changes in the period's Data. Each
// event is measured against the one before it, the last event this handler took.
class HandlerMouseUse : public HandlerUsePeriodOf<HbMouseUseRecord, HbRecorderEventMouse>
{
public:
    HandlerMouseUse();

    void takeEvent(const HbRecorderEventPtr &event) override;

    // The counters' names in Data
    static const QString ClicksLeft;        // left-button releases
    static const QString ClicksRight;       // right-button releases
    static const QString ClicksDouble;      // releases within 500 ms of the same button's last one
    static const QString DownTime;          // ms a button was down at two events in a row
    static const QString DragTime;          // ms between events while dragging
    static const QString WheelTime;         // ms between wheel events in a row
    static const QString WheelUp;
    static const QString WheelDown;
    static const QString Distance;          // pixels of pointer travel
    static const QString DragDistance;      // pixels of travel while dragging
    static const QString DirectionChanges;  // turns of more than a right angle

protected:
    void count(const HbRecorderEventDevicePtr &input, qint64 msecs, qint64 elapsed) override;

private:
    // Counts a release; a second one soon after the last counted one is a double click.
    void countRelease(const QString &counter, std::optional<qint64> *lastClick, qint64 msecs);

    // Times of the last releases since the epoch: none at first, and after a double click.
    std::optional<qint64> m_lastLeftClick;
    std::optional<qint64> m_lastRightClick;
    bool m_dragging = false;                // the left button was down at two events in a row
};

} // namespace analysis
