// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbDialog.h"

namespace gui::dialog {

namespace detail {
class RestartCountdown;
}

// A downloaded client update is ready: the client restarts to install it when the user
// agrees, closes the window, or after a minute's countdown.
class SoftwareUpdate : public HbDialog
{
    Q_OBJECT
public:
    SoftwareUpdate(const QString &url, QWidget *parent);
    ~SoftwareUpdate() override;

    void closeClickedEvent() override;
    int remaining() const;   // seconds

public slots:
    void onButtonUpdateClicked();
    void onTimerTimeout();

private:
    void restart();

    detail::RestartCountdown *m_countdown = nullptr;
};

} // namespace gui::dialog
