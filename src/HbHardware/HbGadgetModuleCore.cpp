// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetModuleCore.h"

#include "HbHardware/detail/modules/HbGadgetModuleCore_.h"
#include "core/HbLogger.h"

using detail::modules::HbGadgetModuleCore_;

namespace {
// The category each trace line of this facade is logged under.
const QString kCategory = QStringLiteral("hardware.GadgetModuleCore");
} // namespace

HbGadgetModuleCore::HbGadgetModuleCore()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore::HbGadgetModuleCore ()"));
}

HbGadgetModuleCore::HbGadgetModuleCore(QWeakPointer<HbGadgetModuleCore_> module)
    : m_module(std::move(module))
{
    HB_TRACE(kCategory,
             QStringLiteral("HbGadgetModuleCore::HbGadgetModuleCore (QWeakPointer<detail::modules::HbGadgetModuleCore_>)"));
}

bool HbGadgetModuleCore::isValid() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore::isValid ()"));
    // A default-built facade holds a null weak pointer, so it answers false just like one whose
    // module is gone. True holds only for the moment of the call.
    return !m_module.toStrongRef().isNull();
}

HbGadgetModuleCore::FirmwareVersion HbGadgetModuleCore::getFirmwareVersion() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore::getFirmwareVersion ()"));
    // The strong reference keeps the module alive until the method returns. Testing the weak
    // pointer and then using the module separately would let it be deleted in between.
    const auto module = m_module.toStrongRef();
    return module ? module->firmwareVersion() : FirmwareVersion();
}

HbGadgetModelNumber HbGadgetModuleCore::getModelNumber() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore::getModelNumber ()"));
    const auto module = m_module.toStrongRef();
    return module ? module->modelNumber() : HbGadgetModelNumber();
}

void HbGadgetModuleCore::setTime(const QDateTime &dateTime, const Callback &success, const Callback &failure) const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleCore::setTime (QDateTime)"));
    // Nothing is reported when the module is gone, unlike in the desk and firmware facades, so a
    // caller waiting for a callback should not wait without limit.
    if (const auto module = m_module.toStrongRef())
        module->setTime(dateTime, success, failure);
}
