// SPDX-License-Identifier: MIT
#include "network/HbDownloadedSettings.h"

#include "core/HbLoggableUrl.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"
#include "data/HbDataStore.h"
#include "data/presets/HbPresets.h"
#include "data/presets/HbSettingsStatus.h"
#include "data/presets/HbSitStandPresets.h"
#include "network/HbSyncModule.h"
#include "network/HbWebRequest.h"

#include <QJsonDocument>
#include <QUrl>

#include <initializer_list>

namespace {

using Protocol = HbDownloadedSettings::Protocol;

HbDataStore_ *store()
{
    return HbDataStore_::instance();
}

// One configuration key and where it goes.
struct ConfigurationRow
{
    enum Kind { Bool, Int, StateString, ServerSwitch };
    const char *key;
    Kind kind;
    int target;   // HbSetting::Flag, or HbCurrentState::Flag for StateString
};

// The rows in the order each protocol applies them.
const std::initializer_list<ConfigurationRow> kCloudRows = {
    {"SynchronizeUrlOverride", ConfigurationRow::Bool, HbSetting::SYNCHRONIZE_URL_OVERRIDE},
    {"SynchronizeInterval", ConfigurationRow::Int, HbSetting::SYNCHRONIZE_INTERVAL},
    {"SurveysInterval", ConfigurationRow::Int, HbSetting::SURVEYS_INTERVAL},
    {"AllowExit", ConfigurationRow::Bool, HbSetting::ALLOW_EXIT},
    {"AllowQuillmarenHardware", ConfigurationRow::Bool, HbSetting::ALLOW_QUILLMAREN_HARDWARE},
    {"AutomaticUpdatesEnabled", ConfigurationRow::Bool, HbSetting::AUTOMATIC_UPDATES_ENABLED},
    {"AutoDeleteDataDays", ConfigurationRow::Int, HbSetting::AUTO_DELETE_DATA_DAYS},
    {"SettingsUrl", ConfigurationRow::StateString, HbCurrentState::CONFIGURATION_SETTINGS_URL},
    {"EditBreakSettings", ConfigurationRow::Bool, HbSetting::EDIT_BREAK_SETTINGS},
    {"AllowCustomBreakPresets", ConfigurationRow::Bool, HbSetting::ALLOW_CUSTOM_BREAK_PRESETS},
    {"UseNewNotificationSystem", ConfigurationRow::Bool, HbSetting::USE_NEW_NOTIFICATION_SYSTEM},
    {"SynchronizeUrl", ConfigurationRow::ServerSwitch, 0},
};
const std::initializer_list<ConfigurationRow> kLegacyRows = {
    {"SynchronizeUrlOverride", ConfigurationRow::Bool, HbSetting::SYNCHRONIZE_URL_OVERRIDE},
    {"SynchronizeUrl", ConfigurationRow::ServerSwitch, 0},
    {"SynchronizeInterval", ConfigurationRow::Int, HbSetting::SYNCHRONIZE_INTERVAL},
    {"SurveysInterval", ConfigurationRow::Int, HbSetting::SURVEYS_INTERVAL},
    {"AllowExit", ConfigurationRow::Bool, HbSetting::ALLOW_EXIT},
    {"AllowConnectedDesk", ConfigurationRow::Bool, HbSetting::ALLOW_CONNECTED_DESK},
    {"AllowQuillmarenHardware", ConfigurationRow::Bool, HbSetting::ALLOW_QUILLMAREN_HARDWARE},
    {"AutoDeleteDataDays", ConfigurationRow::Int, HbSetting::AUTO_DELETE_DATA_DAYS},
    {"SettingsUrl", ConfigurationRow::StateString, HbCurrentState::CONFIGURATION_SETTINGS_URL},
    {"EnableDovetrelRestartWarning", ConfigurationRow::Bool, HbSetting::ENABLE_DOVETREL_RESTART_WARNING},
    {"EnableDovetrelRestartAction", ConfigurationRow::Bool, HbSetting::ENABLE_DOVETREL_RESTART_ACTION},
    {"EnableDovetrelRecordingWarning", ConfigurationRow::Bool, HbSetting::ENABLE_DOVETREL_RECORDING_WARNING},
    {"EnableDovetrelRecordingAction", ConfigurationRow::Bool, HbSetting::ENABLE_DOVETREL_RECORDING_ACTION},
    {"EditBreakSettings", ConfigurationRow::Bool, HbSetting::EDIT_BREAK_SETTINGS},
    {"AllowCustomBreakPresets", ConfigurationRow::Bool, HbSetting::ALLOW_CUSTOM_BREAK_PRESETS},
};

// The preference keys in the order applied.
const std::initializer_list<std::pair<const char *, HbSetting::Flag>> kPreferences = {
    {"ExerciseDisplay", HbSetting::EXERCISE_DISPLAY},
    {"Exercises", HbSetting::EXERCISES},
    {"Tips", HbSetting::TIPS},
    {"BlankScreenEffect", HbSetting::BLANK_SCREEN_EFFECT},
    {"SuspendInRemoteSession", HbSetting::SUSPEND_IN_REMOTE_SESSION},
    {"ThemeSoundEnabled", HbSetting::THEME_SOUND_ENABLED},
    {"DisplayStatusPanel", HbSetting::DISPLAY_STATUS_PANEL},
    {"DoNotDisturb", HbSetting::DO_NOT_DISTURB},
    {"ScreenEffectMicropause", HbSetting::SCREEN_EFFECT_MICROPAUSE},
    {"ScreenEffectRestBreak", HbSetting::SCREEN_EFFECT_RESTBREAK},
    {"ScreenEffectSitStand", HbSetting::SCREEN_EFFECT_SITSTAND},
    {"ExerciseDisplayCount", HbSetting::EXERCISE_DISPLAY_COUNT},
    {"BreakAlertPosition", HbSetting::BREAK_ALERT_POSITION},
    {"NotificationAlertPosition", HbSetting::NOTIFICATION_ALERT_POSITION},
    {"NotificationSoundsEnabled", HbSetting::NOTIFICATION_SOUNDS_ENABLED},
    {"NotificationAnimationsEnabled", HbSetting::NOTIFICATION_ANIMATIONS_ENABLED},
};

// The module keys and their bits; the cloud never keeps the application-use bit.
const std::initializer_list<std::pair<const char *, int>> kModules = {
    {"ShowBreaksAndExerciseReminders", HbModuleAttribute::SHOW_BREAKSANDEXERCISEREMINDERS},
    {"SendComputerWellbeingData", HbModuleAttribute::SEND_COMPUTERWELLBEINGDATA},
    {"ShowSitStandReminders", HbModuleAttribute::SHOW_SITSTANDREMINDERS},
    {"SendSitStandData", HbModuleAttribute::SEND_SITSTANDDATA},
    {"SendWearableWellbeingData", HbModuleAttribute::SEND_WEARABLEWELLBEINGDATA},
    {"SendApplicationUseData", HbModuleAttribute::SEND_APPLICATIONUSEDATA},
};

void applyRow(const ConfigurationRow &row, const QJsonValue &value)
{
    switch (row.kind) {
    case ConfigurationRow::Bool:
        store()->setSetting(HbSetting::Flag(row.target), value.toBool(false));
        break;
    case ConfigurationRow::Int:
        store()->setSetting(HbSetting::Flag(row.target), value.toInt(0));
        break;
    case ConfigurationRow::StateString:
        store()->setCurrentState(HbCurrentState::Flag(row.target), value.toString());
        break;
    case ConfigurationRow::ServerSwitch:
        break;
    }
}

// The server switch of a present "SynchronizeUrl": the address switched to, or empty.
QString switchServer(const QJsonValue &value, Protocol protocol, const QString &category,
                     const HbDownloadedSettings::Probe &probe)
{
    if (!store()->setting<bool>(HbSetting::SYNCHRONIZE_URL_OVERRIDE))
        return QString();
    const QString requested = ensureTrailingSlash(value.toString());
    if (requested == store()->setting<QString>(HbSetting::SYNCHRONIZE_URL))
        return QString();
    // Tokens follow the address: only a server reached over https may receive them.
    const QString address = HbDownloadedSettings::switchAddress(requested);
    if (address.isEmpty() || !(probe ? probe(address) : HbDownloadedSettings::probeFor(protocol)(address))) {
        HB_LOG(HbLogLevel::DEBUG, category,
               QStringLiteral("Configuration: Invalid synchronize URL => %1").arg(loggableUrl(requested)));
        return QString();
    }
    HB_LOG(HbLogLevel::SYSTEM, category, QStringLiteral("Switching to requested API server."));
    store()->setSetting(HbSetting::SYNCHRONIZE_URL, address);
    store()->setCurrentState(HbCurrentState::ACCESS_TOKEN, QString());
    if (protocol == Protocol::Cloud)
        store()->setCurrentState(HbCurrentState::REFRESH_TOKEN, QString());
    return address;
}

// The presets' metadata: a range over the list and the default, other fields kept.
void setPresetMetadata(HbSetting::Flag id, int count, int defaultIndex)
{
    HbSettingRecordMetadata metadata = store()->settingMetadata(id);
    metadata.setMin(0);
    metadata.setMax(count - 1);
    metadata.setValue(defaultIndex);
    store()->setSettingMetadata(id, metadata);
}

struct Rating
{
    double score = 0;
    int level = 0;
};

Rating readRating(const QJsonValue &value, Protocol protocol)
{
    const QJsonObject object = value.toObject();
    const bool cloud = protocol == Protocol::Cloud;
    return {object.value(QLatin1String(cloud ? "Score" : "score")).toDouble(0),
            object.value(QLatin1String(cloud ? "Level" : "level")).toInt(0)};
}

} // namespace

