// SPDX-License-Identifier: MIT
#pragma once

#include "HbState/HbStateMachine.h"

#include <QDateTime>

namespace state {

// The do-not-disturb mode: for a chosen time the client holds back its break prompts. The
// machine only knows whether the mode is on and when it ends; its start and end are sent as
// DND_START and DND_FINISH. The mode never survives a restart of the client.
class MachineDoNotDisturb_ : public HbStateMachine
{
    Q_OBJECT
    Q_PROPERTY(QDateTime RestoreTimestamp READ restoreTimestamp WRITE setRestoreTimestamp)
public:
    // The process-wide machine; tests build their own.
    static MachineDoNotDisturb_ *instance();
    explicit MachineDoNotDisturb_(QObject *parent = nullptr);

    void initialize() override;
    void restart() override {}

    // Local time at which the mode ends; invalid outside the mode.
    QDateTime restoreTimestamp() const { return m_restoreTimestamp; }
    void setRestoreTimestamp(const QDateTime &timestamp);

    // Starts the mode for minutes (0 or less: to the end of today); no effect while it is on.
    void start(int minutes);
    // Ends the mode; no effect outside it.
    void stop();

signals:
    // Every pulse of the mode, so that displays of the remaining time refresh.
    void doNotDisturbUpdateTimestamp();

protected:
    void onStateChanged(int previous, int current) override;

private slots:
    void onStateDoNotDisturbPulse();

private:
    void finish();

    QDateTime m_restoreTimestamp;
};

} // namespace state
