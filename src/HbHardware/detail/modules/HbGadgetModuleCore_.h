// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetInfo.h"
#include "HbHardware/HbGadgetModuleCore.h"
#include "HbHardware/HbGadgetParameters.h"

#include <QObject>

#include <functional>

class QDateTime;
class QJsonValue;

namespace detail {
class HbHardwareProtocol;
}

namespace detail::modules {

// Every connection's first module: it initialises the link (interface version, gadget id,
// key exchange, firmware version, module list, model number) and sets the gadget's clock.
class HbGadgetModuleCore_ : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // expectedAddress: the address discovery reported; a gadget naming another one is refused.
    HbGadgetModuleCore_(HbHardwareProtocol *protocol, HbGadgetInfo::Address expectedAddress);
    ~HbGadgetModuleCore_() override;

    // Exactly one of the callbacks is called when the chain ends, unless the link closes first.
    void initialise(const Callback &success, const Callback &failure);
    // Writes the gadget clock as given ("yyyy-MM-ddThh:mm:ssZ"); either callback may be empty.
    void setTime(const QDateTime &dateTime, const Callback &success, const Callback &failure);

    HbGadgetModuleCore::FirmwareVersion firmwareVersion() const { return m_firmwareVersion; }
    HbGadgetModelNumber modelNumber() const { return m_modelNumber; }
    quint32 modules() const { return m_modules; }
    qint32 interfaceVersion() const { return m_interfaceVersion; }

private:
    void getInterfaceVersion(const Callback &success, const Callback &failure);
    void getGadgetId(const Callback &success, const Callback &failure);
    void encrypt(const Callback &success, const Callback &failure);
    void getFirmwareVersion(const Callback &success, const Callback &failure);
    void getModules(const Callback &success, const Callback &failure);
    void getModelNumber(const Callback &success, const Callback &failure);
    // Reads one parameter: a failed answer calls failure, a good one next with its datum;
    // nothing is called once the module is gone.
    void read(HbGadgetParameters::Flag parameter, const Callback &failure,
              const std::function<void(const QJsonValue &value)> &next);

    HbHardwareProtocol *const m_protocol;   // not owned
    const HbGadgetInfo::Address m_expectedAddress;
    qint32 m_interfaceVersion = 0;
    HbGadgetModuleCore::FirmwareVersion m_firmwareVersion;
    HbGadgetModelNumber m_modelNumber;
    quint32 m_modules = 0;   // HbGadgetModules::Option bits
};

} // namespace detail::modules
