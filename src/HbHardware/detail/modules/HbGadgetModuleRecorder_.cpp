// SPDX-License-Identifier: MIT
#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"

#include "HbHardware/detail/HbHardwareProtocol.h"
#include "HbHardware/detail/modules/HbModuleJson.h"
#include "core/HbLogger.h"

using namespace detail::modules::json;

namespace {
// Turns two recorder operations into protocol commands on one parameter, RECORDER_RECORD: a get
// that reads a record and a set that acknowledges one by its key. The answer to either is judged
// in a lambda handed to sendCommand, where status 0 leads to the success callback and another
// status goes through decodeError to the failure callback. The key to acknowledge is the one a
// delivered record carried; the module neither remembers nor checks it.
const QString kCategory = QStringLiteral("hardware.GadgetModuleRecorder_");
} // namespace

namespace detail::modules {

HbGadgetModuleRecorder_::HbGadgetModuleRecorder_(HbHardwareProtocol *protocol)
    : m_protocol(protocol)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder_::HbGadgetModuleRecorder_ (HbHardwareProtocol*)"));
    // Lets Qt carry a Record through queued connections and find the type by this name.
    qRegisterMetaType<HbGadgetModuleRecorder::Record>("HbGadgetModuleRecorder::Record");
}

HbGadgetModuleRecorder_::~HbGadgetModuleRecorder_()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder_::~HbGadgetModuleRecorder_ ()"));
}

// Only traces: the constructor has already stored all that the two commands need.
void HbGadgetModuleRecorder_::initialise()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder_::initialise ()"));
}

void HbGadgetModuleRecorder_::getRecord(const HbGadgetModuleRecorder::RecordSuccess &success,
                                        const HbGadgetModuleRecorder::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder_::getRecord ()"));
    // The callbacks are captured by value because the caller's references may be gone when the
    // answer comes. The lambda does not capture this; decodeRecord is static and needs no module.
    m_protocol->sendCommand(HbGadgetCommands::GET_PARAMETER, HbGadgetParameters::RECORDER_RECORD, QJsonValue(),
                            [success, failure](const HbGadgetResponsePacket &packet) {
                                HbGadgetModuleRecorder::Record record;
                                // Only a start value: decodeRecord overwrites it on both paths
                                // that return false.
                                HbGadgetModuleRecorderError::Flag error = HbGadgetModuleRecorderError::COMMAND_ERROR;
                                // An empty callback is skipped rather than called.
                                if (decodeRecord(packet, &record, &error)) {
                                    if (success)
                                        success(record);
                                } else if (failure) {
                                    failure(error);
                                }
                            });
}

void HbGadgetModuleRecorder_::acknowledgeRecord(int key, const HbGadgetModuleRecorder::Success &success,
                                                const HbGadgetModuleRecorder::Failure &failure)
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder_::acknowledgeRecord ()"));
    m_protocol->sendCommand(HbGadgetCommands::SET_PARAMETER, HbGadgetParameters::RECORDER_RECORD, key,
                            [success, failure](const HbGadgetResponsePacket &packet) {
                                // Only the status counts here; a value in the answer is not read.
                                if (packet.status == 0) {
                                    if (success)
                                        success();
                                } else if (failure) {
                                    failure(decodeError(errorOf(packet)));
                                }
                            });
}

// Fills record only when it returns true and error only when it returns false, so the result must
// be checked before either is read.
bool HbGadgetModuleRecorder_::decodeRecord(const HbGadgetResponsePacket &packet, HbGadgetModuleRecorder::Record *record,
                                           HbGadgetModuleRecorderError::Flag *error)
{
    if (packet.status != 0) {
        *error = decodeError(errorOf(packet));
        return false;
    }
    // A value that is no object becomes an empty one, has neither date nor key, and so ends as
    // COMMAND_ERROR below.
    const QJsonObject value = valueOf(packet).toObject();
    const QString date = value.value(QStringLiteral("date")).toString();
    // A record that names no day is still handed over when it can be acknowledged: the gadget
    // hands out its oldest record first, so one left there would hold back all the others.
    const QJsonValue key = value.value(QStringLiteral("key"));
    // The key must come through toInt32 unchanged, as acknowledgeRecord sends back an int: 7
    // passes, while 7.5 and 3000000000 do not fit and are not usable.
    const bool keyUsable = key.isDouble() && double(toInt32(key)) == key.toDouble();
    if (date.isEmpty() && !keyUsable) {
        *error = HbGadgetModuleRecorderError::COMMAND_ERROR;
        return false;
    }
    record->type = toFlag<HbGadgetModuleRecorderType>(value.value(QStringLiteral("type")));
    // Text that is no ISO date gives an invalid QDate, not a failure; dateText keeps what the
    // gadget sent.
    record->date = QDate::fromString(date, Qt::ISODate);
    record->dateText = date;
    record->key = toInt32(key);
    record->record = value.value(QStringLiteral("record")).toObject();
    return true;
}

HbGadgetModuleRecorderError::Flag HbGadgetModuleRecorder_::decodeError(const QString &text)
{
    // Logged before matching, since COMMAND_ERROR alone would no longer show which text came.
    HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("decodeError (%1)").arg(text));
    if (text == QLatin1String("no_records"))
        return HbGadgetModuleRecorderError::NO_RECORDS;
    if (text == QLatin1String("time_not_set"))
        return HbGadgetModuleRecorderError::TIME_NOT_SET;
    if (text == QLatin1String("wrong_key"))
        return HbGadgetModuleRecorderError::WRONG_KEY;
    return HbGadgetModuleRecorderError::COMMAND_ERROR;
}

} // namespace detail::modules
