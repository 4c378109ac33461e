// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// What the recorder's device listener needs of the operating system: every keyboard and
// mouse input of the session whichever window has the focus, the pointer position, the
// process in the foreground and one global hotkey. Header only, so that the recorder can use
// it without linking the platform library; qm_platform installs the native backend through
// setFactory, tests hand a scripted one to the recorder directly.
//
// Everything is called and delivered on the GUI thread. Key codes are Windows virtual-key
// codes; a backend translates its own key symbols to them.
class HbInputBackend
{
public:
    enum class Kind { Mouse, Keyboard, Hid };

    // Button flags of a mouse record, with the values Windows raw input gives them.
    enum ButtonFlag : quint16 {
        LeftDown = 0x0001,
        LeftUp = 0x0002,
        RightDown = 0x0004,
        RightUp = 0x0008,
        Wheel = 0x0400,
    };

    // One raw input as it arrived; more than one button flag may be set.
    struct Record
    {
        Kind kind = Kind::Hid;
        bool hasDeviceName = true;    // false when software sent it (no source device)
        int virtualKey = 0;           // Keyboard: the key
        bool keyUp = false;           // Keyboard: released rather than pressed
        quint16 buttonFlags = 0;      // Mouse: ButtonFlag bits
        qint16 wheelDelta = 0;        // Mouse, with Wheel: signed movement, 120 per notch
    };

    // Where start() stopped. A failure up to and including Window leaves nothing open;
    // after a Devices failure the window is open (hotkeys work) and stop() closes it.
    enum class Step {
        None,          // started: records and hotkeys arrive until stop()
        Unavailable,   // the session offers no global input (no X11 display, for one)
        WindowClass,   // the message window's class could not be registered
        Window,        // the message window could not be created
        Devices,       // keyboard and mouse could not be subscribed to
    };
    struct StartResult
    {
        Step failedAt = Step::None;
        qint64 errorCode = 0;         // the system's code for the failure, for the log
    };

    // Modifier bits of registerHotkey, with the values Windows gives them.
    enum Modifier : quint32 {
        ModAlt = 0x1,
        ModControl = 0x2,
        ModShift = 0x4,
    };

    using RecordHandler = std::function<void(const Record &record)>;
    using HotkeyHandler = std::function<void(int id)>;
    using Factory = std::function<std::unique_ptr<HbInputBackend>()>;

    virtual ~HbInputBackend() = default;

    // Opens the hidden message window and subscribes to raw keyboard and mouse input; the
    // handlers are called until stop(). A record that cannot be read is not delivered.
    virtual StartResult start(RecordHandler onRecord, HotkeyHandler onHotkey) = 0;
    // Releases every hotkey and closes what start opened; harmless when nothing is open.
    virtual void stop() = 0;
    // Whether, once started, every key press and pointer move arrives as it happens (false
    // where only a coarse "user is active" comes through).
    virtual bool deliversEachInput() const { return true; }

    // Screen pixels, now.
    virtual QPoint cursorPosition() = 0;
    // The process owning the foreground window; 0 when no window is in front.
    virtual quint32 foregroundProcessId() = 0;
    // The path of the process's main executable; empty when it cannot be read.
    virtual QString executablePath(quint32 processId) = 0;
    // When the process started, in the system's own units; 0 when it cannot be read. With
    // the id it names one process, as ids are reused.
    virtual quint64 processStartTime(quint32 processId) = 0;

    // Grabs the combination (Modifier bits, virtual-key code; code 0 for modifiers alone)
    // for the whole session, reported through the hotkey handler with the id. False when
    // the system refuses it (another program owns it) or the window is not open.
    virtual bool registerHotkey(int id, quint32 modifiers, int virtualKey) = 0;
    // Harmless when the id is not registered or nothing is open.
    virtual void unregisterHotkey(int id) = 0;

    // Installed backend
    static void setFactory(Factory factory) { factorySlot() = std::move(factory); }
    // Null when no platform layer offers global input.
    static std::unique_ptr<HbInputBackend> create() { return factorySlot() ? factorySlot()() : nullptr; }

private:
    static Factory &factorySlot()
    {
        static Factory factory;
        return factory;
    }
};
