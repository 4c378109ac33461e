// SPDX-License-Identifier: MIT
#include "gui/dialog/detail/BreakPresets.h"

#include "data/HbDataStore.h"
#include "data/presets/HbBreakEnforcement.h"
#include "data/presets/HbPresets.h"

namespace gui::dialog::detail {

namespace {
// Looks up the presets that the settings select. storedPresets() parses the stored JSON again on
// each call, and the two getters pick an entry by the setting's number and return it by value, so
// changed settings apply from the next call.
HbPresets storedPresets()
{
    HbPresets presets;
    presets.fromJson(HbDataStore_::instance()->currentState<QByteArray>(HbCurrentState::BREAK_PRESETS));
    return presets;
}
} // namespace

HbEnforcementPreset currentEnforcementPreset()
{
    return storedPresets().enforcementPreset(HbDataStore_::instance()->setting<int>(HbSetting::BREAKS_ENFORCEMENT));
}

HbFrequencyPreset currentFrequencyPreset()
{
    return storedPresets().frequencyPreset(HbDataStore_::instance()->setting<int>(HbSetting::BREAKS_FREQUENCY));
}

bool isLimitEnforced(int enforcement)
{
    return enforcement > HbBreakEnforcement::LOW;
}

} // namespace gui::dialog::detail
