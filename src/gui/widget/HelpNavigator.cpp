// SPDX-License-Identifier: MIT
#include "gui/widget/HelpNavigator.h"

#include "gui/widget/ScreenHelp.h"
#include "gui/widget/ScreenTroubleshooting.h"

namespace gui::widget {

// Holds the help page and the troubleshooting page, and switches to the second when the help page
// signals its debug log button.
HelpNavigator::HelpNavigator(QWidget *parent)
    : HbNavigator(QString(), parent)
    , m_help(new ScreenHelp(this))
    , m_troubleshooting(new ScreenTroubleshooting(this))
{
    // The order matters: onNavigateToTroubleshoot shows page 1, counted from 0.
    addPage(m_help);
    addPage(m_troubleshooting);
    m_rootOnHide = true;
    connect(m_help, &ScreenHelp::debugLogButtonClicked, this, &HelpNavigator::onNavigateToTroubleshoot);
}

HelpNavigator::~HelpNavigator() = default;

void HelpNavigator::onNavigateToTroubleshoot()
{
    showPage(1);
}

} // namespace gui::widget
