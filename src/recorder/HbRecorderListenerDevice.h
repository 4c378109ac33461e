// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbInputBackend.h"
#include "recorder/HbRecorderApplication.h"
#include "recorder/HbRecorderListener.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

// The recorder's eyes on keyboard and mouse: turns every raw input of the session into an
// event carrying this computer's id, the desk position and the foreground application, and
// owns the global hotkey. Keeps the DeviceIds and ComputerUseApplications registries.
// Key codes never leave memory: nothing here logs or stores them.
class HbRecorderListenerDevice : public HbRecorderListener
{
    Q_OBJECT
public:
    // Loads the device ids, then the application index. A null input means no global input.
    explicit HbRecorderListenerDevice(std::unique_ptr<HbInputBackend> input, QObject *parent = nullptr);
    ~HbRecorderListenerDevice() override;

    // Every keyboard and mouse input of the session arrives as it happens: capture started
    // on a backend that delivers each input.
    bool hasLiveInput() const { return m_liveInput; }

    // This computer's DeviceIds id; every event of the recorder carries it.
    int deviceId() const;
    int findOrAddDeviceId(const QString &deviceKey);

    // Application index
    int foregroundApplicationId();
    QSharedPointer<HbRecorderApplication> findOrAddApplication(const QString &name, const QString &description);
    void loadApplications();

    // Global hotkey: one at a time, on the hidden window while capture runs. An empty or
    // invalid text leaves none.
    void registerHotkey(const QString &hotkey);
    void unregisterHotkey();

    // Key names and hotkey texts ("Ctrl+Alt+S"); Windows virtual-key codes.
    static bool isValidHotkey(const QString &hotkey);
    static int virtualKeyFromName(const QString &name);        // 0 when unknown
    static QString keyNameFromVirtualKey(int virtualKey);      // empty when unknown
    static QStringList splitHotkey(const QString &hotkey);
    static bool isModifierKey(const QString &part);

signals:
    void hotkey();

public slots:
    void start() override;
    void stop() override;

private:
    static constexpr int kHotkeyId = 1;   // the one hotkey's id on the hidden window

    void loadDeviceIds();
    QSharedPointer<HbRecorderApplication> addApplication(const QString &name, const QString &description);
    void onRecord(const HbInputBackend::Record &record);
    void onHotkey(int id);

    const std::unique_ptr<HbInputBackend> m_input;             // null: no global input here
    bool m_windowOpen = false;                                  // hotkeys can be registered
    bool m_liveInput = false;                                   // see hasLiveInput
    QMap<QString, int> m_deviceIds;                             // device key -> DeviceIds id
    QMap<int, QSharedPointer<HbRecorderApplication>> m_applicationsById;
    QMap<QString, int> m_applicationIds;                        // name + description -> id
    // (process id, start time) -> application id: an id used again by another program is a
    // new entry; emptied when full.
    QHash<QPair<quint32, quint64>, int> m_processes;
};
