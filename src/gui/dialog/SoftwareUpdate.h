// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

class HbLabelText;
class HbSignal;

namespace gui::dialog {

// A downloaded client update is ready: the client restarts to install it when the user
// agrees, closes the window, or after a minute's countdown.
class SoftwareUpdate : public HbDialog
{
    Q_OBJECT
public:
    SoftwareUpdate(const QString &url, QWidget *parent);
    ~SoftwareUpdate() override;

    void closeClickedEvent() override;
    int remaining() const { return m_remaining; }

public slots:
    void onButtonUpdateClicked();
    void onTimerTimeout();

private:
    void restart();

    HbLabelText *m_countdown = nullptr;
    HbSignal *m_timer = nullptr;   // one countdown step a second
    int m_remaining = 60;          // seconds
};

} // namespace gui::dialog
