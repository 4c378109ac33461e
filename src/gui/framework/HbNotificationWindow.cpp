// SPDX-License-Identifier: MIT
#include "gui/framework/HbNotificationWindow.h"
#include "core/HbAction.h"
#include "core/HbClock.h"
#include "core/HbSignal.h"
#include "core/HbSystemSignals.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbDialogPolicy.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbProgressBar.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgButton.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"
#include "gui/framework/detail/HbNotificationIcon.h"
#include "gui/framework/detail/HbWindowShape.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QGraphicsBlurEffect>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int kMinimumWidth = 300;
constexpr int kContentMargin = 20;
constexpr int kSpacing = 10;
constexpr int kAutoTimeout = 15000;          // ms the countdown bar takes to fill
constexpr int kTimeoutGrace = 1000;          // ms it stays full before the window leaves
// The bar has its own scale from 0 to this value instead of milliseconds, so a different timeout
// needs no change of range.
constexpr int kProgressMaximum = 999999;
constexpr int kIconSize = 28;
constexpr int kCloseButtonSize = 25;
// Serves both as the top and right margin left free around the card and as the distance the button
// reaches in over the card's edge, so the button stays centred on the corner only while the two
// agree.
constexpr int kCloseButtonInset = 12;
// Used for the button's default picture and again in updateShape() for the mask, so that the part
// cut out for the button matches what it draws.
const QString kCloseCross = QStringLiteral(":/images/notification-close-right.svg");
constexpr int kSlideDistance = 50;           // beyond the content's own size
constexpr int kEntryMs = 500;
constexpr int kExitMs = 500;
constexpr int kGlideMs = 250;
constexpr int kCloseFadeMs = 150;
constexpr int kNudgeIntervalMs = 60000;
constexpr int kNudgeStepMs = 75;
constexpr int kNudgeWobbleMs = 150;
constexpr int kNudgeDistance = 20;
constexpr qreal kBlurRadius = 3;

// Read afresh at each call, so a changed setting takes effect at the next entry, move or dismissal
// without rebuilding the window.
bool animationsEnabled()
{
    return HbDataStore_::instance()->setting<bool>(HbSetting::NOTIFICATION_ANIMATIONS_ENABLED);
}

int alertPosition()
{
    return HbDataStore_::instance()->setting<int>(HbSetting::NOTIFICATION_ALERT_POSITION);
}

// Nearest integer, halves away from zero.
QPoint scaled(const QPoint &delta, double factor)
{
    // The factor may exceed 1, as the entry curve overshoots. A delta of (-375, 0) at 0.5 gives
    // -187.5 and so -188.
    return QPoint(int(std::lround(delta.x() * factor)), int(std::lround(delta.y() * factor)));
}

QFrame *makeFrame(const QString &name, QWidget *parent)
{
    QFrame *frame = HbWidgetFactory::createFrame(name, parent);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}
} // namespace

