// SPDX-License-Identifier: MIT
#pragma once

#include <QVariant>

class HbSettingRecordMetadata;

// The metadata rules every read and every write of a setting value passes through:
// organisation's value, Min/Max range, allowed values (Flags), then the text rules of the
// address and name settings. Reading gives the value the caller sees; writing, the value to
// store. `modified` is whether a setter has changed the value (the record's Modified).
QVariant applySettingRules(int id, const QVariant &value, const HbSettingRecordMetadata &metadata, bool modified);
