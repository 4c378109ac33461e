// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigator.h"

namespace gui::widget {

class Screen;
class ScreenCreateHotkey;

// The sit-stand place of the main window: the sit-stand screen, then the create-hotkey
// page; hiding it returns to the first page.
// NOTE: the sit-stand screen is a plain screen until it is built.
class SitStandNavigator : public HbNavigator
{
    Q_OBJECT
public:
    explicit SitStandNavigator(QWidget *parent = nullptr);
    ~SitStandNavigator() override;

    ScreenCreateHotkey *screenCreateHotkey() const { return m_createHotkey; }

private:
    Screen *m_sitStand = nullptr;
    ScreenCreateHotkey *m_createHotkey = nullptr;
};

} // namespace gui::widget
