// SPDX-License-Identifier: MIT
#pragma once

// The base of everything the data store persists.
class HbDataStoreData
{
public:
    HbDataStoreData() = default;
    HbDataStoreData(const HbDataStoreData &) = default;
    HbDataStoreData &operator=(const HbDataStoreData &) = default;
    virtual ~HbDataStoreData();

    // True when the object was read from a row, or last written to the database, successfully.
    bool valid = false;
};
