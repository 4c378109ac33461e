// SPDX-License-Identifier: MIT
#include "rvt/desk/DeskEvent.h"

#include "core/HbEnvironment.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDesk.h"
#include "rvt/desk/Controller.h"
#include "rvt/desk/HeightClass.h"

namespace desk {

namespace {
// Desk events: a change of position, prompted or not, says how the desk was moved.
constexpr int kVoluntaryChange = 152;
constexpr int kPromptedChange = 155;
} // namespace

HbDeskPosition::Flag currentDeskPosition()
{
    return currentDeskPosition(*Controller_::instance());
}

HbDeskPosition::Flag currentDeskPosition(const Controller_ &controller)
{
    if (!controller.isConnected() || controller.position() == HbPosition::INVALID_VALUE)
        return HbDeskPosition::UNKNOWN;
    if (controller.isManualDriver()) {
        switch (controller.position()) {
        case HbPosition::SITTING:
            return HbDeskPosition::SITTING;
        case HbPosition::STANDING:
            return HbDeskPosition::STANDING;
        default:
            return HbDeskPosition::UNKNOWN;
        }
    }
    // Heights not yet learnt class nothing.
    if (!controller.heightsKnown())
        return HbDeskPosition::UNKNOWN;
    return classifyHeight(controller.height(), controller.sittingHeight(), controller.standingHeight());
}

bool isDeskStatusEvent(int code)
{
    switch (code) {
    case 100:
    case 101:
    case 110:
    case 120:
    case 121:
    case 130:
    case 140:
        return true;
    default:
        return false;
    }
}

void recordDeskEvent(int code)
{
    recordDeskEvent(code, *Controller_::instance());
}

void recordDeskEvent(int code, const Controller_ &controller)
{
    HbRecorderListenerDesk *listener = HbRecorder_::instance()->deskListener();
    const int driver = controller.driverType();
    if (isDeskStatusEvent(code)) {
        listener->recordDesk(code, driver, 0, 0, 0);
        return;
    }
    if (HbEnvironment_::instance()->isDesktopRemote())
        return;

    // In a desk event 1 is a move by the client and 2 one with the desk's own controls.
    int method = 0;
    if (code == kVoluntaryChange || code == kPromptedChange) {
        switch (controller.moveMethod()) {
        case HbMoveMethod::HARDWARE:
            method = 2;
            break;
        case HbMoveMethod::SOFTWARE:
            method = 1;
            break;
        default:
            break;
        }
    }
    int position = 0;
    int height = 0;
    if (controller.isConnected()) {
        position = currentDeskPosition(controller);
        height = controller.position() == HbPosition::INVALID_VALUE ? 0 : controller.height();
    }
    listener->recordDesk(code, driver, method, position, height);
}

} // namespace desk
