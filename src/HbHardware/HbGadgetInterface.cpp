// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetInterface.h"

namespace {

// Translates gadget parameter ids to their wire names and back, separately for two interface
// versions. One constant table holds a row per parameter with a name column for each version, and
// the constructor turns each column into a pair of hashes, one for each direction. Lookups choose
// the hash by version first and then by name or id, and report a miss with INVALID or an empty
// string. Both directions come from the same rows, so a new parameter needs only one new row here.
struct Entry
{
    // The key shared by both versions; an id should have one row, since a later row would replace
    // the name stored by an earlier one.
    HbGadgetParameters::Flag id;
    const char *legacyName;    // interface version 0; nullptr: none
    const char *messageName;   // interface version 1; nullptr: none
};

using P = HbGadgetParameters;

// Within one column each name must be unique, because the reverse hash keeps one id per name and a
// later duplicate would win. The same text may stand in both columns, as with "log_entry", since
// each version has its own hash. A nullptr marks a parameter that the version can't name: the
// LEGACY_ rows have no version 1 name, and CORE_FIRMWARE_VERSION has no version 0 name.
const Entry kTable[] = {
    {P::CORE_GADGET_ID, "gadget_id_i_str17", "CoreGadgetID"},
    {P::CORE_FIRMWARE_VERSION, nullptr, "CoreFirmwareVersion"},
    {P::CORE_TIME, "time_str", "CoreTime"},
    {P::CORE_TIME_ZONE, nullptr, "CoreTimeZone"},
    {P::CORE_MODULES, "modules_present_str", "CoreModules"},
    {P::CORE_MANUFACTURE_CERTIFICATE, nullptr, "CoreManufactureCertificate"},
    {P::CORE_INTERFACE_VERSION, nullptr, "CoreInterfaceVersion"},
    {P::CORE_SETTINGS_STATISTICS, nullptr, "CoreSettingsStatistics"},
    {P::CORE_SETTINGS_RESET, nullptr, "CoreSettingsReset"},
    {P::CORE_WATCHDOG_RESET, nullptr, "CoreWatchdogReset"},
    {P::CORE_CRITICAL_ERROR, nullptr, "CoreCriticalError"},
    {P::CORE_ERROR, nullptr, "CoreError"},
    {P::CORE_REGISTRATION, nullptr, "CoreRegistration"},
    {P::CORE_ENCRYPTION_KEY, nullptr, "CoreEncryptionKey"},
    {P::AMBIENTSOUND_ENABLED, nullptr, "AmbientSoundEnabled"},
    {P::AMBIENTSOUND_AMBIENT_SOUND, "sound_pressure_level", "AmbientSound"},
    {P::BATTERY_ENABLED, "battery_enabled_bool", "BatteryEnabled"},
    {P::BATTERY_BATTERY, nullptr, "Battery"},
    {P::BLUETOOTH_DIAGNOSTICS, "bluetooth_diagnostics", "BluetoothDiagnostics"},
    {P::BLUETOOTH_DIAGNOSTICS_EVENT_ENABLED, "bluetooth_diagnostics_event_enabled", "BluetoothDiagnosticsEventEnabled"},
    {P::BLUETOOTH_ENABLED, "bluetooth_enabled_bool", "BluetoothEnabled"},
    {P::BLUETOOTH_CONFIRMED, nullptr, "BluetoothConfirmed"},
    {P::COMPASS_COMPASS, "compass_heading_degrees_int16", "Compass"},
    {P::COMPASS_CALIBRATION, nullptr, "CompassCalibration"},
    {P::COMPASS_OFFSET, "compass_offset_degrees_int16", "CompassOffset"},
    {P::DEMO_ENABLED, "demo_mode_bool", "DemoEnabled"},
    {P::DESK_HEIGHT, "desk_position_mm_uint16", "DeskHeight"},
    {P::DESK_POSITION, nullptr, "DeskPosition"},
    {P::DESK_MOTION, "desk_motion_str", "DeskMotion"},
    {P::DESK_ERRORS, nullptr, "DeskErrors"},
    {P::DESK_STATUS, "desk_connection_status_str_str32", "DeskStatus"},
    {P::DESK_STANDING_HEIGHT, nullptr, "DeskStandingHeight"},
    {P::DESK_SITTING_HEIGHT, nullptr, "DeskSittingHeight"},
    {P::DESK_STANDING, nullptr, "DeskStanding"},
    {P::DESK_SITTING, nullptr, "DeskSitting"},
    {P::DESK_BASE_HEIGHT, nullptr, "DeskBaseHeight"},
    {P::DESK_SITSTAND_ACTION, nullptr, "DeskSitstandAction"},
    {P::DESK_COLLISION, nullptr, "DeskCollision"},
    {P::DESK_SITSTAND_SAVE, nullptr, "DeskSitstandSave"},
    {P::DESK_SHOW_UPDOWN_CONTROLS, nullptr, "DeskShowUpdownControls"},
    {P::DESK_HEIGHTS_SAVABLE, nullptr, "DeskHeightsSavable"},
    {P::DESK_DISPLAY_UNITS, nullptr, "DeskDisplayUnits"},
    {P::LCD_ENABLED, "lcd_enabled_bool", "LCDEnabled"},
    {P::LED_ENABLED, "led_enabled_bool", "LEDEnabled"},
    {P::LED_COLOUR, "led_colour_bool", "LEDColour"},
    {P::LED_RAINBOW, nullptr, "LEDRainbow"},
    {P::LIGHTLEVEL_ENABLED, "lightsensor_enabled_bool", "LightLevelEnabled"},
    {P::LIGHTLEVEL_LIGHT_LEVEL, "lightsensor", "LightLevel"},
    {P::LOG_ENTRY, "log_entry", "log_entry"},
    {P::LOG_TEMPERATURE_HUMIDITY_ENABLED, "temperature_humidity_log_enabled_bool", "temperature_humidity_log_enabled_bool"},
    {P::LOG_TEMPERATURE_DELTA, "temperature_log_delta", "temperature_log_delta"},
    {P::LOG_HUMIDITY_DELTA, "humidity_log_delta", "humidity_log_delta"},
    {P::LOG_LIGHTSENSOR_ENABLED, "lightsensor_log_enabled_bool", "lightsensor_log_enabled_bool"},
    {P::LOG_LIGHTSENSOR_LUX_DELTA, "lightsensor_log_lux_delta", "lightsensor_log_lux_delta"},
    {P::LOG_LIGHTSENSOR_CCT_DELTA, "lightsensor_log_cct_delta", "lightsensor_log_cct_delta"},
    {P::LOG_LIGHTSENSOR_DUV_DELTA, "lightsensor_log_duv_delta", "lightsensor_log_duv_delta"},
    {P::LOG_DESK_ERROR_ENABLED, "desk_error_log_enabled_bool", "desk_error_log_enabled_bool"},
    {P::LOG_AUTOMATIC_FLUSHING_ENABLED, "automatic_log_flushing_enabled", "automatic_log_flushing_enabled"},
    {P::MOTION_ORIENTATION, "orientation_mg_int16", "MotionOrientation"},
    {P::MOTION_ENABLED, "motion_enabled_bool", "MotionEnabled"},
    {P::MOTION_PRESENCE, nullptr, "MotionPresence"},
    {P::MOTION_PRESENCE_SETTINGS, nullptr, "MotionPresenceSettings"},
    {P::MOTION_STREAM, nullptr, "MotionStream"},
    {P::NFC_ENABLED, "nfc_enabled_bool", "NFCEnabled"},
    {P::SITSTAND_CONFIG, "sitstand_config", "SitStandConfig"},
    {P::SITSTAND_DESK_MODEL_INFORMATION, "desk_model_information", "SitStandDeskModelInformation"},
    {P::SPEAKER_ENABLED, "speaker_enabled_bool", "SpeakerEnabled"},
    {P::SPEAKRE_DEMO, nullptr, "SpeakerDemo"},
    {P::TEMPHUMID_ENABLED, "temphumiditysensor_enabled_bool", "TemperatureHumidityEnabled"},
    {P::TEMPHUMID_TEMPERATURE_HUMIDITY, "temperature_humidity", "TemperatureHumidity"},
    {P::USB_ENABLED, "usb_enabled_bool", "USBEnabled"},
    {P::LEGACY_BATTERY_PERCENTAGE, "battery_percentage_uint8", nullptr},
    {P::LEGACY_BATTERY_VOLTAGE, "battery_voltage_uint16", nullptr},
    {P::LEGACY_DESK_ERROR_STRING, "desk_error_str_str32", nullptr},
    {P::LEGACY_DESK_ERROR_NUMBER, "desk_error_i_uint8", nullptr},
    {P::LEGACY_DESK_MODEL, "desk_model_str_str32", nullptr},
    {P::LEGACY_FIRMWARE_BUILD, "firmware_build_i_uint16", nullptr},
    {P::LEGACY_FIRMWARE_BRANCH, "firmware_branch_str", nullptr},
    {P::HARDWARE_TEST, nullptr, "HardwareTest"},
    {P::HARDWARE_TEST_RESULT, nullptr, "HardwareTestResult"},
    {P::RFID_ENABLED, nullptr, "RfidEnabled"},
    {P::RFID, nullptr, "Rfid"},
    {P::DFU_CONTROL, nullptr, "DfuControl"},
    {P::DFU_DATA, nullptr, "DfuData"},
    {P::RESOURCE_FILE_CONTROL, nullptr, "ResourceFileControl"},
    {P::RESOURCE_FILE_DATA, nullptr, "ResourceFileData"},
    {P::RESOURCE_FILE_INFO, nullptr, "ResourceFileInfo"},
    {P::RECORDER_RECORD, nullptr, "RecorderRecord"},
    {P::RECORDER_LIVE, nullptr, "RecorderLive"},
};

// Null until instance() is first called; from then on it holds the one object, which nothing here
// deletes.
HbGadgetInterface_ *g_interface = nullptr;

} // namespace

