// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleCore.h"
#include "HbHardware/HbGadgetModuleDesk.h"
#include "HbHardware/HbGadgetModuleDfu.h"
#include "HbHardware/HbGadgetModuleRecorder.h"
#include "HbHardware/HbGadgetModuleSensors.h"

#include <QObject>
#include <QSharedPointer>

namespace detail {

class HbHardwareProtocol;

namespace modules {
class HbGadgetModuleCore_;
class HbGadgetModuleDesk_;
class HbGadgetModuleMotion_;
class HbGadgetModuleTemperatureHumidity_;
class HbGadgetModuleLightLevel_;
class HbGadgetModuleNFC_;
class HbGadgetModuleBluetooth_;
class HbGadgetModuleHardwareTest_;
class HbGadgetModuleCompass_;
class HbGadgetModuleAmbientSound_;
class HbGadgetModuleRFID_;
class HbGadgetModuleLED_;
class HbGadgetModuleResourceFile_;
class HbGadgetModuleRecorder_;
class HbGadgetModuleDfu_;
} // namespace modules

// One live connection to one gadget: its transport, the Core initialisation, one module per
// reported module bit, the desk's initialisation waited for last. Only this object holds
// the modules; everything else reaches them through facades.
class HbGadget : public QObject
{
    Q_OBJECT
public:
    explicit HbGadget(HbGadgetInfo info);
    ~HbGadget() override;

    void open();
    HbGadgetInfo info() const { return m_info; }
    bool isInitialised() const { return m_initialised; }
    HbHardwareProtocol *transport() const { return m_transport; }

    // Empty facades for modules the gadget does not have.
    HbGadgetModuleCore getCoreModule() const;
    HbGadgetModuleDesk getDeskModule() const;
    HbGadgetModuleDfu getDfuModule() const;
    HbGadgetModuleLightLevel getLightModule() const;
    HbGadgetModuleRecorder getRecorderModule() const;
    HbGadgetModuleTemperatureHumidity getTemperatureHumidityModule() const;

signals:
    void connected(const HbGadgetInfo &info);
    void disconnected(const HbGadgetInfo &info);

public slots:
    void onProtocolConnected();
    void onProtocolDisconnected();

private:
    void createModules();

    const HbGadgetInfo m_info;
    bool m_initialised = false;
    QSharedPointer<modules::HbGadgetModuleCore_> m_core;
    QSharedPointer<modules::HbGadgetModuleDesk_> m_desk;
    QSharedPointer<modules::HbGadgetModuleMotion_> m_motion;
    QSharedPointer<modules::HbGadgetModuleTemperatureHumidity_> m_temperatureHumidity;
    QSharedPointer<modules::HbGadgetModuleLightLevel_> m_lightLevel;
    QSharedPointer<modules::HbGadgetModuleNFC_> m_nfc;
    QSharedPointer<modules::HbGadgetModuleBluetooth_> m_bluetooth;
    QSharedPointer<modules::HbGadgetModuleHardwareTest_> m_hardwareTest;
    QSharedPointer<modules::HbGadgetModuleCompass_> m_compass;
    QSharedPointer<modules::HbGadgetModuleAmbientSound_> m_ambientSound;
    QSharedPointer<modules::HbGadgetModuleRFID_> m_rfid;
    QSharedPointer<modules::HbGadgetModuleLED_> m_led;
    QSharedPointer<modules::HbGadgetModuleResourceFile_> m_resourceFile;
    QSharedPointer<modules::HbGadgetModuleRecorder_> m_recorder;
    QSharedPointer<modules::HbGadgetModuleDfu_> m_dfu;
    HbHardwareProtocol *m_transport = nullptr;   // a child
};

} // namespace detail
