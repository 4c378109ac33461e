// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The machine ids: each machine's Id, and the break kind of its break events.
class HbStateMachineType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        SYNCHRONIZE_STATUS = 1,
        SITSTAND = 2,
        MICROPAUSE = 3,
        RESTBREAK = 4,
        DAILYLIMIT = 5,
        WEEKLYLIMIT = 6,
        DO_NO_DISTURB = 7,
    };
    Q_ENUM(Flag)

    // The key of an id ("MICROPAUSE"), or the number for an id without key.
    static QString name(int id);
};
