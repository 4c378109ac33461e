// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/DeskMovingAnimation.h"

#include "gui/framework/HbImage.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QHBoxLayout>
#include <QSvgRenderer>

namespace rvt::gui::widget {

namespace {
// Plays one of four SVG animations in a single image widget, which is loaded anew when the
// animation changes or comes back after being hidden. The public show methods compare
// m_animationId and isShowing() with what is asked, and go through showAnimation() only when
// something must change.
enum Animation { MoveUp = 0, MoveDown = 1, CollisionUp = 2, CollisionDown = 3 };

QString animationPath(int id)
{
    switch (id) {
    case MoveUp:
        return QStringLiteral(":/images/desk-move-animation-up.svg");
    case MoveDown:
        return QStringLiteral(":/images/desk-move-animation-down.svg");
    case CollisionUp:
        return QStringLiteral(":/images/desk-collision-animation-up.svg");
    case CollisionDown:
        return QStringLiteral(":/images/desk-collision-animation-down.svg");
    default:
        return QString();
    }
}

constexpr int kFramesPerSecond = 4;
} // namespace

DeskMovingAnimation::DeskMovingAnimation(QWidget *parent, int maximumWidth, int maximumHeight)
    : QWidget(parent)
    , m_image(HbWidgetFactory::createImageUnnamed(this))
{
    setObjectName(QStringLiteral("SitStandDeskMovingAnimation"));
    m_image->load(animationPath(MoveUp));
    m_image->renderer()->setFramesPerSecond(kFramesPerSecond);
    // Zero or a negative value sets no limit.
    if (maximumWidth > 0)
        m_image->setMaximumWidth(maximumWidth);
    if (maximumHeight > 0)
        m_image->setMaximumHeight(maximumHeight);
    m_image->hide();

    QHBoxLayout *layout = HbWidgetFactory::createHBoxLayout(0);
    layout->addWidget(m_image);
    setLayout(layout);
}

DeskMovingAnimation::~DeskMovingAnimation() = default;

// Asks whether the image itself was hidden, not whether it can be seen. With isVisible(), repeated
// calls under a hidden parent would reload the animation each time.
bool DeskMovingAnimation::isShowing() const
{
    return !m_image->isHidden();
}

void DeskMovingAnimation::showAnimation(int id)
{
    m_animationId = id;
    m_image->load(animationPath(id));
    m_image->show();
}

void DeskMovingAnimation::showMoveUp()
{
    if (m_animationId != MoveUp || !isShowing())
        showAnimation(MoveUp);
}

void DeskMovingAnimation::showMoveDown()
{
    if (m_animationId != MoveDown || !isShowing())
        showAnimation(MoveDown);
}

// A collision on show stays as it is even if the other direction is reported: CollisionUp remains
// until a move is shown or the picture is hidden.
void DeskMovingAnimation::showCollision(desk::HbCollision::Flag direction)
{
    const bool collisionShown = m_animationId == CollisionUp || m_animationId == CollisionDown;
    if (collisionShown && isShowing())
        return;
    showAnimation(direction == desk::HbCollision::GOING_DOWN ? CollisionDown : CollisionUp);
}

void DeskMovingAnimation::hideAnimation()
{
    m_image->hide();
}

} // namespace rvt::gui::widget
