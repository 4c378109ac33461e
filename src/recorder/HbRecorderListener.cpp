// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderListener.h"

#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

HbRecorderListener::HbRecorderListener(QObject *parent)
    : QObject(parent)
{
}

void HbRecorderListener::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (m_enabled)
        stop();
    else
        start();
    m_enabled = enabled;
}

void HbRecorderListener::emitEvent(const HbRecorderEventPtr &evt)
{
    if (m_enabled)
        emit event(evt);
}

HbRecorder_ *HbRecorderListener::recorder() const
{
    return qobject_cast<HbRecorder_ *>(parent());
}

int HbRecorderListener::currentDeviceId() const
{
    const HbRecorder_ *owner = recorder();
    return owner && owner->deviceListener() ? owner->deviceListener()->deviceId() : 0;
}
