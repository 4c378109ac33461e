// SPDX-License-Identifier: MIT
#pragma once

// What the two source files of the sit-stand GUI controller share.
#include "core/HbLogger.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/state/SitStandMachine.h"

#include <QString>

namespace rvt::gui::detail {

inline QString controllerCategory()
{
    return QStringLiteral("rvt.gui.Controller");
}

// The TRACE line of a method's entry.
inline void trace(const char *method)
{
    HB_TRACE(controllerCategory(), QStringLiteral("Controller_::%1 ()").arg(QLatin1String(method)));
}

inline state::SitStandMachine_ *machine()
{
    return state::SitStandMachine_::instance();
}

inline utility::DeskHelper_ *helper()
{
    return utility::DeskHelper_::instance();
}

} // namespace rvt::gui::detail
