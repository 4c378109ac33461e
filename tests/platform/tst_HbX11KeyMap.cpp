// SPDX-License-Identifier: MIT
#include "common/TestCaseDirs.h"
#include "platform/HbInputBackend.h"
#include "platform/HbX11KeyMap.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

using Grab = HbX11KeyMap::Grab;
Q_DECLARE_METATYPE(HbX11KeyMap)
Q_DECLARE_METATYPE(HbX11KeyMap::Grab)

// Found by QCOMPARE through the argument's type.
char *toString(const Grab &grab)
{
    return qstrdup(QByteArrayLiteral("keycode ") + QByteArray::number(grab.keycode) + " with 0x"
                   + QByteArray::number(grab.modifiers, 16));
}

namespace {

// Keysyms by value: tests see no X11 header.
constexpr quint32 kA = 0x61;             // a
constexpr quint32 kCapitalA = 0x41;      // A
constexpr quint32 kOne = 0x31;           // 1
constexpr quint32 kAmpersand = 0x26;     // &
constexpr quint32 kEqual = 0x3d;         // =
constexpr quint32 kPlus = 0x2b;          // +
constexpr quint32 kControlL = 0xffe3;
constexpr quint32 kControlR = 0xffe4;
constexpr quint32 kAltL = 0xffe9;
constexpr quint32 kMetaL = 0xffe7;
constexpr quint32 kShiftL = 0xffe1;
constexpr quint32 kCapsLock = 0xffe5;
constexpr quint32 kNumLock = 0xff7f;
constexpr quint32 kKeypadHome = 0xff95;
constexpr quint32 kKeypad7 = 0xffb7;
constexpr quint32 kF1 = 0xffbe;
constexpr quint32 kF12 = 0xffc9;
constexpr quint32 kLevel3Shift = 0xfe03; // AltGr
constexpr quint32 kSuperL = 0xffeb;
constexpr quint32 kCyrillicEf = 0x6c6;

// Keycodes of the evdev layout our test keyboard copies.
constexpr quint8 kKeyOne = 10;
constexpr quint8 kKeyA = 38;
constexpr quint8 kKeyS = 39;
constexpr quint8 kKeyControlL = 37;
constexpr quint8 kKeyControlR = 105;
constexpr quint8 kKeyShiftL = 50;
constexpr quint8 kKeyCapsLock = 66;
constexpr quint8 kKeyAltL = 64;
constexpr quint8 kKeyNumLock = 77;
constexpr quint8 kKeyKeypad7 = 79;
constexpr quint8 kKeySuperL = 133;
constexpr quint8 kKeyCyrillic = 44;

constexpr quint16 kShift = 0x01;
constexpr quint16 kLock = 0x02;
constexpr quint16 kControl = 0x04;
constexpr quint16 kMod1 = 0x08;
constexpr quint16 kMod2 = 0x10;
constexpr quint16 kMod3 = 0x20;

constexpr int kFirstKeycode = 8;
constexpr int kPerKeycode = 2;

// A small keyboard: two keysyms per keycode, as the server lists them.
HbX11KeyMap keyboard(int altRow = 3, bool withNumLock = true)
{
    QList<quint32> keysyms((256 - kFirstKeycode) * kPerKeycode, 0);
    const auto set = [&keysyms](quint8 keycode, quint32 first, quint32 second = 0) {
        keysyms[(keycode - kFirstKeycode) * kPerKeycode] = first;
        keysyms[(keycode - kFirstKeycode) * kPerKeycode + 1] = second;
    };
    set(kKeyOne, kAmpersand, kOne);                // a French digit key
    set(kKeyA, kA, kCapitalA);
    set(kKeyS, 0x73, 0x53);
    set(kKeyControlL, kControlL);
    set(kKeyControlR, kControlR);
    set(kKeyShiftL, kShiftL);
    set(kKeyCapsLock, kCapsLock);
    set(kKeyAltL, kAltL, kMetaL);
    set(kKeyNumLock, kNumLock);
    set(kKeyKeypad7, kKeypadHome, kKeypad7);
    set(kKeySuperL, kSuperL);
    set(kKeyCyrillic, kCyrillicEf);
    HbX11KeyMap map;
    map.setKeyboardMapping(kFirstKeycode, kPerKeycode, keysyms.constData(), int(keysyms.size()));

    // Rows Shift, Lock, Control, Mod1..Mod5, two keycodes each.
    QList<quint8> modifiers(16, 0);
    modifiers[0] = kKeyShiftL;
    modifiers[2] = kKeyCapsLock;
    modifiers[4] = kKeyControlL;
    modifiers[5] = kKeyControlR;
    modifiers[altRow * 2] = kKeyAltL;
    if (withNumLock)
        modifiers[4 * 2] = kKeyNumLock;   // Mod2
    map.setModifierMapping(2, modifiers.constData(), int(modifiers.size()));
    return map;
}

QList<Grab> withLocks(quint8 keycode, quint16 modifiers, bool numLock = true)
{
    QList<Grab> grabs = {{keycode, modifiers}, {keycode, quint16(modifiers | kLock)}};
    if (numLock)
        grabs += {{keycode, quint16(modifiers | kMod2)}, {keycode, quint16(modifiers | kMod2 | kLock)}};
    return grabs;
}

} // namespace

// Keysyms and keycodes in Windows virtual-key codes; the grabs a hotkey takes.
class tst_HbX11KeyMap : public QObject
{
    Q_OBJECT
private slots:
    void keysyms_data();
    void keysyms();
    void everyKeyNameHasAKeysym();
    void keycodes_data();
    void keycodes();
    void keycodesOfCode();
    void hotkeyGrabs_data();
    void hotkeyGrabs();
};

