// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The stored values that start-up reads and writes, in one place: current-state values
// and settings of the data store.
namespace detail {

// Current state LOCAL_SERVER_ADDR: the full name of the last server that listened.
QString storedLocalServerAddress();
void storeLocalServerAddress(const QString &address);

// Current state ENABLED: whether a plain launch starts the client.
bool storedEnabled();
void storeEnabled(bool enabled);

// Setting LANGUAGE: a language code, empty until the first start stores one.
QString storedLanguage();
void storeLanguage(const QString &code);

// Setting THEME: an HbTheme::Flag id.
int storedTheme();
void storeTheme(int theme);

} // namespace detail
