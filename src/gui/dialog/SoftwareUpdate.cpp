// SPDX-License-Identifier: MIT
#include "gui/dialog/SoftwareUpdate.h"

#include "core/HbAction.h"
#include "core/HbActionManager.h"
#include "data/HbDataStore.h"
#include "gui/dialog/detail/RestartCountdown.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "network/HbDownloadManager.h"

#include <QGuiApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace gui::dialog {

// Announces a downloaded version and leads each way out to the same restart(): the Update button,
// the window's close button and the end of the countdown. The countdown object writes the
// remaining time into its label through the formatter given here and signals expired at the end.
// restart() stops it, requests the restart action and closes the window.
SoftwareUpdate::SoftwareUpdate(const QString &url, QWidget *parent)
    : HbDialog(QStringLiteral("DialogUpdate"), false, parent)
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(400, 100);
    showButtonBox();
    setPositionPolicy(HbDialogPositionPolicy::Flag(
        HbDataStore_::instance()->setting<int>(HbSetting::NOTIFICATION_ALERT_POSITION)));

    const QString version = HbDownloadManager_::instance()->version(url);
    const QString name = QGuiApplication::applicationDisplayName();
    auto *ready = new HbLabelText(this);
    ready->setWordWrap(true);
    ready->setText(tr("Version %1 is ready to be installed.").arg(version));
    auto *restartNote = new HbLabelText(this);
    restartNote->setWordWrap(true);
    restartNote->setMinimumWidth(350);
    restartNote->setText(
        tr("During the install %1 will be restarted. Click the Update button or close this window to start.").arg(name));
    auto *countdownLabel = new HbLabelText(this);
    countdownLabel->setWordWrap(true);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(20, 20, 20, 20);
    content->addWidget(ready);
    content->addSpacing(10);
    content->addWidget(restartNote);
    content->addSpacing(10);
    content->addWidget(countdownLabel);
    setContentLayout(content);

    auto *update = new HbPushButton(this);
    update->setText(tr("Update"));
    connect(update, &QPushButton::clicked, this, &SoftwareUpdate::onButtonUpdateClicked);
    addButtonBoxWidget(update);

    // The formatter is called long after the constructor has returned, so it holds its own copy of
    // the name.
    m_countdown = new detail::RestartCountdown(
        countdownLabel,
        [name](const QString &left) {
            return tr("The update will be installed when %1 restarts automatically in %2.").arg(name, left);
        },
        this);
    // Connected before start(), so that no expiry can be missed.
    connect(m_countdown, &detail::RestartCountdown::expired, this, &SoftwareUpdate::restart);
    m_countdown->start();
}

SoftwareUpdate::~SoftwareUpdate() = default;

void SoftwareUpdate::onTimerTimeout()
{
    m_countdown->step();
}

int SoftwareUpdate::remaining() const
{
    return m_countdown->remaining();
}

void SoftwareUpdate::onButtonUpdateClicked()
{
    restart();
}

void SoftwareUpdate::closeClickedEvent()
{
    // Closing counts as agreement, as the text in the window tells the user; there is no way here
    // to put the update off.
    restart();
}

void SoftwareUpdate::restart()
{
    // The countdown stops first, so that it cannot expire and request a second restart while the
    // first is pending.
    m_countdown->stop();
    triggerActionLater(HbAction::RESTART, 1);
    close();
}

} // namespace gui::dialog
