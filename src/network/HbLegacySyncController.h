// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The synchronisation engine for servers without the cloud API.
// NOTE: stand-in until the legacy protocol is built: a run reports its start, an error and
// its end, and logs that the protocol is not available. It keeps no auto-synchronise timer.
class HbLegacySyncController_ : public QObject
{
    Q_OBJECT
public:
    static HbLegacySyncController_ *instance();
    static bool exists();

    void setSyncUrl(const QString &url) { m_syncUrl = url; }
    QString syncUrl() const { return m_syncUrl; }
    void setModules(int modules) { m_modules = modules; }
    int modules() const { return m_modules; }
    // The last request's error or the server's severity; 0 after success.
    int errorCode() const { return m_errorCode; }

    void synchronize();
    void cancel();

    // What the settings callbacks change in the run
    bool settingsUpdatedFlag() const { return m_settingsUpdated; }
    void markSettingsUpdated() { m_settingsUpdated = true; }
    // Ends the run through onSynchronizeCancel, posted.
    void scheduleCancel();

signals:
    void progress(const QString &message);
    void synchronizeStart();
    void authenticateStart(const QString &url);
    void authenticateComplete();
    void authenticateCancel();
    void synchronizeComplete();
    void synchronizeCompleteNoErrors();
    void synchronizeCancel();
    void synchronizeError();
    void categoryRatingsUpdate(int status);
    void previousRatingUpdated(int previousRating);
    void settingsUpdated();
    void versionUpdate(const QString &url, const QString &version, const QString &hash);

private slots:
    void onSynchronizeCancel();

private:
    HbLegacySyncController_();

    QString m_syncUrl;     // set by the facade before each run
    int m_modules;         // HbSyncModule::Option bits
    int m_errorCode = 0;
    bool m_settingsUpdated = false;   // a settings section was stored in this run
};
