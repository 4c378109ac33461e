// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Extras requested with a notice, as bits: the toast window and the notification dialog
// each add their own controls for them.
class HbNotificationCustom
{
    Q_GADGET
public:
    enum Option {
        NONE = 0,
        AUTO_TIMEOUT = 1,            // the notice closes by itself
        CLOSE_BUTTON = 2,
        OK_BUTTON = 4,
        VIEW_ACCOUNT_BUTTON = 8,
        SYNC_BUTTON = 16,
        VIEW_DASHBOARD_BUTTON = 32,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbNotificationCustom::Options)
