// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The named endpoints of the legacy protocol, each under the synchronisation address.
class HbSyncApiEndpoint
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        AUTHENTICATION_CHECK = 1,
        AUTHENTICATE_CLIENT = 2,
        HANDSHAKE = 3,
        SEND_DATA = 4,
        REQUEST_SETTINGS_STATUS = 5,
        REQUEST_SETTINGS_CONFIGURATION = 6,
        REQUEST_SETTINGS_MODULE_ATTRIBUTES = 7,
        REQUEST_SETTINGS_BREAKS = 8,
        REQUEST_SETTINGS_SITSTAND = 9,
        REQUEST_SETTINGS_PREFERENCES = 10,
        REQUEST_DATA_CATEGORY_RATINGS = 11,
        VERSION_CHECK = 12,
        SEND_DATA_CALCULATION = 13,
    };
    Q_ENUM(Flag)
};

// Where a legacy run stands.
class HbSyncState
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        IDLE = 0,
        WORKING = 1,
        COMPLETED = 2,
        CANCELLED = 3,
    };
    Q_ENUM(Flag)
};
