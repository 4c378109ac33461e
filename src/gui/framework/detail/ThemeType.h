// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace detail {

// Which kind of theme a theme helper was built for; parsing and resolution are the same
// for all of them.
class ThemeType
{
    Q_GADGET
public:
    enum Flag { INVALID_VALUE = -1, HIGH_CONTRAST = 0, NON_HIGH_CONTRAST = 1, QSS = 2 };
    Q_ENUM(Flag)
};

} // namespace detail
