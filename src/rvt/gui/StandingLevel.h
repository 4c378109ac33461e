// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

// One sitting period and one standing period make a cycle with two changes of posture, so
// an hour holds 120 / cycle minutes changes. The callers' bounds keep every argument above 0.
namespace rvt {

// (standing percent, changes per hour) -> (sitting minutes, standing minutes)
std::pair<double, double> durationsFromStandingLevel(double standingPercent, double changesPerHour);
// (sitting minutes, standing minutes) -> (standing percent, changes per hour)
std::pair<double, double> standingLevelFromDurations(double sittingMinutes, double standingMinutes);

} // namespace rvt
