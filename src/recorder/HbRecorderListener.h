// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QObject>

class HbRecorder_;

// One source of recorder events. A listener starts disabled and emits nothing until it is
// enabled; switching it on and off starts and stops its source.
class HbRecorderListener : public QObject
{
    Q_OBJECT
public:
    explicit HbRecorderListener(QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Starts or stops the source when the flag changes; the same value does nothing.
    void setEnabled(bool enabled);

signals:
    // Hides QObject::event(QEvent *) by name only: Qt reaches that one virtually.
    void event(const HbRecorderEventPtr &evt);

public slots:
    virtual void start() = 0;
    virtual void stop() = 0;

protected:
    // Every listener emits through here, so a disabled one produces nothing.
    void emitEvent(const HbRecorderEventPtr &evt);
    // The recorder that owns this listener; null for a listener on its own.
    HbRecorder_ *recorder() const;
    // This computer's DeviceIds id, as the recorder's device listener knows it; 0 without one.
    int currentDeviceId() const;

private:
    bool m_enabled = false;
};
