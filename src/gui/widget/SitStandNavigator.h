// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigator.h"

namespace gui::widget {

class ScreenCreateHotkey;
class ScreenSitStand;

// The sit-stand place of the main window: the sit-stand screen, then the create-hotkey
// page; hiding it returns to the first page.
class SitStandNavigator : public HbNavigator
{
    Q_OBJECT
public:
    explicit SitStandNavigator(QWidget *parent = nullptr);
    ~SitStandNavigator() override;

    ScreenSitStand *screenSitStand() const { return m_sitStand; }
    ScreenCreateHotkey *screenCreateHotkey() const { return m_createHotkey; }

private:
    ScreenSitStand *m_sitStand = nullptr;
    ScreenCreateHotkey *m_createHotkey = nullptr;
};

} // namespace gui::widget
