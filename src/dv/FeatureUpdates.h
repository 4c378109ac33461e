// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv {

// The what's-new pages: none in this version.
class FeatureUpdates : public TranslationData
{
    Q_OBJECT
public:
    FeatureUpdates();
};

} // namespace dv
