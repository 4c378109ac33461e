// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNotificationWindow.h"

#include <QApplication>
#include <QWidget>

namespace test {

// Deletes every notification window on screen, so that the next test starts without the
// notices of the last one. Header-only: link qm_gui_framework.
inline void deleteNotificationWindows()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (qobject_cast<HbNotificationWindow *>(widget))
            delete widget;
    }
}

} // namespace test
