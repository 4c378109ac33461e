// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbGadget.h"

#include "HbHardware/detail/bluetooth/HbBluetoothProtocol.h"
#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"
#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"
#include "HbHardware/detail/modules/HbGadgetModuleDfu_.h"
#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"
#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"
#include "HbHardware/detail/serial/HbSerialProtocol.h"
#include "HbHardware/detail/tcp/HbTcpProtocol.h"
#include "core/HbLogger.h"

namespace {
const QString kCategory = QStringLiteral("hardware.Gadget");
} // namespace

namespace detail {

using namespace modules;

HbGadget::HbGadget(HbGadgetInfo info)
    : m_info(std::move(info))
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::HbGadget (HbGadgetInfo)"));
    hbRegisterGadgetInfoTypes();
    switch (m_info.connectionType()) {
    case HbGadgetInfoConnectionType::BLUETOOTH:
        m_transport = new bluetooth::HbBluetoothProtocol(m_info.bluetoothDeviceInfo(), this);
        break;
    case HbGadgetInfoConnectionType::SERIAL:
        m_transport = new serial::HbSerialProtocol(m_info.serialPort(), this);
        break;
    default:
        m_transport = new tcp::HbTcpProtocol(m_info.tcpSocket(), this);
        break;
    }
    connect(m_transport, &HbHardwareProtocol::disconnected, this, &HbGadget::onProtocolDisconnected, Qt::DirectConnection);
    connect(m_transport, &HbHardwareProtocol::connected, this, &HbGadget::onProtocolConnected, Qt::DirectConnection);
}

HbGadget::~HbGadget()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::~HbGadget ()"));
    m_core.reset();
    m_desk.reset();
    m_motion.reset();
    m_temperatureHumidity.reset();
    m_lightLevel.reset();
    m_nfc.reset();
    m_dfu.reset();
    if (m_transport)
        m_transport->close();
}

void HbGadget::open()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::open ()"));
    m_transport->open();
}

void HbGadget::onProtocolConnected()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::onProtocolConnected ()"));
    m_core = QSharedPointer<HbGadgetModuleCore_>::create(m_transport, m_info.address());
    m_core->initialise([this] { createModules(); }, [this] { emit disconnected(m_info); });
}

void HbGadget::createModules()
{
    const quint32 set = m_core->modules();
    const auto has = [set](HbGadgetModules::Option bit) { return (set & quint32(bit)) != 0; };
    if (has(HbGadgetModules::MOTION))
        m_motion = QSharedPointer<HbGadgetModuleMotion_>::create(m_transport);
    if (has(HbGadgetModules::TEMPERATUREHUMIDITY))
        m_temperatureHumidity = QSharedPointer<HbGadgetModuleTemperatureHumidity_>::create(m_transport);
    if (has(HbGadgetModules::LIGHTLEVEL))
        m_lightLevel = QSharedPointer<HbGadgetModuleLightLevel_>::create(m_transport);
    if (has(HbGadgetModules::NFC))
        m_nfc = QSharedPointer<HbGadgetModuleNFC_>::create(m_transport);
    if (has(HbGadgetModules::BLUETOOTH))
        m_bluetooth = QSharedPointer<HbGadgetModuleBluetooth_>::create(m_transport);
    if (has(HbGadgetModules::HARDWARETEST))
        m_hardwareTest = QSharedPointer<HbGadgetModuleHardwareTest_>::create(m_transport);
    if (has(HbGadgetModules::AMBIENTSOUND))
        m_ambientSound = QSharedPointer<HbGadgetModuleAmbientSound_>::create(m_transport);
    if (has(HbGadgetModules::COMPASS))
        m_compass = QSharedPointer<HbGadgetModuleCompass_>::create(m_transport);
    if (has(HbGadgetModules::RFID))
        m_rfid = QSharedPointer<HbGadgetModuleRFID_>::create(m_transport);
    if (has(HbGadgetModules::LED))
        m_led = QSharedPointer<HbGadgetModuleLED_>::create(m_transport);
    if (has(HbGadgetModules::DFU)) {
        m_dfu = QSharedPointer<HbGadgetModuleDfu_>::create(m_transport, m_info);
        m_dfu->initialise();
    }
    if (has(HbGadgetModules::RESOURCEFILE)) {
        m_resourceFile = QSharedPointer<HbGadgetModuleResourceFile_>::create(m_transport);
        m_resourceFile->initialise();
    }
    if (has(HbGadgetModules::RECORDER)) {
        m_recorder = QSharedPointer<HbGadgetModuleRecorder_>::create(m_transport);
        m_recorder->initialise();
    }
    if (!has(HbGadgetModules::DESK)) {
        m_initialised = true;
        emit connected(m_info);
        return;
    }
    m_desk = QSharedPointer<HbGadgetModuleDesk_>::create(m_transport);
    m_desk->initialise(
        [this] {
            m_initialised = true;
            emit connected(m_info);
        },
        [this] { emit disconnected(m_info); });
}

void HbGadget::onProtocolDisconnected()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::onProtocolDisconnected ()"));
    emit disconnected(m_info);
}

HbGadgetModuleCore HbGadget::getCoreModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getCoreModule ()"));
    return HbGadgetModuleCore(m_core.toWeakRef());
}

HbGadgetModuleDesk HbGadget::getDeskModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getDeskModule ()"));
    return HbGadgetModuleDesk(m_desk.toWeakRef());
}

HbGadgetModuleDfu HbGadget::getDfuModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getDfuModule ()"));
    return HbGadgetModuleDfu(m_dfu.toWeakRef());
}

HbGadgetModuleLightLevel HbGadget::getLightModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getLightModule ()"));
    return HbGadgetModuleLightLevel(m_lightLevel.toWeakRef());
}

HbGadgetModuleRecorder HbGadget::getRecorderModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getRecorderModule ()"));
    return HbGadgetModuleRecorder(m_recorder.toWeakRef());
}

HbGadgetModuleTemperatureHumidity HbGadget::getTemperatureHumidityModule() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadget::getTemperatureHumidityModule ()"));
    return HbGadgetModuleTemperatureHumidity(m_temperatureHumidity.toWeakRef());
}

} // namespace detail
