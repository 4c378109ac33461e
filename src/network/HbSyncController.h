// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// The synchronisation facade: one front for the cloud and the legacy engines.
// NOTE: stand-in until the network subsystem is built: it has the signals the GUI
// controller connects to and a cancel that only logs; nothing is ever synchronised.
class HbSyncController_ : public QObject
{
    Q_OBJECT
public:
    static HbSyncController_ *instance();

    void cancel();

signals:
    void authenticateStart(QString url);
    void authenticateComplete();
    void synchronizeStart();
    void synchronizeComplete();
    void synchronizeError();
    void synchronizeCancel();
    void versionUpdate(QString version, QString url, QString hash);
    void settingsUpdated();
    void categoryRatingsUpdate(int level);
    void previousRatingUpdated(int level);

private:
    HbSyncController_() = default;
};
