// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

class QObject;

namespace rvt::gui {

// The sit-stand tray actions 50 to 54.
class Actions
{
    Q_DECLARE_TR_FUNCTIONS(Actions)
public:
    Actions() = delete;

    // Registers the actions, each triggering a slot of the receiver, the sit-stand GUI
    // controller; the reset action starts disabled and hidden.
    static void initialize(QObject *receiver);
    // "Change workstation position", with the sit-stand hotkey when one is enabled, on
    // the two take actions.
    static void updateTooltips();
};

} // namespace rvt::gui
