// SPDX-License-Identifier: MIT
#pragma once

#include "gui/framework/HbNavigator.h"

namespace gui::widget {

class ScreenHelp;
class ScreenTroubleshooting;

// The help place of the main window: the help page, then the application logs; hiding it
// returns to the help page.
class HelpNavigator : public HbNavigator
{
    Q_OBJECT
public:
    explicit HelpNavigator(QWidget *parent = nullptr);
    ~HelpNavigator() override;

    ScreenHelp *screenHelp() const { return m_help; }
    ScreenTroubleshooting *screenTroubleshooting() const { return m_troubleshooting; }

public slots:
    void onNavigateToTroubleshoot();

private:
    ScreenHelp *m_help = nullptr;
    ScreenTroubleshooting *m_troubleshooting = nullptr;
};

} // namespace gui::widget
