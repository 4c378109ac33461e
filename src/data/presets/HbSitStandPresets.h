// SPDX-License-Identifier: MIT
#pragma once

#include "data/presets/HbSitStandPreset.h"

#include <QByteArray>
#include <QList>
#include <QSharedPointer>

// The sit-stand presets, read from the JSON text of SIT_STAND_PRESETS. Copies share the list.
class HbSitStandPresets
{
public:
    // An empty list.
    HbSitStandPresets();
    HbSitStandPresets(const HbSitStandPresets &) = default;
    HbSitStandPresets &operator=(const HbSitStandPresets &) = default;
    virtual ~HbSitStandPresets() = default;

    // Replaces the list from the text; afterwards it is never empty. False only when an
    // element failed its reader (the built-in list is then in place).
    bool fromJson(const QByteArray &text);
    // The list in the form fromJson reads, as indented JSON text.
    QByteArray toJson() const;

    bool isValidIndex(int index) const;

    QSharedPointer<QList<HbSitStandPreset>> presets;

private:
    // Replaces the list with the built-in one.
    void loadDefaults();
};
Q_DECLARE_METATYPE(HbSitStandPresets)
