// SPDX-License-Identifier: MIT
#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleJson.h"
#include "core/HbLogger.h"

#include <QJsonArray>

using namespace detail::modules::json;

namespace {

// Translates gadget packets into typed values for the sensor and auxiliary modules. Event modules
// connect to the protocol's eventReceived signal in their constructors, and each processEvent
// drops packets with another event or parameter before it emits its own signal. Query modules send
// a blocking GET_PARAMETER and pass the answer to a static decode, which returns either a reading
// marked valid or one with an error. The inert modules at the end only trace. Tracing, number
// triples, type registration and error texts go through the shared helpers at the top.
QString categoryOf(const char *className)
{
    // "HbGadgetModuleMotion_" logs as "hardware.GadgetModuleMotion_".
    return QStringLiteral("hardware.") + QLatin1String(className).mid(2);
}

// The class name fills both places of %1, and the argument is mere text for the log:
// "HbGadgetModuleNFC_" with "HbHardwareProtocol*" gives "HbGadgetModuleNFC_::HbGadgetModuleNFC_
// (HbHardwareProtocol*)".
void traceConstruction(const char *className, const char *argument)
{
    HB_TRACE(categoryOf(className),
             QStringLiteral("%1::%1 (%2)").arg(QLatin1String(className), QLatin1String(argument)));
}

void traceDestruction(const char *className)
{
    HB_TRACE(categoryOf(className), QStringLiteral("%1::~%1 ()").arg(QLatin1String(className)));
}

void traceEvent(const char *className)
{
    HB_TRACE(categoryOf(className), QStringLiteral("%1::processEvent (QJsonDocument)").arg(QLatin1String(className)));
}

// Reads three neighbouring elements from first on. QJsonArray::at returns an undefined value past
// the end, so a short array still yields an orientation, with toInt32 deciding what the absent
// parts become.
HbGadgetModuleMotion::Orientation orientationAt(const QJsonArray &array, int first)
{
    return {toInt32(array.at(first)), toInt32(array.at(first + 1)), toInt32(array.at(first + 2))};
}

// Needed before these structs can pass through queued connections. Several constructors call it,
// which does no harm: registering the same type and name again just returns the known id.
void registerTypes()
{
    qRegisterMetaType<HbGadgetModuleMotion::Orientation>("HbGadgetModuleMotion::Orientation");
    qRegisterMetaType<HbGadgetModuleHardwareTest::Result>("HbGadgetModuleHardwareTest::Result");
    qRegisterMetaType<HbGadgetModuleAmbientSound::AmbientSound>("HbGadgetModuleAmbientSound::AmbientSound");
    qRegisterMetaType<HbGadgetModuleTemperatureHumidity::TemperatureHumidity>(
        "HbGadgetModuleTemperatureHumidity::TemperatureHumidity");
    qRegisterMetaType<HbGadgetModuleLightLevel::LightLevel>("HbGadgetModuleLightLevel::LightLevel");
}

// The two query modules share their reasons; anything else, the empty text included, is a
// plain command error.
template<typename Holder>
typename Holder::Flag sensorError(const QString &text)
{
    // Matched in full and with case, so "Module_Disabled" falls through to COMMAND_ERROR. A Holder
    // must offer Flag and the three enumerators used here, or the template does not compile for
    // it.
    if (text == QLatin1String("module_disabled"))
        return Holder::MODULE_DISABLED;
    if (text == QLatin1String("hardware_failure"))
        return Holder::HARDWARE_FAILURE;
    return Holder::COMMAND_ERROR;
}

} // namespace

namespace detail::modules {

// --- Event modules ----------------------------------------------------------------------

HbGadgetModuleMotion_::HbGadgetModuleMotion_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleMotion_", "HbGadgt*");
    registerTypes();
    // The protocol's signal is not sorted by module, so processEvent has to do the filtering.
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleMotion_::processEvent);
}

