// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/WarningTaking.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/dialog/detail/PromptParts.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace rvt::gui::dialog {

namespace {
// Runs the small pop-up that asks for a change of position without taking the keyboard focus. A
// click on the position button goes to DeskHelper_, and the slots turn desk reports into button
// looks, tooltips and an animation that is visible only while needed. Because the window is sized
// by its layout, showing or hiding that animation also schedules a correction of size and
// position. The context menu triggers application actions, and maximizing swaps the pop-up for the
// large Taking prompt.
const QString kCategory = QStringLiteral("rvt.gui.dialog.WarningTaking");
constexpr int kButtonSize = 128;
constexpr int kAnimationWidth = 57;
constexpr int kAnimationHeight = 128;
// Lets the menu handler return before the chosen action runs.
constexpr int kMenuDelay = 1;

void traceSlot(const char *slot)
{
    HB_TRACE(kCategory, QStringLiteral("WarningTaking::%1 ()").arg(QLatin1String(slot)));
}

utility::DeskHelper_ *helper()
{
    return utility::DeskHelper_::instance();
}
} // namespace

WarningTaking::WarningTaking()
    : HbDialogPopup(QStringLiteral("SitStandDialogWarning"), true, nullptr)
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::NoFocus);
    // Together with WA_ShowWithoutActivating this keeps the user's typing in the window they are
    // working in when the pop-up appears.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    // The setting is read once, so a changed alert position applies to the next pop-up created.
    setPositionPolicy(HbDialogPositionPolicy::Flag(HbDataStore_::instance()->setting<int>(HbSetting::BREAK_ALERT_POSITION)));
    setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::FORCE_POSITION_AND_SCREEN_POLICIES);
    setMaximizeButtonVisible(true);
    setStaysOnTop(true);
    setWindowState(Qt::WindowNoState);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setTitleTextVisible(false);
    hideButtonBox();
    setSpacerHeight(0);
    setContextMenuPolicy(Qt::CustomContextMenu);

    m_position = new widget::ChangeDeskPosition(this, kButtonSize, kButtonSize);
    m_position->setFixedSize(kButtonSize, kButtonSize);
    m_animation = new widget::DeskMovingAnimation(this, kAnimationWidth, kAnimationHeight);
    m_animation->setFixedSize(kAnimationWidth, kAnimationHeight);
    // A hidden widget takes no room in the layout, so the pop-up starts at its narrow size.
    m_animation->hide();
    m_hotkey = HbWidgetFactory::createLabelText(QStringLiteral("LabelHotkey"), QString(), this);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(m_position);
    row->addWidget(m_animation);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->setSpacing(15);
    content->setSizeConstraint(QLayout::SetFixedSize);
    content->addLayout(row);
    content->addWidget(m_hotkey, 0, Qt::AlignHCenter);
    setContentLayout(content);

    const utility::DeskHelper_ *desk = helper();
    detail::connectDeskHelper(this);
    // Connected here and not in the shared wiring, as Taking has no slot of this name.
    connect(desk, &utility::DeskHelper_::sitStandActionNoneManual, this, &WarningTaking::onSitStandActionNoneManual);

    connect(m_position, &widget::ChangeDeskPosition::clicked, this, &WarningTaking::onButtonSitStandClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &WarningTaking::onCustomContextMenuRequested);
}

WarningTaking::~WarningTaking() = default;

void WarningTaking::showEvent(QShowEvent *event)
{
    traceSlot("showEvent");
    // Sets the hotkey text before the base class handles the show.
    refreshOnShow();
    helper()->dialogShown();
    HbDialogPopup::showEvent(event);
}

void WarningTaking::shownEvent()
{
    HbDialogPopup::shownEvent();
    refreshOnShow();
}

void WarningTaking::movedEvent(bool movedByUser)
{
    HbDialogPopup::movedEvent(movedByUser);
    // Once dragged, the pop-up stays where the user put it, kept inside the screen.
    if (movedByUser)
        setPositionCorrectionPolicy(HbDialogPositionCorrectionPolicy::NEAREST_EDGE);
}

// Counterpart of Taking::maximizeClickedEvent: the desk is asked to stop, this window hides, and
// its signals are blocked so that the swap is not reported as a close.
void WarningTaking::maximizeClickedEvent()
{
    traceSlot("maximizeClickedEvent");
    if (helper()->isAutoCloseActive())
        return;
    helper()->tryStopDesk();
    hide();
    blockSignals(true);
    Controller_::instance()->showDialogTaking(true);
}

void WarningTaking::closeClickedEvent()
{
    traceSlot("closeClickedEvent");
    m_animation->hide();
    helper()->warningTakingUserClose();
}

// With the hotkey disabled the label is left alone; it is created empty.
void WarningTaking::refreshOnShow()
{
    traceSlot("refreshOnShow");
    helper()->dialogShown();
    HbDataStore_ *store = HbDataStore_::instance();
    if (store->setting<bool>(HbSetting::HOTKEY_ENABLED))
        m_hotkey->setText(store->setting<QString>(HbSetting::HOTKEY));
}

