// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStore.h"
#include "data/HbSettingChangeRecord.h"
#include "data/settings/HbSettingRecordMetadata.h"

#include <QByteArray>

namespace test {

// What the setting controls' tests arrange and inspect in the profile's real database.

// Stores the value and replaces the setting's policy with the JSON object.
inline void putSetting(HbSetting::Flag id, int value, const QByteArray &policy)
{
    // The policy first: the store shapes a value by the policy it has when the value comes.
    HbSettingRecordMetadata metadata;
    metadata.fromJson(policy);
    HbDataStore_::instance()->setSettingMetadata(id, metadata);
    HbDataStore_::instance()->setSetting(id, value);
}

inline int settingChangeRows()
{
    return HbDataStore_::instance()->countRecords<HbSettingChangeRecord>(QString());
}

} // namespace test
