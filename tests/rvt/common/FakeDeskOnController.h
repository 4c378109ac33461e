// SPDX-License-Identifier: MIT
#pragma once

#include "common/FakeDeskDriver.h"
#include "rvt/desk/Controller.h"
#include "rvt/gui/Controller.h"

#include <QSharedPointer>

namespace test {

// The client's desk controller with a fake desk loaded in place of the manual driver:
// a gadget desk by default, the manual desk after setManual(true).
class FakeDeskOnController
{
public:
    FakeDeskOnController()
        : desk(QSharedPointer<FakeDeskDriver>::create())
    {
        rvt::gui::Controller_::instance();   // registers the client's drivers; ours replaces the manual one
        desk->setHeights(700, 1100);
        desk->setHeight(700, desk::HbPosition::SITTING);
        desk->setAction(desk::HbSitStandAction::TO_STANDING);
        reload();
    }
    ~FakeDeskOnController() { desk::Controller_::instance()->deactivate(); }
    FakeDeskOnController(const FakeDeskOnController &) = delete;
    FakeDeskOnController &operator=(const FakeDeskOnController &) = delete;

    // The driver is loaded anew, so the controller reports a driver change.
    void setManual(bool manual)
    {
        desk->setType(manual ? desk::HbDeskDrivers::MANUAL : desk::HbDeskDrivers::QUILLMAREN_DESK);
        reload();
    }
    void unload() { desk::Controller_::instance()->deactivate(); }
    void reload()
    {
        desk::Controller_ *controller = desk::Controller_::instance();
        controller->deactivate();
        controller->addDriver(desk::HbDeskDrivers::MANUAL, desk);
        controller->activate();
    }

    QSharedPointer<FakeDeskDriver> desk;
};

} // namespace test
