// SPDX-License-Identifier: MIT
#include "gui/dialog/Micropause.h"

#include "HbState/HbBreakState.h"
#include "HbState/HbBreakStateMachine.h"
#include "HbState/HbBreakTimer.h"
#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbScreenBlackoutEffect.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbWidgetFactory.h"
#include "recorder/HbRecorderEventType.h"
#include "state/MachineMicropause.h"

#include <QAction>
#include <QStyle>

namespace gui::dialog {

namespace {
// Draws one break state machine's progress in a dialog and answers input while the break insists.
// The constructor ties the dialog to the machine; from then on each update redraws the two
// progress values, while the show methods change the look of the same window. The dialog's "state"
// and "alert" properties link the two, as they select what an update draws. Input handling
// remembers the last button and key states, so that a held button or key counts as one press.
const QString kCategory = QStringLiteral("gui.dialog.Micropause");
constexpr int kAlertDuration = 300;
} // namespace

Micropause::Micropause(QWidget *parent, HbBreakStateMachine *machine)
    : Break(QStringLiteral("DialogMicropause"), parent)
{
    HbBreakStateMachine *const shown = machine ? machine : state::MachineMicropause_::instance();
    setFixedWidth(320);
    m_content->hide();
    setTitleBarVisible(true);
    // With a loop of 300, the inverted key values keep the alert off for 0.3 x 300 = 90 and on for
    // the remaining 210.
    setAlertDuration(kAlertDuration);
    // Written as the opposite and inverted below: off for the first 30 % of a loop, then on.
    setAlertKeyValues({{0.0, 1.0}, {0.3, 1.0}, {0.301, 0.0}, {1.0, 0.0}});
    setTitle(tr("Micro-break"));
    setProgressBackEnabled(true);
    addButtonBoxWidget(
        HbWidgetFactory::createActionButton(QStringLiteral("ButtonIgnore"), HbAction::DOVETREL_MICROPAUSE_IGNORE, this));
    HbStateMachine::connectUpdated(shown, this, SLOT(onStateMachineUpdated()));
    // The action takes its state from the machine once, here; showWarning() and showTaking() ask
    // the machine again, but only for the close button.
    if (QAction *ignore = actionById(HbAction::DOVETREL_MICROPAUSE_IGNORE)) {
        const bool canIgnore = shown->canIgnore();
        ignore->setEnabled(canIgnore);
        ignore->setVisible(canIgnore);
    }
    invertAlertKeyValues();
    // Must be set before the first update is handled, because onStateMachineUpdated() reaches the
    // machine through this pointer.
    m_machine = shown;
    // Default, hover, down and busy share one drawing, so pointing at the icon or pressing it does
    // not change it.
    setIconStates({
        {HbSvgButtonState::DEFAULT, QStringLiteral(":/images/button-micropause.svg")},
        {HbSvgButtonState::HOVER, QStringLiteral(":/images/button-micropause.svg")},
        {HbSvgButtonState::DOWN, QStringLiteral(":/images/button-micropause.svg")},
        {HbSvgButtonState::BUSY, QStringLiteral(":/images/button-micropause.svg")},
        {HbSvgButtonState::SUCCESS, QStringLiteral(":/images/yes.svg")},
        {HbSvgButtonState::FAIL, QStringLiteral(":/images/no.svg")},
    });
}

Micropause::~Micropause() = default;

HbBreakStateMachine *Micropause::machine() const
{
    return static_cast<HbBreakStateMachine *>(m_machine);
}

void Micropause::onStateMachineUpdated()
{
    HB_TRACE(kCategory, QStringLiteral("Micropause::onStateMachineUpdated ()"));
    const HbBreakStateMachine *shown = machine();
    const int idle = shown->timerTicks(HbBreakTimer::IDLE);
    const int idleTimeout = shown->timerTimeout(HbBreakTimer::IDLE);
    // Goes by the look the dialog wears, not by the machine's state. While insisting, the second
    // pair is a switch and not a count: 1 of 1 while "alert" is set, 0 of 1 otherwise. In the
    // other looks it is the activity timer, so 90 of 180 ticks is half.
    if (property("state").toString() == QLatin1String("insisting")) {
        updateProgress(idle, idleTimeout, property("alert").toBool() ? 1 : 0, 1);
    } else {
        setProgressBackEnabled(true);
        updateProgress(idle, idleTimeout, shown->timerTicks(HbBreakTimer::ACTIVITY),
                       shown->timerTimeout(HbBreakTimer::ACTIVITY));
    }
}

void Micropause::showWarning()
{
    setStickyEdgePolicy(HbDialogStickyEdgePolicy::ENABLE);
    // Read at each show, so a changed setting applies to the next warning without a new dialog.
    setPositionPolicy(HbDialogPositionPolicy::Flag(HbDataStore_::instance()->setting<int>(HbSetting::BREAK_ALERT_POSITION)));
    showProgress();
    hideButtonBox();
    onStateMachineUpdated();
    setCloseButtonVisible(machine()->canIgnore());
    Break::showWarning();
    scheduleSizeAndPositionCorrection();
}

void Micropause::showTaking()
{
    setPositionPolicy(HbDialogPositionPolicy::Flag(HbDataStore_::instance()->setting<int>(HbSetting::BREAK_ALERT_POSITION)));
    showTips();
    showProgress();
    showButtonBox();
    setCloseButtonVisible(machine()->canIgnore());
    onStateMachineUpdated();
    setProperty("alert", false);
    setProperty("state", QStringLiteral("taking"));
    // Has to follow the property changes: Qt does not re-evaluate style sheet rules that select on
    // a property when only the property changes.
    style()->polish(this);
    raise();
    repolish();
    show();
    raise();
    requestAdjustSize();
}

void Micropause::showInsisting()
{
    setGeometrySaveEnabled(false);
    showTips();
    const auto effect = HbScreenBlackoutEffect::Flag(
        HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_MICROPAUSE));
    // Hidden and shown again around the blackout, so that the dialog stays above it: shown
    // in the centre, where the insisting look goes.
    setInsistingPlacement();
    m_hideBlackoutOnHide = false;
    hide();
    showBlackout(effect, false);
    show();
    m_hideBlackoutOnHide = true;
    showProgress();
    showButtonBox();
    onStateMachineUpdated();
    // The close button goes even if the machine allows ignoring; the Ignore button is in the
    // button box shown above.
    setCloseButtonVisible(false);
    Break::showInsisting();
    requestAdjustSize();
}

