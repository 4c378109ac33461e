// SPDX-License-Identifier: MIT
#include "gui/framework/HbThemeManager.h"
#include "core/HbEnvironment.h"
#include "core/HbPaths.h"
#include "gui/framework/HbTheme.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QResource>

HbThemeManager_ *HbThemeManager_::instance()
{
    static HbThemeManager_ *manager = new HbThemeManager_(HbEnvironment_::instance()->themesLocation());
    return manager;
}

HbThemeManager_::HbThemeManager_(const QString &themesFolder, QObject *parent)
    : QObject(parent)
    , m_themesFolder(ensureTrailingSlash(themesFolder))
{
    for (const int id : {HbTheme::LIGHT, HbTheme::DARK, HbTheme::LIGHT_HIGH_CONTRAST, HbTheme::DARK_HIGH_CONTRAST}) {
        if (QFileInfo::exists(bundlePath(id)))
            m_availableThemes.append(id);
    }
}

QString HbThemeManager_::bundlePath(int id) const
{
    const char *key = QMetaEnum::fromType<HbTheme::Flag>().valueToKey(id);
    if (!key)
        return QString();
    return QStringLiteral("%1%2.hbt").arg(m_themesFolder, QString::fromLatin1(key).toLower());
}

void HbThemeManager_::unloadTheme()
{
    if (!m_registeredBundle.isEmpty())
        QResource::unregisterResource(m_registeredBundle);
    m_registeredBundle.clear();
}

bool HbThemeManager_::setTheme(int id)
{
    if (!isThemeAvailable(id))
        return false;
    unloadTheme();
    m_currentTheme = id;
    const QString bundle = bundlePath(id);
    if (!QResource::registerResource(bundle)) {
        m_currentTheme = HbTheme::NONE;
        emit themeChanged();
        return false;
    }
    m_registeredBundle = bundle;
    emit themeChanged();
    return true;
}
