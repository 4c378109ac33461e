// SPDX-License-Identifier: MIT
#include "gui/dialog/DailyLimit.h"

#include "HbState/HbBreakState.h"
#include "HbState/HbLimitStateMachine.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbDuration.h"
#include "data/HbDataStore.h"
#include "gui/dialog/detail/BreakPresets.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSoundEffect.h"
#include "gui/framework/HbSoundManager.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"
#include "state/MachineDailyLimit.h"

#include <QHBoxLayout>
#include <QLayout>

namespace gui::dialog {

// Prepares a daily-limit prompt from the limit machine and the settings, then leaves the showing
// to the two overridden looks. The allowance, the alert position and the choice of buttons are
// read once here and not refreshed later, so a dialog fits only the machine state it was built in.
// Both looks first ask showsAlerts(), then play their sound, fill in the text and call the base
// look. The Ignore button and the close button end in the same closeClickedEvent(), which triggers
// the ignore action before closing.
DailyLimit::DailyLimit(QWidget *parent, HbLimitStateMachine *machine)
    : Break(QStringLiteral("DialogDailyLimit"), parent)
    , m_limitMachine(machine ? machine : state::MachineDailyLimit_::instance())
    , m_enforced(detail::isLimitEnforced(detail::currentEnforcementPreset().dailyLimitEnforcement))
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setSpacerHeight(10);
    HbStateMachine::connectUpdated(m_limitMachine, this, SLOT(onStateMachineUpdated()));

    m_limit = m_limitMachine->allowanceInForce();
    m_alertPosition = HbDataStore_::instance()->setting<int>(HbSetting::BREAK_ALERT_POSITION);
    m_limitText = HbWidgetFactory::createLabelText(QStringLiteral("LabelDailyLimitText"), QString(), this);
    m_limitText->setTextFormat(Qt::PlainText);
    m_limitText->setWordWrap(false);

    setTitle(m_enforced ? tr("Daily limit") : tr("High daily usage"));
    const bool canPostpone = m_limitMachine->canPostpone();
    setCloseButtonVisible(canPostpone);

    m_ownIcon = HbWidgetFactory::createSvgButton(QStringLiteral("Icon"), this);

    m_ignore = HbWidgetFactory::createActionButton(QStringLiteral("ButtonIgnore"), HbAction::DOVETREL_DAILYLIMIT_IGNORE,
                                                   this);
    connect(m_ignore, &QAbstractButton::clicked, this, &DailyLimit::onButtonClicked);
    m_ignore->setFocusPolicy(Qt::ClickFocus);
    // Two conditions must hold: the machine allows postponing and isn't in WARNING. The button box
    // around it stays hidden until showInsisting().
    m_ignore->setVisible(canPostpone && m_limitMachine->currentStateId() != HbBreakState::WARNING);
    addButtonBoxWidget(m_ignore);
    hideButtonBox();

    m_ownIcon->setDefaultStateSet({
        {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/button-dailylimit.svg")},
        {HbSvgButtonState::HOVER, QStringLiteral(":/images/button-dailylimit.svg")},
        {HbSvgButtonState::DOWN, QStringLiteral(":/images/button-dailylimit.svg")},
        {HbSvgButtonState::BUSY, QStringLiteral(":/images/button-dailylimit.svg")},
        {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
        {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")},
    });

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayoutMargins(20, 0, 0, 20);
    row->addWidget(m_ownIcon);
    row->addSpacing(8);
    row->addWidget(m_limitText);
    // Goes through Break's override, so the row lands in the content area and not in place of the
    // dialog's own layout.
    setContentLayout(row);

    setTitleBarVisible(true);
    setTitleTextVisible(true);
    // Hides the base's whole progress row, including its icon; the prompt shows m_ownIcon instead.
    setProgressContentVisible(false);
    // The stored int is cast back to the policy flag. It places the warning look, as
    // showInsisting() changes to the centre.
    setPositionPolicy(HbDialogPositionPolicy::Flag(m_alertPosition));
}

DailyLimit::~DailyLimit() = default;

// Needs both the preset fixed at construction and the machine's current switch, so alerts turned
// off later still suppress the next look.
bool DailyLimit::showsAlerts() const
{
    return m_enforced && m_limitMachine->alertsEnabled();
}

void DailyLimit::onStateMachineUpdated()
{
}

void DailyLimit::onButtonClicked()
{
    closeClickedEvent();
}

void DailyLimit::showWarning()
{
    // Leaves before the sound as well, so a suppressed warning is silent and an already visible
    // window is not changed.
    if (!showsAlerts())
        return;
    HbSoundManager_::instance()->playEffect(HbSoundEffect::DAILYLIMIT_START);
    const QString limit = formatDuration(m_limit);
    m_limitText->setText(m_limitMachine->isOverdue() ? tr("Daily limit of %1 exceeded").arg(limit)
                                                     : tr("Approaching daily limit of %1").arg(limit));
    m_limitText->setAlignment(Qt::AlignCenter);
    Break::showWarning();
    // Comes after the text and the look are set, since both can change the size the dialog needs.
    scheduleSizeAndPositionCorrection();
}

void DailyLimit::showInsisting()
{
    if (!showsAlerts())
        return;
    HbSoundManager_::instance()->playEffect(HbSoundEffect::DAILYLIMIT_INSIST);
    setAdjustSizePolicy(HbDialogAdjustSizePolicy::NONE);
    setGeometrySaveEnabled(false);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    showButtonBox();
    // Removes the close button even when postponing is allowed, which leaves Ignore as the button
    // for it. If postponing isn't allowed, neither button is shown.
    setCloseButtonVisible(false);
    // The effect is read from the SCREEN_EFFECT_RESTBREAK setting at the time of showing, so a
    // change to it also reaches dialogs already built.
    showBlackout(HbScreenBlackoutEffect::Flag(HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_RESTBREAK)),
                 false);
    // Set again because the label starts empty and a dialog may insist without having warned
    // first.
    m_limitText->setText(tr("Daily limit of %1 exceeded").arg(formatDuration(m_limit)));
    Break::showInsisting();
    scheduleSizeAndPositionCorrection();
}

void DailyLimit::closeClickedEvent()
{
    triggerActionLater(HbAction::DOVETREL_DAILYLIMIT_IGNORE, 1);
    HbDialog::closeClickedEvent();
}

} // namespace gui::dialog
