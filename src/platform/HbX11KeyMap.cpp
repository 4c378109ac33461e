// SPDX-License-Identifier: MIT
#include "platform/HbX11KeyMap.h"

#include "platform/HbInputBackend.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <utility>

namespace {

// Keysyms that stand for one key each. The keypad's navigation keysyms are left out on
// purpose: the keypad keys then read as their digits whatever Num Lock says.
constexpr std::pair<quint32, int> kKeysyms[] = {
    {XK_BackSpace, 0x08}, {XK_Tab, 0x09}, {XK_ISO_Left_Tab, 0x09}, {XK_Return, 0x0D}, {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10}, {XK_Control_L, 0x11}, {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12}, {XK_Alt_R, 0x12}, {XK_Pause, 0x13}, {XK_Caps_Lock, 0x14}, {XK_Escape, 0x1B},
    {XK_space, 0x20}, {XK_Prior, 0x21}, {XK_Next, 0x22}, {XK_End, 0x23}, {XK_Home, 0x24},
    {XK_Left, 0x25}, {XK_Up, 0x26}, {XK_Right, 0x27}, {XK_Down, 0x28}, {XK_Print, 0x2C},
    {XK_Insert, 0x2D}, {XK_Delete, 0x2E},
    {XK_Super_L, 0x5B}, {XK_Super_R, 0x5C}, {XK_Menu, 0x5D},
    {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Separator, 0x6C}, {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E}, {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90}, {XK_Scroll_Lock, 0x91}, {XK_ISO_Level3_Shift, 0xA5},
    {XF86XK_AudioMute, 0xAD}, {XF86XK_AudioLowerVolume, 0xAE}, {XF86XK_AudioRaiseVolume, 0xAF},
    {XF86XK_AudioNext, 0xB0}, {XF86XK_AudioPrev, 0xB1}, {XF86XK_AudioStop, 0xB2}, {XF86XK_AudioPlay, 0xB3},
    // Punctuation keys by the symbol of their first level, as a US or German layout has them.
    {XK_semicolon, 0xBA}, {XK_equal, 0xBB}, {XK_plus, 0xBB}, {XK_comma, 0xBC}, {XK_minus, 0xBD},
    {XK_period, 0xBE}, {XK_slash, 0xBF}, {XK_grave, 0xC0}, {XK_bracketleft, 0xDB}, {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE}, {XK_less, 0xE2},
};

constexpr int kModifierRows = 8;   // Shift, Lock, Control, Mod1..Mod5

constexpr int kShiftKey = 0x10;
constexpr int kControlKey = 0x11;
constexpr int kAltKey = 0x12;
constexpr int kNumLockKey = 0x90;

} // namespace

int HbX11KeyMap::virtualKeyFromKeysym(quint32 keysym)
{
    if (keysym >= XK_0 && keysym <= XK_9)
        return 0x30 + int(keysym - XK_0);
    if (keysym >= XK_A && keysym <= XK_Z)
        return 0x41 + int(keysym - XK_A);
    if (keysym >= XK_a && keysym <= XK_z)
        return 0x41 + int(keysym - XK_a);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return 0x60 + int(keysym - XK_KP_0);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return 0x70 + int(keysym - XK_F1);
    for (const auto &[sym, code] : kKeysyms) {
        if (sym == keysym)
            return code;
    }
    return 0;
}

void HbX11KeyMap::setKeyboardMapping(int firstKeycode, int keysymsPerKeycode, const quint32 *keysyms,
                                     int keysymCount)
{
    m_virtualKeys.fill(kUnknownKey);
    if (keysymsPerKeycode <= 0)
        return;
    for (int index = 0; index + keysymsPerKeycode <= keysymCount; index += keysymsPerKeycode) {
        const int keycode = firstKeycode + index / keysymsPerKeycode;
        if (keycode < 0 || keycode > 255)
            break;
        for (int level = 0; level < keysymsPerKeycode; ++level) {
            if (const int code = virtualKeyFromKeysym(keysyms[index + level])) {
                m_virtualKeys[keycode] = quint8(code);
                break;
            }
        }
    }
}

void HbX11KeyMap::setModifierMapping(int keycodesPerModifier, const quint8 *keycodes, int keycodeCount)
{
    m_modifierMasks.fill(0);
    for (int row = 0; row < kModifierRows; ++row) {
        for (int column = 0; column < keycodesPerModifier; ++column) {
            const int index = row * keycodesPerModifier + column;
            if (index >= keycodeCount)
                return;
            if (const quint8 keycode = keycodes[index])
                m_modifierMasks[keycode] |= quint16(1u << row);
        }
    }
}

QList<quint8> HbX11KeyMap::keycodes(int virtualKey) const
{
    QList<quint8> found;
    if (virtualKey <= 0 || virtualKey >= kUnknownKey)
        return found;
    for (int keycode = 0; keycode < 256; ++keycode) {
        if (m_virtualKeys[keycode] == virtualKey)
            found.append(quint8(keycode));
    }
    return found;
}

quint16 HbX11KeyMap::modifierMaskOf(int virtualKey) const
{
    quint16 mask = 0;
    for (const quint8 keycode : keycodes(virtualKey))
        mask |= m_modifierMasks[keycode];
    // A key listed in several rows: any one of them reports it; take the lowest.
    return mask & quint16(-mask);
}

QList<HbX11KeyMap::Grab> HbX11KeyMap::hotkeyGrabs(quint32 modifiers, int virtualKey) const
{
    struct Modifier
    {
        quint32 hotkeyBit;
        int virtualKey;
        quint16 mask;
    };
    const quint16 altMask = modifierMaskOf(kAltKey);
    const Modifier known[] = {
        {HbInputBackend::ModShift, kShiftKey, kShiftMask},
        {HbInputBackend::ModControl, kControlKey, kControlMask},
        {HbInputBackend::ModAlt, kAltKey, altMask ? altMask : kDefaultAltMask},
    };

    // The keys to grab, each with the modifier bits that must be down along with it.
    QList<Grab> keys;
    quint16 mask = 0;
    for (const Modifier &modifier : known) {
        if (modifiers & modifier.hotkeyBit)
            mask |= modifier.mask;
    }
    if (virtualKey != 0) {
        for (const quint8 keycode : keycodes(virtualKey))
            keys.append({keycode, mask});
    } else {
        // Modifiers alone fire when the last of them goes down, whichever that is. One
        // modifier alone would take that key from every program: never grabbed.
        if (qPopulationCount(mask) < 2)
            return {};
        for (const Modifier &modifier : known) {
            if (!(modifiers & modifier.hotkeyBit))
                continue;
            for (const quint8 keycode : keycodes(modifier.virtualKey))
                keys.append({keycode, quint16(mask & ~modifier.mask)});
        }
    }

    // The same keys again with Caps Lock and Num Lock, which X counts as modifiers.
    const quint16 numLock = modifierMaskOf(kNumLockKey);
    QList<quint16> locks = {0, kLockMask};
    if (numLock && numLock != kLockMask)
        locks += {numLock, quint16(numLock | kLockMask)};
    QList<Grab> grabs;
    for (const Grab &key : std::as_const(keys)) {
        for (const quint16 lock : std::as_const(locks)) {
            const Grab grab{key.keycode, quint16(key.modifiers | lock)};
            if (!grabs.contains(grab))
                grabs.append(grab);
        }
    }
    return grabs;
}
