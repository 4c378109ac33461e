// SPDX-License-Identifier: MIT
#include "data/settings/HbCurrentState.h"

#include <QMetaEnum>

QString HbCurrentState::toString(int id)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(id));
}

bool HbCurrentState::isSecret(int id)
{
    return id == OAUTH_ACCESS_TOKEN || id == ACCESS_TOKEN || id == REFRESH_TOKEN;
}
