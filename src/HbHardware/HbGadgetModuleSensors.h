// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QWeakPointer>

namespace detail::modules {
class HbGadgetModuleTemperatureHumidity_;
class HbGadgetModuleLightLevel_;
}

// Error flags of the sensor and auxiliary modules. DISCONNECTED only ever comes from a
// facade whose module is gone; most of these modules report no errors at all.
class HbGadgetModuleTemperatureHumidityError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, MODULE_DISABLED = 2, HARDWARE_FAILURE = 3 };
    Q_ENUM(Flag)
};

class HbGadgetModuleLightLevelError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, MODULE_DISABLED = 2, HARDWARE_FAILURE = 3 };
    Q_ENUM(Flag)
};

class HbGadgetModuleMotionError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, MODULE_DISABLED = 2, HARDWARE_FAILURE = 3 };
    Q_ENUM(Flag)
};

class HbGadgetModuleBluetoothError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, DIAGNOSTICS_UNAVAILABLE = 2, REFUSED = 3 };
    Q_ENUM(Flag)
};

class HbGadgetModuleHardwareTestError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, BUSY = 2 };
    Q_ENUM(Flag)
};

class HbGadgetModuleAmbientSoundError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, MODULE_DISABLED = 2, BUSY = 3 };
    Q_ENUM(Flag)
};

class HbGadgetModuleRFIDError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, MODULE_DISABLED = 2, HARDWARE_FAILURE = 3, NO_CARD = 4 };
    Q_ENUM(Flag)
};

class HbGadgetModuleNFCError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, REFUSED = 2 };
    Q_ENUM(Flag)
};

class HbGadgetModuleCompassError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1, HARDWARE_FAILURE = 2 };
    Q_ENUM(Flag)
};

class HbGadgetModuleLEDError
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, DISCONNECTED = 0, COMMAND_ERROR = 1 };
    Q_ENUM(Flag)
};

// Records of the event modules, passed on in the order the gadget sends them.
class HbGadgetModuleMotion
{
public:
    struct Orientation
    {
        qint32 first = 0;
        qint32 second = 0;
        qint32 third = 0;
    };
};

class HbGadgetModuleHardwareTest
{
public:
    struct Result
    {
        QString component;
        bool present = false;
        bool run = false;
        bool passed = false;
    };
};

class HbGadgetModuleAmbientSound
{
public:
    struct AmbientSound
    {
        qint32 dBA = 0;
        qint32 dBC = 0;
    };
};

// The temperature-humidity sensor of a connected gadget; a gone module reads as
// valid false with DISCONNECTED.
class HbGadgetModuleTemperatureHumidity
{
public:
    struct TemperatureHumidity
    {
        double temperature = 0;
        qint32 humidity = 0;
        bool valid = false;
        HbGadgetModuleTemperatureHumidityError::Flag error = HbGadgetModuleTemperatureHumidityError::INVALID_VALUE;
    };

    HbGadgetModuleTemperatureHumidity();
    explicit HbGadgetModuleTemperatureHumidity(QWeakPointer<detail::modules::HbGadgetModuleTemperatureHumidity_> module);

    bool isValid() const;
    // Asks the gadget and waits for its answer.
    TemperatureHumidity getTemperatureHumidity() const;

private:
    QWeakPointer<detail::modules::HbGadgetModuleTemperatureHumidity_> m_module;
};

class HbGadgetModuleLightLevel
{
public:
    struct LightLevel
    {
        qint32 lux = 0;
        qint32 cct = 0;
        double duv = 0;
        bool valid = false;
        HbGadgetModuleLightLevelError::Flag error = HbGadgetModuleLightLevelError::INVALID_VALUE;
    };

    HbGadgetModuleLightLevel();
    explicit HbGadgetModuleLightLevel(QWeakPointer<detail::modules::HbGadgetModuleLightLevel_> module);

    bool isValid() const;
    // Asks the gadget and waits for its answer.
    LightLevel getLightLevel() const;

private:
    QWeakPointer<detail::modules::HbGadgetModuleLightLevel_> m_module;
};

Q_DECLARE_METATYPE(HbGadgetModuleMotion::Orientation)
Q_DECLARE_METATYPE(HbGadgetModuleHardwareTest::Result)
Q_DECLARE_METATYPE(HbGadgetModuleAmbientSound::AmbientSound)
Q_DECLARE_METATYPE(HbGadgetModuleTemperatureHumidity::TemperatureHumidity)
Q_DECLARE_METATYPE(HbGadgetModuleLightLevel::LightLevel)
