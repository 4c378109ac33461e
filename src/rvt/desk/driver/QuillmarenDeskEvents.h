// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleDesk.h"

#include <QObject>

namespace desk::driver::detail {

// The desk module's events, relayed to the gadget desk driver. One per facade the driver
// holds: dropping it ends every connection to the old module at once.
class DeskEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void statusEvent(const HbGadgetModuleDesk::Status &status);
    void heightEvent(int height);
    void positionEvent(HbGadgetModuleDeskPosition::Flag position);
    void motionEvent(HbGadgetModuleDeskMotion::Flag motion);
    void sittingHeightEvent(int height);
    void standingHeightEvent(int height);
    void actionEvent(HbGadgetModuleDeskAction::Flag action);
    void collisionEvent(HbGadgetModuleDeskCollision::Flag collision);
    void heightsSavableEvent(const HbGadgetModuleDesk::HeightsSavable &savable);
    void displayUnitsEvent(HbGadgetModuleDeskDisplayUnits::Flag units);
};

} // namespace desk::driver::detail
