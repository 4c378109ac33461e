// SPDX-License-Identifier: MIT
#include "data/settings/HbCurrentState.h"

#include <QMetaEnum>

// Looks up id names in Qt's enum metadata, while tokens and addresses are recognised by fixed
// lists, to which a new id of either kind must be added by hand.
QString HbCurrentState::toString(int id)
{
    return QString::fromLatin1(QMetaEnum::fromType<Flag>().valueToKey(id));
}

bool HbCurrentState::isSecret(int id)
{
    return id == OAUTH_ACCESS_TOKEN || id == ACCESS_TOKEN || id == REFRESH_TOKEN;
}

bool HbCurrentState::isAddress(int id)
{
    return id == SERVER_URL || id == CONFIGURATION_SETTINGS_URL || id == BREAK_SETTINGS_URL
           || id == SIT_STAND_SETTINGS_URL || id == UPDATE_URL;
}
