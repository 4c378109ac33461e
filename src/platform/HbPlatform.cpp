// SPDX-License-Identifier: MIT
#include "platform/HbPlatform.h"

#include "core/HbPaths.h"
#include "platform/HbInputWayland.h"
#include "platform/HbInputX11.h"
#include "platform/HbRuntimeFolder.h"
#include "platform/HbSerialPortSourceQt.h"
#include "platform/HbSystemSignalsLinux.h"
#include "platform/HbUserAccountLinux.h"

void HbPlatform::installNativeBackends()
{
    HbUserAccount::setFactory([] { return std::make_unique<HbUserAccountLinux>(); });
    HbSystemSignalsBackend::setFactory([] { return std::make_unique<HbSystemSignalsLinux>(); });
    setPrivateFolderMaker(&HbRuntimeFolder::makePrivate);
    // Under Wayland, X11 sees only our own windows' input (through XWayland): the
    // compositor's idle notification tells more.
    HbInputBackend::setFactory([]() -> std::unique_ptr<HbInputBackend> {
        if (HbInputWayland::isWaylandSession())
            return std::make_unique<HbInputWayland>();
        return std::make_unique<HbInputX11>();
    });
    HbSerialPortSource::setFactory([] { return std::make_unique<HbSerialPortSourceQt>(); });
}
