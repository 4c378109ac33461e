// SPDX-License-Identifier: MIT
// Hotkey texts from settings ("Ctrl+Alt+S"): split, checked and mapped to key codes.
#include "FuzzSupport.h"
#include "recorder/HbRecorderListenerDevice.h"

QM_FUZZ_INITIALIZE(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString hotkey = QString::fromUtf8(fuzz::bytes(data, size));
    (void)HbRecorderListenerDevice::isValidHotkey(hotkey);
    for (const QString &part : HbRecorderListenerDevice::splitHotkey(hotkey)) {
        const int key = HbRecorderListenerDevice::virtualKeyFromName(part);
        (void)HbRecorderListenerDevice::keyNameFromVirtualKey(key);
        (void)HbRecorderListenerDevice::isModifierKey(part);
    }
    return 0;
}