HbDownloadedSettings::Probe HbDownloadedSettings::probeFor(Protocol protocol)
{
    return [protocol](const QString &address) {
        HbWebRequest request;
        if (request.ping(address + QLatin1String("health")))
            return true;
        return protocol == Protocol::Legacy && request.ping(address + QLatin1String("authenticateClient"), true);
    };
}

QString HbDownloadedSettings::switchAddress(const QString &value)
{
    const QString address = ensureTrailingSlash(value);
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QString();
    return address;
}

QString HbDownloadedSettings::applyConfiguration(const QJsonObject &data, Protocol protocol, const QString &category,
                                                 const Probe &probe)
{
    for (const ConfigurationRow &row : protocol == Protocol::Cloud ? kCloudRows : kLegacyRows) {
        const QString key = QLatin1String(row.key);
        if (!data.contains(key))
            continue;
        if (row.kind != ConfigurationRow::ServerSwitch) {
            applyRow(row, data.value(key));
            continue;
        }
        const QString address = switchServer(data.value(key), protocol, category, probe);
        if (!address.isEmpty())
            return address;
    }
    return QString();
}

int HbDownloadedSettings::applyModules(const QJsonObject &data, Protocol protocol, int *options)
{
    const int old = store()->currentState<int>(HbCurrentState::MODULE_ATTRIBUTES);
    int attributes = old;
    for (const auto &[key, bit] : kModules) {
        const bool read = protocol == Protocol::Legacy || bit != HbModuleAttribute::SEND_APPLICATIONUSEDATA;
        if (read && data.value(QLatin1String(key)).toBool(false))
            attributes |= bit;
        else
            attributes &= ~bit;
    }
    store()->setCurrentState(HbCurrentState::MODULE_ATTRIBUTES, attributes);

    const bool shown = attributes & HbModuleAttribute::SHOW_SITSTANDREMINDERS;
    if (protocol == Protocol::Cloud) {
        if (!shown)
            store()->setSetting(HbSetting::SITSTAND_ENABLED, false);
        return attributes;
    }
    // Legacy: the user's choice stands while the feature stays shown.
    if (!(shown && (old & HbModuleAttribute::SHOW_SITSTANDREMINDERS)))
        store()->setSetting(HbSetting::SITSTAND_ENABLED, shown);
    if (options) {
        if (!(attributes & HbModuleAttribute::SEND_COMPUTERWELLBEINGDATA))
            *options &= ~HbSyncModule::POST_DATA_DOVETREL;
        if (!(attributes & HbModuleAttribute::SEND_SITSTANDDATA))
            *options &= ~HbSyncModule::POST_DATA_SITSTAND;
    }
    return attributes;
}

