// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleSensors.h"
#include "HbHardware/HbGadgetPackets.h"

#include <QObject>

namespace detail {
// Gives the gadget's sensor and auxiliary functions one QObject each, around a protocol object
// passed in at construction. Pushed values enter through a private processEvent slot and leave as
// a signal, so a listener must be connected before the packet comes; only the motion stream is
// also kept for later reading. Asked-for values are fetched at the call, and a static decode makes
// the reading from the answer. The modules share no state with one another beyond that protocol.
class HbHardwareProtocol;
}

// The gadget's sensor and auxiliary modules: event modules turn parameter changes into
// signals, query modules ask and wait, inert modules only exist for the connection.
namespace detail::modules {

// Passes single orientations on without keeping them, but gathers streamed samples in m_stream.
class HbGadgetModuleMotion_ : public QObject
{
    Q_OBJECT
public:
    // Streamed samples kept: the newest ones, so a long connection does not grow without end.
    static constexpr int kStreamLimit = 1000;

    explicit HbGadgetModuleMotion_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleMotion_() override;

    // Returns a copy, so packets that come later do not change what the caller holds. Reading does
    // not empty the list: two calls with no packet between them give the same samples.
    QList<HbGadgetModuleMotion::Orientation> stream() const { return m_stream; }

signals:
    void orientationEvent(const HbGadgetModuleMotion::Orientation &orientation);
    // Carries no samples; a listener fetches them with stream() and gets older ones along with the
    // new.
    void streamEvent();

private slots:
    void processEvent(const HbGadgetEventPacket &packet);

private:
    HbHardwareProtocol *const m_protocol;   // not owned
    // Oldest sample first, and no more than kStreamLimit of them once a packet has been handled.
    QList<HbGadgetModuleMotion::Orientation> m_stream;
};

// Keeps no confirmation state: a listener connected after the packet does not learn of it.
class HbGadgetModuleBluetooth_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleBluetooth_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleBluetooth_() override;

signals:
    void confirmedEvent(bool confirmed);

private slots:
    void processEvent(const HbGadgetEventPacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

// Reports one component per packet and does not gather the results into a whole run.
class HbGadgetModuleHardwareTest_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleHardwareTest_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleHardwareTest_() override;

signals:
    void resultEvent(const HbGadgetModuleHardwareTest::Result &result);

private slots:
    void processEvent(const HbGadgetEventPacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

class HbGadgetModuleAmbientSound_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleAmbientSound_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleAmbientSound_() override;

signals:
    void ambientSoundEvent(const HbGadgetModuleAmbientSound::AmbientSound &measurement);

private slots:
    void processEvent(const HbGadgetEventPacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

class HbGadgetModuleRFID_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleRFID_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleRFID_() override;

signals:
    // May carry an empty list, so check the size before using an element.
    void uidEvent(const QList<int> &uid);

private slots:
    void processEvent(const HbGadgetEventPacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

// Stores no reading, so each call asks the gadget anew.
class HbGadgetModuleTemperatureHumidity_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleTemperatureHumidity_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleTemperatureHumidity_() override;

    // Waits in a local event loop for the answer or the command time-out.
    HbGadgetModuleTemperatureHumidity::TemperatureHumidity getTemperatureHumidity();
    // Public and static, so a packet can be decoded without a module or a connection.
    static HbGadgetModuleTemperatureHumidity::TemperatureHumidity decode(const HbGadgetResponsePacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

class HbGadgetModuleLightLevel_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleLightLevel_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleLightLevel_() override;

    // Waits in a local event loop for the answer or the command time-out.
    HbGadgetModuleLightLevel::LightLevel getLightLevel();
    // Needs no instance either; valid tells a reading from an error.
    static HbGadgetModuleLightLevel::LightLevel decode(const HbGadgetResponsePacket &packet);

private:
    HbHardwareProtocol *const m_protocol;
};

// Takes the protocol like its siblings but has no member to hold it.
class HbGadgetModuleNFC_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleNFC_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleNFC_() override;
};

class HbGadgetModuleCompass_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleCompass_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleCompass_() override;
};

class HbGadgetModuleLED_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleLED_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleLED_() override;
};

class HbGadgetModuleResourceFile_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleResourceFile_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleResourceFile_() override;

    // Only traces; there is nothing to set up.
    void initialise();
};

} // namespace detail::modules