HbNotificationWindow::HbNotificationWindow()
    : QFrame(nullptr)
    , m_shownTime(HbClock::currentMSecsSinceEpoch())
{
    // The window floats above others without a taskbar entry of its own, and together with the
    // attributes below it appears without taking the focus from the window the user is typing in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint);
    // close() ends in deletion, so the window has to be created with new, and a pointer kept
    // beyond its closing has to be a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    QHBoxLayout *windowLayout = HbWidgetFactory::createHBoxLayout(0);
    // Holds the window at its layout's size hint. A message, button or margin added later
    // therefore resizes it by itself, and resizeEvent() then puts the close button and the mask
    // right.
    windowLayout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(windowLayout);

    m_content = makeFrame(QStringLiteral("HbNotificationWidget"), this);
    m_content->setMinimumWidth(kMinimumWidth);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(kContentMargin);
    m_content->setLayout(column);
    windowLayout->addWidget(m_content);

    QFrame *info = makeFrame(QStringLiteral("NotificationInfoFrame"), m_content);
    QHBoxLayout *infoRow = HbWidgetFactory::createHBoxLayout(0);
    infoRow->setSpacing(kSpacing);
    // Stays empty until setLevel() adds the icon; having its place reserved here keeps the icon on
    // the left whenever the level is set.
    m_iconColumn = HbWidgetFactory::createVBoxLayout(0);
    infoRow->addLayout(m_iconColumn);
    infoRow->addStretch(1);
    m_timestamp = HbWidgetFactory::createLabelText(QStringLiteral("NotificationTimestampLabel"), tr("Just now"), info);
    m_timestamp->setTextFormat(Qt::PlainText);
    infoRow->addWidget(m_timestamp);
    info->setLayout(infoRow);
    column->addWidget(info);

    m_messagesFrame = makeFrame(QStringLiteral("NotificationMessagesFrame"), m_content);
    m_messages = HbWidgetFactory::createVBoxLayout(0);
    m_messages->setSpacing(kSpacing);
    m_messagesFrame->setLayout(m_messages);
    // This frame and the two below start hidden because a hidden widget takes neither height nor
    // spacing in the column. Whichever method first fills one shows it.
    m_messagesFrame->hide();
    column->addWidget(m_messagesFrame);

    m_buttonsFrame = makeFrame(QStringLiteral("NotificationButtonsFrame"), m_content);
    m_buttons = HbWidgetFactory::createHBoxLayout(0);
    m_buttons->setSpacing(kSpacing);
    m_buttons->addStretch(1);
    m_buttonsFrame->setLayout(m_buttons);
    m_buttonsFrame->hide();
    column->addWidget(m_buttonsFrame);

    m_progressFrame = makeFrame(QStringLiteral("NotificationProgressBarFrame"), m_content);
    m_progressFrame->setLayout(HbWidgetFactory::createHBoxLayout(0));
    m_progressFrame->hide();
    column->addWidget(m_progressFrame);

    // Hidden until the entry animation or the manager shows it.
    contentOpacity()->setOpacity(0);

    // The mask depends on whether the desktop blends translucent windows, so it is worked out
    // again when that changes while the toast is up.
    connect(HbSystemSignals_::instance(), &HbSystemSignals_::compositingChanged, this,
            &HbNotificationWindow::updateShape);
}

HbNotificationWindow::~HbNotificationWindow() = default;

// Content

void HbNotificationWindow::setLevel(HbNotificationLevel::Flag level)
{
    m_level = level;
    const QString file = detail::notificationIconFile(level);
    // A level without an icon file leaves an icon set earlier in place, although level() already
    // reports the new value.
    if (file.isEmpty())
        return;
    if (m_icon) {
        m_icon->load(file);
        return;
    }
    m_icon = HbWidgetFactory::createSvgWidget(QStringLiteral("NotificationIcon"), file, m_content);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_iconColumn->addWidget(m_icon);
}

void HbNotificationWindow::setContentWidth(int width)
{
    // Sets both minimum and maximum, so it replaces the default minimum of 300 and may also make
    // the card narrower than that.
    m_content->setFixedWidth(width);
}

void HbNotificationWindow::addMessage(const QString &text, bool wordWrap)
{
    // Notices carry outside text (server answers, names): never rich text.
    HbLabelText *label = HbWidgetFactory::createLabelTextUnnamed(text, m_messagesFrame);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wordWrap);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_messages->addWidget(label);
    m_messagesFrame->show();
}

