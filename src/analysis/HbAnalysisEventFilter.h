// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Which recorder events a handler takes: bit n-1 stands for HbRecorderEventType::Flag n.
class HbAnalysisEventFilter
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        MOUSE = 1,
        KEYBOARD = 2,
        HID = 4,
        TOUCH = 8,
        DESK = 16,
        BREAK = 32,
        SETTING_CHANGE = 64,
        DIAGNOSTICS = 128,
        GADGET_DIAGNOSTICS_DAILY = 256,
        DEVICE = MOUSE | KEYBOARD | HID | TOUCH, // 15
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbAnalysisEventFilter::Options)
