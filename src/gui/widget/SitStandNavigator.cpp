// SPDX-License-Identifier: MIT
#include "gui/widget/SitStandNavigator.h"

#include "gui/widget/ScreenCreateHotkey.h"
#include "gui/widget/ScreenSitStand.h"

namespace gui::widget {

// Creates both pages as children of the navigator, so Qt deletes them with it.
SitStandNavigator::SitStandNavigator(QWidget *parent)
    : HbNavigator(QString(), parent)
    , m_sitStand(new ScreenSitStand(this))
    , m_createHotkey(new ScreenCreateHotkey(this))
{
    // Added first, which makes it the page a hide returns to.
    addPage(m_sitStand);
    addPage(m_createHotkey);
    m_rootOnHide = true;
}

SitStandNavigator::~SitStandNavigator() = default;

} // namespace gui::widget
