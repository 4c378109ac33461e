// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStoreDataRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One day of use of one application on one device.
class HbComputerApplicationDailyUsageRecord : public HbDataStoreDataRecord
{
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)
    Q_PROPERTY(int DeviceId READ deviceId WRITE setDeviceId)
    Q_PROPERTY(int ApplicationId READ applicationId WRITE setApplicationId)
    Q_PROPERTY(int ComputerUseStatic READ computerUseStatic WRITE setComputerUseStatic)
    Q_PROPERTY(int KeyboardUseStatic READ keyboardUseStatic WRITE setKeyboardUseStatic)
    Q_PROPERTY(int KeyboardUseDynamic READ keyboardUseDynamic WRITE setKeyboardUseDynamic)
    Q_PROPERTY(int MouseUseStatic READ mouseUseStatic WRITE setMouseUseStatic)
    Q_PROPERTY(int Keystrokes READ keystrokes WRITE setKeystrokes)
    Q_PROPERTY(int TypingSpeed READ typingSpeed WRITE setTypingSpeed)
    Q_PROPERTY(int MouseClicksLeft READ mouseClicksLeft WRITE setMouseClicksLeft)
    Q_PROPERTY(int MouseClicksRight READ mouseClicksRight WRITE setMouseClicksRight)
    Q_PROPERTY(int MouseClicks READ mouseClicks)
    Q_PROPERTY(int MouseClicksDouble READ mouseClicksDouble WRITE setMouseClicksDouble)
    Q_PROPERTY(int MouseDirectionChanges READ mouseDirectionChanges WRITE setMouseDirectionChanges)
    Q_PROPERTY(int MouseDownTime READ mouseDownTime WRITE setMouseDownTime)
    Q_PROPERTY(int MouseKiloPixel READ mouseKiloPixel WRITE setMouseKiloPixel)
    Q_PROPERTY(int MouseWheelDown READ mouseWheelDown WRITE setMouseWheelDown)
    Q_PROPERTY(int MouseWheelUp READ mouseWheelUp WRITE setMouseWheelUp)
    Q_PROPERTY(int MouseWheel READ mouseWheel)
    Q_PROPERTY(bool Synchronized READ synchronized WRITE setSynchronized)
public:
    // All numbers start at 0 and the date is invalid; the three key values must be set before the
    // record can name a row.
    HbComputerApplicationDailyUsageRecord();

    static const QString tableName;
    // The date, device and application together. An update finds its row by all three and sets
    // only the remaining columns.
    static const QStringList primaryKeys;
    // Drives both directions: bindRecord reads these properties for a write and loadRecord sets
    // the writable ones from a row.
    static const QStringList fields;

    QDate date() const { return m_date; }
    // Part of the key: a record reused for the next day needs its counts reset too, because this
    // changes nothing but the date.
    void setDate(const QDate &value) { m_date = value; }
    int deviceId() const { return m_deviceId; }
    void setDeviceId(int value) { m_deviceId = value; }
    int applicationId() const { return m_applicationId; }
    // Also part of the key. Setting another id on a loaded record and upserting copies its counts
    // to that application's row and leaves the first row in place.
    void setApplicationId(int value) { m_applicationId = value; }
    int computerUseStatic() const { return m_computerUseStatic; }
    void setComputerUseStatic(int value) { m_computerUseStatic = value; }
    int keyboardUseStatic() const { return m_keyboardUseStatic; }
    void setKeyboardUseStatic(int value) { m_keyboardUseStatic = value; }
    int keyboardUseDynamic() const { return m_keyboardUseDynamic; }
    void setKeyboardUseDynamic(int value) { m_keyboardUseDynamic = value; }
    int mouseUseStatic() const { return m_mouseUseStatic; }
    void setMouseUseStatic(int value) { m_mouseUseStatic = value; }
    int keystrokes() const { return m_keystrokes; }
    // Replaces the count rather than adding to it, as the other count setters do.
    void setKeystrokes(int value) { m_keystrokes = value; }
    int typingSpeed() const { return m_typingSpeed; }
    // Stored as given; it is not derived from the keystrokes or the keyboard times, so it must be
    // set along with them.
    void setTypingSpeed(int value) { m_typingSpeed = value; }
    int mouseClicksLeft() const { return m_mouseClicksLeft; }
    // Changes mouseClicks as well: with 15 right clicks, going from 120 to 121 here moves the sum
    // from 135 to 136.
    void setMouseClicksLeft(int value) { m_mouseClicksLeft = value; }
    int mouseClicksRight() const { return m_mouseClicksRight; }
    void setMouseClicksRight(int value) { m_mouseClicksRight = value; }
    // Never stored on its own: the sum of its parts.
    int mouseClicks() const { return m_mouseClicksLeft + m_mouseClicksRight; }
    // Kept apart from the sum above: 120 left, 15 right and 10 double clicks give a mouseClicks of
    // 135.
    int mouseClicksDouble() const { return m_mouseClicksDouble; }
    void setMouseClicksDouble(int value) { m_mouseClicksDouble = value; }
    int mouseDirectionChanges() const { return m_mouseDirectionChanges; }
    void setMouseDirectionChanges(int value) { m_mouseDirectionChanges = value; }
    int mouseDownTime() const { return m_mouseDownTime; }
    void setMouseDownTime(int value) { m_mouseDownTime = value; }
    int mouseKiloPixel() const { return m_mouseKiloPixel; }
    void setMouseKiloPixel(int value) { m_mouseKiloPixel = value; }
    int mouseWheelDown() const { return m_mouseWheelDown; }
    void setMouseWheelDown(int value) { m_mouseWheelDown = value; }
    int mouseWheelUp() const { return m_mouseWheelUp; }
    void setMouseWheelUp(int value) { m_mouseWheelUp = value; }
    // Adds both directions without cancelling them: 30 down and 12 up give 42, not 18.
    int mouseWheel() const { return m_mouseWheelDown + m_mouseWheelUp; }
    bool synchronized() const { return m_synchronized; }
    // Set by the caller alone; changing a count leaves the mark as it was.
    void setSynchronized(bool value) { m_synchronized = value; }

private:
    // Invalid until set or loaded.
    QDate m_date;
    int m_deviceId = 0;
    // 0 until set or loaded; nothing here checks that the id belongs to a known application.
    int m_applicationId = 0;
    int m_computerUseStatic = 0;
    int m_keyboardUseStatic = 0;
    int m_keyboardUseDynamic = 0;
    int m_mouseUseStatic = 0;
    int m_keystrokes = 0;
    int m_typingSpeed = 0;
    // The left and right counts are the only source of mouseClicks, so no total is held that could
    // disagree with them.
    int m_mouseClicksLeft = 0;
    int m_mouseClicksRight = 0;
    int m_mouseClicksDouble = 0;
    int m_mouseDirectionChanges = 0;
    int m_mouseDownTime = 0;
    int m_mouseKiloPixel = 0;
    // This and the next member are likewise the source of mouseWheel.
    int m_mouseWheelDown = 0;
    int m_mouseWheelUp = 0;
    // New rows start as not synchronized.
    bool m_synchronized = false;
};
