// SPDX-License-Identifier: MIT
#include "rvt/gui/dialog/ResetDesk.h"

#include "core/HbSignal.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbWidgetFactory.h"
#include "rvt/gui/utility/DeskHelper.h"
#include "rvt/gui/widget/ChangeDeskPosition.h"
#include "rvt/gui/widget/DeskMovingAnimation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rvt::gui::dialog {

namespace {
// Guides the user through a recalibration and follows it on screen. The Start button and the large
// position button share onButtonResetClicked, which starts or stops the move through DeskHelper_
// and flips m_moving. showResetSuccessful then turns the same window into a confirmation and
// starts the auto-close timer. Cancel, Ok, the timer and the window's close button all finish in
// onButtonCloseClicked, which also deletes the dialog, so an instance must be created with new.
constexpr int kAutoCloseDelay = 4000;
constexpr int kButtonSize = 142;
constexpr int kAnimationWidth = 110;
constexpr int kAnimationHeight = 308;
// Less than the animation's height: of 308 pixels, aligned to the top, the last 48 fall outside
// the frame.
constexpr int kAnimationFrameHeight = 260;
} // namespace

ResetDesk::ResetDesk()
    : HbDialogPopup(QStringLiteral("SitStandDialogResetDesk"), true, nullptr)
    , m_autoClose(new HbSignal(this))
{
    // The layout dictates the window size, so the dialog follows when its text changes and the
    // user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setPositionPolicy(HbDialogPositionPolicy::CENTER);
    setStaysOnTop(true);
    setSpacerHeight(0);
    setTitle(tr("Reset workstation"));
    m_autoClose->setInterval(kAutoCloseDelay);
    m_autoClose->setSingleShot(true);
    // Connected by a slot name in a string, so renaming onButtonCloseClicked without changing it
    // here still compiles but breaks the auto-close.
    m_autoClose->connectTimeout(this, SLOT(onButtonCloseClicked()));

    const QString text = tr("Ensure area under workstation is clear. Click button below to begin.\n\n"
                            "Workstation will move slowly to lowest position to re-calibrate.");
    m_message = HbWidgetFactory::createLabelTextUnnamed(text, this);
    setAccessibleName(text);
    m_position = new widget::ChangeDeskPosition(this, kButtonSize, kButtonSize);
    m_position->setDeskReset();
    m_animation = new widget::DeskMovingAnimation(this, kAnimationWidth, 0);
    m_animation->setFixedSize(kAnimationWidth, kAnimationHeight);
    QFrame *animationFrame = HbWidgetFactory::createFrameUnnamed(this);
    animationFrame->setFixedHeight(kAnimationFrameHeight);
    QVBoxLayout *animationLayout = HbWidgetFactory::createVBoxLayout(0);
    animationLayout->addWidget(m_animation, 0, Qt::AlignTop);
    animationFrame->setLayout(animationLayout);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addSpacing(140);
    row->addWidget(m_position, 0, Qt::AlignVCenter);
    row->addSpacing(120);
    row->addWidget(animationFrame);
    row->addSpacing(120);
    QVBoxLayout *content = HbWidgetFactory::createVBoxLayout(0);
    content->addWidget(m_message);
    content->addSpacing(20);
    content->addLayout(row);
    content->addSpacing(20);
    setContentLayout(content);

    m_cancel = new HbPushButton(this);
    m_cancel->setText(tr("Cancel"));
    m_start = new HbPushButton(this);
    m_start->setText(tr("Start"));
    addButtonBoxWidget(m_cancel);
    addButtonBoxWidget(m_start);
    showButtonBox();
    connect(m_cancel, &HbPushButton::clicked, this, &ResetDesk::onButtonCloseClicked);
    connect(m_start, &HbPushButton::clicked, this, &ResetDesk::onButtonResetClicked);
    connect(m_position, &widget::ChangeDeskPosition::clicked, this, &ResetDesk::onButtonResetClicked);
}

ResetDesk::~ResetDesk() = default;

// True from showResetSuccessful until the confirmation closes.
bool ResetDesk::isAutoCloseActive() const
{
    return m_autoClose->isActive();
}

void ResetDesk::closeClickedEvent()
{
    // Deferred so that this handler returns before the dialog closes and schedules its own
    // deletion.
    HbSignal::singleShot(1, this, [this] { onButtonCloseClicked(); });
}

// Works as a toggle on the value m_moving had before the click: the first click finds false,
// starts the move and relabels the button Stop; the second finds true, stops the move and brings
// Start back.
void ResetDesk::onButtonResetClicked()
{
    utility::DeskHelper_ *helper = utility::DeskHelper_::instance();
    if (!m_moving) {
        m_position->setDeskMoving(false);
        m_start->setText(tr("Stop"));
        helper->resetMove();
        m_animation->showMoveDown();
    } else {
        m_position->setDeskReset();
        m_start->setText(tr("Start"));
        helper->resetStop();
        m_animation->hideAnimation();
    }
    m_moving = !m_moving;
}

void ResetDesk::onButtonCloseClicked()
{
    // Stopped first, so that pressing Ok within the 4 seconds does not let the timer close the
    // dialog a second time.
    m_autoClose->stop();
    close();   // HbDialog emits closed() once per close
    deleteLater();
}

void ResetDesk::showResetSuccessful()
{
    // A repeated success report must not restart the countdown.
    if (m_autoClose->isActive())
        return;
    // Drops the listeners on this dialog's own signals, closed() included. The buttons and the
    // timer are senders themselves, so their connections stay and Ok still closes.
    disconnect(this, nullptr, nullptr, nullptr);
    setTitle(tr("Reset successful"));
    m_message->setText(tr("Workstation recalibration completed. If error reoccurs contact support.\n\n"
                          "Workstation will now be adjusted back to correct sitting height if needed."));
    m_start->hide();
    m_position->setFinishedDeskMove();
    m_animation->hideAnimation();
    m_cancel->setText(tr("Ok"));
    m_autoClose->start();
}

} // namespace rvt::gui::dialog
