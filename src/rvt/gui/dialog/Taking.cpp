// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/Taking.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "data/HbDataStore.h"
#include "data/settings/HbSetting.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/Controller.h"
#include "rvt/gui/dialog/detail/PromptParts.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"
#include "rvt/gui/widget/Label.h"
#include "rvt/gui/widget/ManualChangeDeskPosition.h"
#include "rvt/gui/widget/Statistics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace rvt::gui::dialog {

namespace {
// Builds the large prompt and keeps its looks in step with the desk. Clicks and keys are passed to
// DeskHelper_, and the slots at the end of the class change the buttons, tooltips and animation.
// refreshOnShow picks the manual or the motorised set of widgets, and adjustToScreen then sizes
// the window for that set and the screen. While the helper's auto-close is active, key presses,
// maximizing and the sit, stand, pause and none slots are ignored. Maximizing swaps this dialog
// for the small warning pop-up through the controller.
const QString kCategory = QStringLiteral("rvt.gui.dialog.Taking");
constexpr int kWidthManual = 680;
// Wider than the manual layout because the desk animation stands beside the position button.
constexpr int kWidthDesk = 886;
constexpr int kHeight = 550;
constexpr int kButtonSize = 248;
constexpr int kButtonSizeSmall = 200;
constexpr int kAnimationWidth = 110;
constexpr int kAnimationHeight = 308;

// Builds the trace text from the bare method name: "showEvent" gives "Taking::showEvent ()".
void traceSlot(const char *slot)
{
    HB_TRACE(kCategory, QStringLiteral("Taking::%1 ()").arg(QLatin1String(slot)));
}

utility::DeskHelper_ *helper()
{
    return utility::DeskHelper_::instance();
}
} // namespace

Taking::Taking()
    : HbDialog(QStringLiteral("SitStandDialogTaking"), true, nullptr)
{
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowModality(Qt::WindowModal);
    setFocusPolicy(Qt::StrongFocus);
    setStaysOnTop(true);
    setCloseButtonVisible(true);
    setMaximizeButtonVisible(true);
    setTitle(tr("Sit-stand"));
    // A starting size only; adjustToScreen replaces it on show.
    setFixedSize(kWidthManual, kHeight);

    m_close = HbWidgetFactory::createPushButton(QStringLiteral("SitStandButtonClose"), tr("Ignore"), this);
    m_moveStop = HbWidgetFactory::createPushButton(QStringLiteral("SitStandButtonMoveStop"), QString(), this);
    // A focused push button reacts to the Spacebar itself, which the dialog needs for its own key
    // handling.
    m_moveStop->setFocusPolicy(Qt::NoFocus);
    m_settings = HbWidgetFactory::createPushButton(QStringLiteral("SitStandButtonSettings"), QString(), this);
    m_settings->setToolTip(tr("Settings"));
    m_statistics = new widget::Statistics(this);
    m_position = new widget::ChangeDeskPosition(this, kButtonSize, kButtonSize);
    m_manual = new widget::ManualChangeDeskPosition(this);
    m_animation = new widget::DeskMovingAnimation(this, kAnimationWidth, 0);
    m_animation->setFixedSize(kAnimationWidth, kAnimationHeight);
    m_animation->hideAnimation();

    const utility::DeskHelper_ *desk = helper();
    HbDataStore_ *store = HbDataStore_::instance();
    // With the hotkey enabled and set to F9 the label reads "F9 (or Spacebar)", otherwise just
    // "Spacebar". The setting is read once here, so a later change does not reach an existing
    // dialog.
    const QString hotkey = store->setting<bool>(HbSetting::HOTKEY_ENABLED)
                               ? store->setting<QString>(HbSetting::HOTKEY) + tr(" (or Spacebar)")
                               : tr("Spacebar");
    m_hotkey = new widget::Label(hotkey, this);
    m_hotkey->setObjectName(QStringLiteral("Hotkey"));

    m_positionFrame = HbWidgetFactory::createFrame(QStringLiteral("ChangeDeskPositionWidget"), this);
    m_positionLayout = new QVBoxLayout;
    m_positionLayout->setContentsMargins(80, 86, 0, 0);
    m_positionLayout->setSpacing(0);
    m_positionLayout->addStretch();
    m_positionLayout->addWidget(m_position, 0, Qt::AlignHCenter);
    m_positionLayout->addSpacing(30);
    m_positionLayout->addWidget(m_hotkey, 0, Qt::AlignHCenter);
    m_positionLayout->addStretch();
    m_positionFrame->setLayout(m_positionLayout);

    m_indicatorFrame = HbWidgetFactory::createFrame(QStringLiteral("WidgetDeskIndicator"), this);
    auto *indicator = new QHBoxLayout;
    indicator->setContentsMargins(0, 110, 30, 0);
    indicator->setSpacing(0);
    indicator->addSpacing(50);
    indicator->addWidget(m_animation);
    m_indicatorFrame->setLayout(indicator);

    // Both variants sit in the same row; refreshOnShow hides the one that does not fit the desk.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 5, 0, 0);
    row->setSpacing(0);
    row->addSpacing(10);
    row->addWidget(m_positionFrame);
    row->addWidget(m_manual);
    row->addWidget(m_indicatorFrame);
    row->addWidget(m_statistics);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_settings);
    buttons->addStretch();
    buttons->addWidget(m_moveStop);
    buttons->addWidget(m_close);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(24, 0, 22, 22);
    content->setSpacing(0);
    content->addLayout(row, 1);
    content->addLayout(buttons);
    setContentLayout(content);

    // Return must never click a button of the prompt.
    const QList<QPushButton *> pushButtons = findChildren<QPushButton *>();
    // The search covers nested widgets too, but only buttons that exist by now, so it has to stay
    // after everything is built.
    for (QPushButton *button : pushButtons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Wiring shared with WarningTaking. The close button's text is connected separately because
    // that pop-up has no slot for it.
    detail::connectDeskHelper(this);
    connect(desk, &utility::DeskHelper_::updateButtonCloseString, this, &Taking::onUpdateButtonCloseString);

    connect(m_close, &QPushButton::clicked, this, &Taking::onCloseButtonPressed);
    // The move/stop button and the large position button do the same thing; the helper decides
    // what a click means at that moment.
    connect(m_moveStop, &QPushButton::clicked, this, &Taking::onChangeDeskPositionClicked);
    connect(m_position, &widget::ChangeDeskPosition::clicked, this, &Taking::onChangeDeskPositionClicked);
    connect(m_settings, &QPushButton::clicked, this, &Taking::onButtonSettingsClicked);
    connect(m_manual, &widget::ManualChangeDeskPosition::buttonStandClicked, this, &Taking::onButtonStandClicked);
    connect(m_manual, &widget::ManualChangeDeskPosition::buttonSitClicked, this, &Taking::onButtonSitClicked);
}

