// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// Folders, user identity, device identifier and sync-directory variables of this run.
// NOTE: minimal first cut; the full environment (environment.ini, device.dat, system
// signals) replaces it.
class HbEnvironment_ : public QObject
{
    Q_OBJECT
public:
    static HbEnvironment_ *instance();

    QString deviceId() const { return m_deviceId; }
    QString qualifiedUserName() const { return m_qualifiedUserName; }
    QString userHash() const { return m_userHash; }
    QString binaryLocation() const { return m_binaryLocation; }
    QString dataLocation() const { return m_dataLocation; }
    QString localDataLocation() const { return m_localDataLocation; }
    QString configurationLocation() const { return m_configurationLocation; }
    QString tempLocation() const { return m_tempLocation; }
    QString cacheLocation() const { return m_cacheLocation; }
    QString themesLocation() const { return m_themesLocation; }
    QString syncDirectoryToken() const { return m_syncDirectoryToken; }
    QString syncDirectoryUrl() const { return m_syncDirectoryUrl; }
    QString deviceInfoJson() const;

private:
    HbEnvironment_();
    void initialize();

    QString m_deviceId;
    QString m_qualifiedUserName;
    QString m_userHash;
    QString m_binaryLocation;
    QString m_dataLocation;
    QString m_localDataLocation;
    QString m_configurationLocation;
    QString m_tempLocation;
    QString m_cacheLocation;
    QString m_themesLocation;
    QString m_syncDirectoryToken;
    QString m_syncDirectoryUrl;
};
