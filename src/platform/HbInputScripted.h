// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbInputBackend.h"

#include <QHash>
#include <QList>

// An input backend that tests drive: they send raw records and hotkey presses by hand, set
// the pointer and the foreground process, and read back what was registered.
class HbInputScripted : public HbInputBackend
{
public:
    struct Hotkey
    {
        quint32 modifiers = 0;
        int virtualKey = 0;
        friend bool operator==(const Hotkey &a, const Hotkey &b)
        {
            return a.modifiers == b.modifiers && a.virtualKey == b.virtualKey;
        }
    };

    StartResult start(RecordHandler onRecord, HotkeyHandler onHotkey) override;
    void stop() override;
    QPoint cursorPosition() override { return m_cursor; }
    quint32 foregroundProcessId() override { return m_foreground; }
    QString executablePath(quint32 processId) override;
    quint64 processStartTime(quint32 processId) override { return m_startTimes.value(processId); }
    bool registerHotkey(int id, quint32 modifiers, int virtualKey) override;
    void unregisterHotkey(int id) override;

    // Start-up: the next start() fails at this step with the code (Step::None succeeds).
    void failStartAt(Step step, qint64 errorCode = 0) { m_failAt = {step, errorCode}; }
    bool isStarted() const { return m_started; }
    int startCount() const { return m_startCount; }
    int stopCount() const { return m_stopCount; }

    // Input: delivered only while started, as the platform would.
    void send(const Record &record);
    void sendKey(int virtualKey, bool keyUp, bool hasDeviceName = true);
    void sendMouse(quint16 buttonFlags, qint16 wheelDelta = 0, bool hasDeviceName = true);
    void setCursorPosition(const QPoint &position) { m_cursor = position; }

    // Processes: a path per process id (none: unreadable); lookups are counted.
    void setForeground(quint32 processId) { m_foreground = processId; }
    void setExecutablePath(quint32 processId, const QString &path) { m_paths.insert(processId, path); }
    // A process id used again by a new process: a later start time (none set: 0).
    void setProcessStartTime(quint32 processId, quint64 startTime) { m_startTimes.insert(processId, startTime); }
    int executableLookups() const { return m_executableLookups; }

    // Hotkeys: the registered ones by id; refused ones are not kept.
    QHash<int, Hotkey> hotkeys() const { return m_hotkeys; }
    void setRefuseHotkeys(bool refuse) { m_refuseHotkeys = refuse; }
    int unregisterCount() const { return m_unregisterCount; }
    // The user presses a registered combination; unregistered ids reach nobody.
    void pressHotkey(int id);

private:
    RecordHandler m_onRecord;
    HotkeyHandler m_onHotkey;
    StartResult m_failAt;
    bool m_started = false;            // records and hotkeys are delivered
    bool m_windowOpen = false;         // hotkeys can be registered
    int m_startCount = 0;
    int m_stopCount = 0;
    QPoint m_cursor;
    quint32 m_foreground = 0;
    QHash<quint32, QString> m_paths;
    QHash<quint32, quint64> m_startTimes;
    int m_executableLookups = 0;
    QHash<int, Hotkey> m_hotkeys;
    bool m_refuseHotkeys = false;
    int m_unregisterCount = 0;
};
