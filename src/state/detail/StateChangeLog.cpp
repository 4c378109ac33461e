// SPDX-License-Identifier: MIT
#include "state/detail/StateChangeLog.h"

#include "core/HbLogger.h"

namespace state::detail {

namespace {
// Turns a state change into one debug log line; valueToKey gives null for a value outside the
// enum, so a state numbered 42 would be logged as "42".
QString key(const QMetaEnum &states, int value)
{
    const char *name = states.valueToKey(value);
    return name ? QString::fromLatin1(name) : QString::number(value);
}
}

void logStateChange(const QString &category, const QMetaEnum &states, int previous, int current)
{
    HB_LOG(HbLogLevel::DEBUG, category,
           QStringLiteral("State change => %1 to %2").arg(key(states, previous), key(states, current)));
}

} // namespace state::detail
