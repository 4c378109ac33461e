// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbDefaultAudioOutput.h"

// A default-output backend that tests drive: they name the new default by hand.
class HbDefaultAudioOutputScripted : public HbDefaultAudioOutput
{
public:
    void start(Handler handler) override { m_handler = std::move(handler); }
    QByteArray deviceId() const override { return m_deviceId; }

    // The system's default becomes this output; the handler hears of it once started.
    void setDeviceId(const QByteArray &id)
    {
        m_deviceId = id;
        if (m_handler)
            m_handler();
    }

private:
    Handler m_handler;
    QByteArray m_deviceId;
};
