// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNotificationLevel.h"

#include <QString>

namespace detail {

// The theme bundle's picture for a notice of the level; empty for a level without one.
inline QString notificationIconFile(HbNotificationLevel::Flag level)
{
    switch (level) {
    case HbNotificationLevel::INFORMATION:
        return QStringLiteral(":/images/information-animated.svg");
    case HbNotificationLevel::WARNING:
        return QStringLiteral(":/images/warning-animated.svg");
    case HbNotificationLevel::CRITICAL:
        return QStringLiteral(":/images/critical.svg");
    default:
        return QString();
    }
}

} // namespace detail
