// SPDX-License-Identifier: MIT
#include "app/detail/StoredState.h"
#include "core/HbPaths.h"

#include <QSettings>

namespace detail {

namespace {
// Replaced by the data store's current-state values.
// Until then an INI file keeps them, so that every launch of the client sees them.
const QString kFile = QStringLiteral("$AppData/state-pending.ini");

QVariant read(const QString &key, const QVariant &fallback)
{
    const QSettings settings(expandFilePath(kFile), QSettings::IniFormat);
    return settings.value(key, fallback);
}

void write(const QString &key, const QVariant &value)
{
    QSettings settings(expandFilePath(kFile), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}
} // namespace

QString storedLocalServerAddress()
{
    return read(QStringLiteral("CurrentState/LOCAL_SERVER_ADDR"), QString()).toString();
}

void storeLocalServerAddress(const QString &address)
{
    write(QStringLiteral("CurrentState/LOCAL_SERVER_ADDR"), address);
}

bool storedEnabled()
{
    return read(QStringLiteral("CurrentState/ENABLED"), true).toBool();
}

void storeEnabled(bool enabled)
{
    write(QStringLiteral("CurrentState/ENABLED"), enabled);
}

QString storedLanguage()
{
    return read(QStringLiteral("Settings/LANGUAGE"), QString()).toString();
}

void storeLanguage(const QString &code)
{
    write(QStringLiteral("Settings/LANGUAGE"), code);
}

int storedTheme()
{
    bool ok = false;
    const int theme = read(QStringLiteral("Settings/THEME"), 1).toInt(&ok);
    return ok ? theme : 1;
}

void storeTheme(int theme)
{
    write(QStringLiteral("Settings/THEME"), theme);
}

} // namespace detail
