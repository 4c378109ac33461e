// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The cloud API's request features; log lines print the keys.
class HbSaasApiFeatureId
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        AUTHENTICATION = 1,
        GET_SYNC_URL = 3,
        GET_SETTINGS_HASHES = 10,
        GET_SETTINGS_CONFIGURATION = 11,
        GET_SETTINGS_PREFERENCES = 12,
        GET_SETTINGS_BREAKS = 13,
        GET_SETTINGS_SITSTAND = 14,
        GET_SETTINGS_MODULES = 15,
        GET_SETTINGS_DIAGNOSTICS = 16,   // no feature: never queued
        GET_CATEGORY_RATINGS = 20,
        POST_DATA_BREAKS = 30,
        POST_DATA_SITSTAND = 31,
        GET_VERSION_CLIENT = 40,
        GET_VERSION_GADGET = 41,
        GADGET_LINK = 50,
        GADGET_STATUS = 51,
        POST_GADGET_DIAGNOSTICS_DAILY = 52,
    };
    Q_ENUM(Flag)
};

// A gadget's link status at the cloud service; 100 and 200 are the client's own.
class HbSaasApiGadgetStatusCode
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NOT_EXIST = 0,
        LINKED = 1,
        UNLINKED = 2,
        UNLINKED_NOT_AUTHORIZED = 3,
        LINKED_NOT_AUTHORIZED = 4,
        UNKNOWN = 100,          // the first status request failed
        LINKING_ERROR = 200,    // polling ended without confirmation
    };
    Q_ENUM(Flag)
};
