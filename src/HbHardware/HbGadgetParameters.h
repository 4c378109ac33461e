// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QJsonArray;

// The gadget's numbered parameters; on the wire each travels by its name for the link's
// interface version (HbGadgetInterface_).
class HbGadgetParameters
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        INVALID = -1,
        CORE_GADGET_ID = 0,
        CORE_FIRMWARE_VERSION = 1,
        CORE_TIME = 2,
        CORE_TIME_ZONE = 3,
        CORE_MODULES = 4,
        CORE_MANUFACTURE_CERTIFICATE = 5,
        CORE_INTERFACE_VERSION = 6,
        CORE_SETTINGS_STATISTICS = 7,
        CORE_SETTINGS_RESET = 8,
        CORE_WATCHDOG_RESET = 9,
        CORE_CRITICAL_ERROR = 10,
        CORE_ERROR = 11,
        CORE_REGISTRATION = 12,
        CORE_ENCRYPTION_KEY = 13,
        AMBIENTSOUND_ENABLED = 14,
        AMBIENTSOUND_AMBIENT_SOUND = 15,
        BATTERY_ENABLED = 16,
        BATTERY_BATTERY = 17,
        BLUETOOTH_DIAGNOSTICS = 18,
        BLUETOOTH_DIAGNOSTICS_EVENT_ENABLED = 19,
        BLUETOOTH_ENABLED = 20,
        BLUETOOTH_CONFIRMED = 21,
        COMPASS_COMPASS = 22,
        COMPASS_CALIBRATION = 23,
        COMPASS_OFFSET = 24,
        DEMO_ENABLED = 25,
        DESK_HEIGHT = 26,
        DESK_POSITION = 27,
        DESK_MOTION = 28,
        DESK_ERRORS = 29,
        DESK_STATUS = 30,
        DESK_STANDING_HEIGHT = 31,
        DESK_SITTING_HEIGHT = 32,
        DESK_STANDING = 33,
        DESK_SITTING = 34,
        DESK_BASE_HEIGHT = 35,
        DESK_SITSTAND_ACTION = 36,
        DESK_COLLISION = 37,
        DESK_SITSTAND_SAVE = 38,
        DESK_SHOW_UPDOWN_CONTROLS = 39,
        DESK_HEIGHTS_SAVABLE = 40,
        DESK_DISPLAY_UNITS = 41,
        LCD_ENABLED = 42,
        LED_ENABLED = 43,
        LED_COLOUR = 44,
        LED_RAINBOW = 45,
        LIGHTLEVEL_ENABLED = 46,
        LIGHTLEVEL_LIGHT_LEVEL = 47,
        LOG_ENTRY = 48,
        LOG_TEMPERATURE_HUMIDITY_ENABLED = 49,
        LOG_TEMPERATURE_DELTA = 50,
        LOG_HUMIDITY_DELTA = 51,
        LOG_LIGHTSENSOR_ENABLED = 52,
        LOG_LIGHTSENSOR_LUX_DELTA = 53,
        LOG_LIGHTSENSOR_CCT_DELTA = 54,
        LOG_LIGHTSENSOR_DUV_DELTA = 55,
        LOG_DESK_ERROR_ENABLED = 56,
        LOG_AUTOMATIC_FLUSHING_ENABLED = 57,
        MOTION_ORIENTATION = 58,
        MOTION_ENABLED = 59,
        MOTION_PRESENCE = 60,
        MOTION_PRESENCE_SETTINGS = 61,
        MOTION_STREAM = 62,
        NFC_ENABLED = 63,
        SITSTAND_CONFIG = 64,
        SITSTAND_DESK_MODEL_INFORMATION = 65,
        SPEAKER_ENABLED = 66,
        SPEAKRE_DEMO = 67,
        TEMPHUMID_ENABLED = 68,
        TEMPHUMID_TEMPERATURE_HUMIDITY = 69,
        USB_ENABLED = 70,
        LEGACY_BATTERY_PERCENTAGE = 71,
        LEGACY_BATTERY_VOLTAGE = 72,
        LEGACY_DESK_ERROR_STRING = 73,
        LEGACY_DESK_ERROR_NUMBER = 74,
        LEGACY_DESK_MODEL = 75,
        LEGACY_FIRMWARE_BUILD = 76,
        LEGACY_FIRMWARE_BRANCH = 77,
        HARDWARE_TEST = 78,
        HARDWARE_TEST_RESULT = 79,
        RFID_ENABLED = 80,
        RFID = 81,
        DFU_CONTROL = 82,
        DFU_DATA = 83,
        RESOURCE_FILE_CONTROL = 84,
        RESOURCE_FILE_DATA = 85,
        RESOURCE_FILE_INFO = 86,
        RECORDER_RECORD = 87,
        RECORDER_LIVE = 88,
    };
    Q_ENUM(Flag)
};

// Which name table a gadget speaks.
class HbGadgetInterfaceVersion
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        VERSION_0 = 0,   // legacy names carrying their storage type
        VERSION_1 = 1,   // message names
    };
    Q_ENUM(Flag)
};

// The modules a gadget reports through CoreModules, one bit each.
class HbGadgetModules
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        AMBIENTSOUND = 1,
        SPEAKER = 2,
        TEMPERATUREHUMIDITY = 4,
        LIGHTLEVEL = 8,
        LCD = 16,
        DESK = 32,
        USB = 64,
        MOTION = 128,
        BLUETOOTH = 256,
        CORE = 512,
        NFC = 1024,
        HARDWARETEST = 2048,
        COMPASS = 4096,
        RFID = 8192,
        LED = 16384,
        DFU = 32768,
        RESOURCEFILE = 65536,
        RECORDER = 131072,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    // The bits of a CoreModules array: names are matched upper-cased against the keys;
    // unknown names and NONE add nothing.
    static Options fromNames(const QJsonArray &names);
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbGadgetModules::Options)
