// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class KeyboardShortcuts : public TranslationData
{
    Q_OBJECT
public:
    KeyboardShortcuts();
};

} // namespace dv::tips
