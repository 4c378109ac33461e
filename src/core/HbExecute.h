// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The programs executeApplication knows; only the client itself is ever started.
class HbApplicationExecutable
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        QUILLMAREN_CLIENT = 1,
        DOVETREL = 2,
        SITSTAND = 3,
    };
    Q_ENUM(Flag)
};

// Commands for a new client process, each putting at most one switch on its command line.
class HbApplicationCommand
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        ENABLE = 1,
        SHOW_DASHBOARD = 2,
        SHOW_EXERCISES = 3,
        SHOW_BREAKS = 4,
        SYNCHRONISE = 5,
        UPDATE = 6,
        BREAKS_DISABLE = 7,
        BREAKS_ENABLE = 8,
        CLEAR_ERRORLOG = 9,
        CLEAR_SYNCLOG = 10,
        CLEAR_ADVANCEDLOG = 11,
        QUIT = 12,
    };
    Q_ENUM(Flag)

    // The command's switch, or an empty text when it has none.
    static QString switchText(int command);
};

// Starts a new process of the client (the running binary) detached, with exactly one
// argument: the command's switch, empty when it has none. Returns whether the process
// started; a failure is logged at ERROR. Other programs are not started (false).
bool executeApplication(int program, int command);

namespace detail {
// The path with the user's name (the part of the qualified name after its backslash)
// replaced by "%user%", respecting case; for the log only.
QString maskUserName(const QString &path, const QString &qualifiedUserName);
// Starts the program detached with the one argument; logs and reports a failure.
bool startDetached(const QString &program, const QString &argument);
} // namespace detail
