// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace gui::dialog {

// The screens of the main window.
class MainScreen
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DASHBOARD = 0,
        BREAKS_AND_EXERCISES = 1,
        SITSTAND = 2,
        HELP = 3,
        PREFERENCES = 4,
        ACCOUNT = 5,
    };
    Q_ENUM(Flag)
};

} // namespace gui::dialog
