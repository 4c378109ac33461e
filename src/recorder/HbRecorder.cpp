// SPDX-License-Identifier: MIT
#include "recorder/HbRecorder.h"

#include "platform/HbInputBackend.h"
#include "recorder/HbRecorderEventFilter.h"
#include "recorder/HbRecorderEventType.h"
#include "recorder/HbRecorderListenerBreaks.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "recorder/HbRecorderListenerDevice.h"
#include "recorder/HbRecorderListenerDiagnostics.h"
#include "recorder/HbRecorderListenerGadgetDiagnosticsDaily.h"

HbRecorder_ *HbRecorder_::instance()
{
    static HbRecorder_ *recorder = new HbRecorder_(HbInputBackend::create());
    return recorder;
}

HbRecorder_::HbRecorder_(std::unique_ptr<HbInputBackend> input, QObject *parent)
    : QObject(parent)
    , m_filter(new HbRecorderEventFilter(this))
    , m_deviceListener(new HbRecorderListenerDevice(std::move(input), this))
    , m_deskListener(new HbRecorderListenerDesk(this))
    , m_breaksListener(new HbRecorderListenerBreaks(this))
    , m_diagnosticsListener(new HbRecorderListenerDiagnostics(this))
    , m_gadgetDiagnosticsDailyListener(new HbRecorderListenerGadgetDiagnosticsDaily(this))
{
    // Direct: a receiver runs inside the emission of the listener that made the event.
    for (HbRecorderListener *listener :
         {static_cast<HbRecorderListener *>(m_deviceListener), static_cast<HbRecorderListener *>(m_deskListener),
          static_cast<HbRecorderListener *>(m_breaksListener), static_cast<HbRecorderListener *>(m_diagnosticsListener),
          static_cast<HbRecorderListener *>(m_gadgetDiagnosticsDailyListener)})
        connect(listener, &HbRecorderListener::event, this, &HbRecorder_::onListenerEvent, Qt::DirectConnection);
}

void HbRecorder_::start()
{
    m_deviceListener->setEnabled(true);
    m_deskListener->setEnabled(true);
    m_breaksListener->setEnabled(true);
    m_diagnosticsListener->setEnabled(true);
    m_gadgetDiagnosticsDailyListener->setEnabled(true);
}

void HbRecorder_::onListenerEvent(const HbRecorderEventPtr &evt)
{
    if (!m_filter->accept(evt))
        return;
    emit event();
    emit event(evt);

    switch (evt->type()) {
    case HbRecorderEventType::MOUSE:
        emit eventMouse(evt.dynamicCast<HbRecorderEventMouse>());
        emitDevice(evt);
        break;
    case HbRecorderEventType::KEYBOARD:
        emit eventKeyboard(evt.dynamicCast<HbRecorderEventKeyboard>());
        emitDevice(evt);
        break;
    case HbRecorderEventType::HID:
        emit eventHid(evt.dynamicCast<HbRecorderEventHid>());
        emitDevice(evt);
        break;
    case HbRecorderEventType::DESK:
        emit eventDesk();
        emit eventDesk(evt.dynamicCast<HbRecorderEventDesk>());
        break;
    case HbRecorderEventType::BREAK:
        emit eventBreak();
        emit eventBreak(evt.dynamicCast<HbRecorderEventBreak>());
        break;
    case HbRecorderEventType::DIAGNOSTICS:
        emit eventDiagnostics();
        emit eventDiagnostics(evt.dynamicCast<HbRecorderEventDiagnostics>());
        break;
    case HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY:
        emit eventGadgetDiagnosticsDaily();
        emit eventGadgetDiagnosticsDaily(evt.dynamicCast<HbRecorderEventGadgetDiagnosticsDaily>());
        break;
    default:
        // TOUCH and SETTING_CHANGE reach receivers through the generic signal only.
        break;
    }
}

void HbRecorder_::emitDevice(const HbRecorderEventPtr &evt)
{
    emit eventDevice();
    emit eventDevice(evt.dynamicCast<HbRecorderEventDevice>());
}
