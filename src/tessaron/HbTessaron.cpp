// SPDX-License-Identifier: MIT
#include "tessaron/HbTessaron.h"

#include "core/HbLogger.h"
#include "data/HbDataStore.h"

HbTessaron_ *HbTessaron_::instance()
{
    static HbTessaron_ *manager = new HbTessaron_();
    return manager;
}

HbTessaron_::HbTessaron_()
{
    // Connected before any receiver, so that they read the new facade from getDeskModule.
    connect(this, &HbTessaron_::deskChanged, this, [this](const HbGadgetModuleDesk &desk) { m_desk = desk; });
}

bool HbTessaron_::isAllowed() const
{
    HbDataStore_ *store = HbDataStore_::instance();
    return store->currentState<int>(HbCurrentState::SERVER_API_VERSION) > 0
           && store->setting<bool>(HbSetting::ALLOW_QUILLMAREN_HARDWARE);
}

void HbTessaron_::linkGadget()
{
    HB_LOG(HbLogLevel::DEBUG, QStringLiteral("tessaron.Tessaron"), QStringLiteral("No gadget to link."));
}
