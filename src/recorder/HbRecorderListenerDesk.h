// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbDeskPosition.h"
#include "recorder/HbRecorderListener.h"

// Puts the desk controller's movements into the recorder's stream and remembers the desk
// position that every input event carries.
class HbRecorderListenerDesk : public HbRecorderListener
{
    Q_OBJECT
public:
    explicit HbRecorderListenerDesk(QObject *parent = nullptr);

    // eventType: a desk event code, 100 to 159. The position is kept even while disabled;
    // codes without a position pass 0, which input events then carry.
    void recordDesk(int eventType, int controller, int method, int position, int positionHeight);
    int position() const { return m_position; }   // HbDeskPosition::Flag
    // The sit-stand feature's view of the desk, carried by later input events.
    void setPosition(int position) { m_position = position; }

public slots:
    void start() override {}
    void stop() override {}

private:
    int m_position = HbDeskPosition::SITTING;      // last reported; never reset
};
