// SPDX-License-Identifier: MIT
#pragma once

// The themes are stored as the THEME setting, so their ids live with the setting values.
#include "data/settings/HbSettingValues.h"
