// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/NoDesk.h"

#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/dialog/detail/IconMessageLayout.h"
#include "rvt/state/HbSitStandState.h"
#include "rvt/state/SitStandMachine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace rvt::gui::dialog {

// Warns that the workstation connection is missing and turns the user's answer into a wizard run
// or a state change. Ignore and the window's close button both end in onButtonCloseClicked, which
// stores the tick and switches the state machine to error standby. Setup ends in
// onButtonFixClicked, which reaches that same state only when the wizard it ran reports failure.
NoDesk::NoDesk(QWidget *parent)
    : HbDialog(QStringLiteral("SitStandDialogNoDesk"), false, parent)
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setScreenPolicy(HbDialogScreenPolicy::CURRENT);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setStaysOnTop(true);
    const QString text = tr("No Tessaron workstation connection currently available");
    HbLabelText *message = HbWidgetFactory::createLabelTextUnnamed(text, this);
    message->setMinimumWidth(250);
    setAccessibleName(text);
    setContentLayout(
        detail::iconMessageLayout(HbWidgetFactory::createImage(QStringLiteral("ImageIconWarning"), this), message));

    m_checkBox = new QCheckBox(tr("Always ignore lost Tessaron workstation connection"), this);
    QPushButton *ignore = HbWidgetFactory::createPushButtonUnnamed(tr("Ignore"), this);
    QPushButton *setup = HbWidgetFactory::createPushButtonUnnamed(tr("Setup"), this);
    addButtonBoxWidget(m_checkBox);
    addButtonBoxWidget(ignore);
    addButtonBoxWidget(setup);
    showButtonBox();
    connect(ignore, &QPushButton::clicked, this, &NoDesk::onButtonCloseClicked);
    connect(setup, &QPushButton::clicked, this, &NoDesk::onButtonFixClicked);
}

NoDesk::~NoDesk() = default;

// The tick is reloaded here, not in the constructor, so a dialog shown again starts from the
// stored setting and not from a tick left over.
void NoDesk::shownEvent()
{
    HbDialog::shownEvent();
    refreshOnShow();
}

void NoDesk::refreshOnShow()
{
    m_checkBox->setChecked(HbDataStore_::instance()->setting<bool>(HbSetting::ALWAYS_IGNORE_DESK_ERROR));
}

void NoDesk::closeClickedEvent()
{
    // Deferred through a timer so that this handler returns before the state machine is switched.
    HbSignal::singleShot(1, this, [this] { onButtonCloseClicked(); });
}

void NoDesk::onButtonFixClicked()
{
    Controller_ *controller = Controller_::instance();
    // A stored standing height selects the shorter question: with 110 the no-desk wizard runs,
    // with 0 the configuration wizard does, whose non-zero result counts as success.
    const bool fixed = HbDataStore_::instance()->setting<int>(HbSetting::STANDING_POSITION) > 0
                           ? controller->onShowNoDeskWizard()
                           : controller->showConfigurationWizard() != 0;
    if (!fixed)
        state::SitStandMachine_::instance()->switchTo(HbSitStandState::ERROR_STANDBY);
}

void NoDesk::onButtonCloseClicked()
{
    // Written only when ticked; a clear box leaves the stored setting as it is.
    if (m_checkBox->isChecked())
        HbDataStore_::instance()->setSetting(HbSetting::ALWAYS_IGNORE_DESK_ERROR, true);
    state::SitStandMachine_::instance()->switchTo(HbSitStandState::ERROR_STANDBY);
}

} // namespace rvt::gui::dialog
