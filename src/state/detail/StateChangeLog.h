// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaEnum>
#include <QString>

namespace state::detail {

// Logs "State change => USAGE to DO_NOT_DISTURB" at DEBUG, with the keys of the machine's
// state enumeration (the number for a value without key).
void logStateChange(const QString &category, const QMetaEnum &states, int previous, int current);

} // namespace state::detail
