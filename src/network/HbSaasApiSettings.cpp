// SPDX-License-Identifier: MIT
// The settings sections and category ratings as the cloud API answers them.
#include "network/HbSaasApiFeatures.h"

#include "network/HbDownloadedSettings.h"
#include "network/HbSaasApiController.h"

namespace {
// Passed to the shared appliers to tell them which protocol the answer came in.
constexpr HbDownloadedSettings::Protocol kCloud = HbDownloadedSettings::Protocol::Cloud;
} // namespace

// Stores the hashes only; settingsChanged stays as it was.
void HbSaasApiGetSettingsHashes::onAnswer(const QJsonObject &data)
{
    HbDownloadedSettings::applyHashes(data);
}

void HbSaasApiGetSettingsConfiguration::onAnswer(const QJsonObject &data)
{
    // A non-empty result asks for a restart, which the controller puts off until the run is over;
    // an empty one does not.
    const QString switched =
        HbDownloadedSettings::applyConfiguration(data, kCloud, name(), HbDownloadedSettings::probeFor(kCloud));
    // Set whatever the result, so a configuration answer counts as a change even without a
    // restart.
    settingsChanged = true;
    if (!switched.isEmpty())
        controller()->restartAfterRun();
}

void HbSaasApiGetSettingsPreferences::onAnswer(const QJsonObject &data)
{
    HbDownloadedSettings::applyPreferences(data);
    settingsChanged = true;
}

void HbSaasApiGetSettingsBreaks::onAnswer(const QJsonObject &data)
{
    // The flag is only ever raised here, so a false result does not undo a change already noted.
    if (HbDownloadedSettings::applyBreakPresets(data, kCloud, name()))
        settingsChanged = true;
}

void HbSaasApiGetSettingsSitStand::onAnswer(const QJsonObject &data)
{
    if (HbDownloadedSettings::applySitStandPresets(data, kCloud, name()))
        settingsChanged = true;
}

void HbSaasApiGetSettingsModules::onAnswer(const QJsonObject &data)
{
    HbDownloadedSettings::applyModules(data, kCloud);
    settingsChanged = true;
}

void HbSaasApiGetCategoryRatings::onAnswer(const QJsonObject &data)
{
    // The callbacks capture the controller, not this feature, and turn the applier's two reports
    // into controller signals.
    HbSaasApiController_ *cloud = controller();
    HbDownloadedSettings::applyCategoryRatings(
        data, kCloud, [cloud](int previous) { emit cloud->previousRatingUpdated(previous); },
        [cloud](int status) { emit cloud->categoryRatingsUpdate(status); });
}
