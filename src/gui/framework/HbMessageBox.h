// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>

// The client's message boxes.
// NOTE: first cut for start-up: only the translated button captions exist so far.
class HbMessageBox
{
public:
    struct Button
    {
        enum Option {
            NO_BUTTON = 0,
            OK = 0x400,
            SAVE = 0x800,
            SAVE_ALL = 0x1000,
            OPEN = 0x2000,
            YES = 0x4000,
            YES_TO_ALL = 0x8000,
            NO = 0x10000,
            NO_TO_ALL = 0x20000,
            ABORT = 0x40000,
            RETRY = 0x80000,
            IGNORE = 0x100000,
            CLOSE = 0x200000,
            CANCEL = 0x400000,
            DISCARD = 0x800000,
            HELP = 0x1000000,
            APPLY = 0x2000000,
            RESET = 0x4000000,
            RESTORE_DEFAULTS = 0x8000000,
        };
    };

    // Fills the captions in the current language; called once the language is loaded.
    static void initializeButtonCaptions();
    // Button value to caption, ordered by value; empty before initializeButtonCaptions.
    static QMap<int, QString> buttonCaptions();
};
