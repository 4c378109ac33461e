// SPDX-License-Identifier: MIT
#include "HbHardware/HbGadgetModuleDesk.h"

#include "HbHardware/detail/modules/HbGadgetModuleDesk_.h"
#include "core/HbLogger.h"

using detail::modules::HbGadgetModuleDesk_;

namespace {
const QString kCategory = QStringLiteral("hardware.GadgetModuleDesk");

// The text is read as Latin-1 and must be null-terminated. The hook-up macro below joins its entry
// from string literals, which a plain char pointer accepts as it is.
void trace(const char *entry)
{
    HB_TRACE(kCategory, QLatin1String(entry));
}

// The module while it exists, else calls the failure with DISCONNECTED (if given).
QSharedPointer<HbGadgetModuleDesk_> liveOrFail(const QWeakPointer<HbGadgetModuleDesk_> &module,
                                               const HbGadgetModuleDesk::Failure &failure)
{
    // Promoted once: the same strong reference is tested here and handed to the caller, so the
    // module cannot vanish between the test and the command.
    QSharedPointer<HbGadgetModuleDesk_> live = module.toStrongRef();
    // Calling an empty std::function throws, hence the test. The callback runs inside the caller's
    // own command, so it must cope with being called before that command has returned.
    if (!live && failure)
        failure(HbGadgetModuleDeskError::DISCONNECTED);
    return live;
}
} // namespace

HbGadgetModuleDesk::HbGadgetModuleDesk()
{
    trace("HbGadgetModuleDesk::HbGadgetModuleDesk ()");
}

HbGadgetModuleDesk::HbGadgetModuleDesk(QWeakPointer<HbGadgetModuleDesk_> module)
    : m_module(std::move(module))
{
    trace("HbGadgetModuleDesk::HbGadgetModuleDesk (QWeakPointer<detail::modules::HbGadgetModuleDesk_>)");
}

bool HbGadgetModuleDesk::isValid() const
{
    trace("HbGadgetModuleDesk::isValid ()");
    return !m_module.toStrongRef().isNull();
}

int HbGadgetModuleDesk::height() const
{
    trace("HbGadgetModuleDesk::height ()");
    const auto module = m_module.toStrongRef();
    // The gone value is -1, so a caller that calculates with heights has to test for it first.
    // standingHeight() and sittingHeight() follow the same rule.
    return module ? module->height() : -1;
}

HbGadgetModuleDeskPosition::Flag HbGadgetModuleDesk::position() const
{
    trace("HbGadgetModuleDesk::position ()");
    const auto module = m_module.toStrongRef();
    // INVALID_VALUE is -1 and so stays apart from ABOVE_STANDING, which is 0.
    return module ? module->position() : HbGadgetModuleDeskPosition::INVALID_VALUE;
}

HbGadgetModuleDeskMotion::Flag HbGadgetModuleDesk::motion() const
{
    trace("HbGadgetModuleDesk::motion ()");
    const auto module = m_module.toStrongRef();
    // Gone is not STOP: a caller must not take a lost module for a desk that stands still.
    return module ? module->motion() : HbGadgetModuleDeskMotion::INVALID_VALUE;
}

HbGadgetModuleDesk::DeskErrors HbGadgetModuleDesk::deskErrors() const
{
    trace("HbGadgetModuleDesk::deskErrors ()");
    const auto module = m_module.toStrongRef();
    // The gone value is an empty list, which by itself does not tell a lost module from a desk
    // without errors; isValid() does.
    return module ? module->deskErrors() : DeskErrors();
}

HbGadgetModuleDesk::Status HbGadgetModuleDesk::status() const
{
    trace("HbGadgetModuleDesk::status ()");
    const auto module = m_module.toStrongRef();
    // The gone value is a default Status: not connected, no controller name and both limits 0.
    // Used as a range, those limits would admit only the height 0, so look at connected first.
    return module ? module->status() : Status();
}

int HbGadgetModuleDesk::standingHeight() const
{
    trace("HbGadgetModuleDesk::standingHeight ()");
    const auto module = m_module.toStrongRef();
    return module ? module->standingHeight() : -1;
}

int HbGadgetModuleDesk::sittingHeight() const
{
    trace("HbGadgetModuleDesk::sittingHeight ()");
    const auto module = m_module.toStrongRef();
    return module ? module->sittingHeight() : -1;
}

HbGadgetModuleDeskAction::Flag HbGadgetModuleDesk::action() const
{
    trace("HbGadgetModuleDesk::action ()");
    const auto module = m_module.toStrongRef();
    return module ? module->action() : HbGadgetModuleDeskAction::INVALID_VALUE;
}

HbGadgetModuleDeskCollision::Flag HbGadgetModuleDesk::collisionDetected() const
{
    trace("HbGadgetModuleDesk::collisionDetected ()");
    const auto module = m_module.toStrongRef();
    // INVALID_VALUE rather than NONE, so that "not known" is not read as "no collision".
    return module ? module->collisionDetected() : HbGadgetModuleDeskCollision::INVALID_VALUE;
}

HbGadgetModuleDesk::HeightsSavable HbGadgetModuleDesk::heightsSavable() const
{
    trace("HbGadgetModuleDesk::heightsSavable ()");
    const auto module = m_module.toStrongRef();
    if (module)
        return module->heightsSavable();
    // A fresh value already says false for both heights, but its reasons start as INVALID_VALUE.
    // Both are set to DISCONNECTED so that the caller can show why saving is impossible.
    HeightsSavable gone;
    gone.standingReason = HbGadgetModuleDeskSavableReason::DISCONNECTED;
    gone.sittingReason = HbGadgetModuleDeskSavableReason::DISCONNECTED;
    return gone;
}

