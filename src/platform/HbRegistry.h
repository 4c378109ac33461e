// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

// Stand-in for the Windows registry values the client reads. They live in the INI file
// "$AppConfig/registry.ini", one section per key with "/" between its parts, for example
//   [HKEY_CURRENT_USER/SOFTWARE/Microsoft/Windows/CurrentVersion/Themes/Personalize]
//   AppsUseLightTheme=0
// Names are matched as written (case-sensitively). The file is read at every query, so an
// edit takes effect without a restart, as it would in the registry.
class HbRegistry
{
public:
    explicit HbRegistry(const QString &filePath = defaultFilePath());

    static QString defaultFilePath();
    QString filePath() const { return m_filePath; }

    // keyPath as the registry writes it ("HKEY_CURRENT_USER\\Control Panel\\Colors");
    // an invalid QVariant when the file, the key or the value is missing.
    QVariant value(const QString &keyPath, const QString &name) const;

    // The INI group of a key path: backslashes become "/", trailing separators go.
    static QString groupOf(const QString &keyPath);

private:
    const QString m_filePath;
};
