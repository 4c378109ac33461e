// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QtGlobal>

#include <array>

// X11 keyboards in Windows virtual-key codes: which code each keycode of the server's keyboard
// mapping stands for, and which keycodes and modifier bits to grab for a hotkey. Plain data,
// filled from the server's replies by HbInputX11.
class HbX11KeyMap
{
public:
    // What a key without a code of its own reports (Windows uses it for keys it cannot name).
    static constexpr int kUnknownKey = 0xFF;

    // X modifier bits of a key event's state
    static constexpr quint16 kShiftMask = 0x01;
    static constexpr quint16 kLockMask = 0x02;
    static constexpr quint16 kControlMask = 0x04;
    static constexpr quint16 kDefaultAltMask = 0x08;       // Mod1, when the mapping says nothing
    static constexpr quint16 kModifierBits = 0xFF;         // the rest of a state is pointer buttons

    // One passive key grab: the keycode with exactly these modifier bits.
    struct Grab
    {
        quint8 keycode = 0;
        quint16 modifiers = 0;
        friend bool operator==(const Grab &a, const Grab &b)
        {
            return a.keycode == b.keycode && a.modifiers == b.modifiers;
        }
    };

    HbX11KeyMap() { m_virtualKeys.fill(kUnknownKey); }

    // The virtual-key code of a keysym; 0 when it has none.
    static int virtualKeyFromKeysym(quint32 keysym);

    // The server's keyboard mapping: keysymsPerKeycode keysyms for each keycode from
    // firstKeycode on. A keycode takes the code of its first keysym that has one, so the
    // letter keys of a Latin layout in any group, and the keypad's digits, get theirs.
    void setKeyboardMapping(int firstKeycode, int keysymsPerKeycode, const quint32 *keysyms, int keysymCount);
    // The server's modifier mapping: eight rows (Shift, Lock, Control, Mod1..Mod5) of
    // keycodesPerModifier keycodes, 0 for none. Call after setKeyboardMapping.
    void setModifierMapping(int keycodesPerModifier, const quint8 *keycodes, int keycodeCount);

    int virtualKey(quint8 keycode) const { return m_virtualKeys[keycode]; }
    QList<quint8> keycodes(int virtualKey) const;

    // Every grab that makes the hotkey (HbInputBackend::Modifier bits, virtual-key code; 0 for
    // modifiers alone) fire with Caps Lock and Num Lock on or off. Empty when this keyboard
    // has no such key, or when it would take a lone modifier key from every program.
    QList<Grab> hotkeyGrabs(quint32 modifiers, int virtualKey) const;

private:
    quint16 modifierMaskOf(int virtualKey) const;

    std::array<quint8, 256> m_virtualKeys;          // keycode -> code; kUnknownKey when none
    std::array<quint16, 256> m_modifierMasks = {};  // keycode -> the modifier bit it sets
};
