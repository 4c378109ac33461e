// SPDX-License-Identifier: MIT
#include "rvt/desk/driver/Base.h"

namespace desk::driver {

Base::Base(QObject *parent)
    : QObject(parent)
{
}

Base::~Base() = default;

} // namespace desk::driver
