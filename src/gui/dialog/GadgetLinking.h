// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

class HbLabelText;
class HbPushButton;

namespace gui::dialog {

// Asks whether a gadget the client found should be registered with the user's account and
// follows the registration the user completes in the browser. Deletes itself when closed.
class GadgetLinking : public HbDialog
{
    Q_OBJECT
public:
    GadgetLinking(QWidget *parent, bool canRegister);
    ~GadgetLinking() override;

    QString message() const;
    HbPushButton *retryButton() const { return m_retry; }
    HbPushButton *okButton() const { return m_ok; }
    HbPushButton *noButton() const { return m_no; }
    HbPushButton *yesButton() const { return m_yes; }

public slots:
    void onGadgetLinkStatus(const int status);
    void onTessaronLinkingCheckingLinkStatusInterrupted();
    void onButtonLink();

private:
    HbLabelText *m_message = nullptr;
    HbPushButton *m_retry = nullptr;
    HbPushButton *m_ok = nullptr;
    HbPushButton *m_no = nullptr;
    HbPushButton *m_yes = nullptr;
};

} // namespace gui::dialog
