// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachineManager.h"
#include "HbState/HbStateMachine.h"

#include "core/HbLogger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kCategory = QStringLiteral("state.MachineManager");
}

HbStateMachineManager_ *HbStateMachineManager_::instance()
{
    static HbStateMachineManager_ *manager = new HbStateMachineManager_;
    return manager;
}

void HbStateMachineManager_::registerMachine(HbStateMachine *machine)
{
    if (!machine)
        return;
    machine->initialize();
    machine->renewPulseOrder();
    m_machines.insert(machine->id(), machine);
}

QByteArray HbStateMachineManager_::serialize() const
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachineManager_::serialize ()"));
    QJsonArray array;
    for (const QPointer<HbStateMachine> &machine : m_machines) {
        if (machine)
            array.append(QJsonDocument::fromJson(machine->serialize()).object());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

void HbStateMachineManager_::deserialize(const QByteArray &data)
{
    HB_TRACE(kCategory, QStringLiteral("HbStateMachineManager_::deserialize ()"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (!document.isArray()) {
        // Nothing stored yet is the normal first start; anything else is damage.
        if (!data.trimmed().isEmpty()) {
            HB_LOG(HbLogLevel::WARNING, kCategory,
                   QStringLiteral("Stored state machines are damaged => ignored (%1)")
                       .arg(error.error == QJsonParseError::NoError ? QStringLiteral("not an array")
                                                                    : error.errorString()));
        }
        return;
    }
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const int id = object.value(QStringLiteral("Id")).toInt(0);
        if (HbStateMachine *machine = m_machines.value(id))
            machine->deserialize(QJsonDocument(object).toJson(QJsonDocument::Indented));
    }
}
