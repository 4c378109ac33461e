// SPDX-License-Identifier: MIT
#include "data/HbDataStoreDataRecord.h"

HbDataStoreDataRecord::HbDataStoreDataRecord()
    : QObject(nullptr)
{
}

HbDataStoreDataRecord::~HbDataStoreDataRecord() = default;
