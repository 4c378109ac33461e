// SPDX-License-Identifier: MIT
#include "gui/framework/HbPushButton.h"
#include "core/HbActionManager.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"

#include <QAction>
#include <QEnterEvent>

namespace {
const QString kCategory = QStringLiteral("gui.PushButton");
}

HbPushButton::HbPushButton(QWidget *parent)
    : HbPushButton(0, 0, 0, parent)
{
}

HbPushButton::HbPushButton(int actionId, int reenableDelay, QWidget *parent)
    : HbPushButton(actionId, reenableDelay, 0, parent)
{
}

// The other constructors end up here, with 0 for what they lack. m_actionId is still 0 when
// setActionId runs, so an id of 0 returns there at once and leaves the button unbound.
HbPushButton::HbPushButton(int actionId, int reenableDelay, int triggerDelay, QWidget *parent)
    : QPushButton(parent)
    , m_reenableTimer(new HbSignal(this))
    , m_triggerDelay(triggerDelay)
{
    m_reenableTimer->setInterval(reenableDelay);
    m_reenableTimer->callOnTimeout(this, [this] { onSignalTimeout(); });
    setActionId(actionId);
    connect(this, &QPushButton::clicked, this, &HbPushButton::onClicked);
}

HbPushButton::~HbPushButton() = default;

// Moves the changed() connection from the old action to the new one, then copies the new action's
// state. Id 0 unbinds but leaves the text, icon and other looks as they were. An unknown id is
// logged and kept, so later calls look it up again.
void HbPushButton::setActionId(int id)
{
    if (id == m_actionId)
        return;
    // The QPointer is null once the action has been destroyed, and then there is nothing to
    // disconnect.
    if (m_listenedAction)
        disconnect(m_listenedAction, &QAction::changed, this, &HbPushButton::onActionChanged);
    m_listenedAction = nullptr;
    m_actionId = id;
    if (id == 0)
        return;
    QAction *action = actionById(id);
    if (!action) {
        HB_LOG(HbLogLevel::DEBUG, kCategory, QStringLiteral("Invalid action id. %1").arg(id));
        return;
    }
    m_listenedAction = action;
    connect(action, &QAction::changed, this, &HbPushButton::onActionChanged);
    onActionChanged();
}

void HbPushButton::setUseActionText(bool use)
{
    m_useActionText = use;
    onActionChanged();
}

void HbPushButton::setUseActionToolTip(bool use)
{
    m_useActionToolTip = use;
    onActionChanged();
}

void HbPushButton::onActionChanged()
{
    const QAction *action = m_actionId != 0 ? actionById(m_actionId) : nullptr;
    if (!action)
        return;
    setVisible(action->isVisible());
    // While a click is held back the re-enable timer decides.
    if (m_ready)
        setEnabled(action->isEnabled());
    setText(m_useActionText ? action->text() : QString());
    setToolTip(m_useActionToolTip ? action->toolTip() : QString());
    setStatusTip(action->statusTip());
    setIcon(action->icon());
    // Must come before setChecked, which a button that is not checkable ignores.
    setCheckable(action->isCheckable());
    setChecked(action->isChecked());
}

// Holds the button back after handing the action over: it is disabled and m_ready is false until
// onSignalTimeout. A button without an action stays enabled, and its timeout does nothing.
void HbPushButton::onClicked()
{
    if (m_actionId > 0 && m_ready) {
        triggerActionLater(m_actionId, m_triggerDelay);
        setEnabled(false);
        m_ready = false;
    }
    m_reenableTimer->start();
}

void HbPushButton::onSignalTimeout()
{
    if (m_actionId <= 0)
        return;
    const QAction *action = actionById(m_actionId);
    // Reads the enabled state afresh because onActionChanged skipped it during the hold-back. An
    // action disabled meanwhile keeps the button disabled; if the id no longer resolves, the
    // button is enabled.
    setEnabled(!action || action->isEnabled());
    m_ready = true;
}

void HbPushButton::enterEvent(QEnterEvent *event)
{
    // setHandCursor stores a flag, so a change shows when the pointer next enters.
    if (m_handCursor)
        setCursor(Qt::PointingHandCursor);
    emit entered();
    QPushButton::enterEvent(event);
}

void HbPushButton::leaveEvent(QEvent *event)
{
    if (m_handCursor)
        unsetCursor();
    emit left();
    QPushButton::leaveEvent(event);
}