Taking::~Taking() = default;

void Taking::setMoveStopButtonTextMove()
{
    m_moveStop->setText(tr("Move"));
}

void Taking::setMoveStopButtonTextStop()
{
    m_moveStop->setText(tr("Stop"));
}

void Taking::keyPressEvent(QKeyEvent *event)
{
    // During the auto-close the key is swallowed completely, so the base class does not act on it
    // either.
    if (helper()->isAutoCloseActive()) {
        event->accept();
        return;
    }
    helper()->keyPress(event);
    HbDialog::keyPressEvent(event);
}

void Taking::keyReleaseEvent(QKeyEvent *event)
{
    // Unlike a press, a release still reaches the base class during the auto-close; only the
    // helper is left out.
    if (!helper()->isAutoCloseActive())
        helper()->keyRelease(event);
    HbDialog::keyReleaseEvent(event);
}

// Prepares the blackout from the stored screen effect before the base class handles the show, then
// takes the focus so that keys arrive at the dialog and not at one of its buttons.
void Taking::showEvent(QShowEvent *event)
{
    traceSlot("showEvent");
    helper()->dialogShown();
    showBlackout(HbScreenBlackoutEffect::Flag(HbDataStore_::instance()->setting<int>(HbSetting::SCREEN_EFFECT_SITSTAND)),
                 false);
    HbDialog::showEvent(event);
    setMaximizeButtonChecked(true);
    setFocus();
    adjustToScreen();
}

void Taking::shownEvent()
{
    HbDialog::shownEvent();
    refreshOnShow();
}

// Swaps to the small pop-up; WarningTaking has the matching way back. A moving desk is asked to
// stop first, as the prompt that controls it is about to disappear.
void Taking::maximizeClickedEvent()
{
    traceSlot("maximizeClickedEvent");
    if (helper()->isAutoCloseActive())
        return;
    helper()->tryStopDesk();
    hide();
    // From here on the hidden dialog emits nothing, so its listeners do not take the swap for an
    // answer by the user.
    blockSignals(true);
    Controller_::instance()->showDialogWarning(true);
}

// Only reports the user's wish to the helper; the prompt itself is closed in onCloseDialog.
void Taking::closeClickedEvent()
{
    traceSlot("closeClickedEvent");
    helper()->warningTakingUserClose();
}

// Hides both variants and then shows the matching one, so it also works when the desk driver
// changes while the prompt is open.
void Taking::refreshOnShow()
{
    traceSlot("refreshOnShow");
    utility::DeskHelper_ *desk = helper();
    desk->dialogShown();
    m_close->show();
    m_positionFrame->hide();
    m_manual->hide();
    m_indicatorFrame->hide();
    m_moveStop->hide();
    if (desk->isManualDesk()) {
        m_manual->show();
        // If the desk is neither standing nor sitting, the manual buttons keep their previous
        // look.
        if (desk->isStanding())
            m_manual->setStanding();
        else if (desk->isSitting())
            m_manual->setSitting();
    } else {
        m_positionFrame->show();
        m_indicatorFrame->show();
        m_moveStop->show();
    }
    m_statistics->refresh();
    adjustToScreen();
}

