// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>

class HbLegacySyncController_;

// The legacy protocol's handling of the settings sections and the ratings: each callback takes
// the answer's "data" object and returns whether the chain goes on with its next step.
namespace legacy {

bool onSettingsConfiguration(HbLegacySyncController_ *controller, const QJsonObject &data);
bool onSettingsModuleAttributes(HbLegacySyncController_ *controller, const QJsonObject &data);
bool onSettingsBreaks(HbLegacySyncController_ *controller, const QJsonObject &data);
bool onSettingsSitStand(HbLegacySyncController_ *controller, const QJsonObject &data);
bool onSettingsPreferences(HbLegacySyncController_ *controller, const QJsonObject &data);
bool onDataCategoryRatings(HbLegacySyncController_ *controller, const QJsonObject &data);

} // namespace legacy
