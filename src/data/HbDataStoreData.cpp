// SPDX-License-Identifier: MIT
#include "data/HbDataStoreData.h"

HbDataStoreData::~HbDataStoreData() = default;
