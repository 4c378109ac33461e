// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class HbAnalysisListener_;
class HbRecorder_;

// The diagnostics service: turns triggered commands, notifications shown and system
// happenings into diagnostics events in the recorder's stream, and registers the two
// handlers that store them (one row per event, one JSON row of counts per day).
class HbDiagnostics_ : public QObject
{
    Q_OBJECT
public:
    static HbDiagnostics_ *instance();

    // The process uses instance(); tests make their own. A null recorder stands for the
    // process's recorder, looked up when the first event is recorded. Registers the
    // handlers with the listener, follows the environment's system signals and records
    // every trigger of an enabled action.
    HbDiagnostics_(HbAnalysisListener_ *listener, HbRecorder_ *recorder, QObject *parent = nullptr);
    ~HbDiagnostics_() override;

    // eventType: an HbDiagnosticsEventType::Flag. Dropped while the recorder's diagnostics
    // listener is disabled (before the recorder is started).
    void recordEvent(int eventType, int event);
    void recordEventWithText(int eventType, int event, const QString &text);

    // Action id -> key text, the names of ACTION counts in the daily rows.
    void setActionNames(const QMap<int, QString> &names);
    QString actionName(int id) const;   // empty for an id without name

public slots:
    void onDesktopLocal();
    void onDesktopRemote();
    void onSystemSignalsShutdown();
    void onSystemSignalSuspend();
    void onSystemSignalResume();

private:
    void registerHandlers(HbAnalysisListener_ *listener);

    const QPointer<HbRecorder_> m_recorder;               // null: the process's recorder
    const bool m_ownRecorder;                             // a recorder was given
    const QSharedPointer<QMap<int, QString>> m_actionNames;   // shared with the daily handler
};
