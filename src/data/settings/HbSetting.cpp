// SPDX-License-Identifier: MIT
#include "data/settings/HbSetting.h"

#include <QMetaEnum>

// Turns a setting id into its enum key; an id without a key gives an empty string.
QString HbSetting::toString(int id)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(id));
}