void HbDownloadedSettings::applyPreferences(const QJsonObject &data)
{
    for (const auto &[key, id] : kPreferences)
        applyMetadata(data, id, QLatin1String(key));
}

void HbDownloadedSettings::applyMetadata(const QJsonObject &data, HbSetting::Flag id, const QString &member)
{
    if (!data.contains(member))
        return;
    const QByteArray text = QJsonDocument(data.value(member).toObject()).toJson(QJsonDocument::Compact);
    HbSettingRecordMetadata metadata = store()->settingMetadata(id);
    metadata.fromJson(text);
    store()->setSettingMetadata(id, metadata);
}

bool HbDownloadedSettings::applyBreakPresets(const QJsonObject &data, Protocol protocol, const QString &category)
{
    const bool cloud = protocol == Protocol::Cloud;
    if (data.isEmpty()) {
        if (cloud)
            HB_LOG(HbLogLevel::INFO, category, QStringLiteral("No breaks presets provided."));
        return false;
    }
    const QString invalid = cloud ? QStringLiteral("Invalid breaks presets provided.")
                                  : QStringLiteral("Invalid breaks presets");
    for (const char *key : {"DefaultFrequency", "DefaultEnforcement", "FrequencyPresets", "EnforcementPresets",
                            "BreaksPresets"}) {
        if (!data.contains(QLatin1String(key))) {
            HB_LOG(HbLogLevel::WARNING, category, invalid);
            return false;
        }
    }
    const QByteArray text = QJsonDocument(data).toJson(QJsonDocument::Indented);
    HbPresets presets;
    if (!presets.fromJson(text)) {
        HB_LOG(HbLogLevel::WARNING, category, invalid);
        return false;
    }
    if (cloud) {
        if (data.contains(QLatin1String("BreakSettingsUrl")))
            store()->setCurrentState(HbCurrentState::BREAK_SETTINGS_URL,
                                     data.value(QLatin1String("BreakSettingsUrl")).toString());
        else
            HB_LOG(HbLogLevel::WARNING, category, QStringLiteral("BreakSettingsUrl was not found under /user/settings/breaks"));
    }
    store()->setCurrentState(HbCurrentState::BREAK_PRESETS, text);
    setPresetMetadata(HbSetting::BREAKS_ENFORCEMENT, int(presets.enforcementPresets->size()),
                      presets.defaultEnforcementIndex);
    setPresetMetadata(HbSetting::BREAKS_FREQUENCY, int(presets.frequencyPresets->size()), presets.defaultFrequencyIndex);
    return true;
}

