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
