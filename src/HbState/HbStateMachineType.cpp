// SPDX-License-Identifier: MIT
#include "HbState/HbStateMachineType.h"

#include <QMetaEnum>

QString HbStateMachineType::name(int id)
{
    const char *key = QMetaEnum::fromType<Flag>().valueToKey(id);
    return key ? QString::fromLatin1(key) : QString::number(id);
}
