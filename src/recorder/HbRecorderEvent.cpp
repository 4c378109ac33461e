// SPDX-License-Identifier: MIT
#include "recorder/HbRecorderEvent.h"
#include "recorder/HbRecorderEventType.h"

#include "core/HbClock.h"

HbRecorderEvent::HbRecorderEvent(int type, int deviceId)
    : m_type(type)
    , m_timestamp(HbClock::currentDateTime())
    , m_deviceId(deviceId)
{
}

HbRecorderEvent::~HbRecorderEvent() = default;

HbRecorderEventDevice::HbRecorderEventDevice(int type, int deviceId, int deskPosition, int applicationId)
    : HbRecorderEvent(type, deviceId)
    , m_deskPosition(deskPosition)
    , m_applicationId(applicationId)
{
}

HbRecorderEventMouse::HbRecorderEventMouse(int deviceId, int deskPosition, int applicationId, int x, int y,
                                           int leftButton, int rightButton, int wheelDelta)
    : HbRecorderEventDevice(HbRecorderEventType::MOUSE, deviceId, deskPosition, applicationId)
    , m_x(x)
    , m_y(y)
    , m_leftButton(leftButton)
    , m_rightButton(rightButton)
    , m_wheelDelta(wheelDelta)
{
}

HbRecorderEventKeyboard::HbRecorderEventKeyboard(int deviceId, int deskPosition, int applicationId,
                                                 int virtualKey, int keyState)
    : HbRecorderEventDevice(HbRecorderEventType::KEYBOARD, deviceId, deskPosition, applicationId)
    , m_virtualKey(virtualKey)
    , m_keyState(keyState)
{
}

HbRecorderEventHid::HbRecorderEventHid(int deviceId, int deskPosition, int applicationId)
    : HbRecorderEventDevice(HbRecorderEventType::HID, deviceId, deskPosition, applicationId)
{
}

HbRecorderEventDesk::HbRecorderEventDesk(int deviceId, int eventType, int controller, int method, int position,
                                         int positionHeight)
    : HbRecorderEvent(HbRecorderEventType::DESK, deviceId)
    , m_eventType(eventType)
    , m_controller(controller)
    , m_method(method)
    , m_position(position)
    , m_positionHeight(positionHeight)
{
}

HbRecorderEventBreak::HbRecorderEventBreak(int deviceId, int breakType, int eventType)
    : HbRecorderEvent(HbRecorderEventType::BREAK, deviceId)
    , m_breakType(breakType)
    , m_eventType(eventType)
{
}

HbRecorderEventSettingChange::HbRecorderEventSettingChange(int deviceId, int setting, const QVariant &oldValue,
                                                           const QVariant &newValue)
    : HbRecorderEvent(HbRecorderEventType::SETTING_CHANGE, deviceId)
    , m_setting(setting)
    , m_oldValue(oldValue)
    , m_newValue(newValue)
{
}

HbRecorderEventDiagnostics::HbRecorderEventDiagnostics(int deviceId, int eventType, int event, const QString &data)
    : HbRecorderEvent(HbRecorderEventType::DIAGNOSTICS, deviceId)
    , m_eventType(eventType)
    , m_event(event)
    , m_data(data)
{
}

HbRecorderEventGadgetDiagnosticsDaily::HbRecorderEventGadgetDiagnosticsDaily(const QDate &date, int deviceId,
                                                                             const QString &macAddress,
                                                                             const QByteArray &data)
    : HbRecorderEvent(HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY, deviceId)
    , m_date(date)
    , m_dateText(date.toString(Qt::ISODate))
    , m_macAddress(macAddress)
    , m_data(data)
{
}

HbRecorderEventGadgetDiagnosticsDaily::HbRecorderEventGadgetDiagnosticsDaily(const QString &date, int deviceId,
                                                                             const QString &macAddress,
                                                                             const QByteArray &data)
    : HbRecorderEvent(HbRecorderEventType::GADGET_DIAGNOSTICS_DAILY, deviceId)
    , m_date(QDate::fromString(date, Qt::ISODate))
    , m_dateText(date)
    , m_macAddress(macAddress)
    , m_data(data)
{
}