HbGadgetInterface_ *HbGadgetInterface_::instance()
{
    if (!g_interface)
        g_interface = new HbGadgetInterface_();
    return g_interface;
}

// Does all the filling, so the object is complete as soon as instance() returns it and the const
// lookups only read.
HbGadgetInterface_::HbGadgetInterface_()
{
    // The pointer to member picks the name column, which lets one loop serve both versions.
    const auto fill = [this](int version, const char *Entry::*name) {
        for (const Entry &entry : kTable) {
            // Rows without a name must be skipped: they would all land under the same empty key in
            // the reverse hash, and an empty name would then resolve to the last of them.
            if (!(entry.*name))
                continue;
            const QString text = QString::fromLatin1(entry.*name);
            // Indexing with the version creates its inner hash on first use, so after both passes
            // exactly two versions have a table.
            m_names[version].insert(entry.id, text);
            // The CORE_TIME row, for example, links its id with "time_str" under version 0 and
            // with "CoreTime" under version 1.
            m_ids[version].insert(text, entry.id);
        }
    };
    fill(HbGadgetInterfaceVersion::VERSION_0, &Entry::legacyName);
    fill(HbGadgetInterfaceVersion::VERSION_1, &Entry::messageName);
}

// The version matters as much as the name: "CoreTime" is found under VERSION_1, but under
// VERSION_0 it gives INVALID because that column says "time_str".
HbGadgetParameters::Flag HbGadgetInterface_::parameterFromName(int version, const QString &name) const
{
    // A plain find leaves the outer hash as it is, so asking for an unknown version doesn't add an
    // empty table.
    const auto table = m_ids.constFind(version);
    if (table == m_ids.constEnd())
        return HbGadgetParameters::INVALID;
    // The hash stores ids as int, hence the cast back; the second argument is what an unknown name
    // returns.
    return HbGadgetParameters::Flag(table->value(name, HbGadgetParameters::INVALID));
}

// The reverse of parameterFromName(). LEGACY_BATTERY_PERCENTAGE gives "battery_percentage_uint8"
// under VERSION_0 and an empty string under VERSION_1, so callers must be ready for an id that a
// version can't express.
QString HbGadgetInterface_::parameterName(int version, int parameter) const
{
    // Tested apart from the id, because a missing version has no inner hash to ask.
    const auto table = m_names.constFind(version);
    if (table == m_names.constEnd())
        return QString();
    // An id without a name in this version yields a default-constructed, empty string.
    return table->value(parameter);
}
