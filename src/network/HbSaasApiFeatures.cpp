// SPDX-License-Identifier: MIT
// The plain request features: the settings sections' and ratings' requests, versions, the
// sync directory and the gadget diagnostics.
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

// Sync directory

HbSaasApiGetSyncUrl::HbSaasApiGetSyncUrl(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_SYNC_URL, QStringLiteral("GetSyncUrl"), controller)
{
    enveloped = false;
}

void HbSaasApiGetSyncUrl::doExecute()
{
    HB_TRACE(name(), QStringLiteral("HbSaasApiGetSyncUrl::doExecute ()"));
    HbDataStore_ *store = HbDataStore_::instance();
    const QDateTime retryAt = store->currentState<QDateTime>(HbCurrentState::SYNC_DIRECTORY_RETRY_TIMESTAMP);
    if (retryAt.isValid() && QDateTime::currentDateTimeUtc() < retryAt) {
        log(HbLogLevel::DEBUG,
            QStringLiteral("Can't retry sync directory check yet. Failed to update sync url from sync directory."));
        emit failure();
        return;
    }
    if (HbEnvironment_::instance()->syncDirectoryToken().isEmpty()
        && HbConfiguration_::instance()->syncDirectoryToken().isEmpty()) {
        log(HbLogLevel::DEBUG, QStringLiteral("No sync directory token found. Failed to update sync url from sync directory."));
        emit failure();
        return;
    }
    // NOTE: the directory lookup itself comes with its answer handlers; until then it gives
    // up, and the run goes on with the stored address.
    log(HbLogLevel::DEBUG, QStringLiteral("Failed to update sync url from sync directory"));
    emit failure();
}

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

// Versions

HbSaasApiGetVersionClient::HbSaasApiGetVersionClient(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_VERSION_CLIENT, QStringLiteral("GetVersionClient"), controller)
{
}

void HbSaasApiGetVersionClient::doExecute()
{
    if (!HbDataStore_::instance()->setting<bool>(HbSetting::AUTOMATIC_UPDATES_ENABLED)) {
        log(HbLogLevel::INFO, QStringLiteral("Automatic updates disabled, version check skipped."));
        return;
    }
    get(QStringLiteral("client-version?clientVersion=%1&os=%2&clientType=%3")
            .arg(QCoreApplication::applicationVersion())
            .arg(1)
            .arg(1),
        [this](const QJsonObject &) { log(HbLogLevel::DEBUG, kNotApplied); }, recordError());
}

HbSaasApiGetVersionGadget::HbSaasApiGetVersionGadget(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::GET_VERSION_GADGET, QStringLiteral("GetVersionGadget"), controller)
{
}

void HbSaasApiGetVersionGadget::doExecute()
{
    const QString macAddress = parameter(QStringLiteral("macAddress"));
    const QString firmwareVersion = parameter(QStringLiteral("firmwareVersion"));
    if (macAddress.isEmpty() || firmwareVersion.isEmpty())
        return;
    get(QStringLiteral("gadget/%1/firmware?firmwareVersion=%2").arg(macAddress, firmwareVersion),
        [this](const QJsonObject &) { log(HbLogLevel::DEBUG, kNotApplied); }, recordError());
}

// Gadget diagnostics

HbSaasApiPostGadgetDiagnosticsDaily::HbSaasApiPostGadgetDiagnosticsDaily(HbSaasApiController_ *controller)
    : HbSaasApiFeature(HbSaasApiFeatureId::POST_GADGET_DIAGNOSTICS_DAILY, QStringLiteral("PostGadgetDiagnosticsDaily"),
                       controller)
{
}

void HbSaasApiPostGadgetDiagnosticsDaily::doExecute()
{
    log(HbLogLevel::DEBUG, QStringLiteral("Posting gadget daily diagnostics."));
    if (HbDataStore_::instance()->countRecords<HbGadgetDiagnosticsDailyUsageRecord>(QString()) <= 0) {
        log(HbLogLevel::DEBUG, QStringLiteral("No records."));
        return;
    }
    // NOTE: the rows stay stored until their upload body is built.
    log(HbLogLevel::DEBUG, QStringLiteral("Uploading gadget diagnostics is not available yet."));
}
