// SPDX-License-Identifier: MIT
#pragma once

// Header only: link qm_data.
#include "common/Configuration.h"
#include "data/HbDataStore.h"
#include "data/settings/HbCurrentState.h"
#include "data/settings/HbSetting.h"

namespace test {

// What lets the sit-stand feature activate without its configuration wizard: the
// configuration done, the manual desk allowed with both its heights saved, and a
// configuration file that declines an activation needing the wizard rather than opening it
// (set the progress to 0 afterwards for that). False when the file cannot be written.
inline bool prepareSitStandActivation()
{
    if (!declineSitStandWizard())
        return false;
    HbDataStore_ *store = HbDataStore_::instance();
    store->setCurrentState(HbCurrentState::SIT_STAND_CONFIGURATION_PROGRESS, 100);
    store->setSetting(HbSetting::CONNECTED_DESK, false);
    store->setSetting(HbSetting::SITTING_POSITION_DISPLAY, 70);
    store->setSetting(HbSetting::STANDING_POSITION_DISPLAY, 110);
    return true;
}

} // namespace test