bool HbDownloadedSettings::applySitStandPresets(const QJsonObject &data, Protocol protocol, const QString &category)
{
    const bool cloud = protocol == Protocol::Cloud;
    if (data.isEmpty()) {
        if (cloud)
            HB_LOG(HbLogLevel::INFO, category, QStringLiteral("No sit-stand presets provided."));
        return false;
    }
    const QByteArray text = QJsonDocument(data).toJson(QJsonDocument::Indented);
    HbSitStandPresets presets;
    if (!data.contains(QLatin1String("SitStandPresets")) || !presets.fromJson(text)) {
        HB_LOG(HbLogLevel::WARNING, category,
               cloud ? QStringLiteral("Invalid sit-stand presets provided.") : QStringLiteral("Invalid sit stand presets"));
        return false;
    }
    store()->setCurrentState(HbCurrentState::SIT_STAND_PRESETS, text);
    return true;
}

void HbDownloadedSettings::applyHashes(const QJsonObject &data)
{
    HbSettingsStatus status;
    status.fromJson(store()->currentState<QByteArray>(HbCurrentState::SETTINGS_STATUS_DATA));
    const auto section = [&data](const char *key) { return data.value(QLatin1String(key)).toObject(); };
    const auto hash = [](const QJsonObject &object) { return object.value(QLatin1String("Hash")).toString(); };
    const auto reason = [](const QJsonObject &object) { return object.value(QLatin1String("Reason")).toInt(0); };

    const QJsonObject configuration = section("Configuration");
    status.setConfigurationHash(hash(configuration));
    status.configurationReason = reason(configuration);
    const QJsonObject breaks = section("Breaks");
    status.setBreaksHash(hash(breaks));
    status.breaksReason = reason(breaks);
    const QJsonObject sitStand = section("SitStand");
    status.setSitStandHash(hash(sitStand));
    status.sitStandReason = reason(sitStand);
    const QJsonObject preferences = section("Preferences");
    status.setPreferencesHash(hash(preferences));
    status.preferencesReason = reason(preferences);

    store()->setCurrentState(HbCurrentState::SETTINGS_STATUS_DATA, status.toJson());
}

