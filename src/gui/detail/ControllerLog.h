// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbLogger.h"

#include <QString>

// The GUI controller's two log forms, shared by its source files: a command's
// "Action => <name>" and an event slot's "Controller_::<name> ()".
namespace gui::detail {

inline void logAction(const char *name)
{
    HB_LOG(HbLogLevel::DEBUG, QStringLiteral("gui.Controller"), QStringLiteral("Action => ") + QLatin1String(name));
}

inline void trace(const char *operation)
{
    HB_TRACE(QStringLiteral("gui.Controller"), QStringLiteral("Controller_::%1 ()").arg(QLatin1String(operation)));
}

} // namespace gui::detail
