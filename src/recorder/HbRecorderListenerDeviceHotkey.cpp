// SPDX-License-Identifier: MIT
// HbRecorderListenerDevice: key names and the global hotkey.
#include "recorder/HbRecorderListenerDevice.h"

#include "core/HbLogger.h"

#include <QCoreApplication>
#include <QList>

#include <utility>

namespace {

const QString kCategory = QStringLiteral("recorder.listener.Device");

// Modifier names as hotkey texts spell them, lower-cased. Left untranslated on purpose:
// the modifier bits are chosen by these very words, so both stay in step.
const QString kCtrl = QStringLiteral("ctrl");
const QString kAlt = QStringLiteral("alt");
const QString kShift = QStringLiteral("shift");

struct KeyName
{
    int virtualKey;
    QString name;
    QString lowerName;
};

// Display names of Windows virtual-key codes. Order matters: both look-ups take the first
// match, so 0x41 reads "A" and "win" gives 0x5B.
QList<KeyName> buildKeyNames()
{
#define KEY(code, text) std::pair<int, const char *>(code, QT_TRANSLATE_NOOP("HbRecorderListenerDevice", text))
    QList<std::pair<int, const char *>> entries = {
        KEY(0x11, "Ctrl"), KEY(0x10, "Shift"), KEY(0x12, "Alt"), KEY(0xA5, "AltGr"), KEY(0x5B, "Win"), KEY(0x5C, "Win"),
        KEY(0x08, "Bksp"), KEY(0x09, "Tab"), KEY(0x0D, "Enter"), KEY(0x13, "Pause"), KEY(0x1B, "Esc"),
        KEY(0x20, "Space"), KEY(0x21, "PgUp"), KEY(0x22, "PgDown"), KEY(0x23, "End"), KEY(0x24, "Home"),
        KEY(0x25, "Left"), KEY(0x26, "Up"), KEY(0x27, "Right"), KEY(0x28, "Down"), KEY(0x2C, "PrtScr"),
        KEY(0x2D, "Ins"), KEY(0x2E, "Del"),
    };
    QList<KeyName> table;
    for (const auto &[code, text] : std::as_const(entries))
        table.append({code, QString::fromLatin1(text), QString()});
    for (int i = 0; i <= 9; ++i)
        table.append({0x30 + i, QString::number(i), QString()});
    for (int i = 0; i < 26; ++i)
        table.append({0x41 + i, QString(QChar(u'A' + i)), QString()});
    for (int i = 0; i < 26; ++i)
        table.append({0x41 + i, QString(QChar(u'a' + i)), QString()});
    entries = {
        KEY(0xBB, "+ key"), KEY(0xBC, ", key"), KEY(0xBD, "- key"), KEY(0xBE, ". key"), KEY(0xBF, "? key"),
        KEY(0xC0, "` key"), KEY(0xDB, "[ key"), KEY(0xDC, "\\ key"), KEY(0xDD, "] key"), KEY(0xDE, "' key"),
    };
    for (const auto &[code, text] : std::as_const(entries))
        table.append({code, QString::fromLatin1(text), QString()});
    for (int i = 0; i <= 9; ++i)
        table.append({0x60 + i, QStringLiteral("Num%1").arg(i), QString()});
    entries = {
        KEY(0x6A, "Num*"), KEY(0x6B, "Num+"), KEY(0x6D, "Num-"), KEY(0x6E, "Num."), KEY(0x6F, "Num/"),
        KEY(0x5B, "Win"), KEY(0x5C, "Win"),
    };
#undef KEY
    for (const auto &[code, text] : std::as_const(entries))
        table.append({code, QString::fromLatin1(text), QString()});
    for (int i = 1; i <= 12; ++i)
        table.append({0x70 + i - 1, QStringLiteral("F%1").arg(i), QString()});
    for (KeyName &key : table)
        key.lowerName = key.name.toLower();
    return table;
}

const QList<KeyName> &keyNames()
{
    static const QList<KeyName> table = buildKeyNames();
    return table;
}

} // namespace

QStringList HbRecorderListenerDevice::splitHotkey(const QString &hotkey)
{
    // The keypad's plus is a key name, not a separator.
    const QString numPlus = QStringLiteral("num+");
    const QString placeholder = QStringLiteral("numplus");
    QStringList parts = hotkey.toLower().replace(numPlus, placeholder).split(QLatin1Char('+'), Qt::KeepEmptyParts);
    for (QString &part : parts) {
        if (part == placeholder)
            part = numPlus;
    }
    return parts;
}

bool HbRecorderListenerDevice::isModifierKey(const QString &part)
{
    const QString lower = part.toLower();
    return lower == kCtrl || lower == kAlt || lower == kShift;
}

int HbRecorderListenerDevice::virtualKeyFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (const KeyName &key : keyNames()) {
        if (key.lowerName == lower)
            return key.virtualKey;
    }
    return 0;
}

QString HbRecorderListenerDevice::keyNameFromVirtualKey(int virtualKey)
{
    for (const KeyName &key : keyNames()) {
        if (key.virtualKey == virtualKey)
            return key.name;
    }
    return QString();
}

bool HbRecorderListenerDevice::isValidHotkey(const QString &hotkey)
{
    if (hotkey.isEmpty())
        return false;
    const QStringList parts = splitHotkey(hotkey);
    // A single key must be one nobody types by accident.
    if (parts.size() == 1) {
        const QString &part = parts.constFirst();
        const bool functionKey = part.startsWith(QLatin1Char('f')) && part != QLatin1String("f");
        const bool allowed = functionKey || part.startsWith(QLatin1Char('`')) || part == QLatin1String("num+")
                             || part == QLatin1String("num0");
        if (!allowed)
            return false;
    }
    if (parts.size() > 3)
        return false;
    int keys = 0;
    for (const QString &part : parts) {
        if (virtualKeyFromName(part) == 0)
            return false;
        if (!isModifierKey(part))
            ++keys;
    }
    return keys <= 1;
}

void HbRecorderListenerDevice::registerHotkey(const QString &hotkey)
{
    HB_TRACE(kCategory, QStringLiteral("HbRecorderListenerDevice::registerHotkey ()"));
    if (m_input)
        m_input->unregisterHotkey(kHotkeyId);
    if (!m_windowOpen || hotkey.isEmpty() || !isValidHotkey(hotkey))
        return;

    quint32 modifiers = 0;
    int virtualKey = 0;
    for (const QString &part : splitHotkey(hotkey)) {
        if (part == kCtrl)
            modifiers |= HbInputBackend::ModControl;
        else if (part == kAlt)
            modifiers |= HbInputBackend::ModAlt;
        else if (part == kShift)
            modifiers |= HbInputBackend::ModShift;
        else
            virtualKey = virtualKeyFromName(part);
    }
    // Not examined: a combination another program owns is refused and, like an invalid
    // text, leaves no hotkey.
    m_input->registerHotkey(kHotkeyId, modifiers, virtualKey);
}

void HbRecorderListenerDevice::unregisterHotkey()
{
    registerHotkey(QString());
}
