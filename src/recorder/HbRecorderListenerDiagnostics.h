// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderListener.h"

#include <QString>

// Puts the diagnostics service's records into the recorder's stream.
class HbRecorderListenerDiagnostics : public HbRecorderListener
{
    Q_OBJECT
public:
    explicit HbRecorderListenerDiagnostics(QObject *parent = nullptr);

    // eventType: an HbDiagnosticsEventType::Flag; event: what happened within it.
    void recordDiagnostics(int eventType, int event, const QString &data);

public slots:
    void start() override {}
    void stop() override {}
};
