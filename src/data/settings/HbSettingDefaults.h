// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

class HbSettingRecordMetadata;

// The built-in default of one setting: its typed value and the metadata JSON that comes with
// it (empty text: no metadata). They fill a Settings row only when the schema scripts
// inserted none for the id.
struct HbSettingDefault
{
    QVariant value;
    QString metadata;
};

// The defaults of every setting id that has one, built at first use and kept for the process.
const QMap<int, HbSettingDefault> &defaultSettings();

// What a default record of the id starts from: the default value (before the metadata rules)
// and its parsed default metadata. False, leaving both untouched, for an id without default.
bool defaultSetting(int id, QVariant *value, HbSettingRecordMetadata *metadata);

// The value within the Min and Max of the id's built-in metadata (each where it has one), in
// 64 bits: the stored metadata comes from the server and may lack or widen the limits, so
// values that size a timer or a date range are bounded where they are used.
qint64 boundedByDefault(int id, qint64 value);
