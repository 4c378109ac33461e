// SPDX-License-Identifier: MIT
#include "dv/FeatureUpdates.h"

namespace dv {

FeatureUpdates::FeatureUpdates()
    : TranslationData(QStringLiteral("FeatureUpdates"), QString())
{
}

} // namespace dv
