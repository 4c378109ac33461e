// SPDX-License-Identifier: MIT
#include "gui/dialog/DvtError.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "gui/dialog/detail/RestartCountdown.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"

#include <QGuiApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace gui::dialog {

// Shows an error message above a running countdown and ends in one of two deferred actions: the
// support mail or a restart of the application. The countdown helper gets the second label and a
// function that words the time left. Its expiry, the Ignore button and closeClickedEvent() all
// meet in restart(), and only the Send logs button leaves without a restart. Both ways out stop
// the countdown first, then queue their action and close.
DvtError::DvtError(const QString &message, QWidget *parent)
    : HbDialog(QStringLiteral("DialogDvtError"), false, parent)
{
    // With this constraint the window takes its layout's size hint, so it grows with the wrapped
    // message and cannot be resized by hand.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(400, 100);
    showButtonBox();
    setPositionPolicy(HbDialogPositionPolicy::CENTER);

    auto *text = new HbLabelText(this);
    text->setWordWrap(true);
    text->setText(message);
    auto *countdownLabel = new HbLabelText(this);
    countdownLabel->setWordWrap(true);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->addWidget(text);
    content->addSpacing(10);
    content->addWidget(countdownLabel);
    setContentLayout(content);

    auto *sendLogs = new HbPushButton(this);
    sendLogs->setText(tr("Send logs"));
    connect(sendLogs, &QPushButton::clicked, this, &DvtError::onButtonSendLogsClicked);
    addButtonBoxWidget(sendLogs);
    auto *ignore = new HbPushButton(this);
    ignore->setText(tr("Ignore"));
    connect(ignore, &QPushButton::clicked, this, &DvtError::onButtonIgnoreClicked);
    addButtonBoxWidget(ignore);

    const QString name = QGuiApplication::applicationDisplayName();
    // The wording function outlives this constructor, so it holds its own copy of the name.
    m_countdown = new detail::RestartCountdown(
        countdownLabel, [name](const QString &left) { return tr("The %1 App will restart in %2.").arg(name, left); },
        this);
    // Connected before start(), so no expiry can go unheard.
    connect(m_countdown, &detail::RestartCountdown::expired, this, &DvtError::restart);
    m_countdown->start();
}

DvtError::~DvtError() = default;

void DvtError::onTimerTimeout()
{
    m_countdown->step();
}

void DvtError::onButtonSendLogsClicked()
{
    // A countdown left running could still expire and queue a restart on top of the mail.
    m_countdown->stop();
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
    m_countdown->stop();
    triggerActionLater(HbAction::RESTART, 1);
    close();
}

} // namespace gui::dialog
