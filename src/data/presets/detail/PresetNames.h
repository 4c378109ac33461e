// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace detail {

// A built-in preset name moved between its source text and its translation; any other
// name (a preset the organisation made) stays as it is.
inline QString mapPresetName(const QString &name, const QStringList &from, const QStringList &to)
{
    const int index = from.indexOf(name);
    return index >= 0 && index < to.size() ? to.at(index) : name;
}

} // namespace detail
