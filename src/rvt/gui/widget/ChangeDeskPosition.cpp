// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/ChangeDeskPosition.h"

#include "gui/framework/HbDiscreteAnimation.h"
#include "gui/framework/HbImage.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSequentialAnimationGroup>

namespace rvt::gui::widget {

namespace {
using State = HbWidgetChangeDeskPositionState;

// Turns one state value into a picture and a mouse behaviour. The state setters go through
// setState, which drops a press in progress, picks the picture and stops or starts the flashing.
// The two animations and the mouse handlers record their part in m_flashOn, m_pressed and
// m_hovered and then call choosePicture, which works the picture out afresh from the state and
// these flags. showPicture loads it only if the path differs from the one last loaded.
constexpr int kPatternMs = 28000;
constexpr int kCycleMs = 2000;

// One picture with its hover and pressed looks.
struct Looks
{
    // Resource paths, read with fromLatin1 in choosePicture. A state without a look of its own for
    // hover or press repeats the normal path, so that moving the mouse over it loads nothing.
    const char *normal;
    const char *hover;
    const char *pressed;
};

constexpr Looks kPause = {":/images/button-sitstand-pause.svg", ":/images/button-sitstand-pause.svg",
                          ":/images/button-sitstand-pause.svg"};
constexpr Looks kPauseDisabled = {":/images/button-sitstand-pause-disabled.svg",
                                  ":/images/button-sitstand-pause-disabled.svg",
                                  ":/images/button-sitstand-pause-disabled.svg"};
constexpr Looks kReset = {":/images/button-sitstand-reset.svg", ":/images/button-sitstand-reset.svg",
                          ":/images/button-sitstand-reset.svg"};
constexpr Looks kSuccess = {":/images/sitstand-success-animation.svg", ":/images/sitstand-success-animation.svg",
                            ":/images/sitstand-success-animation.svg"};
constexpr Looks kSit = {":/images/button-sitstand-sit.svg", ":/images/button-sitstand-sit-hover.svg",
                        ":/images/button-sitstand-sit-pressed.svg"};
constexpr Looks kSitAlert = {":/images/button-sitstand-sit-alert.svg", ":/images/button-sitstand-sit-alert-hover.svg",
                             ":/images/button-sitstand-sit-pressed-alert.svg"};
constexpr Looks kStand = {":/images/button-sitstand-stand.svg", ":/images/button-sitstand-stand-hover.svg",
                          ":/images/button-sitstand-stand-pressed.svg"};
constexpr Looks kStandAlert = {":/images/button-sitstand-stand-alert.svg",
                               ":/images/button-sitstand-stand-alert-hover.svg",
                               ":/images/button-sitstand-stand-pressed-alert.svg"};

// The first 28 s, second by second: four quick flashes, a pause, two flashes, and so on.
QVariantAnimation::KeyValues patternKeys()
{
    constexpr int kKeys[][2] = {{0, 0},  {1, 1},  {2, 0},  {3, 1},  {4, 0},  {8, 1},  {9, 0},
                                {10, 1}, {11, 0}, {15, 1}, {16, 0}, {17, 1}, {18, 0}, {20, 1},
                                {21, 0}, {22, 1}, {23, 0}, {25, 1}, {26, 0}, {27, 1}, {28, 0}};
    QVariantAnimation::KeyValues keys;
    for (const auto &key : kKeys)
        keys.append({key[0], key[1]});
    return keys;
}
} // namespace

ChangeDeskPosition::ChangeDeskPosition(QWidget *parent, int width, int height)
    : QWidget(parent)
    , m_image(HbWidgetFactory::createImageUnnamed(this))
    , m_flashing(new QSequentialAnimationGroup(this))
{
    setObjectName(QStringLiteral("SitStandChangeDeskPosition"));
    // The button handles the mouse itself.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(width, height);
    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(m_image);
    setLayout(layout);

    auto *pattern = new HbDiscreteAnimation(m_flashing);
    pattern->setKeyValues(patternKeys());
    pattern->setDuration(kPatternMs);
    auto *cycle = new HbDiscreteAnimation(m_flashing);
    // One turn takes 2000 ms and the middle key falls at 1000 ms: the value is 0 in the first
    // second and 1 in the second.
    cycle->setKeyValues({{0.0, 0}, {0.5, 1}, {1.0, 1}});
    cycle->setDuration(kCycleMs);
    cycle->setInfiniteLoop();
    // The group plays its animations in the order they are added, so the long pattern comes first
    // and the repeating cycle takes over after it.
    m_flashing->addAnimation(pattern);
    m_flashing->addAnimation(cycle);
    connect(pattern, &QVariantAnimation::valueChanged, this, &ChangeDeskPosition::onAnimValueChanged);
    connect(cycle, &QVariantAnimation::valueChanged, this, &ChangeDeskPosition::onAnimValueChanged);

    // Comes last because it starts the group: both animations must be in it and connected by then,
    // or the first value changes would be missed.
    setFlashingStanding();
}

ChangeDeskPosition::~ChangeDeskPosition() = default;

// Hides the QWidget function of the same name, which is not virtual. A call through a QWidget
// pointer would resize the button but leave the image at its old size.
void ChangeDeskPosition::setFixedSize(int width, int height)
{
    QWidget::setFixedSize(width, height);
    m_image->setFixedSize(width, height);
}

void ChangeDeskPosition::setFinishedDeskMove()
{
    setState(State::FINISHED_DESK_MOVE);
}

void ChangeDeskPosition::setDeskReset()
{
    setState(State::DESK_RESET);
}

void ChangeDeskPosition::setStaticStanding()
{
    setState(State::STATIC_STANDING);
}

void ChangeDeskPosition::setFlashingStanding()
{
    setState(State::FLASHING_STANDING);
}

void ChangeDeskPosition::setStaticSitting()
{
    setState(State::STATIC_SITTING);
}

void ChangeDeskPosition::setFlashingSitting()
{
    setState(State::FLASHING_SITTING);
}

void ChangeDeskPosition::setDeskMoving(bool disabled)
{
    // Going from one kind of pause to the other is a change of state too, so a press begun on the
    // enabled pause gives no click once it is disabled.
    setState(disabled ? State::DESK_MOVING_DISABLED : State::DESK_MOVING);
}

void ChangeDeskPosition::setState(HbWidgetChangeDeskPositionState::Flag state)
{
    // Setting the same state again must not restart the flashing or drop a press.
    if (state == m_state)
        return;
    // A press belongs to the state it began in. If the state changes before the release,
    // mouseReleaseEvent finds the flag down and emits no click for the new state.
    m_pressed = false;
    m_state = state;
    choosePicture();
    // Stopped for every new state, so that a static one gets no more ticks. Going from one
    // flashing state to the other therefore begins again with the long pattern.
    m_flashing->stop();
    if (state == State::FLASHING_STANDING || state == State::FLASHING_SITTING)
        m_flashing->start();
}

void ChangeDeskPosition::onAnimValueChanged(const QVariant &value)
{
    // Both animations report here. Only the two flashing states look at the flag.
    m_flashOn = value.toBool();
    choosePicture();
}

void ChangeDeskPosition::choosePicture()
{
    const Looks *looks = nullptr;
    switch (m_state) {
    case State::DESK_MOVING:
        looks = &kPause;
        break;
    case State::DESK_MOVING_DISABLED:
        looks = &kPauseDisabled;
        break;
    case State::DESK_RESET:
        looks = &kReset;
        break;
    case State::FINISHED_DESK_MOVE:
        looks = &kSuccess;
        break;
    case State::STATIC_STANDING:
        looks = &kStand;
        break;
    case State::FLASHING_STANDING:
        looks = m_flashOn ? &kStandAlert : &kStand;
        break;
    case State::STATIC_SITTING:
        looks = &kSit;
        break;
    case State::FLASHING_SITTING:
        looks = m_flashOn ? &kSitAlert : &kSit;
        break;
    default:
        return;
    }
    // Pressed wins over hovered, so the pressed look stays even when the pointer leaves with the
    // button held.
    const char *path = m_pressed ? looks->pressed : m_hovered ? looks->hover : looks->normal;
    showPicture(QString::fromLatin1(path));
}

void ChangeDeskPosition::showPicture(const QString &path)
{
    // Mouse events and animation ticks often choose the picture already loaded, and this spares
    // the image a reload.
    if (path == m_picture)
        return;
    m_picture = path;
    m_image->load(path);
}

void ChangeDeskPosition::mousePressEvent(QMouseEvent *event)
{
    // Any mouse button counts. With a second one pressed while the first is held, mousePressed is
    // emitted once, and the first release ends the press.
    if (m_state != State::DESK_MOVING_DISABLED && !m_pressed) {
        // Set before the signal: a slot that changes the state clears it again through setState,
        // and that must not be overwritten.
        m_pressed = true;
        emit mousePressed();
    }
    choosePicture();
    // The dialog around sees the press too.
    event->ignore();
}

void ChangeDeskPosition::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        // Lowered before the signals, so that slots find the press finished. The position is not
        // checked: a release outside the button is a click as well.
        m_pressed = false;
        emit clicked();
        emit mouseReleased();
    }
    choosePicture();
    QWidget::mouseReleaseEvent(event);
}

void ChangeDeskPosition::enterEvent(QEnterEvent *event)
{
    if (m_state != State::DESK_MOVING_DISABLED && m_state != State::FINISHED_DESK_MOVE)
        setCursor(Qt::PointingHandCursor);
    // Kept in every state, even where hovering looks no different, so that the right look appears
    // when the state changes under the pointer.
    m_hovered = true;
    choosePicture();
    QWidget::enterEvent(event);
}

void ChangeDeskPosition::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    m_hovered = false;
    choosePicture();
    QWidget::leaveEvent(event);
}

} // namespace rvt::gui::widget
