// SPDX-License-Identifier: MIT
#include "app/detail/StoredState.h"
#include "data/HbDataStore.h"

namespace detail {

// Gives start-up typed access to single values of the data store; nothing is cached here, so each
// read asks the store again and each write is handed straight to it.
QString storedLocalServerAddress()
{
    return HbDataStore_::instance()->currentState<QString>(HbCurrentState::LOCAL_SERVER_ADDR);
}

void storeLocalServerAddress(const QString &address)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::LOCAL_SERVER_ADDR, address);
}

bool storedEnabled()
{
    // Read as bool because storeEnabled() writes a bool; the two have to change together.
    return HbDataStore_::instance()->currentState<bool>(HbCurrentState::ENABLED);
}

void storeEnabled(bool enabled)
{
    HbDataStore_::instance()->setCurrentState(HbCurrentState::ENABLED, enabled);
}

QString storedLanguage()
{
    return HbDataStore_::instance()->setting<QString>(HbSetting::LANGUAGE);
}

void storeLanguage(const QString &code)
{
    HbDataStore_::instance()->setSetting(HbSetting::LANGUAGE, code);
}

int storedTheme()
{
    return HbDataStore_::instance()->setting<int>(HbSetting::THEME);
}

void storeTheme(int theme)
{
    HbDataStore_::instance()->setSetting(HbSetting::THEME, theme);
}

} // namespace detail
