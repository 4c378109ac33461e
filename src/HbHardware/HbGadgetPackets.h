// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetMessages.h"
#include "HbHardware/HbGadgetParameters.h"

#include <QJsonValue>
#include <QMetaType>

#include <functional>

struct HbGadgetResponsePacket;
using HbGadgetResponseCallback = std::function<void(const HbGadgetResponsePacket &)>;

// One gadget answer, matched to the command it answers.
struct HbGadgetResponsePacket
{
    HbGadgetCommands::Flag command = HbGadgetCommands::INVALID;
    HbGadgetParameters::Flag parameter = HbGadgetParameters::INVALID;
    QJsonValue value = QJsonValue(QJsonValue::Undefined);   // the answer's "result" as it came
    int status = 1;                                          // 0 for success
    HbGadgetResponseCallback callback;
};

// One entry of the command queue.
struct HbGadgetCommandPacket
{
    HbGadgetCommands::Flag command = HbGadgetCommands::INVALID;
    HbGadgetParameters::Flag parameter = HbGadgetParameters::INVALID;
    QJsonValue value;
    HbGadgetResponseCallback callback;
};

// A parameter change the gadget reported unasked.
struct HbGadgetEventPacket
{
    HbGadgetEvents::Flag event = HbGadgetEvents::INVALID;
    HbGadgetParameters::Flag parameter = HbGadgetParameters::INVALID;
    QJsonValue value;
};

Q_DECLARE_METATYPE(HbGadgetResponsePacket)
Q_DECLARE_METATYPE(HbGadgetEventPacket)
