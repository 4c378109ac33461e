// SPDX-License-Identifier: MIT
#include "gui/framework/detail/HbNotificationDialog.h"
#include "analysis/HbDiagnostics.h"
#include "analysis/HbDiagnosticsEventType.h"
#include "core/HbAction.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbPushButton.h"
#include "gui/framework/HbSvgWidget.h"
#include "gui/framework/HbWidgetFactory.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace detail {

namespace {
constexpr int kSelfCloseMs = 4000;
constexpr int kMessageMinimumWidth = 320;
constexpr int kMessageIndent = 15;
} // namespace

HbNotificationDialog::HbNotificationDialog(HbNotificationType::Flag type, const QString &iconFile,
                                           const QString &message, HbNotificationCustom::Options options)
    : HbDialog(QStringLiteral("DialogNotification"), false, nullptr)
    , m_type(type)
    , m_message(message)
    , m_options(options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);

    const int position = HbDataStore_::instance()->setting<int>(HbSetting::NOTIFICATION_ALERT_POSITION);
    setPositionPolicy(static_cast<HbDialogPositionPolicy::Flag>(position));
    hideButtonBox();
    setCloseButtonVisible(options.testFlag(HbNotificationCustom::CLOSE_BUTTON));
    setTitleBarVisible(true);

    m_selfClose = new HbSignal(this);
    m_selfClose->setInterval(kSelfCloseMs);
    m_selfClose->callOnTimeout(this, [this] { onComplete(); });

    HbSvgWidget *icon = HbWidgetFactory::createSvgWidget(QStringLiteral("Icon"), iconFile, this);
    // Notices carry outside text (server answers, names): never rich text.
    HbLabelText *label = HbWidgetFactory::createLabelText(QStringLiteral("LabelMessage"), message, this);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(kMessageMinimumWidth);
    label->setContentsMargins(kMessageIndent, 0, 0, 0);
    label->setWordWrap(true);
    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    setContentLayout(row);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Above CLOSE_BUTTON: a button bit, or AUTO_TIMEOUT with CLOSE_BUTTON (an empty row then).
    if (int(options) > HbNotificationCustom::CLOSE_BUTTON) {
        showButtonBox();
        if (options.testFlag(HbNotificationCustom::VIEW_ACCOUNT_BUTTON)) {
            // Opens the account screen; the notice stays.
            HbPushButton *button = HbWidgetFactory::createActionButton(QStringLiteral("ButtonViewAccount"), HbAction::SHOW_ACCOUNT, this);
            button->setText(tr("View Account"));
            addButtonBoxWidget(button);
        }
        if (options.testFlag(HbNotificationCustom::SYNC_BUTTON)) {
            HbPushButton *button = HbWidgetFactory::createActionButton(QStringLiteral("ButtonSyncNow"), HbAction::SYNCHRONIZE, this);
            button->setText(tr("Try synchronize now"));
            connect(button, &QPushButton::clicked, this, &HbNotificationDialog::onComplete);
            addButtonBoxWidget(button);
        }
        if (options.testFlag(HbNotificationCustom::OK_BUTTON)) {
            QPushButton *button = HbWidgetFactory::createPushButtonUnnamed(tr("OK"), this);
            connect(button, &QPushButton::clicked, this, &HbNotificationDialog::onComplete);
            addButtonBoxWidget(button);
        }
        if (options.testFlag(HbNotificationCustom::VIEW_DASHBOARD_BUTTON)) {
            HbPushButton *button = HbWidgetFactory::createActionButton(QStringLiteral("ButtonViewDashboard"),
                                                                       HbAction::VIEW_WELLBEING_REPORT_ONLINE, this);
            button->setText(tr("View Dashboard"));
            connect(button, &QPushButton::clicked, this, &HbNotificationDialog::onComplete);
            addButtonBoxWidget(button);
        }
    }
    setAccessibleName(message);
}

HbNotificationDialog::~HbNotificationDialog() = default;

void HbNotificationDialog::closeClickedEvent()
{
    m_selfClose->stop();
    emit complete();
    HbDialog::closeClickedEvent();
}

void HbNotificationDialog::onComplete()
{
    closeClickedEvent();
}

void HbNotificationDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_options == HbNotificationCustom::NONE) {
        m_selfClose->stop();
        emit complete();
        close();
        return;
    }
    HbDialog::mouseReleaseEvent(event);
}

void HbNotificationDialog::showEvent(QShowEvent *event)
{
    if (m_options.testFlag(HbNotificationCustom::AUTO_TIMEOUT))
        m_selfClose->start();
    HbDiagnostics_::instance()->recordEventWithText(HbDiagnosticsEventType::NOTIFICATION, m_type, m_message);
    HbDialog::showEvent(event);
}

} // namespace detail
