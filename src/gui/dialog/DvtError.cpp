// SPDX-License-Identifier: MIT
#include "gui/dialog/DvtError.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "core/HbDuration.h"
#include "core/HbSignal.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"

#include <QGuiApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace gui::dialog {

DvtError::DvtError(const QString &message, QWidget *parent)
    : HbDialog(QStringLiteral("DialogDvtError"), false, parent)
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(400, 100);
    showButtonBox();
    setPositionPolicy(HbDialogPositionPolicy::CENTER);

    auto *text = new HbLabelText(this);
    text->setWordWrap(true);
    text->setText(message);
    m_countdown = new HbLabelText(this);
    m_countdown->setWordWrap(true);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->addWidget(text);
    content->addSpacing(10);
    content->addWidget(m_countdown);
    setContentLayout(content);

    auto *sendLogs = new HbPushButton(this);
    sendLogs->setText(tr("Send logs"));
    connect(sendLogs, &QPushButton::clicked, this, &DvtError::onButtonSendLogsClicked);
    addButtonBoxWidget(sendLogs);
    auto *ignore = new HbPushButton(this);
    ignore->setText(tr("Ignore"));
    connect(ignore, &QPushButton::clicked, this, &DvtError::onButtonIgnoreClicked);
    addButtonBoxWidget(ignore);

    m_timer = new HbSignal(this);
    m_timer->setSingleShot(false);
    m_timer->setInterval(1000);
    m_timer->callOnTimeout(this, [this] { onTimerTimeout(); });
    onTimerTimeout();
    m_timer->start();
}

DvtError::~DvtError() = default;

void DvtError::onTimerTimeout()
{
    if (m_remaining > 0) {
        m_countdown->setText(
            tr("The %1 App will restart in %2.").arg(QGuiApplication::applicationDisplayName(), formatDuration(m_remaining)));
        --m_remaining;
        return;
    }
    restart();
}

void DvtError::onButtonSendLogsClicked()
{
    m_timer->stop();
    triggerActionLater(HbAction::SEND_SUPPORT_EMAIL, 1);
    close();
}

void DvtError::onButtonIgnoreClicked()
{
    restart();
}

void DvtError::closeClickedEvent()
{
    restart();
}

void DvtError::restart()
{
    m_timer->stop();
    triggerActionLater(HbAction::RESTART, 1);
    close();
}

} // namespace gui::dialog