void tst_HbX11KeyMap::keysyms_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("virtualKey");

    QTest::newRow("small letter") << kA << 0x41;
    QTest::newRow("capital letter") << kCapitalA << 0x41;
    QTest::newRow("digit") << kOne << 0x31;
    QTest::newRow("keypad digit") << kKeypad7 << 0x67;
    QTest::newRow("first function key") << kF1 << 0x70;
    QTest::newRow("twelfth function key") << kF12 << 0x7B;
    QTest::newRow("right control") << kControlR << 0x11;
    QTest::newRow("AltGr") << kLevel3Shift << 0xA5;
    QTest::newRow("equal is the plus key") << kEqual << 0xBB;
    QTest::newRow("plus is the plus key") << kPlus << 0xBB;
    // Left out, so that the keypad keys read as digits.
    QTest::newRow("keypad navigation") << kKeypadHome << 0;
    QTest::newRow("Cyrillic letter") << kCyrillicEf << 0;
}

void tst_HbX11KeyMap::keysyms()
{
    QFETCH(quint32, keysym);
    QFETCH(int, virtualKey);

    QCOMPARE(HbX11KeyMap::virtualKeyFromKeysym(keysym), virtualKey);
}

void tst_HbX11KeyMap::everyKeyNameHasAKeysym()
{
    // Keysyms of keys live below 0x10000, the vendor keys of media players above it.
    QSet<int> reached;
    for (quint32 keysym = 1; keysym < 0x10000; ++keysym)
        reached.insert(HbX11KeyMap::virtualKeyFromKeysym(keysym));
    for (int virtualKey = 1; virtualKey < 0xFF; ++virtualKey) {
        if (!HbRecorderListenerDevice::keyNameFromVirtualKey(virtualKey).isEmpty())
            QVERIFY2(reached.contains(virtualKey), qPrintable(QString::number(virtualKey, 16)));
    }
}

void tst_HbX11KeyMap::keycodes_data()
{
    QTest::addColumn<int>("keycode");
    QTest::addColumn<int>("virtualKey");

    QTest::newRow("letter") << int(kKeyA) << 0x41;
    QTest::newRow("digit on its second level") << int(kKeyOne) << 0x31;
    QTest::newRow("keypad key reads as its digit") << int(kKeyKeypad7) << 0x67;
    QTest::newRow("alt") << int(kKeyAltL) << 0x12;
    QTest::newRow("key without a code") << int(kKeyCyrillic) << HbX11KeyMap::kUnknownKey;
    QTest::newRow("keycode without keysyms") << 200 << HbX11KeyMap::kUnknownKey;
    QTest::newRow("below the first keycode") << 3 << HbX11KeyMap::kUnknownKey;
}

void tst_HbX11KeyMap::keycodes()
{
    QFETCH(int, keycode);
    QFETCH(int, virtualKey);

    QCOMPARE(keyboard().virtualKey(quint8(keycode)), virtualKey);
}

void tst_HbX11KeyMap::keycodesOfCode()
{
    const HbX11KeyMap map = keyboard();
    QCOMPARE(map.keycodes(0x11), (QList<quint8>{kKeyControlL, kKeyControlR}));
    QCOMPARE(map.keycodes(0x70), QList<quint8>());
    // Unknown keys are many and no single key: never grabbed.
    QCOMPARE(map.keycodes(HbX11KeyMap::kUnknownKey), QList<quint8>());
    QCOMPARE(map.keycodes(0), QList<quint8>());
}

void tst_HbX11KeyMap::hotkeyGrabs_data()
{
    QTest::addColumn<HbX11KeyMap>("map");
    QTest::addColumn<quint32>("modifiers");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QList<Grab>>("grabs");

    constexpr quint32 ctrl = HbInputBackend::ModControl;
    constexpr quint32 alt = HbInputBackend::ModAlt;
    constexpr quint32 shift = HbInputBackend::ModShift;

    QTest::newRow("ctrl+alt+s") << keyboard() << (ctrl | alt) << 0x53 << withLocks(kKeyS, kControl | kMod1);
    QTest::newRow("shift+win") << keyboard() << shift << 0x5B << withLocks(kKeySuperL, kShift);
    QTest::newRow("function key alone is not on this keyboard") << keyboard() << 0u << 0x70 << QList<Grab>();
    QTest::newRow("no num lock key") << keyboard(3, false) << ctrl << 0x41
                                     << withLocks(kKeyA, kControl, false);
    QTest::newRow("alt on another modifier") << keyboard(5) << alt << 0x41 << withLocks(kKeyA, kMod3);
    QTest::newRow("ctrl+alt alone: the last one down fires")
        << keyboard() << (ctrl | alt) << 0
        << withLocks(kKeyControlL, kMod1) + withLocks(kKeyControlR, kMod1) + withLocks(kKeyAltL, kControl);
    QTest::newRow("one modifier alone is never grabbed") << keyboard() << ctrl << 0 << QList<Grab>();
    QTest::newRow("nothing at all") << keyboard() << 0u << 0 << QList<Grab>();
}

void tst_HbX11KeyMap::hotkeyGrabs()
{
    QFETCH(HbX11KeyMap, map);
    QFETCH(quint32, modifiers);
    QFETCH(int, virtualKey);
    QFETCH(QList<Grab>, grabs);

    QCOMPARE(map.hotkeyGrabs(modifiers, virtualKey), grabs);
}

QTEST_GUILESS_MAIN(tst_HbX11KeyMap)
#include "tst_HbX11KeyMap.moc"
