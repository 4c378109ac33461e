// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetModuleSensors.h"

#include "HbHardware/detail/modules/HbGadgetModuleSensors_.h"
#include "core/HbLogger.h"

using detail::modules::HbGadgetModuleLightLevel_;
using detail::modules::HbGadgetModuleTemperatureHumidity_;

namespace {
const QString kTemperatureCategory = QStringLiteral("hardware.GadgetModuleTemperatureHumidity");
const QString kLightCategory = QStringLiteral("hardware.GadgetModuleLightLevel");
} // namespace

HbGadgetModuleTemperatureHumidity::HbGadgetModuleTemperatureHumidity()
{
    HB_TRACE(kTemperatureCategory, QStringLiteral("HbGadgetModuleTemperatureHumidity::HbGadgetModuleTemperatureHumidity ()"));
}

HbGadgetModuleTemperatureHumidity::HbGadgetModuleTemperatureHumidity(
    QWeakPointer<HbGadgetModuleTemperatureHumidity_> module)
    : m_module(std::move(module))
{
    HB_TRACE(kTemperatureCategory,
             QStringLiteral("HbGadgetModuleTemperatureHumidity::HbGadgetModuleTemperatureHumidity "
                            "(QWeakPointer<detail::modules::HbGadgetModuleTemperatureHumidity_>)"));
}

bool HbGadgetModuleTemperatureHumidity::isValid() const
{
    HB_TRACE(kTemperatureCategory, QStringLiteral("HbGadgetModuleTemperatureHumidity::isValid ()"));
    return !m_module.toStrongRef().isNull();
}

HbGadgetModuleTemperatureHumidity::TemperatureHumidity HbGadgetModuleTemperatureHumidity::getTemperatureHumidity() const
{
    HB_TRACE(kTemperatureCategory, QStringLiteral("HbGadgetModuleTemperatureHumidity::getTemperatureHumidity ()"));
    if (const auto module = m_module.toStrongRef())
        return module->getTemperatureHumidity();
    TemperatureHumidity gone;
    gone.error = HbGadgetModuleTemperatureHumidityError::DISCONNECTED;
    return gone;
}

HbGadgetModuleLightLevel::HbGadgetModuleLightLevel()
{
    HB_TRACE(kLightCategory, QStringLiteral("HbGadgetModuleLightLevel::HbGadgetModuleLightLevel ()"));
}

HbGadgetModuleLightLevel::HbGadgetModuleLightLevel(QWeakPointer<HbGadgetModuleLightLevel_> module)
    : m_module(std::move(module))
{
    HB_TRACE(kLightCategory, QStringLiteral("HbGadgetModuleLightLevel::HbGadgetModuleLightLevel "
                                            "(QWeakPointer<detail::modules::HbGadgetModuleLightLevel_>)"));
}

bool HbGadgetModuleLightLevel::isValid() const
{
    HB_TRACE(kLightCategory, QStringLiteral("HbGadgetModuleLightLevel::isValid ()"));
    return !m_module.toStrongRef().isNull();
}

HbGadgetModuleLightLevel::LightLevel HbGadgetModuleLightLevel::getLightLevel() const
{
    HB_TRACE(kLightCategory, QStringLiteral("HbGadgetModuleLightLevel::getLightLevel ()"));
    if (const auto module = m_module.toStrongRef())
        return module->getLightLevel();
    LightLevel gone;
    gone.error = HbGadgetModuleLightLevelError::DISCONNECTED;
    return gone;
}
