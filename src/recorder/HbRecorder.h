// SPDX-License-Identifier: MIT
#pragma once

#include "recorder/HbRecorderEvent.h"

#include <QObject>

#include <memory>

class HbInputBackend;
class HbRecorderEventFilter;
class HbRecorderListenerBreaks;
class HbRecorderListenerDesk;
class HbRecorderListenerDevice;
class HbRecorderListenerDiagnostics;
class HbRecorderListenerGadgetDiagnosticsDaily;

// The meeting point of all recorded activity: five listeners turn input, desk movements,
// break signals, diagnostics and a gadget's daily diagnostics into events; each event
// passes the filter and is re-emitted, inside the listener's emission, generically, by
// type and, for input, as device activity.
class HbRecorder_ : public QObject
{
    Q_OBJECT
public:
    // The process's recorder, listening through the installed platform's input.
    static HbRecorder_ *instance();

    // A null backend means no global input: the device listener says so once and sends nothing.
    explicit HbRecorder_(std::unique_ptr<HbInputBackend> input, QObject *parent = nullptr);

    // Enables the five listeners; a listener already enabled stays as it is.
    void start();

    HbRecorderListenerDevice *deviceListener() const { return m_deviceListener; }
    HbRecorderListenerDesk *deskListener() const { return m_deskListener; }
    HbRecorderListenerBreaks *breaksListener() const { return m_breaksListener; }
    HbRecorderListenerDiagnostics *diagnosticsListener() const { return m_diagnosticsListener; }
    HbRecorderListenerGadgetDiagnosticsDaily *gadgetDiagnosticsDailyListener() const
    {
        return m_gadgetDiagnosticsDailyListener;
    }

    // Connect a receiver's slot to the singleton's device activity, without and with the event.
    template<class Receiver, class Slot>
    static QMetaObject::Connection connectEventDevice(const Receiver *receiver, Slot slot)
    {
        return connect(instance(), qOverload<>(&HbRecorder_::eventDevice), receiver, slot);
    }
    template<class Receiver, class Slot>
    static QMetaObject::Connection connectEventDeviceEvent(const Receiver *receiver, Slot slot)
    {
        return connect(instance(), qOverload<const HbRecorderEventDevicePtr &>(&HbRecorder_::eventDevice), receiver,
                       slot);
    }

signals:
    // The overloads named event hide QObject::event(QEvent *) by name only: Qt reaches that one virtually.
    void event();
    void event(const HbRecorderEventPtr &evt);
    void eventDevice();
    void eventDevice(const HbRecorderEventDevicePtr &evt);
    void eventKeyboard(const HbRecorderEventKeyboardPtr &evt);
    void eventMouse(const HbRecorderEventMousePtr &evt);
    void eventHid(const HbRecorderEventHidPtr &evt);
    void eventDesk();
    void eventDesk(const HbRecorderEventDeskPtr &evt);
    void eventBreak();
    void eventBreak(const HbRecorderEventBreakPtr &evt);
    void eventDiagnostics();
    void eventDiagnostics(const HbRecorderEventDiagnosticsPtr &evt);
    void eventGadgetDiagnosticsDaily();
    void eventGadgetDiagnosticsDaily(const HbRecorderEventGadgetDiagnosticsDailyPtr &evt);

public slots:
    void onListenerEvent(const HbRecorderEventPtr &evt);

private:
    void emitDevice(const HbRecorderEventPtr &evt);

    HbRecorderEventFilter *m_filter = nullptr;
    HbRecorderListenerDevice *m_deviceListener = nullptr;
    HbRecorderListenerDesk *m_deskListener = nullptr;
    HbRecorderListenerBreaks *m_breaksListener = nullptr;
    HbRecorderListenerDiagnostics *m_diagnosticsListener = nullptr;
    HbRecorderListenerGadgetDiagnosticsDaily *m_gadgetDiagnosticsDailyListener = nullptr;
};
