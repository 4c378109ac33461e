// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The synchronisation facade: one front for the cloud and the legacy engines.
// NOTE: stand-in until the network subsystem is built: nothing is ever synchronised. A
// request reports a start, an error and a completion with errors, and the first one logs
// that there is no engine.
class HbSyncController_ : public QObject
{
    Q_OBJECT
public:
    static HbSyncController_ *instance();

    void cancel();
    void synchronize();
    void synchronizeData();
    void synchronizeSettings();
    // The server address (the SYNCHRONIZE_URL setting), for display.
    QString synchronizeUrl() const;
    // The last synchronisation ended with errors.
    bool hasErrors() const { return m_hasErrors; }
    // NOTE: stand-in only: lets tests give a run's outcome until the real facade reports it.
    void setHasErrors(bool hasErrors) { m_hasErrors = hasErrors; }

signals:
    void authenticateStart(QString url);
    void authenticateComplete();
    void authenticateCancel();
    void synchronizeStart();
    void synchronizeComplete();
    void synchronizeError();
    void synchronizeCancel();
    void versionUpdate(QString url, QString version, QString hash);
    void settingsUpdated();
    void categoryRatingsUpdate(int level);
    void previousRatingUpdated(int level);

private:
    HbSyncController_() = default;
    void runWithoutEngine();

    bool m_hasErrors = false;
    bool m_reported = false;   // the missing engine was logged
};
