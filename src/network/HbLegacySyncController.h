// SPDX-License-Identifier: MIT
#pragma once

#include "data/presets/HbSettingsStatus.h"
#include "network/HbSyncApiEndpoint.h"
#include "network/HbSyncModule.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class HbDovetrelDailyRecord;
class HbSignal;
class HbSitStandDailyBreaksRecord;
class HbSitStandDailyUsageRecord;

// The synchronisation engine for servers without the cloud API: a run is a chain of JSON
// POSTs to named endpoints, one request per step, each step posting the next. It signs the
// client in through the browser, checks for a newer client, fetches the settings sections
// that changed and the ratings, and sends the daily rows day by day. It also starts runs by
// itself from its auto-synchronise timer.
class HbLegacySyncController_ : public QObject
{
    Q_OBJECT
public:
    static HbLegacySyncController_ *instance();
    static bool exists();

    // The facade sets the address right before asking for a run.
    void setSyncUrl(const QString &url) { m_syncUrl = url; }
    QString syncUrl() const { return m_syncUrl; }
    // The steps of the run going on (HbSyncModule::Option bits): those its request asked for,
    // narrowed during the run by the settings status and the module attributes.
    void setModules(int modules) { m_modules = modules; }
    int modules() const { return m_modules; }
    // The last request's error or the server's severity; 0 after success.
    int errorCode() const { return m_errorCode; }
    QString message() const { return m_message; }
    HbSyncState::Flag state() const { return m_state; }
    // A run's start is posted and has not begun. A run that ends meanwhile was replaced by a
    // newer request: what it was asked for passes to the run to come.
    bool startPending() const { return m_startPending; }
    int protocolVersion() const { return m_protocolVersion; }

    // Asks for a run of these steps; the next request names its own, so a narrowing holds for
    // one run only. Automatic runs ask for every step.
    void synchronize(int modules = HbSyncModule::ALL);
    void cancel();

    // What the settings callbacks change in the run
    bool settingsUpdatedFlag() const { return m_settingsUpdated; }
    void markSettingsUpdated() { m_settingsUpdated = true; }
    // A run starts with the mark cleared; so do sections applied outside a run.
    void clearSettingsUpdated() { m_settingsUpdated = false; }
    // Ends the run through onSynchronizeCancel, posted.
    void scheduleCancel();

    // A section's handling of the answer's "data": true goes on with the next step.
    using Callback = bool (*)(HbLegacySyncController_ *controller, const QJsonObject &data);

public slots:
    void onSynchronize();
    void onCancel();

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
    void onAutoSynchronize();
    void onSynchronizeStart();
    void onAuthenticate();
    void onWaitForAuthenticate();
    void onAuthenticateCancelled();
    void onVersionCheck();
    void onRequestSettings();
    void onRequestSettingsStatus();
    void onRequestSettingsConfiguration();
    void onRequestSettingsModuleAttributes();
    void onRequestSettingsBreaks();
    void onRequestSettingsSitStand();
    void onRequestSettingsPreferences();
    void onRequestData();
    void onRequestDataCategoryRatings();
    void onHandshakeDovetrel();
    void onHandshakeSitStand();
    void onSendDataDovetrel();
    void onSendDataSitStand();
    void onSendDataCalculationRequest();
    void onSynchronizeCancel();
    void onSynchronizeComplete();
    void onSynchronizeTimeout();
    void onSynchronizeError();

private:
    using Step = void (HbLegacySyncController_::*)();

    struct DovetrelEntry
    {
        QDate day;
        bool complete = false;
        QSharedPointer<HbDovetrelDailyRecord> record;
    };
    struct SitStandEntry
    {
        QDate day;
        bool complete = false;
        QSharedPointer<HbSitStandDailyUsageRecord> usage;
        QSharedPointer<HbSitStandDailyBreaksRecord> breaks;
    };

    HbLegacySyncController_();

