// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The gadget link manager of the application.
// NOTE: stand-in until the gadget subsystem is built: it knows no gadget, links nothing
// and never emits.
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

signals:
    void tessaronsNotAllowed();
    void tessaronsAllowed();
    void gadgetLinkStatus(const int status);
    void tessaronLinkingCheckingLinkStatusInterrupted();

private:
    HbTessaron_() = default;
};
