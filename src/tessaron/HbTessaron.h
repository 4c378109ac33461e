// SPDX-License-Identifier: MIT
#pragma once

#include "HbHardware/HbGadgetModuleDesk.h"

#include <QObject>

// The gadget link manager of the application.
// NOTE: stand-in until the gadget subsystem is built: it discovers and links nothing and
// emits nothing by itself. A desk facade announced through deskChanged (tests do so) is
// kept and handed out, as the link manager does with its linked gadget's desk.
class HbTessaron_ : public QObject
{
    Q_OBJECT
public:
    static HbTessaron_ *instance();

    // Gadget links are allowed when the cloud API answers and the setting permits them.
    bool isAllowed() const;
    // A discovered gadget or a linked address.
    bool hasGadgets() const { return false; }
    // Starts registering the gadget under link check with the user's account (in the browser).
    void linkGadget();
    // The linked gadget's desk; a default (invalid) facade when none.
    HbGadgetModuleDesk getDeskModule() const { return m_desk; }

signals:
    void deskChanged(const HbGadgetModuleDesk &desk);
    void tessaronsNotAllowed();
    void tessaronsAllowed();
    void gadgetLinkStatus(const int status);
    void tessaronLinkingCheckingLinkStatusInterrupted();

private:
    HbTessaron_();

    HbGadgetModuleDesk m_desk;
};
