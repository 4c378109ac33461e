// SPDX-License-Identifier: MIT
#include "data/settings/HbSettingRules.h"
#include "core/HbPaths.h"
#include "data/settings/HbSetting.h"
#include "data/settings/HbSettingRecordMetadata.h"

#include <algorithm>

namespace {
bool isAllowed(const QVariant &value, const QVariantList &flags)
{
    return std::any_of(flags.cbegin(), flags.cend(), [&value](const QVariant &entry) { return entry == value; });
}
} // namespace

QVariant applySettingRules(int id, const QVariant &value, const HbSettingRecordMetadata &metadata, bool modified)
{
    QVariant v = value;

    // Organisation's value: wins over an unchanged value, and over any value when locked.
    if (metadata.hasValue() && !metadata.value().isNull() && (!modified || metadata.isLocked()))
        v = metadata.value();

    // Range: only with both bounds; Min above Max ends at Max.
    if (metadata.hasMin() && metadata.hasMax()) {
        int number = v.toInt(); // not a number: 0
        number = std::max(number, metadata.min());
        number = std::min(number, metadata.max());
        v = number;
    }

    // Allowed values. An empty list would have no first entry to fall back on: leave v as it is.
    const QVariantList flags = metadata.flags();
    if (metadata.hasFlags() && !flags.isEmpty() && !isAllowed(v, flags)) {
        if (metadata.hasValue() && isAllowed(metadata.value(), flags))
            v = metadata.value();
        else
            v = flags.constFirst();
    }

    // Texts: never a null variant; addresses end in a separator.
    switch (id) {
    case HbSetting::SYNCHRONIZE_URL:
    case HbSetting::SUPPORT_URL:
    case HbSetting::APPLICATION_DISPLAY_NAME:
    case HbSetting::SUPPORT_CONTACT: {
        const QString text = v.toString();
        if (text.isEmpty())
            v = QStringLiteral("");
        else if (id == HbSetting::SYNCHRONIZE_URL || id == HbSetting::SUPPORT_URL)
            v = ensureTrailingSlash(text);
        break;
    }
    default:
        break;
    }
    return v;
}
