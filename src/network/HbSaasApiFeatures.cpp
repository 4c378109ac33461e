// SPDX-License-Identifier: MIT
// The plain request features: settings sections, ratings and data uploads.
#include "network/HbSaasApiFeatures.h"

#include "core/HbConfiguration.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/HbGadgetDiagnosticsDailyUsageRecord.h"
#include "network/HbSaasApiController.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
// NOTE: the answers of these requests are applied by handlers still to come; until then the
// exchange runs (and counts) and its answer is only logged.
const QString kNotApplied = QStringLiteral("Answer received; applying it is not available yet.");
} // namespace

// Single GET features

HbSaasApiSimpleGet::HbSaasApiSimpleGet(HbSaasApiFeatureId::Flag id, const QString &displayName, const QString &path,
                                       HbSaasApiController_ *controller)
    : HbSaasApiFeature(id, displayName, controller)
    , m_path(path)
{
}

void HbSaasApiSimpleGet::doExecute()
{
    get(m_path, [this](const QJsonObject &data) { onAnswer(data); }, recordError());
}

void HbSaasApiSimpleGet::onAnswer(const QJsonObject &)
{
    log(HbLogLevel::DEBUG, kNotApplied);
}

HbSaasApiGetSettingsHashes::HbSaasApiGetSettingsHashes(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_HASHES, QStringLiteral("GetSettingsHashes"),
                         QStringLiteral("user/settings/hashes"), controller)
{
}

HbSaasApiGetSettingsConfiguration::HbSaasApiGetSettingsConfiguration(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_CONFIGURATION, QStringLiteral("GetSettingsConfiguration"),
                         QStringLiteral("user/settings/configuration"), controller)
{
}

HbSaasApiGetSettingsPreferences::HbSaasApiGetSettingsPreferences(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_PREFERENCES, QStringLiteral("GetSettingsPreferences"),
                         QStringLiteral("user/settings/preferences"), controller)
{
}

HbSaasApiGetSettingsBreaks::HbSaasApiGetSettingsBreaks(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_BREAKS, QStringLiteral("GetSettingsBreaks"),
                         QStringLiteral("user/settings/breaks"), controller)
{
}

HbSaasApiGetSettingsSitStand::HbSaasApiGetSettingsSitStand(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_SITSTAND, QStringLiteral("GetSettingsSitStand"),
                         QStringLiteral("user/settings/sit-stand"), controller)
{
}

HbSaasApiGetSettingsModules::HbSaasApiGetSettingsModules(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_SETTINGS_MODULES, QStringLiteral("GetSettingsModules"),
                         QStringLiteral("user/settings/module-settings"), controller)
{
}

HbSaasApiGetCategoryRatings::HbSaasApiGetCategoryRatings(HbSaasApiController_ *controller)
    : HbSaasApiSimpleGet(HbSaasApiFeatureId::GET_CATEGORY_RATINGS, QStringLiteral("GetCategoryRatings"),
                         QStringLiteral("user/category-ratings"), controller)
{
}

// Daily data

HbSaasApiPostData::HbSaasApiPostData(HbSaasApiFeatureId::Flag id, const QString &displayName, int dataSet,
                                     HbSaasApiController_ *controller)
    : HbSaasApiFeature(id, displayName, controller)
    , dataSet(dataSet)
{
}

void HbSaasApiPostData::doExecute()
{
    get(QStringLiteral("user/last-sync?dataSet=%1").arg(dataSet), [this](const QJsonObject &data) { onLastSync(data); },
        recordError());
}

void HbSaasApiPostData::onLastSync(const QJsonObject &)
{
    // NOTE: selecting and posting the rows after that date comes with the upload handlers.
    log(HbLogLevel::DEBUG, kNotApplied);
}

HbSaasApiPostDataBreaks::HbSaasApiPostDataBreaks(HbSaasApiController_ *controller)
    : HbSaasApiPostData(HbSaasApiFeatureId::POST_DATA_BREAKS, QStringLiteral("PostDataBreaks"), 1, controller)
{
}

HbSaasApiPostDataSitStand::HbSaasApiPostDataSitStand(HbSaasApiController_ *controller)
    : HbSaasApiPostData(HbSaasApiFeatureId::POST_DATA_SITSTAND, QStringLiteral("PostDataSitStand"), 2, controller)
{
}
