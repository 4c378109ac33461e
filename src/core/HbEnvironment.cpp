// SPDX-License-Identifier: MIT
#include "core/HbEnvironment.h"
#include "core/HbPaths.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QUuid>

HbEnvironment_ *HbEnvironment_::instance()
{
    static HbEnvironment_ *environment = new HbEnvironment_();
    return environment;
}

HbEnvironment_::HbEnvironment_()
{
    m_syncDirectoryToken = qEnvironmentVariable("QUILLMAREN_SYNC_DIRECTORY_TOKEN");
    m_syncDirectoryUrl = qEnvironmentVariable("QUILLMAREN_SYNC_DIRECTORY_URL");
    initialize();
}

void HbEnvironment_::initialize()
{
    m_binaryLocation = ensureTrailingSlash(QCoreApplication::applicationDirPath());
    m_dataLocation = expandPath(QStringLiteral("$AppData"), true);
    m_localDataLocation = expandPath(QStringLiteral("$LocalAppData"), true);
    m_tempLocation = expandPath(QStringLiteral("$Temp"), true);
    m_configurationLocation = expandPath(QStringLiteral("$AppInstall"), true);
    m_cacheLocation = expandPath(QStringLiteral("$Cache"), true);
    m_themesLocation = expandPath(QStringLiteral("$AppInstall/themes"), true);
    for (const QString &folder : {m_dataLocation, m_localDataLocation, m_tempLocation, m_cacheLocation})
        makePath(folder);
    m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString HbEnvironment_::deviceInfoJson() const
{
    QJsonObject info;
    info.insert(QStringLiteral("Device.HostName"), QSysInfo::machineHostName());
    info.insert(QStringLiteral("Device.OS"), QStringLiteral("%1 %2 %3").arg(QSysInfo::prettyProductName(),
                                                                           QSysInfo::kernelType(),
                                                                           QSysInfo::kernelVersion()));
    info.insert(QStringLiteral("Device.UniqueId"), QString::fromLatin1(QSysInfo::machineUniqueId()));
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented));
}
