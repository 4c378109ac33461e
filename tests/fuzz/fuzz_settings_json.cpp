// SPDX-License-Identifier: MIT
// Stored settings and presets: a setting's metadata JSON (with its rules applied to a value)
// and the break and sit-stand presets JSON. The first byte picks the setting id.
#include "FuzzSupport.h"
#include "data/presets/HbPresets.h"
#include "data/presets/HbSitStandPresets.h"
#include "data/settings/HbSettingRecordMetadata.h"
#include "data/settings/HbSettingRules.h"

#include <QJsonDocument>

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int id = data[0];
    const QByteArray json = fuzz::bytes(data + 1, size - 1);

    HbSettingRecordMetadata metadata;
    metadata.fromJson(json);
    (void)HbSettingRecordMetadata().toJson();
    HbSettingRecordMetadata again;
    again.fromJson(metadata.toJson());
    const QVariant stored = QJsonDocument::fromJson(json).toVariant();
    (void)applySettingRules(id, stored, metadata, true);
    (void)applySettingRules(id, QVariant(id * 1000 - 100000), metadata, false);

    HbPresets presets;
    (void)presets.fromJson(json);
    (void)presets.toJson();
    HbSitStandPresets sitStand;
    (void)sitStand.fromJson(json);
    (void)sitStand.toJson();
    return 0;
}