void HbNotificationWindow::addMessageRow(const QString &name, const QString &value, bool wordWrap)
{
    // All rows share one grid, which keeps the values aligned in one column. The grid sits where
    // the first row was added: after a row, a message and another row, both rows stand above the
    // message.
    if (!m_messageRows) {
        m_messageRows = HbWidgetFactory::createGridLayout(0);
        m_messageRows->setSpacing(kSpacing);
        m_messageRows->setColumnStretch(1, 1);
        m_messages->addLayout(m_messageRows);
    }
    // Counted here because an empty QGridLayout already reports one row, so its rowCount() would
    // leave the first line blank.
    const int row = m_messageRowCount++;
    HbLabelText *nameLabel = HbWidgetFactory::createLabelTextUnnamed(name, m_messagesFrame);
    HbLabelText *valueLabel = HbWidgetFactory::createLabelTextUnnamed(value, m_messagesFrame);
    for (HbLabelText *label : {nameLabel, valueLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(wordWrap);
    }
    m_messageRows->addWidget(nameLabel, row, 0);
    m_messageRows->addWidget(valueLabel, row, 1);
    m_messagesFrame->show();
}

// With acknowledges set, a click emits acknowledged() and then dismisses the toast; otherwise this
// class does nothing more on a click and the toast stays. The returned pointer lets addOption()
// see that a button exists already.
HbPushButton *HbNotificationWindow::addButton(const QString &name, int actionId, const QString &text, bool acknowledges)
{
    HbPushButton *button = HbWidgetFactory::createActionButton(name, actionId, m_buttonsFrame);
    button->setText(text);
    if (acknowledges)
        connect(button, &QPushButton::clicked, this, &HbNotificationWindow::onAcknowledged);
    m_buttons->addWidget(button, 0, Qt::AlignHCenter);
    m_buttonsFrame->show();
    return button;
}

// Adding an option twice changes nothing the second time, as each control is created only while
// its pointer is null. Options belong before the first show, since showEvent() is what starts the
// countdown or the nudge timer from m_timeout.
void HbNotificationWindow::addOption(HbNotificationCustom::Option option)
{
    switch (option) {
    case HbNotificationCustom::AUTO_TIMEOUT:
        // A value above zero makes showEvent() start the countdown instead of the once-a-minute
        // nudge.
        m_timeout = kAutoTimeout;
        if (!m_progressBar) {
            m_progressBar = HbWidgetFactory::createProgressBar(QStringLiteral("NotificationProgressBar"), m_progressFrame);
            m_progressBar->setTextVisible(false);
            m_progressBar->setRange(0, kProgressMaximum);
            m_progressBar->setValue(0);
            m_progressBar->setFixedHeight(5);
            m_progressFrame->layout()->addWidget(m_progressBar);
        }
        m_progressFrame->show();
        break;
    case HbNotificationCustom::CLOSE_BUTTON: {
        if (m_closeButton)
            break;
        // A child of the window and not of the card, so it can overlap the card's corner and is
        // not faded, blurred or slid along with the card's content.
        m_closeButton = HbWidgetFactory::createSvgButton(QStringLiteral("NotificationCloseButton"), this);
        m_closeButton->setDefaultStateSet({
            {HbSvgButtonState::DEFAULT, kCloseCross},
            {HbSvgButtonState::HOVER, QStringLiteral(":/images/notification-close-right-hover.svg")},
            {HbSvgButtonState::DOWN, QStringLiteral(":/images/notification-close-right-pressed.svg")},
            {HbSvgButtonState::DISABLED, QString()},
        });
        m_closeButton->setFixedSize(kCloseButtonSize, kCloseButtonSize);
        m_closeButton->setHandCursor(false);
        // Makes room above and to the right of the card for the part of the button that sticks
        // out. A 300 wide card then lies at (0, 12), and placeCloseButton() puts the button at
        // (288, 0), its middle on the card's top right corner.
        layout()->setContentsMargins(0, kCloseButtonInset, kCloseButtonInset, 0);
        connect(m_closeButton, &HbSvgButton::clicked, this, &HbNotificationWindow::dismiss);
        auto *effect = new QGraphicsOpacityEffect(m_closeButton);
        // Unseen during the slide, as the button does not travel with the card;
        // onEntryAnimFinished() fades it in once the card has arrived.
        effect->setOpacity(0);
        m_closeButton->setGraphicsEffect(effect);
        m_closeFade = new QPropertyAnimation(effect, "opacity", this);
        m_closeFade->setDuration(kCloseFadeMs);
        m_closeFade->setStartValue(0.0);
        m_closeFade->setEndValue(1.0);
        break;
    }
    case HbNotificationCustom::OK_BUTTON:
        if (!m_okButton)
            m_okButton = addButton(QStringLiteral("NotificationOkButton"), HbAction::NONE, tr("OK"), true);
        break;
    case HbNotificationCustom::VIEW_ACCOUNT_BUTTON:
        // Opens the account screen; the notice stays.
        if (!m_accountButton)
            m_accountButton = addButton(QStringLiteral("ButtonViewAccount"), HbAction::SHOW_ACCOUNT, tr("View Account"), false);
        break;
    case HbNotificationCustom::SYNC_BUTTON:
        if (!m_syncButton)
            m_syncButton = addButton(QStringLiteral("ButtonSyncNow"), HbAction::SYNCHRONIZE, tr("Try synchronize now"), true);
        break;
    case HbNotificationCustom::VIEW_DASHBOARD_BUTTON:
        if (!m_dashboardButton)
            m_dashboardButton = addButton(QStringLiteral("ButtonViewDashboard"), HbAction::VIEW_WELLBEING_REPORT_ONLINE,
                                          tr("View Dashboard"), true);
        break;
    case HbNotificationCustom::NONE:
        break;
    }
}

void HbNotificationWindow::addOptions(HbNotificationCustom::Options options)
{
    // This order puts the buttons left to right: OK, View Account, Try synchronize now, View Dashboard.
    for (const HbNotificationCustom::Option option :
         {HbNotificationCustom::CLOSE_BUTTON, HbNotificationCustom::OK_BUTTON, HbNotificationCustom::VIEW_ACCOUNT_BUTTON,
          HbNotificationCustom::SYNC_BUTTON, HbNotificationCustom::AUTO_TIMEOUT, HbNotificationCustom::VIEW_DASHBOARD_BUTTON}) {
        if (options.testFlag(option))
            addOption(option);
    }
}

void HbNotificationWindow::setTimestampText(const QString &text)
{
    m_timestamp->setText(text);
}

// Animations

QGraphicsOpacityEffect *HbNotificationWindow::contentOpacity()
{
    // A pause puts a blur in its place, and setting that deleted it.
    if (!m_opacity || m_content->graphicsEffect() != m_opacity) {
        // A new effect starts at Qt's default opacity of 0.7, so each caller sets the opacity it
        // wants right away. Setting it on the card also deletes the effect it replaces, such as
        // the pause blur.
        m_opacity = new QGraphicsOpacityEffect(m_content);
        m_content->setGraphicsEffect(m_opacity);
    }
    return m_opacity;
}

// Gives the point where the card is out of sight beyond the edge it belongs to; the entry starts
// there and the exit ends there. At the top right, a 300 wide card at (0, 12) goes to (350, 12).
// The card moves inside the window, which clips it, so it vanishes at the window's own edge. An
// unknown position gives no slide.
QPoint HbNotificationWindow::slideOffset(const QPoint &from) const
{
    const int width = m_content->width() + kSlideDistance;
    const int height = m_content->height() + kSlideDistance;
    switch (alertPosition()) {
    case HbDialogPositionPolicy::TOP_LEFT:
    case HbDialogPositionPolicy::BOTTOM_LEFT:
        return from - QPoint(width, 0);
    case HbDialogPositionPolicy::TOP_RIGHT:
    case HbDialogPositionPolicy::BOTTOM_RIGHT:
        return from + QPoint(width, 0);
    case HbDialogPositionPolicy::TOP_CENTER:
        return from - QPoint(0, height);
    case HbDialogPositionPolicy::BOTTOM_CENTER:
        return from + QPoint(0, height);
    default:
        return from;
    }
}

// Needs a card that is already laid out, because its current position and size decide where the
// slide starts and ends.
void HbNotificationWindow::startEntry()
{
    if (!animationsEnabled()) {
        contentOpacity()->setOpacity(1);
        // Its fade runs only at the end of an entry: without one it would stay unseen.
        if (m_closeFade)
            m_closeFade->targetObject()->setProperty("opacity", 1.0);
        return;
    }
    QGraphicsOpacityEffect *opacity = contentOpacity();
    opacity->setOpacity(0);
    if (!m_entryGroup) {
        m_entryGroup = new QParallelAnimationGroup(this);
        connect(m_entryGroup, &QAbstractAnimation::finished, this, &HbNotificationWindow::onEntryAnimFinished);
    } else {
        // Stopping an unfinished entry does not emit finished(), so onEntryAnimFinished() does not
        // run for it. clear() deletes the old fade and slide.
        m_entryGroup->stop();
        m_entryGroup->clear();
    }

    auto *fade = new QPropertyAnimation(opacity, "opacity");
    fade->setDuration(kEntryMs);
    fade->setStartValue(0.0);
    // Fully opaque after a tenth of the time, 50 ms, so the slide itself is visible and not lost
    // in the fade.
    fade->setKeyValueAt(0.1, 1.0);
    fade->setEndValue(1.0);
    m_entryGroup->addAnimation(fade);

    auto *slide = new QVariantAnimation;
    slide->setDuration(kEntryMs);
    slide->setStartValue(0.0);
    slide->setEndValue(1.0);
    // Runs past 1 before it settles at 1, which gives the small bounce that onEntryStep() splits
    // between the card and the window.
    slide->setEasingCurve(QEasingCurve::OutBack);
    const QPoint laidOut = m_content->pos();
    const QPoint start = slideOffset(laidOut);
    m_overshooting = false;
    connect(slide, &QVariantAnimation::valueChanged, this, [this, start, laidOut](const QVariant &value) {
        onEntryStep(start, laidOut, value.toDouble());
    });
    m_entryGroup->addAnimation(slide);

    // Set before the start, since starting can already deliver a first step, and a glide running
    // at the same time consults this flag.
    m_entering = true;
    m_entryGroup->start();
}

void HbNotificationWindow::onEntryStep(const QPoint &start, const QPoint &laidOut, double value)
{
    // For a card sliding from (350, 12) to (0, 12), a value of 0.5 gives (175, 12) and a value of
    // 1.1 gives (-35, 12), which is 35 pixels past the end.
    const QPoint point = start + scaled(laidOut - start, value);
    if (!m_overshooting) {
        // Stays set until the next entry, even when the curve comes back to 1, so the window
        // carries the movement to the end.
        if (value > 1)
            m_overshooting = true;
        m_content->move(point);
        return;
    }
    // Past its end the curve carries the whole window, so nothing is cut off at the edge.
    m_content->move(laidOut);
    // Measured from m_target as it is now, so a glide that shifts the target during the bounce is
    // added to it. At the final value of 1 the difference is zero and the window sits on its
    // target.
    move(m_target + (point - laidOut));
}

void HbNotificationWindow::onEntryAnimFinished()
{
    m_entering = false;
    if (m_closeButton && m_closeFade) {
        // The direction is set explicitly because dismiss() runs the same animation backwards.
        m_closeFade->setDirection(QAbstractAnimation::Forward);
        m_closeFade->start();
    }
    // A pause that came during the entry only set the flag and held the countdown. The entry group
    // has stopped by now, so this second call gets as far as the blur and the disabling.
    if (m_paused)
        pause();
    // Puts the window exactly on its target, whatever the last step of the bounce left.
    move(m_target);
}

void HbNotificationWindow::moveToTarget(const QPoint &target)
{
    m_target = target;
    // No glide when there is no distance to cover, at the first placement, or with animations off.
    if (pos() == target || m_justShown || !animationsEnabled()) {
        move(target);
        return;
    }
    if (!m_moveGroup) {
        m_moveGroup = new QParallelAnimationGroup(this);
    } else {
        // A new target replaces a glide under way; the next one starts from wherever the window
        // has got to.
        m_moveGroup->stop();
        m_moveGroup->clear();
    }
    // The nudge animates the window's position too, and both at once would pull it back and forth.
    if (m_nudgeGroup)
        m_nudgeGroup->stop();
    auto *glide = new QVariantAnimation;
    glide->setDuration(kGlideMs);
    glide->setStartValue(0.0);
    glide->setEndValue(1.0);
    glide->setEasingCurve(QEasingCurve::InOutCubic);
    const QPoint start = pos();
    const QPoint delta = target - start;
    connect(glide, &QVariantAnimation::valueChanged, this, [this, start, delta](const QVariant &value) {
        const QPoint point = start + scaled(delta, value.toDouble());
        // The target travels with the glide so that the entry's bounce, which is measured from it,
        // follows along. Until the glide ends targetPosition() therefore returns a point on the
        // way: from (100, 500) to (100, 380) it is (100, 440) at half.
        m_target = point;
        // While the entry overshoots, its slide carries the window.
        if (!(m_entering && m_overshooting))
            move(point);
    });
    m_moveGroup->addAnimation(glide);
    m_moveGroup->start();
}

// Depends on the card's current width, so it has to run again after the width changes. It renews
// the mask even without a close button, as the card's size has an effect there as well.
void HbNotificationWindow::placeCloseButton()
{
    if (m_closeButton)
        m_closeButton->move(m_content->width() - kCloseButtonInset, 0);
    updateShape();
}

void HbNotificationWindow::updateShape()
{
    // The margins left for the close button over the card's corner paint nothing, nor, where
    // no compositor blends the window, the card's rounded corners; a translucent window shows
    // such parts black there: the window keeps the card and the button's cross. The card's
    // outline comes from the style alone, as its content may be faded out at the moment.
    const bool rounded = detail::HbWindowShape::isNeeded(this);
    if (!m_closeButton && !rounded) {
        clearMask();
        return;
    }
    // The outline is in the card's own coordinates and the mask in the window's, hence the shift.
    // Where blending works the plain rectangle will do, as the corners are then drawn translucent.
    QRegion shape = rounded ? detail::HbWindowShape::styledOutline(m_content).translated(m_content->pos())
                            : QRegion(m_content->geometry());
    if (m_closeButton) {
        // Drawn from the picture file and not taken from the button, which may be faded out or in
        // its hover state at this moment.
        QImage cross(m_closeButton->size(), QImage::Format_ARGB32_Premultiplied);
        cross.fill(Qt::transparent);
        QPainter painter(&cross);
        QSvgRenderer(kCloseCross).render(&painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        shape += detail::HbWindowShape::opaquePart(cross).translated(m_closeButton->pos());
    }
    setMask(shape);
}

void HbNotificationWindow::dismiss()
{
    // The close button, an acknowledging button, the countdown and outside callers can all arrive
    // here, also during the exit; only the first call counts, so dismissed() is emitted once.
    if (m_dismissing)
        return;
    m_dismissing = true;
    if (m_closeButton) {
        if (m_closeFade) {
            m_closeFade->setDirection(QAbstractAnimation::Backward);
            m_closeFade->start();
        }
        m_closeButton->hide();
    }
    // Keeps the buttons from being clicked during the 500 ms the card takes to leave.
    setEnabled(false);
    if (m_nudgeTimer)
        m_nudgeTimer->stop();
    if (animationsEnabled()) {
        if (!m_exitAnimation) {
            m_exitAnimation = new QPropertyAnimation(m_content, "pos", this);
            m_exitAnimation->setDuration(kExitMs);
            m_exitAnimation->setEasingCurve(QEasingCurve::OutQuad);
            connect(m_exitAnimation, &QAbstractAnimation::finished, this, &HbNotificationWindow::onExitAnimationFinished);
        }
        // Starts from where the card is now, which need not be its laid-out position.
        const QPoint from = m_content->pos();
        m_exitAnimation->setStartValue(from);
        m_exitAnimation->setEndValue(slideOffset(from));
        contentOpacity()->setOpacity(1);   // also ends a pause blur
        m_exitAnimation->start();
    } else {
        // Emits closed() through closeEvent() before dismissed() below is reached. With animations
        // the order is the reverse: dismissed() at once, closed() when the slide has ended.
        // Listeners must not rely on either order. The deletion is deferred, so emitting after
        // close() still works.
        close();
    }
    emit dismissed();
}

void HbNotificationWindow::onAcknowledged()
{
    // Emitted ahead of the dismissal, so listeners hear of it before dismissed() and closed().
    emit acknowledged();
    dismiss();
}

void HbNotificationWindow::onExitAnimationFinished()
{
    close();
}

void HbNotificationWindow::onProgressBarAnimFinished()
{
    dismiss();
}

void HbNotificationWindow::onPersistentNotifTimeout()
{
    // Skips only this round, while the toast is paused or the mouse is over it, where a moving
    // window would make its buttons hard to hit. The timer keeps running.
    if (m_paused || rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    if (!m_nudgeGroup)
        m_nudgeGroup = new QSequentialAnimationGroup(this);
    else
        m_nudgeGroup->stop();
    // A glide is already moving the window and m_target is changing with it, so a nudge built now
    // would return to an outdated place.
    if (m_moveGroup && m_moveGroup->state() == QAbstractAnimation::Running)
        return;
    // Last minute's steps hold fixed positions, and the stack may have moved since; they are
    // deleted and built again from the current target.
    m_nudgeGroup->clear();

    const QPoint target = m_target;
    QPoint nudged = target;
    bool side = true;
    // At the sides the window steps 20 pixels inwards, wobbles there and steps back, 75 + 150 + 75
    // = 300 ms in all. In the centre positions it only wobbles in place.
    switch (alertPosition()) {
    case HbDialogPositionPolicy::TOP_LEFT:
    case HbDialogPositionPolicy::BOTTOM_LEFT:
        nudged = target + QPoint(kNudgeDistance, 0);
        break;
    case HbDialogPositionPolicy::TOP_RIGHT:
    case HbDialogPositionPolicy::BOTTOM_RIGHT:
        nudged = target - QPoint(kNudgeDistance, 0);
        break;
    default:
        side = false;
        break;
    }
    const auto step = [this](const QPoint &from, const QPoint &to) {
        auto *animation = new QPropertyAnimation(this, "pos");
        animation->setDuration(kNudgeStepMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        m_nudgeGroup->addAnimation(animation);
    };
    if (side)
        step(target, nudged);
    auto *wobble = new QPropertyAnimation(this, "pos");
    wobble->setDuration(kNudgeWobbleMs);
    const double fullTurn = 2 * M_PI;
    // One full sine turn in steps of 0.01, with i running from 0 to 628, so the key positions stay
    // within the 0 to 1 that Qt accepts. Truncation keeps the swing to 19 pixels each way: at i =
    // 157 it is 20 * 0.9999997, cut to 19.
    for (int i = 0; i * 0.01 <= fullTurn; ++i) {
        const double theta = i * 0.01;
        wobble->setKeyValueAt(theta / fullTurn, QPoint(nudged.x() + int(std::trunc(kNudgeDistance * std::sin(theta))), nudged.y()));
    }
    wobble->setKeyValueAt(0, nudged);
    // The loop's last key lies at 6.28 / 6.2832, just short of 1, so the end needs a key of its
    // own to bring the window back exactly.
    wobble->setKeyValueAt(1, nudged);
    m_nudgeGroup->addAnimation(wobble);
    if (side)
        step(nudged, target);
    m_nudgeGroup->start();
}

void HbNotificationWindow::pause()
{
    // A toast on its way out is left alone: a blur would replace the opacity effect that dismiss()
    // has just set.
    if (m_exitAnimation && m_exitAnimation->state() == QAbstractAnimation::Running)
        return;
    m_paused = true;
    if (m_progressAnimation && m_progressAnimation->state() == QAbstractAnimation::Running)
        m_progressAnimation->pause();
    // The end of the entry applies the rest.
    if (m_entryGroup && m_entryGroup->state() == QAbstractAnimation::Running)
        return;
    // Setting the blur deletes the opacity effect, since a widget holds one effect at a time;
    // contentOpacity() makes a new one when it is next needed.
    auto *blur = new QGraphicsBlurEffect(m_content);
    blur->setBlurRadius(kBlurRadius);
    m_content->setGraphicsEffect(blur);
    setEnabled(false);
}

void HbNotificationWindow::unpause()
{
    m_paused = false;
    // Removes the blur and leaves no effect at all, which shows the card fully opaque.
    m_content->setGraphicsEffect(nullptr);
    // Only a paused countdown can be resumed. It goes on from where it stopped: held after 5 of
    // its 16 seconds, it dismisses the toast 11 seconds after the resume.
    if (m_timeout > 0 && m_progressAnimation && m_progressAnimation->state() == QAbstractAnimation::Paused)
        m_progressAnimation->resume();
    setEnabled(true);
}

// Qt handlers

void HbNotificationWindow::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeCloseButton();   // the card's width decides where it goes, and so the shape
}

void HbNotificationWindow::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (m_timeout > 0 && m_progressBar) {
        if (!m_progressAnimation) {
            m_progressAnimation = new QPropertyAnimation(m_progressBar, "value", this);
            connect(m_progressAnimation, &QAbstractAnimation::finished, this, &HbNotificationWindow::onProgressBarAnimFinished);
        }
        // The bar fills during the timeout and stays full for a moment before the window leaves.
        const int total = m_timeout + kTimeoutGrace;
        // Another show starts the count from zero, and the old keys are dropped because the
        // timeout may have changed in between.
        m_progressAnimation->stop();
        m_progressAnimation->setDuration(total);
        m_progressAnimation->setKeyValues({});
        m_progressAnimation->setKeyValueAt(0, 0);
        // With a timeout of 15000 the total is 16000, so the bar is full at 0.9375 of the
        // animation and stays so for the last 1000 ms; the end of the animation then dismisses the
        // toast.
        m_progressAnimation->setKeyValueAt(double(m_timeout) / total, kProgressMaximum);
        m_progressAnimation->setKeyValueAt(1, kProgressMaximum);
        m_progressAnimation->start();
    } else if (m_timeout == 0 && animationsEnabled()) {
        if (!m_nudgeTimer) {
            m_nudgeTimer = new HbSignal(this);
            m_nudgeTimer->setInterval(kNudgeIntervalMs);
            m_nudgeTimer->setSingleShot(false);
            m_nudgeTimer->callOnTimeout(this, [this] { onPersistentNotifTimeout(); });
        }
        m_nudgeTimer->start();
    }
    emit shown();
}

// closed() reports only a close that was accepted. It is emitted while the window still exists,
// before the deletion that follows closing, so directly connected slots can still use the window.
void HbNotificationWindow::closeEvent(QCloseEvent *event)
{
    QFrame::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
