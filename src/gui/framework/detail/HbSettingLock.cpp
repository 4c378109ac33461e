// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbSettingLock.h"

#include <QWidget>

namespace detail {

bool presentSettingLock(QWidget *control, QString *ownToolTip, bool locked, const QString &lockText)
{
    if (control->toolTip() != lockText)
        *ownToolTip = control->toolTip();
    control->setToolTip(locked ? lockText : *ownToolTip);
    return !locked;
}

} // namespace detail
