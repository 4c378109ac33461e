// SPDX-License-Identifier: MIT
#include "data/HbCategoryRatings.h"

// Both special members are defaulted; starting values come from the header's initialisers.
HbCategoryRatings::HbCategoryRatings() = default;

HbCategoryRatings::~HbCategoryRatings() = default;
