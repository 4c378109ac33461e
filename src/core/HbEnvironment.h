// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class HbSystemSignals_;
class HbUserAccount;

// Who the user is, where the client keeps its files (folders end in "/"), which device it
// runs on, and the sync-directory variables; forwards the system signals of HbSystemSignals_.
// Filled once at construction.
class HbEnvironment_ : public QObject
{
    Q_OBJECT
public:
    static HbEnvironment_ *instance();

    // The process's environment reads "environment.ini" from the binary location, asks the
    // installed platform layer for the user and forwards HbSystemSignals_::instance().
    // Tests pass their own folder, account and system-signals object (each may be null).
    HbEnvironment_(const QString &environmentFolder, const HbUserAccount *userAccount,
                   HbSystemSignals_ *systemSignals, QObject *parent = nullptr);

    QString deviceId() const { return m_deviceId; }
    QString qualifiedUserName() const { return m_qualifiedUserName; }
    QString userHash() const { return m_userHash; }
    QString binaryLocation() const { return m_binaryLocation; }
    QString dataLocation() const { return m_dataLocation; }
    QString localDataLocation() const { return m_localDataLocation; }
    QString configurationLocation() const { return m_configurationLocation; }
    QString tempLocation() const { return m_tempLocation; }
    // Makes the temporary folder again before a file goes there: systemd-tmpfiles removes
    // folders left unused for days, and the client runs for weeks. The private one behind
    // $Temp is made and checked as at start, so never one another account made meanwhile
    // (logged). True when it is there to write to.
    bool makeTempLocation() const;
    QString cacheLocation() const { return m_cacheLocation; }
    QString themesLocation() const { return m_themesLocation; }
    QString syncDirectoryToken() const { return m_syncDirectoryToken; }
    QString syncDirectoryUrl() const { return m_syncDirectoryUrl; }

    QString configurationFilePath() const;   // "quillmaren.ini" in the configuration location
    QString surveysFilePath() const;         // "surveys.xml" in the binary location
    QString deviceInfoJson() const;          // built anew at each call

    // Desktop type, through the system-signals object
    bool isDesktopRemote() const;
    // Checks at once, then repeats the current type, so listeners hear it at least once.
    void checkDesktopType();

    // The environment report, at DEBUG; the user's name and the token never appear in it.
    void logEnvironment() const;

    // Device identifier file "device.dat" in the folder: 16 UUID bytes and their SHA-256.
    // Creates or repairs the file as needed.
    static QString readDeviceId(const QString &folder);
    // Writes a new file and returns its UUID bytes (also when the file could not be written).
    static QByteArray createDeviceIdFile(const QString &path);

signals:
    void desktopLocal();
    void desktopRemote();
    void shutdown();
    void suspend();
    void resume();
    void launchedWithString(const QString &launchString);

public slots:
    void onDesktopLocal();
    void onDesktopRemote();
    void onSystemSignalsShutdown();
    void onSystemSignalSuspend();
    void onSystemSignalResume();
    void onSystemSignalLaunchedWithString(const QString &launchString);

private:
    void initialize(const QString &environmentFolder, const HbUserAccount *userAccount);
    // The location with the user's name replaced by "%user%", for the log.
    QString hiddenUser(QString location) const;

    HbSystemSignals_ *m_systemSignals = nullptr;   // whose signals we forward
    QString m_deviceId;                        // UUID text without braces
    QString m_qualifiedUserName;               // "domain\user" or "user", lower case
    QString m_userHash;                        // SHA-1 of the qualified name, lower-case hex
    QString m_binaryLocation;
    QString m_dataLocation;
    QString m_localDataLocation;
    QString m_configurationLocation;
    QString m_tempLocation;
    bool m_ownTempLocation = false;     // the private folder behind $Temp, not one environment.ini names
    QString m_cacheLocation;
    QString m_themesLocation;
    QString m_syncDirectoryToken;              // QUILLMAREN_SYNC_DIRECTORY_TOKEN
    QString m_syncDirectoryUrl;                // QUILLMAREN_SYNC_DIRECTORY_URL
};
