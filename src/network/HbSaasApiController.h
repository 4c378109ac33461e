// SPDX-License-Identifier: MIT
#pragma once

#include "network/HbSaasApiFeatureId.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class HbSaasApiFeature;

// The cloud API client: one feature object per kind of request, run one at a time from a
// queue on the GUI thread. The sync-directory lookup and the sign-in go in front when due;
// the data uploads wait for the module attributes that allow them.
class HbSaasApiController_ : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int AuthenticateRetryInterval MEMBER m_authenticateRetryInterval)
    Q_PROPERTY(int AuthenticateRetryCount MEMBER m_authenticateRetryCount)
    Q_PROPERTY(int GadgetLinkRetryInterval MEMBER m_gadgetLinkRetryInterval)
    Q_PROPERTY(int GadgetLinkRetryCount MEMBER m_gadgetLinkRetryCount)
public:
    static HbSaasApiController_ *instance();
    static QString logCategory();

    // Control
    void add(const QList<HbSaasApiFeatureId::Flag> &ids);
    void addWithParameters(HbSaasApiFeatureId::Flag id, const QVariantMap &parameters);
    void execute();
    void cancel();
    void cancelIfNoSyncUrl();
    // Drops the rest of this run; a full run starts once this one has reported its end.
    void restartAfterRun();

    static QList<HbSaasApiFeatureId::Flag> dataFeatures();
    static QList<HbSaasApiFeatureId::Flag> settingsFeatures();

    // State inquiry
    HbSaasApiFeature *feature(HbSaasApiFeatureId::Flag id) const { return m_features.value(id); }
    QList<HbSaasApiFeatureId::Flag> queue() const { return m_queue; }
    QStringList errors() const { return m_errors; }
    bool lastRunFailed() const { return m_lastRunFailed; }
    bool isRunning() const { return m_running; }
    int failedRuns() const { return m_failedRuns; }
    void setSettingsChanged() { m_settingsChanged = true; }

    // One token refresh per feature and run: a feature refused again is not repeated.
    bool mayRefreshFor(HbSaasApiFeatureId::Flag id) const { return !m_refreshed.contains(id); }
    void noteRefreshed(HbSaasApiFeatureId::Flag id) { m_refreshed.insert(id); }

public slots:
    void onExecute();
    void onFeatureExecutionSuccessful();
    void onGetSyncUrlFromDirectoryFailure();

signals:
    void start();
    void complete();
    void completeNoErrors();
    void error();
    void authenticateStart(const QString &url);
    void authenticateComplete();
    void progress(const QString &message);
    void versionUpdate(const int type, const QString &url, const QString &version, const QString &hash);
    void categoryRatingsUpdate(int status);
    void previousRatingUpdated(int previousRating);
    void settingsUpdated();
    void gadgetLinkStart(const QString &macAddress, const QString &url);
    void gadgetLinkComplete(const QString &macAddress, const int status);
    void gadgetStatus(const QString &macAddress, const int status);
    void firmwareUpdateAvailable(const QString macAddress, const QString url, const int version, const QString crc);
    void firmwareUpToDate(const QString macAddress);
    void executionQueueUpdated();

private:
    HbSaasApiController_();
    void registerFeature(HbSaasApiFeature *feature);
    bool isRestricted(HbSaasApiFeatureId::Flag id) const;
    // A sign-in waits in the queue or is running (polling for the user) now.
    bool signInUnderway() const;
    void endRun();

    QMap<HbSaasApiFeatureId::Flag, HbSaasApiFeature *> m_features;   // the registry, children
    QList<HbSaasApiFeatureId::Flag> m_queue;                         // waiting ids, first runs first
    HbSaasApiFeatureId::Flag m_current = HbSaasApiFeatureId::NONE;   // the feature executing now
    QMap<HbSaasApiFeatureId::Flag, QVariantMap> m_parameters;        // from addWithParameters
    QStringList m_errors;                                            // error texts of this run
    QSet<HbSaasApiFeatureId::Flag> m_refreshed;                      // refreshed for in this run
    bool m_settingsChanged = false;
    bool m_restartPending = false;     // restartAfterRun was asked for in this run
    bool m_requestSucceeded = false;   // a request of this run reached the service
    bool m_running = false;            // a run started and has not reported its end
    int m_failedRuns = 0;              // finished runs in a row without any answer
    bool m_lastRunFailed = false;
    int m_authenticateRetryInterval = 1000;   // msecs between sign-in polls
    int m_authenticateRetryCount = 20;
    int m_gadgetLinkRetryInterval = 1000;     // msecs between link polls
    int m_gadgetLinkRetryCount = 20;
};
