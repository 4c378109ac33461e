// SPDX-License-Identifier: MIT
#include "gui/framework/HbClickableLabel.h"
#include "core/HbLogger.h"
#include "gui/framework/HbClickableLabelState.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

namespace {
// Makes a label act as a button by turning a state number into an opacity and a clickable flag.
// The mouse handlers ask isResponsive before they react, and leaving applies the stored state
// again, which undoes the hover look.
const QString kCategory = QStringLiteral("gui.ClickableLabel");
constexpr qreal kHoverOpacity = 0.8;
} // namespace

HbClickableLabel::HbClickableLabel(QWidget *parent)
    : QLabel(parent)
    , m_opacity(new QGraphicsOpacityEffect(this))
{
    setMouseTracking(true);
    setGraphicsEffect(m_opacity);
    setState(HbClickableLabelState::ENABLED);
}

HbClickableLabel::~HbClickableLabel() = default;

// A number outside the three states is stored but leaves opacity, cursor and clickability as they
// were.
void HbClickableLabel::setState(int state)
{
    HB_TRACE(kCategory, QStringLiteral("HbClickableLabel::setState (%1)").arg(state));
    m_state = state;
    switch (state) {
    case HbClickableLabelState::DISABLED:
        m_clickable = false;
        setCursor(Qt::ArrowCursor);
        setOpacity(0.15);
        break;
    case HbClickableLabelState::ENABLED:
        m_clickable = true;
        setOpacity(0.5);
        break;
    case HbClickableLabelState::SELECTED:
        m_clickable = false;
        setCursor(Qt::ArrowCursor);
        setOpacity(1.0);
        break;
    default:
        break;
    }
}

void HbClickableLabel::setOpacity(qreal opacity)
{
    m_opacity->setOpacity(opacity);
    // Inside a widget with an effect of its own (a card's shadow), Qt paints a fully opaque
    // effect's widget at a wrong place: at full opacity the effect stands aside instead.
    m_opacity->setEnabled(opacity < 1.0);
}

bool HbClickableLabel::isResponsive() const
{
    // A selected label fails on m_clickable, so it neither brightens nor reports clicks.
    return m_clickable && m_state != HbClickableLabelState::DISABLED;
}

void HbClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbClickableLabel::mouseReleaseEvent ()"));
    if (event->button() != Qt::LeftButton || !isResponsive())
        return;
    // Directly connected slots run before the cursor is reset, so they must not delete the label.
    emit clicked();
    setCursor(Qt::ArrowCursor);
}

void HbClickableLabel::enterEvent(QEnterEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbClickableLabel::enterEvent ()"));
    if (!isResponsive())
        return;
    emit enter();
    setOpacity(kHoverOpacity);
    setCursor(Qt::PointingHandCursor);
}

void HbClickableLabel::leaveEvent(QEvent *event)
{
    HB_TRACE(kCategory, QStringLiteral("HbClickableLabel::leaveEvent ()"));
    // Emitted in every state, while enter needs a responsive label: a leave can come without an
    // enter before it.
    emit leave();
    // The state's own opacity comes back.
    setState(m_state);
    setCursor(Qt::ArrowCursor);
}