// No disconnect is needed: the QObject destructor drops the connection made in the constructor.
HbGadgetModuleMotion_::~HbGadgetModuleMotion_()
{
    traceDestruction("HbGadgetModuleMotion_");
}

void HbGadgetModuleMotion_::processEvent(const HbGadgetEventPacket &packet)
{
    traceEvent("HbGadgetModuleMotion_");
    if (packet.event != HbGadgetEvents::PARAMETER_CHANGED)
        return;
    // A single orientation uses the first three elements and ignores further ones.
    if (packet.parameter == HbGadgetParameters::MOTION_ORIENTATION) {
        emit orientationEvent(orientationAt(packet.value.toArray(), 0));
    } else if (packet.parameter == HbGadgetParameters::MOTION_STREAM) {
        const QJsonArray array = packet.value.toArray();
        // Samples lie flat in the array, three numbers each, and the bound admits only full
        // triples: with 7 elements first takes 0 and 3, and the seventh element is left out.
        for (int first = 0; first + 2 < array.size(); first += 3)
            m_stream.append(orientationAt(array, first));
        // Trimmed once per packet, from the front, where the oldest samples are: 990 kept and 20
        // new make 1010, so the first 10 go and 1000 stay.
        if (m_stream.size() > kStreamLimit)
            m_stream.remove(0, m_stream.size() - kStreamLimit);
        // Emitted after trimming, so a directly connected listener that calls stream() sees the
        // final list. It also comes when the packet held no full triple.
        emit streamEvent();
    }
}

HbGadgetModuleBluetooth_::HbGadgetModuleBluetooth_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleBluetooth_", "HbHardwareProtocol*");
    // No registerTypes before this: the signal carries a bool, which Qt's meta-type system already
    // knows.
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleBluetooth_::processEvent);
}

HbGadgetModuleBluetooth_::~HbGadgetModuleBluetooth_()
{
    traceDestruction("HbGadgetModuleBluetooth_");
}

void HbGadgetModuleBluetooth_::processEvent(const HbGadgetEventPacket &packet)
{
    traceEvent("HbGadgetModuleBluetooth_");
    // A value that is no JSON boolean, the number 1 included, is still reported, as false.
    if (packet.event == HbGadgetEvents::PARAMETER_CHANGED && packet.parameter == HbGadgetParameters::BLUETOOTH_CONFIRMED)
        emit confirmedEvent(packet.value.toBool(false));
}

HbGadgetModuleHardwareTest_::HbGadgetModuleHardwareTest_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleHardwareTest_", "HbGadgt*");
    registerTypes();
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleHardwareTest_::processEvent);
}

HbGadgetModuleHardwareTest_::~HbGadgetModuleHardwareTest_()
{
    traceDestruction("HbGadgetModuleHardwareTest_");
}

void HbGadgetModuleHardwareTest_::processEvent(const HbGadgetEventPacket &packet)
{
    traceEvent("HbGadgetModuleHardwareTest_");
    if (packet.event != HbGadgetEvents::PARAMETER_CHANGED || packet.parameter != HbGadgetParameters::HARDWARE_TEST_RESULT)
        return;
    // A value that is no object still leads to a result, with an empty component and the three
    // flags false.
    const QJsonObject object = packet.value.toObject();
    // The braces fill Result by position, so this order has to follow the order of its fields. A
    // flag counts as true only if the gadget sent a JSON true.
    emit resultEvent({object.value(QStringLiteral("component")).toString(),
                      object.value(QStringLiteral("is_present")).toBool(false),
                      object.value(QStringLiteral("was_run")).toBool(false),
                      object.value(QStringLiteral("passed")).toBool(false)});
}

HbGadgetModuleAmbientSound_::HbGadgetModuleAmbientSound_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleAmbientSound_", "HbGadgt*");
    registerTypes();
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleAmbientSound_::processEvent);
}

HbGadgetModuleAmbientSound_::~HbGadgetModuleAmbientSound_()
{
    traceDestruction("HbGadgetModuleAmbientSound_");
}

