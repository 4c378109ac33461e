// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The synchronisation facade, the GUI's one door to synchronisation: it picks the engine for
// each request (the cloud API once its health address answered, the legacy protocol for a
// configured server without it) and relays both engines' signals as one set.
class HbSyncController_ : public QObject
{
    Q_OBJECT
public:
    static HbSyncController_ *instance();

    // 1 when the cloud API is confirmed; probe pings the health address while it is not.
    int version(bool probe);
    void synchronize();
    void synchronizeData();
    void synchronizeSettings();
    void cancel();
    // The last synchronisation ended with errors.
    bool hasErrors() const;
    // Between synchronizeStart and synchronizeComplete: for views made while a run goes on.
    bool isSynchronizing() const { return m_synchronizing; }
    // The last run was cancelled: no success, whatever hasErrors says.
    bool wasCancelled() const { return m_cancelled; }
    // The server address (the SYNCHRONIZE_URL setting), for display.
    QString synchronizeUrl() const;
    // Requests (synchronize, synchronizeData, synchronizeSettings) made so far, and how many
    // of them the runs that ended have served, counted from the first. At synchronizeComplete
    // a caller knows whether the run it asked for is the one that ended: a legacy run replaced
    // by a newer request ends, serving none, before the run that serves them.
    quint64 requests() const { return m_requests; }
    quint64 servedRequests() const { return m_served; }

signals:
    void progress(const QString &message);
    void synchronizeStart();
    void authenticateStart(QString url);
    void authenticateComplete();
    void authenticateCancel();
    void synchronizeComplete();
    void synchronizeCancel();
    void synchronizeError();
    void categoryRatingsUpdate(int status);
    void previousRatingUpdated(int previousRating);
    void settingsUpdated();
    void versionUpdate(QString url, QString version, QString hash);

private slots:
    void onProgress(const QString &message);
    void onStart();
    void onStartLegacy();
    void onCompleteLegacy();
    void onAuthenticateStartLegacy(const QString &url);
    void onAuthenticateStart(const QString &url);
    void onAuthenticateComplete();
    void onAuthenticateCancel();
    void onComplete();
    void onCompleteNoErrors();
    void onCancel();
    void onError();
    void onCategoryRatingsUpdate(int status);
    void onPreviousRatingUpdated(int previousRating);
    void onSettingsUpdated();
    void onVersionUpdateLegacy(const QString &url, const QString &version, const QString &hash);
    void onVersionUpdate(const int type, const QString &url, const QString &version, const QString &hash);

private:
    HbSyncController_();
    // The engine for a request: true for the legacy one (after setting its address).
    bool chooseLegacy();
    void connectLegacy();
    // The version in use; before any request chose one, the stored one.
    int versionInUse() const;

    int m_apiVersion = 0;            // what version() returned for the last request
    bool m_chosen = false;           // a request has chosen an engine
    bool m_legacyConnected = false;
    bool m_lastFailed = false;       // an engine reported an error since its last clean run
    bool m_synchronizing = false;    // synchronizeStart seen, synchronizeComplete not yet
    bool m_cancelled = false;        // the run going on, or the last one, was cancelled
    quint64 m_requests = 0;          // requests made
    quint64 m_served = 0;            // requests served by the runs that ended
    quint64 m_legacyServes = 0;      // requests the legacy run going on serves: those before its start
};
