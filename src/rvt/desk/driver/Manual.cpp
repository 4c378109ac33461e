// SPDX-License-Identifier: MIT
#include "rvt/desk/driver/Manual.h"

namespace desk::driver {

namespace {
// Models a desk with no hardware behind it: commands at most change members, then run the success
// callback before they return, and the failure callback is left unnamed because nothing here can
// fail. Moves to sitting or standing pass through moveTo, which stores the new state and emits
// heightChanged ahead of the success callback. The remaining commands emit nothing.
void succeed(const Base::Callback &success)
{
    if (success)
        success();
}
} // namespace

Manual::Manual(QObject *parent)
    : Base(parent)
{
    m_driverType = HbDeskDrivers::MANUAL;
    m_displayName = tr("Manual desk");
    m_features = HbFeature::POSITION_DISPLAY;
    m_moveMethod = HbMoveMethod::HARDWARE;
}

bool Manual::load()
{
    m_loaded = true;
    m_connected = true;
    return true;
}

void Manual::unload()
{
    m_loaded = false;
    m_connected = false;
}

HbSitStandAction::Flag Manual::sitStandAction() const
{
    // Every position but STANDING offers the way up, so the initial INBETWEEN gives TO_STANDING.
    return m_position == HbPosition::STANDING ? HbSitStandAction::TO_SITTING : HbSitStandAction::TO_STANDING;
}

void Manual::moveTo(HbPosition::Flag position, int height)
{
    // Confirming the same position again emits nothing, though the calling command still reports
    // success.
    if (m_position == position)
        return;
    // Both members are set before the signal, since listeners read height, position and action
    // through the getters while it is being emitted.
    m_height = height;
    m_position = position;
    emit heightChanged();
}

void Manual::doMoveUp(Callback success, Callback)
{
    succeed(success);
}

void Manual::doMoveDown(Callback success, Callback)
{
    succeed(success);
}

void Manual::doMoveReset(Callback success, Callback)
{
    succeed(success);
}

void Manual::doStop(Callback success, Callback)
{
    succeed(success);
}

void Manual::doMoveToStanding(Callback success, Callback)
{
    moveTo(HbPosition::STANDING, m_standingHeight);
    succeed(success);
}

void Manual::doMoveToSitting(Callback success, Callback)
{
    moveTo(HbPosition::SITTING, m_sittingHeight);
    succeed(success);
}

void Manual::doSetSittingHeight(int height, Callback success, Callback)
{
    m_sittingHeight = height;
    succeed(success);
}

void Manual::doSetStandingHeight(int height, Callback success, Callback)
{
    m_standingHeight = height;
    succeed(success);
}

void Manual::doShowUpdownControls(bool, Callback success, Callback)
{
    succeed(success);
}

void Manual::doSetDisplayUnits(HbHeightDisplayUnits::Flag units, Callback success, Callback)
{
    m_displayUnits = units;
    succeed(success);
}

void Manual::doRespondToSave(HbSitStandSaveResponse::Flag, Callback success, Callback)
{
    succeed(success);
}

} // namespace desk::driver
