// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The steps of a legacy synchronisation run.
class HbSyncModule
{
    Q_GADGET
public:
    // Each single step is one bit, so steps combine with OR. GET_SETTINGS is 2+4+8+16+32 = 62,
    // POST_DATA is 128+256 = 384, and ALL adds VERSION_CHECK and GET_DATA_CATEGORY_RATINGS:
    // 62+384+1+64 = 511.
    enum Option {
        NONE = 0,
        VERSION_CHECK = 1,
        GET_SETTINGS_CONFIGURATION = 2,
        GET_SETTINGS_MODULE_ATTRIBUTES = 4,
        GET_SETTINGS_BREAKS = 8,
        GET_SETTINGS_SITSTAND = 16,
        GET_SETTINGS_PREFERENCES = 32,
        GET_DATA_CATEGORY_RATINGS = 64,
        POST_DATA_DOVETREL = 128,
        POST_DATA_SITSTAND = 256,
        GET_SETTINGS = 62,
        POST_DATA = 384,
        ALL = 511,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(HbSyncModule::Options)
