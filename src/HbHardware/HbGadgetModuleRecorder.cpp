// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetModuleRecorder.h"

#include "HbHardware/detail/modules/HbGadgetModuleRecorder_.h"
#include "core/HbLogger.h"

using detail::modules::HbGadgetModuleRecorder_;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleRecorder");
} // namespace

HbGadgetModuleRecorder::HbGadgetModuleRecorder()
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder::HbGadgetModuleRecorder ()"));
}

HbGadgetModuleRecorder::HbGadgetModuleRecorder(QWeakPointer<HbGadgetModuleRecorder_> module)
    : m_module(std::move(module))
{
    HB_TRACE(kCategory, QStringLiteral(
                            "HbGadgetModuleRecorder::HbGadgetModuleRecorder (QWeakPointer<detail::modules::HbGadgetModuleRecorder_>)"));
}

bool HbGadgetModuleRecorder::isValid() const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder::isValid ()"));
    return !m_module.toStrongRef().isNull();
}

void HbGadgetModuleRecorder::getRecord(const RecordSuccess &success, const Failure &failure) const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder::getRecord ()"));
    if (const auto module = m_module.toStrongRef())
        module->getRecord(success, failure);
    else if (failure)
        failure(HbGadgetModuleRecorderError::DISCONNECTED);
}

void HbGadgetModuleRecorder::acknowledgeRecord(int key, const Success &success, const Failure &failure) const
{
    HB_TRACE(kCategory, QStringLiteral("HbGadgetModuleRecorder::acknowledgeRecord ()"));
    if (const auto module = m_module.toStrongRef())
        module->acknowledgeRecord(key, success, failure);
    else if (failure)
        failure(HbGadgetModuleRecorderError::DISCONNECTED);
}
