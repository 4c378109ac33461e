// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

// One thing the recorder observed. Events are immutable once built and always travel as
// shared pointers, so every receiver of every signal sees the same object. Receivers read
// type() first and cast (qSharedPointerDynamicCast) to the class the type names.
class HbRecorderEvent
{
public:
    virtual ~HbRecorderEvent();

    int type() const { return m_type; }                  // HbRecorderEventType::Flag
    QDateTime timestamp() const { return m_timestamp; }  // local time of construction
    int deviceId() const { return m_deviceId; }          // this computer's DeviceIds row

protected:
    HbRecorderEvent(int type, int deviceId);

private:
    const int m_type;
    const QDateTime m_timestamp;
    const int m_deviceId;
};

// Input from a device: carries where the desk stood and which application was in front.
class HbRecorderEventDevice : public HbRecorderEvent
{
public:
    int deskPosition() const { return m_deskPosition; }  // HbDeskPosition::Flag
    int applicationId() const { return m_applicationId; }

protected:
    HbRecorderEventDevice(int type, int deviceId, int deskPosition, int applicationId);

private:
    const int m_deskPosition;
    const int m_applicationId;
};

class HbRecorderEventMouse : public HbRecorderEventDevice
{
public:
    HbRecorderEventMouse(int deviceId, int deskPosition, int applicationId, int x, int y,
                         int leftButton, int rightButton, int wheelDelta);

    int x() const { return m_x; }                        // screen pixels
    int y() const { return m_y; }
    int leftButton() const { return m_leftButton; }      // HbRecorderEventButtonState::Flag
    int rightButton() const { return m_rightButton; }
    int wheelDelta() const { return m_wheelDelta; }      // 0 unless a wheel input

private:
    const int m_x;
    const int m_y;
    const int m_leftButton;
    const int m_rightButton;
    const int m_wheelDelta;
};

class HbRecorderEventKeyboard : public HbRecorderEventDevice
{
public:
    HbRecorderEventKeyboard(int deviceId, int deskPosition, int applicationId, int virtualKey, int keyState);

    int virtualKey() const { return m_virtualKey; }      // Windows virtual-key code
    int keyState() const { return m_keyState; }          // HbRecorderEventButtonState::Flag

private:
    const int m_virtualKey;
    const int m_keyState;
};

class HbRecorderEventHid : public HbRecorderEventDevice
{
public:
    HbRecorderEventHid(int deviceId, int deskPosition, int applicationId);
};

class HbRecorderEventDesk : public HbRecorderEvent
{
public:
    HbRecorderEventDesk(int deviceId, int eventType, int controller, int method, int position,
                        int positionHeight);

    int eventType() const { return m_eventType; }        // desk event code, 100 to 159
    int controller() const { return m_controller; }
    int method() const { return m_method; }
    int position() const { return m_position; }
    int positionHeight() const { return m_positionHeight; }

private:
    const int m_eventType;
    const int m_controller;
    const int m_method;
    const int m_position;
    const int m_positionHeight;
};

class HbRecorderEventBreak : public HbRecorderEvent
{
public:
    HbRecorderEventBreak(int deviceId, int breakType, int eventType);

    int breakType() const { return m_breakType; }        // HbStateMachineType::Flag of the machine
    int eventType() const { return m_eventType; }        // the machine's signal id

private:
    const int m_breakType;
    const int m_eventType;
};

class HbRecorderEventSettingChange : public HbRecorderEvent
{
public:
    HbRecorderEventSettingChange(int deviceId, int setting, const QVariant &oldValue, const QVariant &newValue);

    int setting() const { return m_setting; }            // HbSetting::Flag
    QVariant oldValue() const { return m_oldValue; }
    QVariant newValue() const { return m_newValue; }

private:
    const int m_setting;
    const QVariant m_oldValue;
    const QVariant m_newValue;
};

class HbRecorderEventDiagnostics : public HbRecorderEvent
{
public:
    HbRecorderEventDiagnostics(int deviceId, int eventType, int event, const QString &data);

    int eventType() const { return m_eventType; }        // HbDiagnosticsEventType::Flag
    int event() const { return m_event; }                // what happened within that type
    QString data() const { return m_data; }

private:
    const int m_eventType;
    const int m_event;
    const QString m_data;
};

class HbRecorderEventGadgetDiagnosticsDaily : public HbRecorderEvent
{
public:
    HbRecorderEventGadgetDiagnosticsDaily(const QDate &date, int deviceId, const QString &macAddress,
                                          const QByteArray &data);
    // The date as the gadget gave it: a day that does not exist is kept as it stands.
    HbRecorderEventGadgetDiagnosticsDaily(const QString &date, int deviceId, const QString &macAddress,
                                          const QByteArray &data);

    QDate date() const { return m_date; }                // the day the diagnostics cover
    QString dateText() const { return m_dateText; }      // as stored: yyyy-MM-dd, or the gadget's own text
    QString macAddress() const { return m_macAddress; }
    QByteArray data() const { return m_data; }           // as the gadget link delivered it

private:
    const QDate m_date;
    const QString m_dateText;
    const QString m_macAddress;
    const QByteArray m_data;
};

using HbRecorderEventPtr = QSharedPointer<HbRecorderEvent>;
using HbRecorderEventDevicePtr = QSharedPointer<HbRecorderEventDevice>;
using HbRecorderEventMousePtr = QSharedPointer<HbRecorderEventMouse>;
using HbRecorderEventKeyboardPtr = QSharedPointer<HbRecorderEventKeyboard>;
using HbRecorderEventHidPtr = QSharedPointer<HbRecorderEventHid>;
using HbRecorderEventDeskPtr = QSharedPointer<HbRecorderEventDesk>;
using HbRecorderEventBreakPtr = QSharedPointer<HbRecorderEventBreak>;
using HbRecorderEventSettingChangePtr = QSharedPointer<HbRecorderEventSettingChange>;
using HbRecorderEventDiagnosticsPtr = QSharedPointer<HbRecorderEventDiagnostics>;
using HbRecorderEventGadgetDiagnosticsDailyPtr = QSharedPointer<HbRecorderEventGadgetDiagnosticsDaily>;

Q_DECLARE_METATYPE(HbRecorderEventPtr)
Q_DECLARE_METATYPE(HbRecorderEventDevicePtr)
Q_DECLARE_METATYPE(HbRecorderEventMousePtr)
Q_DECLARE_METATYPE(HbRecorderEventKeyboardPtr)
Q_DECLARE_METATYPE(HbRecorderEventHidPtr)
Q_DECLARE_METATYPE(HbRecorderEventDeskPtr)
Q_DECLARE_METATYPE(HbRecorderEventBreakPtr)
Q_DECLARE_METATYPE(HbRecorderEventSettingChangePtr)
Q_DECLARE_METATYPE(HbRecorderEventDiagnosticsPtr)
Q_DECLARE_METATYPE(HbRecorderEventGadgetDiagnosticsDailyPtr)
