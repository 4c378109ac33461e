// SPDX-License-Identifier: MIT
#include "network/HbLegacySettingsCallbacks.h"

#include "network/HbDownloadedSettings.h"
#include "network/HbLegacySyncController.h"

namespace {
// Hands the data object of each legacy settings or ratings answer to the matching
// HbDownloadedSettings operation, then reports back to the controller. The controller calls these
// functions from its request steps; a true result lets the chain go on, and false leaves the
// ending of the run to the callback itself.
constexpr HbDownloadedSettings::Protocol kLegacy = HbDownloadedSettings::Protocol::Legacy;
const QString kCategory = QStringLiteral("network.SyncController");
} // namespace

namespace legacy {

bool onSettingsConfiguration(HbLegacySyncController_ *controller, const QJsonObject &data)
{
    const QString switched =
        HbDownloadedSettings::applyConfiguration(data, kLegacy, kCategory, HbDownloadedSettings::probeFor(kLegacy));
    if (!switched.isEmpty()) {
        // The run ends here; the next one signs in at the new address.
        controller->scheduleCancel();
        // Emitted here because the cancelled end does not emit settingsUpdated; only a completed
        // run does that.
        emit controller->settingsUpdated();
        return false;
    }
    controller->markSettingsUpdated();
    return true;
}

bool onSettingsModuleAttributes(HbLegacySyncController_ *controller, const QJsonObject &data)
{
    // Starts from the run's current bits, since applyModules only takes uploads away; the result
    // is written back so that later steps of this run see it.
    int options = controller->modules();
    HbDownloadedSettings::applyModules(data, kLegacy, &options);
    controller->setModules(options);
    controller->markSettingsUpdated();
    return true;
}

bool onSettingsBreaks(HbLegacySyncController_ *controller, const QJsonObject &data)
{
    HbDownloadedSettings::applyBreakPresets(data, kLegacy, kCategory);
    controller->markSettingsUpdated();
    return true;
}

bool onSettingsSitStand(HbLegacySyncController_ *controller, const QJsonObject &data)
{
    HbDownloadedSettings::applySitStandPresets(data, kLegacy, kCategory);
    controller->markSettingsUpdated();
    return true;
}

bool onSettingsPreferences(HbLegacySyncController_ *, const QJsonObject &data)
{
    HbDownloadedSettings::applyPreferences(data);
    return true;
}

bool onDataCategoryRatings(HbLegacySyncController_ *controller, const QJsonObject &data)
{
    // The controller pointer is captured for both signals, the first of which reports the level
    // held before saving.
    HbDownloadedSettings::applyCategoryRatings(
        data, kLegacy, [controller](int previous) { emit controller->previousRatingUpdated(previous); },
        [controller](int status) { emit controller->categoryRatingsUpdate(status); });
    return true;
}

} // namespace legacy
