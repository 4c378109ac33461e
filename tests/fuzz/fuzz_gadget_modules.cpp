// SPDX-License-Identifier: MIT
// The desk, recorder and sensor modules' decoding of a gadget's answers and events, and the
// desk's heights as the sit-stand desk classes them. The first byte picks the parameter; the
// rest is the JSON datum (a document, or else text).
#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"
#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"
#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"
#include "core/HbLogger.h"
#include "rvt/desk/HeightClass.h"

#include "common/TemporaryProfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>
#include <memory>

namespace {

// A link that sends nothing: the modules only need somewhere to hang their events.
class SilentLink : public detail::HbHardwareProtocol
{
public:
    void open() override {}
    void close() override {}
    void send(const QByteArray &) override {}
};

test::TemporaryProfile *g_profile = nullptr;
QCoreApplication *g_app = nullptr;

QJsonValue datumOf(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QString::fromUtf8(bytes);
    if (document.isArray())
        return document.array().size() == 1 ? document.array().at(0) : QJsonValue(document.array());
    return document.object();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_profile = new test::TemporaryProfile;
    std::atexit([] { delete g_profile; });
    g_app = new QCoreApplication(*argc, *argv);
    HbLogger_::instance()->setLevel(HbLogLevel::FATAL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto parameter = HbGadgetParameters::Flag(data[0] % 89);
    const QJsonValue datum = datumOf(QByteArray(reinterpret_cast<const char *>(data) + 1, int(size - 1)));

    // As an event to every module that takes events.
    SilentLink link;
    detail::modules::HbGadgetModuleDesk_ desk(&link);
    detail::modules::HbGadgetModuleMotion_ motion(&link);
    detail::modules::HbGadgetModuleHardwareTest_ hardwareTest(&link);
    detail::modules::HbGadgetModuleAmbientSound_ sound(&link);
    detail::modules::HbGadgetModuleRFID_ rfid(&link);
    detail::modules::HbGadgetModuleBluetooth_ bluetooth(&link);
    emit link.eventReceived(HbGadgetEventPacket {HbGadgetEvents::PARAMETER_CHANGED, parameter, datum});
    // The heights as the sit-stand desk classes them: its arithmetic must hold for any report.
    desk::classifyHeight(desk.height(), desk.sittingHeight(), desk.standingHeight());

    // As the result of an answer, good and refused.
    for (const int status : {0, 1}) {
        HbGadgetResponsePacket packet;
        packet.parameter = parameter;
        packet.status = status;
        packet.value = QJsonObject {{QStringLiteral("value"), datum}, {QStringLiteral("error"), datum}};
        HbGadgetModuleRecorder::Record record;
        HbGadgetModuleRecorderError::Flag error = HbGadgetModuleRecorderError::INVALID_VALUE;
        // A record that is delivered keeps its date as the gadget gave it.
        if (detail::modules::HbGadgetModuleRecorder_::decodeRecord(packet, &record, &error)
            && record.dateText != datum.toObject().value(QStringLiteral("date")).toString()) {
            std::abort();
        }
        detail::modules::HbGadgetModuleDesk_::decodeError(packet);
        detail::modules::HbGadgetModuleTemperatureHumidity_::decode(packet);
        detail::modules::HbGadgetModuleLightLevel_::decode(packet);
    }
    detail::modules::HbGadgetModuleDesk_::decodeStatus(datum);
    detail::modules::HbGadgetModuleDesk_::decodeHeightsSavable(datum);
    detail::modules::HbGadgetModuleDesk_::decodeDeskErrors(datum);
    return 0;
}
