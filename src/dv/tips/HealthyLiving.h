// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class HealthyLiving : public TranslationData
{
    Q_OBJECT
public:
    HealthyLiving();
};

} // namespace dv::tips
