// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// Member names of the gadget's JSON messages: the keys, lower-cased.
class HbGadgetMessages
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        INVALID = -1,
        ARGUMENT = 0,
        COMMAND = 1,
        EVENT = 2,
        ERROR = 3,
        PARAMETERS = 4,
        RESPONSE = 5,
        RESULT = 6,
        STATUS = 7,
        VALUE = 8,
    };
    Q_ENUM(Flag)

    static QString name(Flag flag);
};

// Commands to a gadget; the wire name is the key, lower-cased.
class HbGadgetCommands
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        INVALID = -1,
        AUTHENTICATE = 0,
        GET_PARAMETER = 1,
        SET_PARAMETER = 2,
    };
    Q_ENUM(Flag)

    static QString name(Flag flag);
    // Matched without regard to case; -1 for any other text.
    static Flag fromName(const QString &name);
};

// Events a gadget sends unasked.
class HbGadgetEvents
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        INVALID = -1,
        PARAMETER_CHANGED = 0,
    };
    Q_ENUM(Flag)

    static Flag fromName(const QString &name);
};