// On a small portrait screen the position button shrinks from 248 to 200 pixels, the window takes
// the target width, and the statistics remain only for a manual desk. Elsewhere the statistics are
// shown and the width is 680 for a manual desk or 886 for a motorised one.
void Taking::adjustToScreen()
{
    const bool manual = helper()->isManualDesk();
    if (screenType() == HbDialogScreenType::SMALL_PORTRAIT) {
        m_positionLayout->setContentsMargins(20, 86, 0, 0);
        m_position->setFixedSize(kButtonSizeSmall, kButtonSizeSmall);
        m_statistics->setVisible(manual);
        setFixedSize(targetRect().width(), kHeight);
    } else {
        m_positionLayout->setContentsMargins(80, 86, 0, 0);
        m_position->setFixedSize(kButtonSize, kButtonSize);
        m_statistics->setVisible(true);
        setFixedSize(manual ? kWidthManual : kWidthDesk, kHeight);
    }
}

void Taking::onButtonSettingsClicked()
{
    traceSlot("onButtonSettingsClicked");
    // The prompt is answered as closed before the main dialog opens, and that dialog is requested
    // before the sit-stand page.
    closeClickedEvent();
    triggerAction(HbAction::SHOW_DIALOG_MAIN);
    triggerAction(HbAction::SHOW_SITSTAND);
}

void Taking::onButtonSitClicked()
{
    traceSlot("onButtonSitClicked");
    helper()->sitSelected();
}

void Taking::onButtonStandClicked()
{
    traceSlot("onButtonStandClicked");
    helper()->standSelected();
}

void Taking::onChangeDeskPositionClicked()
{
    traceSlot("onChangeDeskPositionClicked");
    helper()->takeSitStandAction();
}

void Taking::onCloseButtonPressed()
{
    traceSlot("onCloseButtonPressed");
    closeClickedEvent();
}

void Taking::onCloseDialog()
{
    traceSlot("onCloseDialog");
    detail::closePrompt(this);
}

void Taking::onDeskDriverChanged()
{
    traceSlot("onDeskDriverChanged");
    refreshOnShow();
}

void Taking::onDeskMovedUpward()
{
    traceSlot("onDeskMovedUpward");
    m_animation->showMoveUp();
    m_animation->setVisible(true);
}

void Taking::onDeskMovedDownward()
{
    traceSlot("onDeskMovedDownward");
    m_animation->showMoveDown();
    m_animation->setVisible(true);
}

void Taking::onDeskStopped()
{
    traceSlot("onDeskStopped");
    m_animation->hideAnimation();
}

// Ends the move on screen: the animation goes, the position button shows its finished look and the
// close button changes to Done.
void Taking::onDestinationReached()
{
    traceSlot("onDestinationReached");
    m_animation->hideAnimation();
    m_position->setFinishedDeskMove();
    m_close->setText(tr("Done"));
}

void Taking::onCollisionDetected(desk::HbCollision::Flag collision)
{
    traceSlot("onCollisionDetected");
    m_animation->showCollision(collision);
}

// Overwrites whatever the button says, be it the initial Ignore or Done; the last writer wins.
void Taking::onUpdateButtonCloseString(const QString &text)
{
    traceSlot("onUpdateButtonCloseString");
    m_close->setText(text);
}

// Offers sitting as the next move. The check keeps a late signal from replacing the look shown
// during the auto-close; the three slots that follow do the same.
void Taking::onSitStandActionToSitting()
{
    traceSlot("onSitStandActionToSitting");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setFlashingSitting();
    m_position->setToolTip(tr("Click to sit"));
    setMoveStopButtonTextMove();
}

void Taking::onSitStandActionToStanding()
{
    traceSlot("onSitStandActionToStanding");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setFlashingStanding();
    m_position->setToolTip(tr("Click to stand"));
    setMoveStopButtonTextMove();
}

// The desk is moving and a click would stop it, so tooltip and move/stop button both say so.
void Taking::onSitStandActionPause()
{
    traceSlot("onSitStandActionPause");
    if (helper()->isAutoCloseActive())
        return;
    m_position->setDeskMoving(false);
    m_position->setToolTip(tr("Click to stop"));
    setMoveStopButtonTextStop();
}

void Taking::onSitStandActionNone()
{
    traceSlot("onSitStandActionNone");
    if (helper()->isAutoCloseActive())
        return;
    m_moveStop->setEnabled(false);
    m_position->setDeskMoving(true);
    setMoveStopButtonTextStop();
}

// The next move is to sit, which means the user stands now, and the manual buttons show the
// present posture as in refreshOnShow.
void Taking::onSitStandActionToSittingManual()
{
    traceSlot("onSitStandActionToSittingManual");
    m_manual->setStanding();
}

// The reverse case: standing comes next, so the present posture is sitting.
void Taking::onSitStandActionToStandingManual()
{
    traceSlot("onSitStandActionToStandingManual");
    m_manual->setSitting();
}

} // namespace rvt::gui::dialog
