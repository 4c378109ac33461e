// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

namespace gui::dialog {

namespace detail {
class RestartCountdown;
}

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

    detail::RestartCountdown *m_countdown = nullptr;
};

} // namespace gui::dialog