    // A request that came while a run went on, made once that run has ended.
    void resynchronize();
    // Ends the run in error for what the server answered (not for a failed request).
    void failRun(const QString &message);
    // Runs the step after msecs, unless a newer run has begun by then.
    void schedule(Step step, int msecs = 1);
    // True when the state says the run was cancelled; the cancel end is then posted.
    bool cancelledHere();
    // POSTs the body to the endpoint and waits. False when it failed (the run's end is
    // posted) or when a newer run began meanwhile (nothing is touched).
    bool exchange(HbSyncApiEndpoint::Flag endpoint, const QJsonObject &body, QJsonObject *answer);
    // Ends the run with the server's severity and the text under "data"'s member.
    void failWithSeverity(int severity, const QJsonObject &data, const char *member);
    // exchange, then the frame: false when either failed (the run's end is posted);
    // otherwise data is the answer's payload.
    bool request(HbSyncApiEndpoint::Flag endpoint, const QJsonObject &body, const char *failureMember,
                 QJsonObject *data);
    // The server's protocol version becomes the run's; below 5 the run's end is posted.
    bool acceptProtocolVersion(int version);
    // The last steps of every end: state IDLE and the next automatic run.
    void endRun(bool failed);
    void emitFailure();
    // The send steps: the newest queued day goes out; self again while days remain, then next.
    template<class Entry>
    void sendNewest(QList<Entry> &queue, const QString &name, const QString &emptyText, Step self, Step next);
    QJsonObject sendBody(const DovetrelEntry &entry) const;
    QJsonObject sendBody(const SitStandEntry &entry) const;

    void startAutoSynchronizeInterval();
    void autoSynchronize();
    QString endpointUrl(HbSyncApiEndpoint::Flag endpoint) const;
    bool supportsEndpoint(HbSyncApiEndpoint::Flag endpoint) const;
    void handshake(const QString &dataSet, const QString &dataVersion);
    void settingsStatusCheck(Step next);
    // The status of a section whose fetch succeeded is stored as this run's status read it.
    void recordSectionStatus(int option);
    void versionCheck(Step next);
    void requestModuleData(HbSyncApiEndpoint::Flag endpoint, int option, Callback callback, Step next);
    void startDovetrelSync(const QDate &start);
    void startSitStandSync(const QDate &start);
    // Sent complete days are marked; a failed write is logged and the row stays as it was.
    void markSent(const DovetrelEntry &entry);
    void markSent(const SitStandEntry &entry);

    // Bodies
    QJsonObject envelope(const QString &dataSet, const QString &dataVersion) const;
    QJsonObject identity() const;   // "Token" and "MachineId"
    QJsonObject commonBody(const QString &dataSet, const QString &dataVersion) const;
    QJsonObject dataBody(const QString &dataSet, const QString &dataVersion, const QDate &day, bool complete) const;

    HbSignal *m_autoSynchronize = nullptr;
    QString m_syncUrl;                 // run address, set by the facade
    int m_errorCode = 0;
    QString m_message;
    QDateTime m_authenticationDeadline;   // UTC
    HbSyncState::Flag m_state = HbSyncState::IDLE;
    QList<DovetrelEntry> m_dovetrelQueue;
    QList<SitStandEntry> m_sitStandQueue;
    bool m_retrySoon = false;
    int m_requested = HbSyncModule::ALL;   // the steps the latest request asked for
    bool m_startPending = false;           // a run's start is posted and has not begun
    int m_modules = HbSyncModule::ALL;     // the steps of the run going on
    int m_protocolVersion = 0;
    bool m_settingsUpdated = false;    // a settings section was stored in this run
    HbSettingsStatus m_statusSeen;     // the settings status as this run read it
    int m_statusPending = 0;           // sections whose changed status awaits their fetch
    QMap<int, QList<int>> m_endpointVersions;
    QDate m_earliestDay;
    QString m_authenticationToken;
    // Counts runs: a step posted by an earlier run finds a newer number and does nothing.
    quint64 m_run = 0;
    quint64 m_stepRun = 0;   // the run of the step now executing
};