HbGadgetModuleDeskDisplayUnits::Flag HbGadgetModuleDesk::displayUnits() const
{
    trace("HbGadgetModuleDesk::displayUnits ()");
    const auto module = m_module.toStrongRef();
    // The gone value is neither CM nor INCH; code that tests for one unit and assumes the other
    // would misread it.
    return module ? module->displayUnits() : HbGadgetModuleDeskDisplayUnits::INVALID_VALUE;
}

// Each hook-up: false and nothing connected when the module is gone.
#define HB_DESK_HOOKUP(name, moduleCall)                                          \
    bool HbGadgetModuleDesk::name(QObject *receiver, const char *member) const    \
    {                                                                             \
        trace("HbGadgetModuleDesk::" #name " (QObject*, const char*)");           \
        const auto module = m_module.toStrongRef();                               \
        if (!module)                                                              \
            return false;                                                         \
        module->moduleCall(receiver, member);                                     \
        return true;                                                              \
    }

// The first name is the facade's method, the second the module's; they differ for height, position
// and status, where the module's name has an extra "Desk". The first also ends up in the trace
// text, for example "HbGadgetModuleDesk::connectToHeightEvent (QObject*, const char*)". True means
// only that the module was there and the call was passed on. A new event needs a line here, above
// the #undef, and a declaration in the header.
HB_DESK_HOOKUP(connectToHeightEvent, connectToDeskHeightEvent)
HB_DESK_HOOKUP(connectToPositionEvent, connectToDeskPositionEvent)
HB_DESK_HOOKUP(connectToMotionEvent, connectToMotionEvent)
HB_DESK_HOOKUP(connectToDeskErrorsEvent, connectToDeskErrorsEvent)
HB_DESK_HOOKUP(connectToStatusEvent, connectToDeskStatusEvent)
HB_DESK_HOOKUP(connectToStandingHeightEvent, connectToStandingHeightEvent)
HB_DESK_HOOKUP(connectToSittingHeightEvent, connectToSittingHeightEvent)
HB_DESK_HOOKUP(connectToActionEvent, connectToActionEvent)
HB_DESK_HOOKUP(connectToCollisionDetectedEvent, connectToCollisionDetectedEvent)
HB_DESK_HOOKUP(connectToHeightsSavableEvent, connectToHeightsSavableEvent)
HB_DESK_HOOKUP(connectToDisplayUnitsEvent, connectToDisplayUnitsEvent)
#undef HB_DESK_HOOKUP

void HbGadgetModuleDesk::setMotion(HbGadgetModuleDeskMotion::Flag motion, const Success &success,
                                   const Failure &failure) const
{
    trace("HbGadgetModuleDesk::setMotion (HbGadgetModuleDeskMotion::Flag)");
    // No else branch is needed, as liveOrFail has already reported the failure when it returns
    // null; a second report here would call the callback twice. The strong reference lives to the
    // end of the if statement, so it covers the whole call. The other commands work the same way.
    if (const auto module = liveOrFail(m_module, failure))
        module->setMotion(motion, success, failure);
}

void HbGadgetModuleDesk::setStandingHeight(int height, const Success &success, const Failure &failure) const
{
    trace("HbGadgetModuleDesk::setStandingHeight (int)");
    // The height is passed on unchecked. The facade itself reports no error but DISCONNECTED, so
    // OUT_OF_RANGE is not decided here.
    if (const auto module = liveOrFail(m_module, failure))
        module->setStandingHeight(height, success, failure);
}

void HbGadgetModuleDesk::setSittingHeight(int height, const Success &success, const Failure &failure) const
{
    trace("HbGadgetModuleDesk::setSittingHeight (int)");
    if (const auto module = liveOrFail(m_module, failure))
        module->setSittingHeight(height, success, failure);
}

void HbGadgetModuleDesk::goToStanding(const Success &success, const Failure &failure) const
{
    trace("HbGadgetModuleDesk::goToStanding ()");
    // No height is passed, and the facade does not look at standingHeight() first.
    if (const auto module = liveOrFail(m_module, failure))
        module->goToStanding(success, failure);
}

void HbGadgetModuleDesk::goToSitting(const Success &success, const Failure &failure) const
{
    trace("HbGadgetModuleDesk::goToSitting ()");
    if (const auto module = liveOrFail(m_module, failure))
        module->goToSitting(success, failure);
}

void HbGadgetModuleDesk::respondToSave(HbGadgetModuleDeskSave::Flag save, const Success &success,
                                       const Failure &failure) const
{
    trace("HbGadgetModuleDesk::respondToSave ()");
    // The answer goes on as it is, without a check that the gadget has asked anything.
    if (const auto module = liveOrFail(m_module, failure))
        module->respondToSave(save, success, failure);
}

void HbGadgetModuleDesk::setDisplayUnits(HbGadgetModuleDeskDisplayUnits::Flag units, const Success &success,
                                         const Failure &failure) const
{
    trace("HbGadgetModuleDesk::setDisplayUnits (HbGadgetModuleDeskDisplayUnits::Flag)");
    // INVALID_VALUE would be passed on too, so do not feed an answer of displayUnits() back in
    // without testing it.
    if (const auto module = liveOrFail(m_module, failure))
        module->setDisplayUnits(units, success, failure);
}

void HbGadgetModuleDesk::setShowUpdownControls(bool show, const Success &success, const Failure &failure) const
{
    trace("HbGadgetModuleDesk::setShowUpdownControls (bool)");
    // This facade has no getter and no event for the setting, so the callbacks are the only word a
    // caller gets on it here.
    if (const auto module = liveOrFail(m_module, failure))
        module->setShowUpdownControls(show, success, failure);
}
