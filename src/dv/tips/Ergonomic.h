// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class Ergonomic : public TranslationData
{
    Q_OBJECT
public:
    Ergonomic();
};

} // namespace dv::tips
