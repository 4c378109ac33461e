// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class MentalVitality : public TranslationData
{
    Q_OBJECT
public:
    MentalVitality();
};

} // namespace dv::tips
