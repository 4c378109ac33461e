// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv::tips {

class HomeWorking : public TranslationData
{
    Q_OBJECT
public:
    HomeWorking();
};

} // namespace dv::tips