void HbDownloadedSettings::applyCategoryRatings(const QJsonObject &data, Protocol protocol,
                                                const std::function<void(int)> &previousRating,
                                                const std::function<void(int)> &ratingsUpdate)
{
    const bool cloud = protocol == Protocol::Cloud;
    const auto key = [cloud](const char *cloudKey, const char *legacyKey) {
        return QLatin1String(cloud ? cloudKey : legacyKey);
    };
    const QSharedPointer<HbCategoryRatings> ratings = store()->loadCategoryRatings();

    const struct
    {
        QLatin1String key;
        double *score;
        int *level;
    } categories[] = {
        {key("ComputerUse", "computerUse"), &ratings->computerUseScore, &ratings->computerUseLevel},
        {key("Breaks", "breaks"), &ratings->breaksScore, &ratings->breaksLevel},
        {key("SitStand", "sitStand"), &ratings->sitStandScore, &ratings->sitStandLevel},
        {key("Wearables", "wearables"), &ratings->wearablesScore, &ratings->wearablesLevel},
    };
    for (const auto &category : categories) {
        if (!data.contains(category.key))
            continue;
        const Rating rating = readRating(data.value(category.key), protocol);
        *category.score = rating.score;
        *category.level = rating.level;
    }

    const QLatin1String overallKey = key("OverallWellbeing", "overallWellbeing");
    if (!data.contains(overallKey)) {
        ratings->overallScore = -1;
        ratings->overallLevel = -1;
        store()->saveCategoryRatings(ratings);
        return;
    }
    const Rating overall = readRating(data.value(overallKey), protocol);
    const double oldScore = ratings->overallScore;
    const int oldLevel = ratings->overallLevel;
    const bool changed = overall.score > 0 && overall.level != oldLevel;
    int status = 0;
    if (changed && oldScore != -1) {
        if (previousRating)
            previousRating(oldLevel);
        status = overall.score > oldScore ? 1 : 2;
    }
    if (overall.score != 0) {
        ratings->overallScore = overall.score;
        ratings->overallLevel = overall.level;
    }
    store()->saveCategoryRatings(ratings);
    if (changed && ratingsUpdate)
        ratingsUpdate(status);
}