void HbGadgetModuleAmbientSound_::processEvent(const HbGadgetEventPacket &packet)
{
    traceEvent("HbGadgetModuleAmbientSound_");
    if (packet.event != HbGadgetEvents::PARAMETER_CHANGED
        || packet.parameter != HbGadgetParameters::AMBIENTSOUND_AMBIENT_SOUND) {
        return;
    }
    const QJsonObject object = packet.value.toObject();
    // Filled by position too: dBA first, then dBC. Swapping them would compile without a word, as
    // both are plain integers.
    emit ambientSoundEvent({toInt32(object.value(QStringLiteral("dBA"))), toInt32(object.value(QStringLiteral("dBC")))});
}

HbGadgetModuleRFID_::HbGadgetModuleRFID_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleRFID_", "HbGadgt*");
    connect(m_protocol, &HbHardwareProtocol::eventReceived, this, &HbGadgetModuleRFID_::processEvent);
}

HbGadgetModuleRFID_::~HbGadgetModuleRFID_()
{
    traceDestruction("HbGadgetModuleRFID_");
}

void HbGadgetModuleRFID_::processEvent(const HbGadgetEventPacket &packet)
{
    traceEvent("HbGadgetModuleRFID_");
    if (packet.event != HbGadgetEvents::PARAMETER_CHANGED || packet.parameter != HbGadgetParameters::RFID)
        return;
    QList<int> uid;
    // Being const, the array is walked with const iterators and does not detach from the packet's
    // shared data.
    const QJsonArray array = packet.value.toArray();
    for (const QJsonValue &element : array)
        uid.append(toInt32(element));
    // The list keeps the packet's order and length; an empty array or a value that is no array
    // gives an empty list, which is emitted as well.
    emit uidEvent(uid);
}

// --- Query modules ----------------------------------------------------------------------

HbGadgetModuleTemperatureHumidity_::HbGadgetModuleTemperatureHumidity_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    // Nothing is connected here: a query module speaks to the protocol only when a reading is
    // asked for.
    traceConstruction("HbGadgetModuleTemperatureHumidity_", "HbHardwareProtocol*");
    registerTypes();
}

HbGadgetModuleTemperatureHumidity_::~HbGadgetModuleTemperatureHumidity_()
{
    traceDestruction("HbGadgetModuleTemperatureHumidity_");
}

HbGadgetModuleTemperatureHumidity::TemperatureHumidity HbGadgetModuleTemperatureHumidity_::getTemperatureHumidity()
{
    HB_TRACE(categoryOf("HbGadgetModuleTemperatureHumidity_"),
             QStringLiteral("HbGadgetModuleTemperatureHumidity_::getTemperatureHumidity ()"));
    // The caller is held here, but the local event loop goes on handling events, so other slots
    // can run before this returns. Callers should not count on their own state being untouched
    // across the call.
    return decode(m_protocol->sendCommandBlocking(HbGadgetCommands::GET_PARAMETER,
                                                  HbGadgetParameters::TEMPHUMID_TEMPERATURE_HUMIDITY, QJsonValue()));
}

// Works on the packet alone. The error is set only for a non-zero status and the measurements only
// for status 0, so look at valid before using either.
HbGadgetModuleTemperatureHumidity::TemperatureHumidity
HbGadgetModuleTemperatureHumidity_::decode(const HbGadgetResponsePacket &packet)
{
    HbGadgetModuleTemperatureHumidity::TemperatureHumidity reading;
    if (packet.status != 0) {
        reading.error = sensorError<HbGadgetModuleTemperatureHumidityError>(errorOf(packet));
        return reading;
    }
    const QJsonObject value = valueOf(packet).toObject();
    // Temperature keeps its fraction, while humidity goes through toInt32. A temperature that is
    // absent or no number becomes 0.
    reading.temperature = value.value(QStringLiteral("temperature")).toDouble(0);
    reading.humidity = toInt32(value.value(QStringLiteral("humidity")));
    // Says that the gadget answered with status 0, not that both fields were in the answer.
    reading.valid = true;
    return reading;
}

