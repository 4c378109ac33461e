// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetModuleDfu.h"

#include "HbHardware/detail/modules/HbGadgetModuleDfu_.h"
#include "core/HbLogger.h"

using detail::modules::HbGadgetModuleDfu_;

namespace {
// The category each trace line of this facade is logged under.
const QString kCategory = QStringLiteral("hardware.GadgetModuleDfu");
} // namespace

HbGadgetModuleDfu::HbGadgetModuleDfu()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu::HbGadgetModuleDfu ()"));
}

HbGadgetModuleDfu::HbGadgetModuleDfu(QWeakPointer<HbGadgetModuleDfu_> module)
    : m_module(std::move(module))
{
    HB_TRACE(kCategory,
             QStringLiteral("HbGadgetModuleDfu::HbGadgetModuleDfu (QWeakPointer<detail::modules::HbGadgetModuleDfu_>)"));
}

bool HbGadgetModuleDfu::isValid() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu::isValid ()"));
    // False for a default-built facade as well, since its weak pointer was never set.
    return !m_module.toStrongRef().isNull();
}

void HbGadgetModuleDfu::doUpdate(const QString &path, const Success &success, const Failure &failure,
                                 const Progress &progress) const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleDfu::doUpdate ()"));
    // The strong reference is held only until doUpdate returns; the facade does nothing to keep
    // the module alive after that. In the gone case the failure is tested first, because calling
    // an empty std::function throws, and success and progress are left uncalled.
    if (const auto module = m_module.toStrongRef())
        module->doUpdate(path, success, failure, progress);
    else if (failure)
        failure(HbGadgetModuleDfuError::DISCONNECTED);
}
