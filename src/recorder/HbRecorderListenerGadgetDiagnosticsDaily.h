// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderListener.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// Puts a gadget's daily diagnostics, as the gadget link delivers them, into the recorder's stream.
class HbRecorderListenerGadgetDiagnosticsDaily : public HbRecorderListener
{
    Q_OBJECT
public:
    explicit HbRecorderListenerGadgetDiagnosticsDaily(QObject *parent = nullptr);

public slots:
    void start() override {}
    void stop() override {}
    void onGadgetDiagnosticsDailyReceived(const QString date, const QString macAddress, const QByteArray data);
};
