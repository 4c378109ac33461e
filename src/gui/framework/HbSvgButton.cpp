// SPDX-License-Identifier: MIT
#include "gui/framework/HbSvgButton.h"
#include "core/HbActionManager.h"
#include "core/HbSignal.h"
#include "gui/framework/HbSvgButtonState.h"
#include "gui/framework/HbSvgButtonStateSetId.h"

#include <QAction>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {
// Turns pointer events, action changes and the owner's calls into one state number, and shows the
// picture that the current state set holds for it. State changes pass through setState(), which a
// lock blocks and which starts or stops the reset timer; showState() then loads the file. Pointer
// handlers first ask isResponsive(), so program states such as BUSY are not overwritten by
// hovering or clicking. A bound action is looked up by id each time and copied onto the button by
// onActionChanged().
constexpr int kResetDelay = 2000;   // ms a SUCCESS or FAIL picture stays
}

HbSvgButton::HbSvgButton(QWidget *parent)
    : HbSvgButton(0, parent, QString(), 0)
{
}

HbSvgButton::HbSvgButton(int actionId, QWidget *parent, const QString &objectName, int triggerDelay)
    : QFrame(parent)
    , m_view(new QSvgWidget(this))
    , m_resetTimer(new HbSignal(this))
    , m_triggerDelay(triggerDelay)
{
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_resetTimer->setInterval(kResetDelay);
    m_resetTimer->callOnTimeout(this, [this] { onReset(); });

    bindAction(actionId);
}

HbSvgButton::~HbSvgButton() = default;

// An id without an action leaves the button unbound, so clicks emit only the signals. Otherwise
// the action's present values are copied at once, because changed reports only later changes.
void HbSvgButton::bindAction(int actionId)
{
    QAction *action = actionById(actionId);
    if (!action) {
        m_actionId = 0;
        return;
    }
    m_actionId = actionId;
    connect(action, &QAction::changed, this, &HbSvgButton::onActionChanged);
    onActionChanged();
}

void HbSvgButton::setAction(int actionId)
{
    // Without this the old action's changes would keep calling onActionChanged(). Unbinding with 0
    // leaves visibility, enabled state and tips as the old action last set them.
    if (QAction *previous = m_actionId != 0 ? actionById(m_actionId) : nullptr)
        disconnect(previous, &QAction::changed, this, &HbSvgButton::onActionChanged);
    bindAction(actionId);
}

void HbSvgButton::onActionChanged()
{
    const QAction *action = m_actionId != 0 ? actionById(m_actionId) : nullptr;
    if (!action)
        return;
    setVisible(action->isVisible());
    setEnabled(action->isEnabled());
    setToolTip(action->toolTip());
    setStatusTip(action->statusTip());
}

void HbSvgButton::setStateSet(int setId, const StatePictures &pictures)
{
    // The first set added becomes the current one whatever its id; later ones wait for
    // setCurrentStateSet() or setChecked().
    if (m_stateSets.isEmpty())
        m_currentStateSet = setId;
    m_stateSets.insert(setId, pictures);
    showState();
}

void HbSvgButton::setDefaultStateSet(const StatePictures &pictures)
{
    setStateSet(HbSvgButtonStateSetId::DEFAULT, pictures);
}

void HbSvgButton::setCheckedStateSet(const StatePictures &pictures)
{
    setStateSet(HbSvgButtonStateSetId::CHECKED, pictures);
}

void HbSvgButton::setCurrentStateSet(int setId)
{
    if (!m_stateSets.contains(setId))
        return;
    m_currentStateSet = setId;
    showState();
}

void HbSvgButton::setChecked(bool checked)
{
    m_checked = checked;
    // Without a CHECKED set the button keeps its DEFAULT pictures, though isChecked() still
    // returns true.
    m_currentStateSet = checked && m_stateSets.contains(HbSvgButtonStateSetId::CHECKED)
        ? HbSvgButtonStateSetId::CHECKED
        : HbSvgButtonStateSetId::DEFAULT;
    showState();
}

void HbSvgButton::setMargin(int margin)
{
    layout()->setContentsMargins(margin, margin, margin, margin);
    // Width 32 with margin 4 leaves 24 for the picture; margin 20 would give -8, so it is held at
    // 0.
    m_view->setFixedSize(qMax(0, width() - 2 * margin), qMax(0, height() - 2 * margin));
}

void HbSvgButton::setState(int state)
{
    if (m_locked)
        return;
    m_state = state;
    showState();
    // Only the SUCCESS or FAIL picture that is still shown falls back to DEFAULT; any other
    // state the owner sets meanwhile (a new BUSY run) stays until it is replaced.
    if (state == HbSvgButtonState::SUCCESS || state == HbSvgButtonState::FAIL)
        m_resetTimer->start();
    else
        m_resetTimer->stop();
}

void HbSvgButton::setLockedState(int state)
{
    // The state goes in before the lock, which would make setState() refuse it. A SUCCESS locked
    // this way outlasts the reset delay, since onReset() is refused too.
    setState(state);
    m_locked = true;
}

void HbSvgButton::setLocked(bool locked)
{
    // Unlocked first, or the return to DEFAULT would be ignored.
    m_locked = locked;
    if (!locked)
        setState(HbSvgButtonState::DEFAULT);
}

void HbSvgButton::onReset()
{
    setState(HbSvgButtonState::DEFAULT);
}

void HbSvgButton::showState()
{
    // A missing set or state yields an empty name, and the previous picture stays.
    const QString file = m_stateSets.value(m_currentStateSet).value(m_state);
    if (!file.isEmpty())
        m_view->load(file);
}

bool HbSvgButton::isResponsive() const
{
    // Relies on the numeric order of the states: DOWN (3) passes, BUSY (6) and above do not.
    return isEnabled() && m_state <= HbSvgButtonState::DISABLED;
}

void HbSvgButton::mousePressEvent(QMouseEvent *event)
{
    if (!isResponsive())
        return;
    emit pressed();
    setState(HbSvgButtonState::DOWN);
}

void HbSvgButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isResponsive())
        return;
    // Set before the action and the signals, so that a BUSY the owner sets in a clicked() handler
    // is not overwritten. Releasing any mouse button restores the picture; only the left one goes
    // on to trigger.
    setState(rect().contains(event->position().toPoint()) ? HbSvgButtonState::HOVER : HbSvgButtonState::DEFAULT);
    if (event->button() != Qt::LeftButton)
        return;
    if (m_actionId != 0)
        triggerActionLater(m_actionId, m_triggerDelay);
    emit released();
    emit clicked();
}

void HbSvgButton::enterEvent(QEnterEvent *event)
{
    if (!isResponsive())
        return;
    setState(HbSvgButtonState::HOVER);
    if (m_handCursor)
        setCursor(Qt::PointingHandCursor);
}

void HbSvgButton::leaveEvent(QEvent *event)
{
    if (!isResponsive())
        return;
    setState(HbSvgButtonState::DEFAULT);
    setCursor(Qt::ArrowCursor);
}

void HbSvgButton::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const QMargins margins = layout()->contentsMargins();
    // The picture has a fixed size that the layout cannot stretch, so it is recomputed from the
    // margins on every resize.
    m_view->setFixedSize(qMax(0, width() - margins.left() - margins.right()),
                         qMax(0, height() - margins.top() - margins.bottom()));
}

void HbSvgButton::changeEvent(QEvent *event)
{
    // Only the enabled state matters to the picture; nothing else goes to the frame.
    if (event->type() == QEvent::EnabledChange)
        setState(isEnabled() ? HbSvgButtonState::DEFAULT : HbSvgButtonState::DISABLED);
}
