// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderListener.h"

// Puts the signals of the break, limit and do-not-disturb machines into the recorder's stream.
class HbRecorderListenerBreaks : public HbRecorderListener
{
    Q_OBJECT
public:
    explicit HbRecorderListenerBreaks(QObject *parent = nullptr);

    // breakType: the machine's HbStateMachineType::Flag; eventType: its signal id.
    void recordBreak(int breakType, int eventType);

public slots:
    void start() override {}
    void stop() override {}
};
