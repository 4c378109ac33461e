// SPDX-License-Identifier: MIT
#include "platform/HbInputScripted.h"

// Keeps a backend's state in memory and passes records and hotkey presses made by the caller to
// the handlers given to start(). start() returns the result set beforehand and opens as much as it
// allows: with Step::Devices the hotkey handler is kept and the record handler dropped, so hotkeys
// can be registered and pressed while send() delivers nothing. stop() drops both handlers and the
// registered hotkeys, but keeps the counters, paths and start times.
HbInputBackend::StartResult HbInputScripted::start(RecordHandler onRecord, HotkeyHandler onHotkey)
{
    ++m_startCount;
    const StartResult result = m_failAt;
    m_windowOpen = result.failedAt == Step::None || result.failedAt == Step::Devices;
    m_started = result.failedAt == Step::None;
    m_onRecord = m_started ? std::move(onRecord) : nullptr;
    m_onHotkey = m_windowOpen ? std::move(onHotkey) : nullptr;
    return result;
}

void HbInputScripted::stop()
{
    ++m_stopCount;
    m_hotkeys.clear();
    m_onRecord = nullptr;
    m_onHotkey = nullptr;
    m_started = false;
    m_windowOpen = false;
}

QString HbInputScripted::executablePath(quint32 processId)
{
    ++m_executableLookups;
    return m_paths.value(processId);
}

bool HbInputScripted::registerHotkey(int id, quint32 modifiers, int virtualKey)
{
    // Refusals come before the insert, so a second registration under a taken id leaves the first
    // combination in place.
    if (!m_windowOpen || m_refuseHotkeys || m_hotkeys.contains(id))
        return false;
    m_hotkeys.insert(id, {modifiers, virtualKey});
    return true;
}

void HbInputScripted::unregisterHotkey(int id)
{
    ++m_unregisterCount;
    m_hotkeys.remove(id);
}

void HbInputScripted::send(const Record &record)
{
    if (m_onRecord)
        m_onRecord(record);
}

void HbInputScripted::sendKey(int virtualKey, bool keyUp, bool hasDeviceName)
{
    Record record;
    record.kind = Kind::Keyboard;
    record.hasDeviceName = hasDeviceName;
    record.virtualKey = virtualKey;
    record.keyUp = keyUp;
    send(record);
}

void HbInputScripted::sendMouse(quint16 buttonFlags, qint16 wheelDelta, bool hasDeviceName)
{
    Record record;
    record.kind = Kind::Mouse;
    record.hasDeviceName = hasDeviceName;
    record.buttonFlags = buttonFlags;
    record.wheelDelta = wheelDelta;
    send(record);
}

void HbInputScripted::pressHotkey(int id)
{
    if (m_onHotkey && m_hotkeys.contains(id))
        m_onHotkey(id);
}
