// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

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
    // The subkeys of a key and the value names of a key, as listed; empty when missing.
    QStringList childKeys(const QString &keyPath) const;
    QStringList valueNames(const QString &keyPath) const;

    // The INI group of a key path: backslashes become "/", trailing separators go.
    static QString groupOf(const QString &keyPath);

private:
    // Opens the file at the key's group; false when the file is missing or malformed.
    bool open(QSettings &settings) const;
    QStringList list(const QString &keyPath, bool subkeys) const;

    const QString m_filePath;
};
