// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleRecorder.h"
#include "HbHardware/HbGadgetPackets.h"

#include <QObject>

namespace detail {
class HbHardwareProtocol;
}

namespace detail::modules {

// Reads the gadget's current record and acknowledges records by key. Keeps no state:
// matching a key to its record is the gadget's business.
class HbGadgetModuleRecorder_ : public QObject
{
    Q_OBJECT
public:
    explicit HbGadgetModuleRecorder_(HbHardwareProtocol *protocol);
    ~HbGadgetModuleRecorder_() override;

    void initialise();
    // An empty callback is skipped.
    void getRecord(const HbGadgetModuleRecorder::RecordSuccess &success, const HbGadgetModuleRecorder::Failure &failure);
    void acknowledgeRecord(int key, const HbGadgetModuleRecorder::Success &success,
                           const HbGadgetModuleRecorder::Failure &failure);

    // The answer to getRecord: a record, or the reason it is none.
    static bool decodeRecord(const HbGadgetResponsePacket &packet, HbGadgetModuleRecorder::Record *record,
                             HbGadgetModuleRecorderError::Flag *error);
    // Case-sensitive and in full: any text but the three known ones is COMMAND_ERROR.
    static HbGadgetModuleRecorderError::Flag decodeError(const QString &text);

private:
    HbHardwareProtocol *const m_protocol;   // not owned
};

} // namespace detail::modules
