// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The client's message boxes: blocking critical, information and question boxes that
// return the pressed button, and a non-blocking box that reports it through a callback.
// Buttons always appear in value order (OK before Cancel, Yes before No).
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

    // Run modally; the pressed button's value, or 0 when the box was closed otherwise.
    // buttons: Button::Option values or-ed together; bits without a button are ignored.
    static int critical(QWidget *parent, const QString &text, int buttons);
    static int information(QWidget *parent, const QString &text, int buttons);
    static int question(QWidget *parent, const QString &text, int buttons);

    // Shows a box without blocking and returns it; it lives until its parent goes unless
    // the caller deletes it once it has closed. icon: 1 information, 2 warning,
    // 3 critical, 4 question, anything else none.
    static QWidget *showNonModal(QWidget *parent, int icon, const QString &text, int buttons);
    // Calls back with the pressed button of a box from showNonModal.
    static void connectButtonClicked(QWidget *box, const std::function<void(Button::Option)> &callback);

    // Fills the captions in the current language; called once the language is loaded.
    // No button is shown before.
    static void initializeButtonCaptions();
    // Button value to caption, ordered by value; empty before initializeButtonCaptions.
    static QMap<int, QString> buttonCaptions();
};
