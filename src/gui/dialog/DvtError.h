// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

class HbLabelText;
class HbSignal;

namespace gui::dialog {

// The companion process failed: send the logs, or restart (by itself after a minute).
class DvtError : public HbDialog
{
    Q_OBJECT
public:
    DvtError(const QString &message, QWidget *parent);
    ~DvtError() override;

    void closeClickedEvent() override;

public slots:
    void onButtonSendLogsClicked();
    void onButtonIgnoreClicked();
    void onTimerTimeout();

private:
    void restart();

    HbLabelText *m_countdown = nullptr;
    HbSignal *m_timer = nullptr;
    int m_remaining = 60;
};

} // namespace gui::dialog
