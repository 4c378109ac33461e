// SPDX-License-Identifier: MIT
// The plain request features: the settings sections' and ratings' requests.
#include "network/HbSaasApiFeatures.h"

#include "network/HbSaasApiController.h"

// Single GET features

HbSaasApiSimpleGet::HbSaasApiSimpleGet(HbSaasApiFeatureId::Flag id, const QString &displayName, const QString &path,
                                       HbSaasApiController_ *controller)
    : HbSaasApiFeature(id, displayName, controller)
    , m_path(path)
{
}

// The shared request path of the section classes below: each passes its path to the constructor
// and supplies only onAnswer(). The virtual call is made when the answer arrives, long after
// construction, so it reaches the derived override. The handler captures this, so the feature must
// still exist at that moment.
void HbSaasApiSimpleGet::doExecute()
{
    get(m_path, [this](const QJsonObject &data) { onAnswer(data); }, recordError());
}

// The paths are relative to the service's address. This answer is applied without touching
// settingsChanged, unlike the five settings sections that follow.
HbSaasApiGetSettingsHashes::HbSaasApiGetSettingsHashes(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_HASHES, QStringLiteral("GetSettingsHashes"),
                         QStringLiteral("user/settings/hashes"), controller)
{
}

// The one section here whose answer can make the controller restart after the run.
HbSaasApiGetSettingsConfiguration::HbSaasApiGetSettingsConfiguration(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_CONFIGURATION, QStringLiteral("GetSettingsConfiguration"),
                         QStringLiteral("user/settings/configuration"), controller)
{
}

// An answer to this request marks the settings as changed without comparing old and new values.
HbSaasApiGetSettingsPreferences::HbSaasApiGetSettingsPreferences(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_PREFERENCES, QStringLiteral("GetSettingsPreferences"),
                         QStringLiteral("user/settings/preferences"), controller)
{
}

// Marks the settings as changed only when applying the presets reports a change.
HbSaasApiGetSettingsBreaks::HbSaasApiGetSettingsBreaks(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_BREAKS, QStringLiteral("GetSettingsBreaks"),
                         QStringLiteral("user/settings/breaks"), controller)
{
}

// The path is hyphenated, while the log name is not, so one cannot be derived from the other.
HbSaasApiGetSettingsSitStand::HbSaasApiGetSettingsSitStand(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_SITSTAND, QStringLiteral("GetSettingsSitStand"),
                         QStringLiteral("user/settings/sit-stand"), controller)
{
}

// The last path segment is "module-settings", not "modules" as the naming of the other sections
// would suggest.
HbSaasApiGetSettingsModules::HbSaasApiGetSettingsModules(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_MODULES, QStringLiteral("GetSettingsModules"),
                         QStringLiteral("user/settings/module-settings"), controller)
{
}

// Outside "user/settings": its answer is reported through two controller signals and leaves
// settingsChanged alone.
HbSaasApiGetCategoryRatings::HbSaasApiGetCategoryRatings(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_CATEGORY_RATINGS, QStringLiteral("GetCategoryRatings"),
                         QStringLiteral("user/category-ratings"), controller)
{
}

