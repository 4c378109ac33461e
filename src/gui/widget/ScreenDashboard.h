// SPDX-License-Identifier: MIT
#pragma once

#include "gui/widget/Screen.h"

namespace gui::widget {

// The dashboard place: an invitation to open the wellbeing report in the web browser.
class ScreenDashboard : public Screen
{
    Q_OBJECT
public:
    explicit ScreenDashboard(QWidget *parent = nullptr);
    ~ScreenDashboard() override;

public slots:
    void onButtonDashboardClicked();
};

} // namespace gui::widget
