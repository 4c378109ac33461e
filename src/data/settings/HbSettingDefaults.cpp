// SPDX-License-Identifier: MIT
#include "data/settings/HbSettingDefaults.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingRecordMetadata.h"
#include "data/settings/HbSettingValues.h"

namespace {
// The same address the schema scripts give a new database.
const QString kSupportUrl = QStringLiteral("https://www.quillmaren.com/support/");

// Fills the map once for defaultSettings(). The C++ type of each argument becomes the type of the
// stored variant: SITSTAND_ENABLED holds a bool, MICROPAUSE_ENABLED the int 1. The enum values are
// cast to int so that the variant holds a plain number, like the numbers parsed from the metadata.
QMap<int, HbSettingDefault> buildDefaults()
{
    QMap<int, HbSettingDefault> map;
    // insert() replaces an entry with the same id, so adding an id twice keeps just the later
    // default. Without a third argument the metadata is empty text, which fromJson() reads as all
    // fields absent.
    const auto add = [&map](HbSetting::Flag id, const QVariant &value, const char *metadata = "") {
        map.insert(id, HbSettingDefault{value, QString::fromLatin1(metadata)});
    };

    // General
    add(HbSetting::SYNCHRONIZE_URL, QStringLiteral(""));
    add(HbSetting::APPLICATION_DISPLAY_NAME, QStringLiteral("Quillmaren"));
    // With this range boundedByDefault() turns 0 into 1 and 1000 into 720, while 15 passes
    // unchanged.
    add(HbSetting::SYNCHRONIZE_INTERVAL, 15, R"({"Min": 1, "Max": 720})");
    add(HbSetting::SURVEYS_INTERVAL, 5, R"({"Min": 1, "Max": 720})");
    add(HbSetting::ALLOW_EXIT, true);
    add(HbSetting::TEST_CONNECTION_BEFORE_NAVIGATE, false);
    add(HbSetting::SKIP_STARTUP_CHECKS, false);
    add(HbSetting::ALLOW_QUILLMAREN_HARDWARE, false);
    add(HbSetting::AUTO_DELETE_DATA_ENABLED, true);
    add(HbSetting::AUTO_DELETE_DATA_DAYS, 90, R"({"Min": 1, "Max": 365})");
    add(HbSetting::REQUEST_TIMEOUT, 10, R"({"Min": 1, "Max": 60})");
    add(HbSetting::SUPPORT_CONTACT, QStringLiteral("Quillmaren"));
    add(HbSetting::SUPPORT_URL, kSupportUrl);
    add(HbSetting::SHOW_TIPS, true);
    // The bits are 1 + 2 + 4 + 32 = 39, which leaves out MENTAL_VITALITY (8) and FAMILY (16). The
    // metadata has a Min but no Max: applySettingRules() skips the range unless both are present,
    // so this Min acts only through boundedByDefault().
    add(HbSetting::TIPS,
        int(HbSettingTip::ERGONOMICS | HbSettingTip::KEYBOARD_SHORTCUTS | HbSettingTip::HEALTHY_LIVING
            | HbSettingTip::HOME_WORKING),
        R"({"Min": 1})");
    // All six exercise bits: 1 + 2 + 4 + 8 + 16 + 32 = 63. As with TIPS, the lone Min does nothing
    // in applySettingRules().
    add(HbSetting::EXERCISES,
        int(HbSettingExercise::NECK | HbSettingExercise::SHOULDERS | HbSettingExercise::ARMS
            | HbSettingExercise::HANDS | HbSettingExercise::TORSO | HbSettingExercise::LEGS),
        R"({"Min": 1})");
    add(HbSetting::EXERCISE_DISPLAY, true);
    add(HbSetting::SUSPEND_IN_REMOTE_SESSION, true);
    add(HbSetting::SUSPEND_IN_PRESENTATION, false);
    add(HbSetting::THEME_SOUND_ENABLED, true);
    // The range covers NONE, FADE and BLUR and shuts out INVALID_VALUE (-1), which the range rule
    // would raise to 0. A new effect numbered 3 would be cut to 2 until Max grows here and in the
    // other effect settings.
    add(HbSetting::BLANK_SCREEN_EFFECT, int(HbSettingBlankScreenEffect::BLUR), R"({"Min": 0, "Max": 2})");
    add(HbSetting::BLANK_SCREEN_EFFECT_LEVEL, 10, R"({"Min": 0, "Max": 10})");
    add(HbSetting::BREAKS_FREQUENCY, 1);
    add(HbSetting::BREAKS_ENFORCEMENT, 1);
    add(HbSetting::STATUS_PANEL_DISPLAY_OPTIONS, int(HbStatusPanelDisplay::DEFAULT));
    add(HbSetting::STATUS_PANEL_TYPE, int(HbSettingStatusPanelType::TOOLWINDOW));
    add(HbSetting::STATUS_PANEL_ORIENTATION, int(HbSettingStatusPanelOrientation::HORIZONTAL));
    add(HbSetting::STATUS_PANEL_ALWAYS_ON_TOP, true);
    add(HbSetting::STATUS_PANEL_OPACITY, 100, R"({"Min": 0, "Max": 100})");
    add(HbSetting::FOLLOW_SYSTEM_THEME, true);
    add(HbSetting::DISPLAY_STATUS_PANEL, true);
    add(HbSetting::LANGUAGE, QStringLiteral(""));
    add(HbSetting::THEME, int(HbTheme::LIGHT));
    // ENABLE_DOVETREL_* (35 to 38) have no built-in default: only the schema scripts make their rows.
    add(HbSetting::EDIT_BREAK_SETTINGS, false);
    add(HbSetting::SCREEN_EFFECT_MICROPAUSE, int(HbSettingBlankScreenEffect::FADE), R"({"Min": 0, "Max": 2})");
    add(HbSetting::SCREEN_EFFECT_RESTBREAK, int(HbSettingBlankScreenEffect::BLUR), R"({"Min": 0, "Max": 2})");
    add(HbSetting::SCREEN_EFFECT_SITSTAND, int(HbSettingBlankScreenEffect::FADE), R"({"Min": 0, "Max": 2})");
    add(HbSetting::EXERCISE_DISPLAY_COUNT, 3, R"({"Min": 1, "Max": 10})");
    add(HbSetting::DO_NOT_DISTURB, int(HbSettingDoNotDisturb::ALL));
    // Min 1 leaves out AUTO (0). Flags lists the same numbers as the range, so a value that passed
    // the range is also an allowed one.
    add(HbSetting::BREAK_ALERT_POSITION, int(HbDialogPositionPolicy::BOTTOM_RIGHT),
        R"({"Min": 1, "Max": 8, "Flags": [1, 2, 3, 4, 5, 6, 7, 8]})");
    // Starts at 3, so RESTORE (1) and CENTER (2) are not accepted. The range rule runs before the
    // Flags rule and already raises a 2 to 3, TOP_LEFT, not to the default 8.
    add(HbSetting::NOTIFICATION_ALERT_POSITION, int(HbDialogPositionPolicy::BOTTOM_RIGHT),
        R"({"Min": 3, "Max": 8, "Flags": [3, 4, 5, 6, 7, 8]})");
    add(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED, true);
    add(HbSetting::SYNCHRONIZE_URL_OVERRIDE, false);
    add(HbSetting::ALLOW_CUSTOM_BREAK_PRESETS, true);
    add(HbSetting::ONBOARDING_COMPLETED, false);
    add(HbSetting::NOTIFICATION_SOUNDS_ENABLED, true);
    add(HbSetting::NOTIFICATION_SCREEN_POLICY, int(HbDialogScreenPolicy::PRIMARY));
    add(HbSetting::USE_NEW_NOTIFICATION_SYSTEM, true);
    add(HbSetting::STATUS_PANEL_COLLAPSED, false);

    // Breaks
    add(HbSetting::MICROPAUSE_ENABLED, 1);
    // The break values carry no metadata, so boundedByDefault() returns them as given.
    add(HbSetting::MICROPAUSE_INTERVAL, 360);
    add(HbSetting::MICROPAUSE_DURATION, 6);
    add(HbSetting::MICROPAUSE_WARNING_LEVEL, 1);
    add(HbSetting::RESTBREAK_ENABLED, 1);
    add(HbSetting::RESTBREAK_INTERVAL, 3300);
    add(HbSetting::RESTBREAK_DURATION, 300);
    add(HbSetting::RESTBREAK_WARNING_LEVEL, 1);
    add(HbSetting::DAILYLIMIT_ENABLED, 1);
    add(HbSetting::DAILYLIMIT_INTERVAL, 21600);
    add(HbSetting::DAILYLIMIT_WARNING_LEVEL, 1);
    add(HbSetting::WEEKLYLIMIT_ENABLED, 0);
    add(HbSetting::WEEKLYLIMIT_INTERVAL, 144000);
    add(HbSetting::WEEKLYLIMIT_WARNING_LEVEL, 1);

    // Sit-stand
    add(HbSetting::SITSTAND_ENABLED, false);
    add(HbSetting::SITTING_POSITION, 0);
    add(HbSetting::STANDING_POSITION, 0);
    add(HbSetting::SITTING_DURATION, 45);
    add(HbSetting::STANDING_DURATION, 15);
    add(HbSetting::DESK_BASE_HEIGHT, 0);
    add(HbSetting::DISPLAY_UNIT, int(HbSitStandSettingsDisplayUnit::IMPERIAL));
    add(HbSetting::TIMER_MODE, int(HbSitStandSettingsTimerMode::COMPUTERUSE));
    add(HbSetting::REMINDER_LEVEL, int(HbSitStandSettingsReminderLevel::NORMAL));
    add(HbSetting::POSTPONES, 2);
    add(HbSetting::POSTPONE_DURATION, 5);
    add(HbSetting::ALWAYS_IGNORE_DESK_ERROR, false);
    add(HbSetting::USER_WEIGHT, 70);
    add(HbSetting::CONNECTED_DESK, false);
    add(HbSetting::SITTING_POSITION_DISPLAY, false);
    add(HbSetting::STANDING_POSITION_DISPLAY, false);
    add(HbSetting::START_POSITION, int(HbSitStandSettingsStartPosition::LAST));
    add(HbSetting::DISPLAY_DESK_HEIGHT, true);
    add(HbSetting::DESK_AUTO_ADJUST, true); // reads as the integer 1 (MOVE)
    add(HbSetting::HOTKEY_ENABLED, false);
    add(HbSetting::HOTKEY, QStringLiteral("F8"));
    add(HbSetting::SITSTAND_LANGUAGE, 0);
    add(HbSetting::ALLOW_CONNECTED_DESK, true);
    add(HbSetting::SITSTAND_DEFAULT_DIALOG_WARNING, false);
    add(HbSetting::AUTOMATIC_UPDATES_ENABLED, true);
    // A null value, yet still an entry: defaultSetting() returns true for this id and hands out a
    // null variant.
    add(HbSetting::CUSTOM_SITSTAND_HOTKEYS, QVariant());
    return map;
}
} // namespace