void WarningTaking::onCustomContextMenuRequested(const QPoint &position)
{
    traceSlot("onCustomContextMenuRequested");
    // popup() returns at once, so the menu must outlive this method; it deletes itself when
    // closed.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->addAction(tr("Do not disturb"), this, &WarningTaking::onMenuActionDoNotDisturb);
    menu->addAction(tr("History"), this, &WarningTaking::onMenuActionHistory);
    menu->addAction(tr("Settings"), this, &WarningTaking::onMenuActionSettings);
    menu->popup(mapToGlobal(position));
}

void WarningTaking::onButtonSitStandClicked()
{
    traceSlot("onButtonSitStandClicked");
    helper()->warningChangePositionPressed();
}

void WarningTaking::onMenuActionDoNotDisturb()
{
    traceSlot("onMenuActionDoNotDisturb");
    triggerActionLater(HbAction::DO_NOT_DISTURB, kMenuDelay);
}

void WarningTaking::onMenuActionHistory()
{
    traceSlot("onMenuActionHistory");
    triggerActionLater(HbAction::SITSTAND_TAKE, kMenuDelay);
}

void WarningTaking::onMenuActionSettings()
{
    traceSlot("onMenuActionSettings");
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    // Delayed so that the request for the main dialog goes out before the one for its page.
    triggerActionLater(HbAction::SHOW_SITSTAND, kMenuDelay);
}

void WarningTaking::onCloseDialog()
{
    traceSlot("onCloseDialog");
    detail::closePrompt(this);
}

void WarningTaking::onDeskDriverChanged()
{
    traceSlot("onDeskDriverChanged");
    refreshOnShow();
}

// Shared by both directions. The arrow may change at any time, but the window is adjusted only
// when the animation was hidden: the row then grows from 128 to 128 + 15 + 57 = 200 pixels.
void WarningTaking::showDeskMoving(bool upward)
{
    if (helper()->isAutoCloseActive())
        return;
    if (upward)
        m_animation->showMoveUp();
    else
        m_animation->showMoveDown();
    // isHidden() asks about the widget's own state, so it gives the right answer even while the
    // pop-up itself is not visible.
    if (m_animation->isHidden()) {
        m_animation->show();
        requestAdjustSize();
        scheduleSizeAndPositionCorrection();
    }
}

void WarningTaking::onDeskMovedUpward()
{
    traceSlot("onDeskMovedUpward");
    showDeskMoving(true);
}

void WarningTaking::onDeskMovedDownward()
{
    traceSlot("onDeskMovedDownward");
    showDeskMoving(false);
}

void WarningTaking::onDeskStopped()
{
    traceSlot("onDeskStopped");
    // Without a visible animation the size has not changed, so no correction is needed.
    if (m_animation->isHidden())
        return;
    m_animation->hideAnimation();
    m_animation->hide();
    scheduleSizeAndPositionCorrection();
}

void WarningTaking::onDestinationReached()
{
    traceSlot("onDestinationReached");
    // Removes the animation and its space first, then marks the move as finished.
    onDeskStopped();
    m_position->setFinishedDeskMove();
}

void WarningTaking::onCollisionDetected(desk::HbCollision::Flag collision)
{
    traceSlot("onCollisionDetected");
    m_animation->showCollision(collision);
}

// Ignored during the auto-close, like the stand, pause and none slots, so that the look shown then
// remains.
void WarningTaking::onSitStandActionToSitting()
{
    traceSlot("onSitStandActionToSitting");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setFlashingSitting();
    m_position->setToolTip(tr("Click to sit"));
}

void WarningTaking::onSitStandActionToStanding()
{
    traceSlot("onSitStandActionToStanding");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setFlashingStanding();
    m_position->setToolTip(tr("Click to stand"));
}

void WarningTaking::onSitStandActionPause()
{
    traceSlot("onSitStandActionPause");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setDeskMoving(false);
    m_position->setToolTip(tr("Click to stop"));
}

// No click is offered in this state, so the tooltip is cleared; onSitStandActionPause passes false
// instead and offers a stop.
void WarningTaking::onSitStandActionNone()
{
    traceSlot("onSitStandActionNone");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setToolTip(QString());
    m_position->setDeskMoving(true);
}

void WarningTaking::onSitStandActionNoneManual()
{
    traceSlot("onSitStandActionNoneManual");
    m_position->setFlashingSitting();
    m_position->setToolTip(tr("Click to sit"));
}

// This pop-up has one button for both kinds of desk, so the manual variants reuse the ordinary
// looks and their auto-close check.
void WarningTaking::onSitStandActionToSittingManual()
{
    traceSlot("onSitStandActionToSittingManual");
    onSitStandActionToSitting();
}

void WarningTaking::onSitStandActionToStandingManual()
{
    traceSlot("onSitStandActionToStandingManual");
    onSitStandActionToStanding();
}

} // namespace rvt::gui::dialog
