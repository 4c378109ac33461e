// SPDX-License-Identifier: MIT
#include "platform/HbRegistry.h"

#include "core/HbHelpers.h"
#include "core/HbLogger.h"
#include "core/HbPaths.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Answers registry queries from an INI file, with a QSettings built anew for each query. value()
// and list() first check that the file exists, then let open() turn away a malformed one, and only
// then use the group that groupOf() derives from the key path. A missing file, a malformed file
// and a missing entry all give the same empty answer, so callers cannot tell them apart.
const QString kCategory = QStringLiteral("platform.Registry");
}

HbRegistry::HbRegistry(const QString &filePath)
    : m_filePath(filePath)
{
}

QString HbRegistry::defaultFilePath()
{
    return expandPath(QStringLiteral("$AppConfig"), true) + QStringLiteral("registry.ini");
}

QString HbRegistry::groupOf(const QString &keyPath)
{
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A loop, since several separators may trail: "HKEY_CURRENT_USER\Colors\\" ends as
    // "HKEY_CURRENT_USER/Colors".
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

bool HbRegistry::open(QSettings &settings) const
{
    if (isMalformedIniFile(settings) || settings.status() != QSettings::NoError) {
        // Asked every few seconds: say it once.
        static bool warned = false;
        // The flag is shared by all instances for the life of the process, so the warning names
        // only the first bad file.
        if (!warned) {
            warned = true;
            HB_LOG(HbLogLevel::WARNING, kCategory,
                   QStringLiteral("Malformed registry file ignored => %1.").arg(m_filePath));
        }
        return false;
    }
    return true;
}

QVariant HbRegistry::value(const QString &keyPath, const QString &name) const
{
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return QVariant();
    QSettings settings(m_filePath, QSettings::IniFormat);
    if (!open(settings))
        return QVariant();
    return settings.value(groupOf(keyPath) + QLatin1Char('/') + name);
}

QStringList HbRegistry::childKeys(const QString &keyPath) const
{
    return list(keyPath, true);
}

QStringList HbRegistry::valueNames(const QString &keyPath) const
{
    return list(keyPath, false);
}

QStringList HbRegistry::list(const QString &keyPath, bool subkeys) const
{
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return {};
    QSettings settings(m_filePath, QSettings::IniFormat);
    if (!open(settings))
        return {};
    settings.beginGroup(groupOf(keyPath));
    // Both calls list one level only: with a section [A/B/C], the subkeys of "A" are just "B".
    return subkeys ? settings.childGroups() : settings.childKeys();
}