const QMap<int, HbSettingDefault> &defaultSettings()
{
    // Initialised on the first call, once even if several threads arrive together. The returned
    // reference stays usable because the map is const and lives in static storage.
    static const QMap<int, HbSettingDefault> defaults = buildDefaults();
    return defaults;
}

// Either pointer may be null when the caller wants only the other part, or just the answer whether
// a default exists; boundedByDefault() passes null for the value.
bool defaultSetting(int id, QVariant *value, HbSettingRecordMetadata *metadata)
{
    const auto &defaults = defaultSettings();
    const auto found = defaults.constFind(id);
    if (found == defaults.constEnd())
        return false;
    if (value)
        *value = found->value;
    // The JSON is parsed again on each call. fromJson() replaces all six fields, so nothing the
    // caller's object held before is left, even when the default metadata is empty.
    if (metadata)
        metadata->fromJson(found->metadata.toUtf8());
    return true;
}

// Uses the built-in limits alone and never looks at stored metadata. For REQUEST_TIMEOUT (1 to
// 60), 0 gives 1 and 500 gives 60.
qint64 boundedByDefault(int id, qint64 value)
{
    HbSettingRecordMetadata metadata;
    // An id without a default has no known limits, so its value comes back unbounded.
    if (!defaultSetting(id, nullptr, &metadata))
        return value;
    // Each bound works on its own here, unlike the range in applySettingRules(): TIPS has only Min
    // 1, so 0 becomes 1 and large values pass. The template argument is spelled out because the
    // int limit and the qint64 value would not deduce to one type.
    if (metadata.hasMin())
        value = qMax<qint64>(value, metadata.min());
    // Applied last, so Max would win over a larger Min, the same outcome as in
    // applySettingRules().
    if (metadata.hasMax())
        value = qMin<qint64>(value, metadata.max());
    return value;
}
