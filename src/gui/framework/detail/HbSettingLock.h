// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace detail {

// The last step of every refresh of a control bound to a setting: while the setting's
// policy locks it, the control's tool tip says so; otherwise its own tool tip, kept in
// *ownToolTip, comes back. Returns whether the control may be enabled.
bool presentSettingLock(QWidget *control, QString *ownToolTip, bool locked, const QString &lockText);

} // namespace detail
