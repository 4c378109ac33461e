// SPDX-License-Identifier: MIT
#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleChain.h"
#include "HbHardware/detail/modules/HbModuleJson.h"
#include "core/HbLogger.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace detail::modules::json;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleCore_");
} // namespace

namespace detail::modules {

HbGadgetModuleCore_::HbGadgetModuleCore_(HbHardwareProtocol *protocol, HbGadgetInfo::Address expectedAddress)
    : m_protocol(protocol)
    , m_expectedAddress(expectedAddress)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::HbGadgetModuleCore_ (HbGadgt*)"));
}

HbGadgetModuleCore_::~HbGadgetModuleCore_()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::~HbGadgetModuleCore_ ()"));
}

void HbGadgetModuleCore_::initialise(const Callback &success, const Callback &failure)
{
    getInterfaceVersion(success, failure);
}

void HbGadgetModuleCore_::getInterfaceVersion(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::getInterfaceVersion ()"));
    m_protocol->setInterfaceVersion(HbGadgetInterfaceVersion::VERSION_1);
    const QPointer<HbGadgetModuleCore_> self(this);
    m_protocol->sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::CORE_INTERFACE_VERSION, QJsonValue(),
                            [self, success, failure](const HbGadgetResponsePacket &packet) {
                                if (!self)
                                    return;
                                if (packet.status == 0) {
                                    self->m_interfaceVersion = toInt32(valueOf(packet));
                                } else {
                                    self->m_protocol->setInterfaceVersion(HbGadgetInterfaceVersion::VERSION_0);
                                    self->m_interfaceVersion = 0;
                                }
                                self->getGadgetId(success, failure);
                            });
}

void HbGadgetModuleCore_::read(HbGadgetParameters::Flag parameter, const Callback &failure,
                               const std::function<void(const QJsonValue &value)> &next)
{
    readInChain(this, m_protocol, parameter, failure, next);
}

void HbGadgetModuleCore_::getGadgetId(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::getGadgetId ()"));
    read(HbGadgetParameters::CORE_GADGET_ID, failure, [this, success, failure](const QJsonValue &value) {
        const std::optional<HbGadgetInfo::Address> address = HbGadgetInfo::addressFromString(value.toString());
        if (!address) {
            failure();
            return;
        }
        // The key exchange proves nothing about who answers: the gadget must be the one found.
        if (*address != m_expectedAddress) {
            HB_LOG(HbLogLevel::WARNING, kCategory,
                   QStringLiteral("Gadget reports the id %1 but was found as %2; initialisation failed.")
                       .arg(HbGadgetInfo::addressToString(*address), HbGadgetInfo::addressToString(m_expectedAddress)));
            failure();
            return;
        }
        encrypt(success, failure);
    });
}

void HbGadgetModuleCore_::encrypt(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::encrypt ()"));
    const QPointer<HbGadgetModuleCore_> self(this);
    const QString key = QString::fromLatin1(m_protocol->encryption()->publicKey());
    m_protocol->sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_ENCRYPTION_KEY, key,
                            [self, success, failure](const HbGadgetResponsePacket &packet) {
                                if (!self)
                                    return;
                                if (packet.status != 0
                                    || !self->m_protocol->encryption()->keyExchange(
                                        valueOf(packet).toString().toLatin1())) {
                                    failure();
                                    return;
                                }
                                self->getFirmwareVersion(success, failure);
                            });
}

void HbGadgetModuleCore_::getFirmwareVersion(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::getFirmwareVersion ()"));
    read(HbGadgetParameters::CORE_FIRMWARE_VERSION, failure, [this, success, failure](const QJsonValue &value) {
        const QJsonObject version = value.toObject();
        m_firmwareVersion.number = toInt32(version.value(QStringLiteral("number")));
        m_firmwareVersion.branch = version.value(QStringLiteral("branch")).toString();
        m_firmwareVersion.bootloader = toInt32(version.value(QStringLiteral("bootloader")));
        getModules(success, failure);
    });
}

void HbGadgetModuleCore_::getModules(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::getModules ()"));
    read(HbGadgetParameters::CORE_MODULES, failure, [this, success, failure](const QJsonValue &value) {
        m_modules = quint32(HbGadgetModules::fromNames(value.toArray()));
        if (m_interfaceVersion < 1) {
            success();
            return;
        }
        getModelNumber(success, failure);
    });
}

void HbGadgetModuleCore_::getModelNumber(const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::getModelNumber ()"));
    read(HbGadgetParameters::CORE_MANUFACTURE_CERTIFICATE, failure, [this, success](const QJsonValue &value) {
        const qint32 model = toInt32(value.toObject().value(QStringLiteral("model")));
        m_modelNumber = HbGadgetInfo::decodeModelNumber(quint32(model));
        success();
    });
}

void HbGadgetModuleCore_::setTime(const QDateTime &dateTime, const Callback &success, const Callback &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore_::setTime (const QDateTime&)"));
    const QString text = dateTime.toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
    m_protocol->sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::CORE_TIME, text,
                            [success, failure](const HbGadgetResponsePacket &packet) {
                                const Callback &callback = packet.status == 0 ? success : failure;
                                if (callback)
                                    callback();
                            });
}

} // namespace detail::modules
