// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace detail {

// Bytes of UTF-8 a logged message keeps once escaped; the rest is cut with a note.
constexpr qsizetype kLogMessageLimit = 64 * 1024;

// The message as the log writes it: control characters, line separators, bidirectional
// controls and the backslash escaped, cut at kLogMessageLimit with the count of characters cut.
QString boundedLogMessage(const QString &message);

} // namespace detail