HbGadgetModuleLightLevel_::HbGadgetModuleLightLevel_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    traceConstruction("HbGadgetModuleLightLevel_", "HbHardwareProtocol*");
    registerTypes();
}

HbGadgetModuleLightLevel_::~HbGadgetModuleLightLevel_()
{
    traceDestruction("HbGadgetModuleLightLevel_");
}

HbGadgetModuleLightLevel::LightLevel HbGadgetModuleLightLevel_::getLightLevel()
{
    HB_TRACE(categoryOf("HbGadgetModuleLightLevel_"), QStringLiteral("HbGadgetModuleLightLevel_::getLightLevel ()"));
    // Waits like getTemperatureHumidity, with events handled meanwhile.
    return decode(m_protocol->sendCommandBlocking(HbGadgetCommands::GET_PARAMETER,
                                                  HbGadgetParameters::LIGHTLEVEL_LIGHT_LEVEL, QJsonValue()));
}

HbGadgetModuleLightLevel::LightLevel HbGadgetModuleLightLevel_::decode(const HbGadgetResponsePacket &packet)
{
    HbGadgetModuleLightLevel::LightLevel reading;
    if (packet.status != 0) {
        // The same texts as for temperature and humidity, mapped to this module's own error type.
        reading.error = sensorError<HbGadgetModuleLightLevelError>(errorOf(packet));
        return reading;
    }
    const QJsonObject value = valueOf(packet).toObject();
    reading.lux = toInt32(value.value(QStringLiteral("lux")));
    reading.cct = toInt32(value.value(QStringLiteral("cct")));
    // Of the three values only duv keeps a fraction; lux and cct are whole numbers.
    reading.duv = value.value(QStringLiteral("duv")).toDouble(0);
    // Set last and only on this path, so a reading that carries a gadget error leaves valid at its
    // default.
    reading.valid = true;
    return reading;
}

// --- Inert modules ----------------------------------------------------------------------

HbGadgetModuleNFC_::HbGadgetModuleNFC_(HbHardwareProtocol *)
{
    // The parameter is unnamed because the pointer is neither stored nor connected: this module
    // gets no events and sends no commands. The other inert modules are built the same way.
    traceConstruction("HbGadgetModuleNFC_", "HbHardwareProtocol*");
}

HbGadgetModuleNFC_::~HbGadgetModuleNFC_()
{
    traceDestruction("HbGadgetModuleNFC_");
}

HbGadgetModuleCompass_::HbGadgetModuleCompass_(HbHardwareProtocol *)
{
    traceConstruction("HbGadgetModuleCompass_", "HbHardwareProtocol*");
}

HbGadgetModuleCompass_::~HbGadgetModuleCompass_()
{
    traceDestruction("HbGadgetModuleCompass_");
}

HbGadgetModuleLED_::HbGadgetModuleLED_(HbHardwareProtocol *)
{
    traceConstruction("HbGadgetModuleLED_", "HbGadgt*");
}

HbGadgetModuleLED_::~HbGadgetModuleLED_()
{
    traceDestruction("HbGadgetModuleLED_");
}

HbGadgetModuleResourceFile_::HbGadgetModuleResourceFile_(HbHardwareProtocol *)
{
    traceConstruction("HbGadgetModuleResourceFile_", "HbHardwareProtocol*");
}

HbGadgetModuleResourceFile_::~HbGadgetModuleResourceFile_()
{
    traceDestruction("HbGadgetModuleResourceFile_");
}

// Leaves a trace and changes nothing, so the module behaves the same whether or not it is called.
void HbGadgetModuleResourceFile_::initialise()
{
    HB_TRACE(categoryOf("HbGadgetModuleResourceFile_"), QStringLiteral("HbGadgetModuleResourceFile_::initialise ()"));
}

} // namespace detail::modules