void Micropause::onComputerUse(const HbRecorderEventDevicePtr &event)
{
    Break::onComputerUse(event);
    // The base class gets the event first, in whatever state; this check limits only the beep and
    // the flash.
    if (machine()->currentStateId() != HbBreakState::INSISTING || !event)
        return;
    if (event->type() == HbRecorderEventType::MOUSE) {
        const auto *mouse = static_cast<const HbRecorderEventMouse *>(event.data());
        // Compares with the buttons stored by the previous mouse event, so storing has to come
        // last. A button held through a drag beeps once, while each mouse event starts the flash.
        const bool pressed = isNewPress(mouse->leftButton(), mouse->rightButton());
        if (pressed)
            emit beepRequest();
        startAlertAnimation();
        storeMouseButtons(mouse->leftButton(), mouse->rightButton());
    } else if (event->type() == HbRecorderEventType::KEYBOARD) {
        const auto *keyboard = static_cast<const HbRecorderEventKeyboard *>(event.data());
        const int keyState = keyboard->keyState();
        // Down, repeated down and release give a beep with a flash, then nothing, then a flash.
        // One state covers the whole keyboard, so a second key pressed while the first is held
        // does not beep.
        if (keyState == HbRecorderEventButtonState::DOWN && m_lastKeyState != HbRecorderEventButtonState::DOWN)
            emit beepRequest();
        if (keyState != m_lastKeyState)
            startAlertAnimation();
        m_lastKeyState = keyState;
    } else {
        startAlertAnimation();
    }
}

void Micropause::closeClickedEvent()
{
    // Closing counts as ignoring: the request goes through the action, and the dialog is not
    // hidden here.
    triggerActionLater(HbAction::DOVETREL_MICROPAUSE_IGNORE, 1);
}

} // namespace gui::dialog
