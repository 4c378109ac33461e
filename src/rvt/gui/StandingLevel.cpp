// SPDX-License-Identifier: MIT
#include "rvt/gui/StandingLevel.h"

namespace rvt {

// Converts between a standing share with a change rate and the lengths of the two periods; the
// functions are inverses. 25 percent at 2 changes per hour gives a 60-minute cycle: 45 sitting, 15
// standing.
std::pair<double, double> durationsFromStandingLevel(double standingPercent, double changesPerHour)
{
    const double cycle = 120.0 / changesPerHour;
    return {(100.0 - standingPercent) / 100.0 * cycle, standingPercent / 100.0 * cycle};
}

// 45 sitting and 15 standing minutes total 60, giving 25 percent and 2 changes per hour.
std::pair<double, double> standingLevelFromDurations(double sittingMinutes, double standingMinutes)
{
    const double total = standingMinutes + sittingMinutes;
    return {standingMinutes / total * 100.0, 120.0 / total};
}

} // namespace rvt
