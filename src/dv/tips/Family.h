// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class Family : public TranslationData
{
    Q_OBJECT
public:
    Family();
};

} // namespace dv::tips
