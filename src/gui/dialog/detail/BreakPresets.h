// SPDX-License-Identifier: MIT
#pragma once

#include "data/presets/HbEnforcementPreset.h"
#include "data/presets/HbFrequencyPreset.h"

namespace gui::dialog::detail {

// The presets the break settings choose, from the stored break presets; without stored
// presets (or with unusable ones) the built-in set applies.
HbEnforcementPreset currentEnforcementPreset();
HbFrequencyPreset currentFrequencyPreset();

// A limit is enforced when its enforcement is above LOW.
bool isLimitEnforced(int enforcement);

} // namespace gui::dialog::detail
